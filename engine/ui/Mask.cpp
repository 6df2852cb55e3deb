#include "engine/ui/Mask.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/internal/ComponentCache.h"

namespace engine {

bool Mask::MaskEnabled() const {
    if (!isActiveAndEnabled()) return false;
    return ui_internal::FindOn<Graphic>(gameObject(), [](Graphic* g) { return g->enabled(); }) != nullptr;
}

void Mask::set_showMaskGraphic(bool v) {
    if (showMaskGraphic_ == v) return;
    showMaskGraphic_ = v;
    if (creationSerial() != 0) ui_internal::TouchDraw(gameObject());
}

}  // namespace engine
