#pragma once
// Light: a directional, point (the default) or spot light. Only enabled lights
// on active objects light the scene. A directional light shines along its
// forward axis (position ignored); a point light reaches `range` metres; a
// spot light shines along forward in a cone of spotAngle degrees (full angle,
// kept in [1, 179]). Intensity and range are never negative.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light final : public Component {
public:
    ENGINE_COMPONENT(Light)

    LightType type() const { return type_; }
    void set_type(LightType t) { type_ = t; }
    const Color& color() const { return color_; }
    void set_color(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void set_intensity(float v) { intensity_ = v > 0 ? v : 0.0f; }
    float range() const { return range_; }
    void set_range(float v) { range_ = v > 0 ? v : 0.0f; }
    float spotAngle() const { return spotAngle_; }
    void set_spotAngle(float degrees);
    LightShadows shadows() const { return shadows_; }
    void set_shadows(LightShadows s) { shadows_ = s; }
    // How dark the shadows are, [0, 1].
    float shadowStrength() const { return shadowStrength_; }
    void set_shadowStrength(float v) { shadowStrength_ = Clamp01(v); }

    void OnEnable() override;
    void OnDisable() override;

    // Enabled lights in creation order.
    static std::vector<Light*> allLights();

private:
    LightType type_ = LightType::Point;
    Color color_ = Color::white;
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
    LightShadows shadows_ = LightShadows::None;
    float shadowStrength_ = 1.0f;
    int registryIndex_ = -1;
};

}  // namespace engine
