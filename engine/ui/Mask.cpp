/*
 * Decides whether a mask is in force, which takes an active, enabled component plus an enabled
 * Graphic on its object.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/internal/ComponentCache.h"

namespace engine {

bool Mask::MaskEnabled() const {
    if (!isActiveAndEnabled()) return false;
    return ui_internal::FindOn<Graphic>(gameObject(), [](Graphic* g) { return g->enabled(); }) != nullptr;
}

void Mask::set_showMaskGraphic(bool v) { SetDrawInput(showMaskGraphic_, v); }

}  // namespace engine
