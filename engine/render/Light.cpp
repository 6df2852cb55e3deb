/*
 * Keeps a registry of enabled lights, which OnEnable and OnDisable fill and empty and which
 * allLights copies out and sorts.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/StaticReset.h"

namespace engine {
namespace {
detail::ComponentRegistry<Light>& Registry() {
    static detail::ComponentRegistry<Light> registry;
    return registry;
}
[[maybe_unused]] const bool g_reset = StaticReset::Register([] { Registry().Clear(); });
}  // namespace

void Light::set_spotAngle(float degrees) {
    // NaN passes through std::clamp unchanged, so it is dropped here and the old angle stays.
    if (!(degrees == degrees)) return;
    spotAngle_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Light::OnEnable() { Registry().Add(this, registryIndex_); }
void Light::OnDisable() { Registry().Remove(this, registryIndex_); }

std::vector<Light*> Light::allLights() {
    std::vector<Light*> out;
    Registry().ForEach([&](Light* l) {
        // Skips lights that await destruction but are still registered.
        if (!l->IsDestroyRequested()) out.push_back(l);
    });
    std::sort(out.begin(), out.end(), [](Light* a, Light* b) { return a->creationSerial() < b->creationSerial(); });
    return out;
}

}  // namespace engine
