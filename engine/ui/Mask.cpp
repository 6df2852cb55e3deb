#include "engine/ui/Mask.h"

#include "engine/ui/Graphic.h"

namespace engine {

bool Mask::MaskEnabled() const {
    if (!isActiveAndEnabled()) return false;
    std::vector<Graphic*> graphics;
    gameObject().GetComponents<Graphic>(graphics);
    for (Graphic* g : graphics)
        if (g->enabled()) return true;
    return false;
}

}  // namespace engine
