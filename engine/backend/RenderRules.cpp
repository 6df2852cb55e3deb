#include "engine/backend/RenderRules.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace engine {

MaterialDraw ReadMaterialDraw(const Material& m) {
    MaterialDraw s;
    s.color = m.GetColor("_Color");
    s.texture = m.mainTexture();
    const Vector2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
    s.texST = Vector4(scale.x, scale.y, offset.x, offset.y);
    if (m.IsKeywordEnabled("_EMISSION")) {
        const Color e = m.GetColor("_EmissionColor");
        s.emission = Vector3(e.r, e.g, e.b);
    }
    const int queue = m.renderQueue();
    if (queue >= Material::kAlphaTestQueue && queue <= Material::kLastOpaqueQueue)
        s.cutoff = m.HasProperty("_Cutoff") ? m.GetFloat("_Cutoff") : 0.5f;
    s.lit = m.shaderName().rfind("Unlit", 0) != 0;
    const float outline = m.GetFloat("_Outline");
    s.outline = std::isfinite(outline) ? outline : 0.0f;
    s.translucent = queue > Material::kLastOpaqueQueue || s.color.a < 1.0f;
    const int uvSpace = m.GetInt("_UVSpace");
    s.uvSpace = uvSpace >= 0 && uvSpace <= 2 ? uvSpace : 0;
    const float depthOffset = m.GetFloat("_DepthOffset");
    s.depthOffset = std::isfinite(depthOffset) && depthOffset > 0.0f ? depthOffset : 0.0f;
    return s;
}

uint32_t LitFeatures::Key() const {
    const bool shadowed = lit && shadows;
    const int points = lit ? std::clamp(pointCount, 0, 8) : 0;
    return (texture ? 1u : 0u) | (alphaTest ? 2u : 0u) | (lit ? 4u : 0u) | (shadowed ? 8u : 0u) |
           (shadowed && softShadows ? 16u : 0u) | (static_cast<uint32_t>(points) << 5) |
           (static_cast<uint32_t>(std::clamp(fogMode, 0, 3)) << 9);
}

LitFeatures LitFeaturesOf(const MaterialDraw& m, bool shadowMap, bool softShadows, int pointCount, int fogMode) {
    LitFeatures f;
    f.texture = m.texture != nullptr;
    // A texel goes below the cutoff only with a positive cutoff (or a
    // negative colour alpha): otherwise nothing is ever discarded.
    f.alphaTest = !(m.cutoff <= 0.0f && m.color.a >= 0.0f);
    f.lit = m.lit;
    f.shadows = m.lit && shadowMap;
    f.softShadows = f.shadows && softShadows;
    f.pointCount = m.lit ? std::clamp(pointCount, 0, 8) : 0;
    f.fogMode = std::clamp(fogMode, 0, 3);
    return f;
}

float OutlineWidthPixels(float value, int viewportHeight) {
    if (!(value > 0.0f) || !std::isfinite(value)) return 0.0f;
    return std::max(1.0f, value * static_cast<float>(viewportHeight) / 1080.0f);
}

int ShadowMapSize(ShadowResolution r) {
    switch (r) {
        case ShadowResolution::Low: return 512;
        case ShadowResolution::Medium: return 1024;
        case ShadowResolution::High: return 2048;
        case ShadowResolution::VeryHigh: return 4096;
    }
    return 1024;
}

ViewFrustum::ViewFrustum(const Matrix4x4& m) {
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes_[0] = r3 + r0;
    planes_[1] = r3 - r0;
    planes_[2] = r3 + r1;
    planes_[3] = r3 - r1;
    planes_[4] = r3 + r2;
    planes_[5] = r3 - r2;
}

bool ViewFrustum::Visible(const Bounds& b) const {
    for (const Vector4& p : planes_) {
        const Vector3 n(p);
        const float r = std::abs(n.x) * b.extents.x + std::abs(n.y) * b.extents.y + std::abs(n.z) * b.extents.z;
        if (Dot(n, b.center) + p.w < -r) return false;
    }
    return true;
}

PixelRect ToPixelRect(const Rect& r, int maxW, int maxH) {
    PixelRect out;
    auto round = [](float v) { return std::isfinite(v) ? static_cast<long>(std::lround(v)) : 0L; };
    const long x0 = std::clamp(round(r.x), 0L, static_cast<long>(maxW));
    const long y0 = std::clamp(round(r.y), 0L, static_cast<long>(maxH));
    const long x1 = std::clamp(round(r.x + r.width), 0L, static_cast<long>(maxW));
    const long y1 = std::clamp(round(r.y + r.height), 0L, static_cast<long>(maxH));
    out.x = static_cast<int>(x0);
    out.y = static_cast<int>(y0);
    out.width = static_cast<int>(std::max(0L, x1 - x0));
    out.height = static_cast<int>(std::max(0L, y1 - y0));
    return out;
}

}  // namespace engine
