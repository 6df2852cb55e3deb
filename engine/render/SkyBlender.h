#pragma once
// SkyBlender: shows one of several sky materials and blends from one to
// another over time. It owns one material of its own, set as
// RenderSettings::skybox while the blender is enabled, and rewrites it from
// its sky materials whenever its state changes and every frame it runs.
//
// What the blended material holds:
// - every float and colour / vector property of the two skies being blended,
//   interpolated by the blend value (a property only one of them has is
//   taken as it is); the renderer reads "_SkyColor", "_HorizonColor",
//   "_GroundColor", "_Tint" and "_Rotation" this way;
// - textures, int properties, keywords and the shader of the sky that
//   dominates (the one blended from below a blend value of 0.5, else the one
//   blended to);
// - "_Rotation" plus the blender's own turn (degrees), which grows by
//   rotationSpeed degrees per second of scaled time while rotation is on.
//
// Blending: BlendToSky(i) makes sky i the target and switches blending and
// rotation on. The blend value (0 = the sky blended from, 1 = the target)
// then grows by blendSpeed per second of scaled time; once it reaches 1 the
// target is the sky shown and the value goes back to 0, ready for the next
// blend (so a value written before a request is where that blend starts).
// A request for the sky already targeted, or for an index without a
// material, changes nothing (the latter logs a warning); a request while a
// blend is under way starts the new blend from the old blend's target.
// Pause stops both the blend and the rotation until the next request.
//
// UpdateEnvironmentLighting: the ambient light of RenderSettings becomes the
// blended sky's "_AmbientColor" (alpha 1); a sky without that property leaves
// the ambient light alone.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Material;

class SkyBlender : public Component {
public:
    ENGINE_COMPONENT(SkyBlender)

    // Scene value: the skies, by index.
    std::vector<std::shared_ptr<Material>> skyMaterials;

    void BlendToSky(int index);
    void Pause();

    float blendValue() const { return blendValue_; }
    void set_blendValue(float value);
    // Blend value per second; a speed that is not above 0 holds the blend.
    float blendSpeed() const { return blendSpeed_; }
    void set_blendSpeed(float speed) { blendSpeed_ = speed; }
    // Degrees per second while rotation is on.
    float rotationSpeed() const { return rotationSpeed_; }
    void set_rotationSpeed(float degreesPerSecond) { rotationSpeed_ = degreesPerSecond; }

    // The sky blended from (the one shown when no blend runs) and the target.
    int shownIndex() const { return fromIndex_; }
    int targetIndex() const { return toIndex_; }
    bool isBlending() const { return blending_ && fromIndex_ != toIndex_; }
    bool isRotating() const { return rotating_; }
    float rotation() const { return rotation_; }

    // The material handed to RenderSettings (made on first use).
    const std::shared_ptr<Material>& blendedMaterial();
    void UpdateEnvironmentLighting();

    void OnEnable() override;
    void Update() override;

private:
    const Material* Sky(int index) const;
    void Apply();

    std::shared_ptr<Material> blended_;
    int fromIndex_ = 0;
    int toIndex_ = 0;
    float blendValue_ = 0.0f;
    float blendSpeed_ = 1.0f;
    float rotationSpeed_ = 0.0f;
    float rotation_ = 0.0f;
    bool blending_ = false;
    bool rotating_ = false;
};

}  // namespace engine
