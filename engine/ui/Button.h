#pragma once
// Button: onClick runs on a left click while the button is interactable
// (Selectable.h), or when Press() is called from code under the same rule.
#include "engine/core/Object.h"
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

// Wires a click to a member of a component: the click calls (owner->*op)()
// while the owner lives and does nothing once it is destroyed. A missing
// button is skipped, so optional buttons need no test at the call site.
template <class T>
void BindClick(Button* button, T* owner, void (T::*op)()) {
    if (!button) return;
    Ref<T> self(owner);
    button->onClick.AddListener([self, op] {
        if (T* o = self.Get()) (o->*op)();
    });
}

template <class T>
void BindClick(const Ref<Button>& button, T* owner, void (T::*op)()) {
    BindClick(button.Get(), owner, op);
}

}  // namespace engine
