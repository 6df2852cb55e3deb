/*
 * OnPointerClick filters out other buttons; Press holds the one active-and-interactable check for
 * both routes.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

}  // namespace engine
