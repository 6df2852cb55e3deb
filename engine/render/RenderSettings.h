#pragma once
// Scene-wide render values: ambient light, the sky material and fog. Plain
// static values, set by the game and read by the backend each frame; back to
// the defaults at the static reset of tests.
#include <memory>

#include "engine/render/Color.h"

namespace engine {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    static const Color& ambientLight() { return ambientLight_; }
    static void set_ambientLight(const Color& c) { ambientLight_ = c; }
    static float ambientIntensity() { return ambientIntensity_; }
    static void set_ambientIntensity(float v) { ambientIntensity_ = v > 0 ? v : 0.0f; }
    // Drawn behind everything by cameras that clear to the sky; null: none.
    static const std::shared_ptr<Material>& skybox();
    static void set_skybox(std::shared_ptr<Material> m);

    static bool fog() { return fog_; }
    static void set_fog(bool on) { fog_ = on; }
    static const Color& fogColor() { return fogColor_; }
    static void set_fogColor(const Color& c) { fogColor_ = c; }
    static FogMode fogMode() { return fogMode_; }
    static void set_fogMode(FogMode m) { fogMode_ = m; }
    // Exponential modes.
    static float fogDensity() { return fogDensity_; }
    static void set_fogDensity(float v) { fogDensity_ = v > 0 ? v : 0.0f; }
    // Linear mode.
    static float fogStartDistance() { return fogStart_; }
    static void set_fogStartDistance(float v) { fogStart_ = v; }
    static float fogEndDistance() { return fogEnd_; }
    static void set_fogEndDistance(float v) { fogEnd_ = v; }

    static void Reset();

private:
    // Defined in the .cpp file, so that any use links the static reset too.
    static Color ambientLight_;
    static float ambientIntensity_;
    static bool fog_;
    static Color fogColor_;
    static FogMode fogMode_;
    static float fogDensity_;
    static float fogStart_;
    static float fogEnd_;
};

}  // namespace engine
