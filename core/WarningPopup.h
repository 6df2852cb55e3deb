#pragma once
// WarningPopup: shows a short localised warning in the first free toast of a
// small stack when an action is refused.
//
// ShowWarning(type):
//   1. the type that is current is not shown again (it counts as shown for
//      2 s of scaled time after it was last accepted);
//   2. timer = 0, current = type;
//   3. the term at the type's index of the term list is translated;
//   4. the first inactive toast (list order) takes it: its label gets the
//      text and the toast is activated. With every toast active nothing is
//      shown.
// Each frame while a warning is current the timer grows; past 2 s the
// current warning goes back to None. The popup never hides a toast: each
// toast hides itself (its own animation), which frees it for later warnings.
//
// None, a value outside the enumeration and a value past the end of the term
// list show nothing, change nothing and are logged.
#include <string>
#include <vector>

#include "core/NewSingleton.h"
#include "core/WarningType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class WarningPopup : public NewSingleton<WarningPopup> {
    ENGINE_COMPONENT(WarningPopup)

    // Designer data: one localisation term per WarningType value, by value.
    std::vector<std::string> terms;
    // Designer data: the toast objects, in the order they are used.
    std::vector<engine::Ref<engine::GameObject>> toasts;
    // The text label of each toast, collected when the component is created.
    std::vector<engine::Ref<engine::Text>> toastLabels;
    float timer = 0.0f;
    WarningType currentWarning = WarningType::None;

    static void ShowWarning(WarningType notEnoughResourceText);

    // Seconds a warning stays current.
    static constexpr float kRepeatBlockSeconds = 2.0f;
    // Term of a warning value in the shipped texts: "Warning_" + value name.
    static std::string DefaultTerm(WarningType type);

    void Awake() override;
    void Update() override;

private:
    void Show(WarningType type);
};

// Builds the popup under a canvas: `toastCount` toasts stacked from the top
// of the screen, each hiding itself 2.5 s after it was shown, and the term
// list of the shipped texts.
WarningPopup* BuildWarningPopup(engine::Transform* canvas, int toastCount = 3);
