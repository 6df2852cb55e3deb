#pragma once
// Button: onClick runs on a left click while the button is interactable
// (Selectable.h), or when Press() is called from code under the same rule.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    ENGINE_COMPONENT(Button)

    UIEvent<> onClick;

    void Press();
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
