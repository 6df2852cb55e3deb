/*
 * Mixes two sky materials from a list into one material that serves as the scene's skybox, and
 * turns it over time. A request picks the target sky, each update advances the blend value and the
 * rotation, and a single step rebuilds the mixed material from both. That material is rewritten in
 * place, so the render settings need it only once, on enabling. When the blend value reaches 1,
 * the target becomes the source too.
 */
#include "engine/render/SkyBlender.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

constexpr const char* kRotation = "_Rotation";
constexpr const char* kAmbientColor = "_AmbientColor";

// Interpolates every property of one store over the two skies; a property
// only one of them has keeps that one's value.
template <class Map, class Lerp, class Set>
void BlendStore(const Map& a, const Map& b, float t, Lerp lerp, Set set) {
    for (const auto& [name, va] : a) {
        // Results go out through the callback and neither map is written, so the iteration stays
        // valid.
        auto it = b.find(name);
        set(name, it == b.end() ? va : lerp(va, it->second, t));
    }
    for (const auto& [name, vb] : b)
        if (a.find(name) == a.end()) set(name, vb);
}

}  // namespace

const Material* SkyBlender::Sky(int index) const {
    if (index < 0 || index >= static_cast<int>(skyMaterials.size())) return nullptr;
    return skyMaterials[static_cast<size_t>(index)].get();
}

const std::shared_ptr<Material>& SkyBlender::blendedMaterial() {
    if (!blended_) {
        blended_ = std::make_shared<Material>("Skybox");
        blended_->set_name("Blended sky");
    }
    return blended_;
}

void SkyBlender::BlendToSky(int index) {
    if (!Sky(index)) {
        Log::Warningf("SkyBlender: there is no sky material at index {}", index);
        return;
    }
    // Asking again for the current target leaves the blend's progress as it is.
    if (index == toIndex_) return;
    // A blend under way gives way: the new blend starts from its target.
    fromIndex_ = toIndex_;
    toIndex_ = index;
    blending_ = true;
    rotating_ = true;
    Apply();
}

void SkyBlender::Pause() {
    blending_ = false;
    rotating_ = false;
}

void SkyBlender::set_blendValue(float value) {
    // A NaN would pass through every later sum and never compare as finished, so it becomes 0.
    blendValue_ = std::isnan(value) ? 0.0f : value;
    Apply();
}

void SkyBlender::UpdateEnvironmentLighting() {
    // Rebuilt first, so the ambient colour read below matches the current blend value.
    Apply();
    const Material& sky = *blendedMaterial();
    if (sky.HasProperty(kAmbientColor)) RenderSettings::set_ambientLight(sky.GetColor(kAmbientColor).WithAlpha(1.0f));
}

void SkyBlender::OnEnable() {
    RenderSettings::set_skybox(blendedMaterial());
    Apply();
}

void SkyBlender::Update() {
    const float dt = Time::deltaTime();
    // Wraps at a full turn, 350 plus 20 giving 10; a negative speed gives angles down to just
    // above -360.
    if (rotating_) rotation_ = std::fmod(rotation_ + rotationSpeed_ * dt, 360.0f);
    // At speed 0.5 and a step of 0.1 s the value grows by 0.05, so a blend takes about 20 updates.
    if (blending_ && fromIndex_ != toIndex_ && dt > 0.0f && blendSpeed_ > 0.0f) blendValue_ += blendSpeed_ * dt;
    // Tested even while paused, so a value of 1 set by hand also completes the blend.
    if (fromIndex_ != toIndex_ && blendValue_ >= 1.0f) {
        fromIndex_ = toIndex_;
        blendValue_ = 0.0f;
    }
    Apply();
}

void SkyBlender::Apply() {
    const Material* a = Sky(fromIndex_);
    const Material* b = Sky(toIndex_);
    // With one sky missing the other stands in for both; with neither, the material keeps its last
    // look.
    if (!a) a = b;
    if (!b) b = a;
    if (!a) return;
    const float t = fromIndex_ == toIndex_ ? 0.0f : Clamp01(blendValue_);
    Material& out = *blendedMaterial();
    // Copied by value, because the assignment below replaces the material's name along with
    // everything else.
    const std::string name = out.name();
    // What cannot be interpolated comes from the nearer sky and switches at the halfway point.
    out = t < 0.5f ? *a : *b;
    out.set_name(name);
    BlendStore(
        a->floats(), b->floats(), t, [](float x, float y, float k) { return Lerp(x, y, k); },
        [&out](const std::string& n, float v) { out.SetFloat(n, v); });
    BlendStore(
        a->vectors(), b->vectors(), t, [](const Vector4& x, const Vector4& y, float k) { return x + (y - x) * k; },
        [&out](const std::string& n, const Vector4& v) { out.SetVector(n, v); });
    // The angle was just rebuilt from the skies, so the turn is added once and does not pile up:
    // 10 and 30 at halfway give 20, plus a turn of 15 makes 35.
    out.SetFloat(kRotation, out.GetFloat(kRotation) + rotation_);
}

}  // namespace engine
