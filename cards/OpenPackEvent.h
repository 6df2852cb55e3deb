#pragma once
// OpenPackEvent: the settings block of the pack-opening options. The
// options are open to every player: when the block starts, AutoPack takes
// its locked cover away (the block's own object), shows the option objects
// and follows the open-all-at-once toggle. While that toggle is on, the
// options that do not apply to that mode (the per-pack groups) are dimmed
// and take no pointer input; every change of the toggle re-applies this.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Toggle;
}  // namespace engine

class OpenPackEvent : public engine::Component {
    ENGINE_COMPONENT(OpenPackEvent)

    // Hides the locked cover, shows every object of m_UnlockObjs, applies the
    // toggle and follows its changes from now on (once).
    void AutoPack();
    // Applies the toggle to every group: on, alpha 0.25 and no pointer
    // input; off, alpha 1 and interactive. Nothing without a toggle.
    void Init();

    void Start() override;

    engine::Ref<engine::Button> button;  // the cover's button: runs AutoPack
    std::vector<engine::Ref<engine::GameObject>> m_UnlockObjs;
    engine::Ref<engine::Toggle> m_OneClickTog;
    std::vector<engine::Ref<engine::CanvasGroup>> m_PackGroups;
    bool isInit = false;
};
