/*
 * Holds the scene-wide light, sky and fog values in static storage, with one function that puts
 * them all back to their defaults. That function runs once during static initialization and again
 * at each static reset.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/StaticReset.h"
#include "engine/render/Material.h"

namespace engine {

Color RenderSettings::ambientLight_;
float RenderSettings::ambientIntensity_;
bool RenderSettings::fog_;
Color RenderSettings::fogColor_;
FogMode RenderSettings::fogMode_;
float RenderSettings::fogDensity_;
float RenderSettings::fogStart_;
float RenderSettings::fogEnd_;

namespace {
// Built on the first call, so Reset can already use it during static initialization.
std::shared_ptr<Material>& Skybox() {
    static std::shared_ptr<Material> skybox;
    return skybox;
}
// Sets the defaults at start-up and registers them for the static reset.
[[maybe_unused]] const bool g_reset = [] {
    // Must stay below the field definitions: statics in one file initialize in order, so
    // constructing the colours later could wipe these defaults.
    RenderSettings::Reset();
    return StaticReset::Register([] { RenderSettings::Reset(); });
}();
}  // namespace

const std::shared_ptr<Material>& RenderSettings::skybox() { return Skybox(); }
void RenderSettings::set_skybox(std::shared_ptr<Material> m) { Skybox() = std::move(m); }

void RenderSettings::Reset() {
    ambientLight_ = Color(0.212f, 0.227f, 0.259f, 1.0f);
    ambientIntensity_ = 1.0f;
    Skybox().reset();
    fog_ = false;
    fogColor_ = Color(0.5f, 0.5f, 0.5f, 1.0f);
    fogMode_ = FogMode::ExponentialSquared;
    fogDensity_ = 0.01f;
    fogStart_ = 0.0f;
    fogEnd_ = 300.0f;
}

}  // namespace engine
