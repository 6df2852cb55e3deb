/*
 * Reports a drawing change for the object unless creationSerial is 0.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/ui/internal/ComponentCache.h"

namespace engine {

void UIBehaviour::DrawChanged() const {
    if (creationSerial() != 0) ui_internal::TouchDraw(gameObject());
}

}  // namespace engine
