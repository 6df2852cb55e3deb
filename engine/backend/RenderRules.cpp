#include "engine/backend/RenderRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Material.h"

namespace engine {

namespace {

// Corner i (0..7) of the box around centre c with half size e.
Vector3 BoxCorner(const Vector3& c, const Vector3& e, int i) {
    return c + Vector3((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z);
}

}  // namespace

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

bool LightReaches(const Vector4& light, const Bounds& box) {
    if (!(light.w > 0.0f)) return true;
    const Vector3 centre(light);
    const Vector3 closest = glm::clamp(centre, box.center - box.extents, box.center + box.extents);
    // Beyond the range by a margin, so the program's own rounding of the
    // distance cannot bring the falloff above zero.
    const float reach = light.w * 1.001f + 1e-4f;
    return !(SqrMagnitude(closest - centre) >= reach * reach);
}

uint32_t LitFeatures::Key() const {
    const bool sun = lit && mainLight;
    const bool dark = sun && inShadow;
    const bool shadowed = sun && !dark && shadows;
    const int points = lit ? std::clamp(pointCount, 0, 8) : 0;
    const int directional = std::clamp(directionalCount, 0, points);
    return (texture ? 1u : 0u) | (alphaTest ? 2u : 0u) | (lit ? 4u : 0u) | (shadowed ? 8u : 0u) |
           (shadowed && softShadows ? 16u : 0u) | (static_cast<uint32_t>(points) << 5) |
           (static_cast<uint32_t>(std::clamp(fogMode, 0, 3)) << 9) | (lit && !mainLight ? 1u << 11 : 0u) |
           (dark ? 1u << 12 : 0u) | (static_cast<uint32_t>(directional) << 13);
}

LitFeatures ProgramFeatures(const LitFeatures& f) {
    LitFeatures program = f;
    program.texture = true;
    return program;
}

LitFeatures AsShadedLit(const LitFeatures& f, int pointCount, int directionalCount) {
    if (f.lit) return f;
    LitFeatures shaded = f;
    shaded.lit = true;
    shaded.mainLight = false;
    shaded.shadows = shaded.softShadows = shaded.inShadow = false;
    shaded.pointCount = std::clamp(pointCount, 0, 8);
    shaded.directionalCount = std::clamp(directionalCount, 0, shaded.pointCount);
    return shaded;
}

LitFeatures LitFeaturesOf(const MaterialDraw& m, const MainLightDraw& light, int pointCount, int fogMode,
                          int directionalCount) {
    LitFeatures f;
    f.texture = m.texture != nullptr;
    // A texel goes below the cutoff only with a positive cutoff (or a
    // negative colour alpha): otherwise nothing is ever discarded.
    f.alphaTest = !(m.cutoff <= 0.0f && m.color.a >= 0.0f);
    f.lit = m.lit;
    f.mainLight = m.lit && light.present;
    // A shadow of no strength changes nothing; one found the same for every
    // pixel needs no lookup.
    if (f.mainLight && light.shadowMap && light.shadowStrength > 0.0f) {
        switch (light.cover) {
            case ShadowCover::Lookup:
                f.shadows = true;
                f.softShadows = light.softShadows;
                break;
            case ShadowCover::Lit: break;
            case ShadowCover::Dark:
                if (light.shadowStrength >= 1.0f)
                    f.mainLight = false;
                else
                    f.inShadow = true;
                break;
        }
    }
    f.pointCount = m.lit ? std::clamp(pointCount, 0, 8) : 0;
    f.directionalCount = std::clamp(directionalCount, 0, f.pointCount);
    f.fogMode = std::clamp(fogMode, 0, 3);
    return f;
}

LitFeatures LitFeaturesOf(const MaterialDraw& m, bool shadowMap, bool softShadows, int pointCount, int fogMode) {
    MainLightDraw light;
    light.shadowMap = shadowMap;
    light.softShadows = softShadows;
    return LitFeaturesOf(m, light, pointCount, fogMode);
}

namespace {

// The smallest and largest of points' map coordinates (u, v, depth).
struct MapRange {
    float lo[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max()};
    float hi[3] = {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                   -std::numeric_limits<float>::max()};
    void Add(const Vector3& p) {
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
};

// A footprint's rectangle and depth range from the range of its points, the
// depth range grown by reach on both sides; whether it proves anything (a
// point that is not a number leaves its range empty) and lies inside the
// map; and the queries' depth shifts.
void SetMapRange(ShadowFootprint& f, const MapRange& r, float reach, bool finite, float bias) {
    f.u0 = r.lo[0];
    f.v0 = r.lo[1];
    f.u1 = r.hi[0];
    f.v1 = r.hi[1];
    f.nearDepth = r.lo[2] - reach;
    f.farDepth = r.hi[2] + reach;
    for (int k = 0; k < 3; ++k)
        finite = finite && std::isfinite(r.lo[k]) && std::isfinite(r.hi[k]) && r.lo[k] <= r.hi[k];
    f.measured = finite;
    f.insideMap = finite && r.lo[0] > 0.0f && r.lo[1] > 0.0f && r.hi[0] < 1.0f && r.hi[1] < 1.0f && f.farDepth < 1.0f;
    // Depth buffers hold 24 bits and the rasteriser rounds: a margin of
    // some hundred steps keeps every doubtful texel counted.
    const float margin = 1e-5f;
    f.lightShift = -bias - margin - reach;
    f.shadeShift = -bias + margin + reach;
}

}  // namespace

ShadowFootprint ShadowFootprintOf(const Bounds& box, const Matrix4x4& shadowMatrix, float normalOffset, float bias,
                                  int mapSize) {
    // Map coordinates per metre across the light (the matrix's first row).
    const float perMetre = Magnitude(Vector3(shadowMatrix[0][0], shadowMatrix[1][0], shadowMatrix[2][0]));
    // A lookup point is a point of the surface moved along its normal by up
    // to normalOffset; the soft lookup's taps sit 0.75 texel off it and each
    // filters the texels within one texel of its tap: 2.5 texels hold them.
    const float texel = perMetre > 0.0f ? 1.0f / (perMetre * static_cast<float>(std::max(mapSize, 1))) : 0.0f;
    const float grow = std::max(normalOffset, 0.0f) + 2.5f * texel;
    ShadowFootprint f;
    f.box = Bounds(box.center, (box.extents + Vector3(grow)) * 2.0f);
    MapRange range;
    const Vector3 e = f.box.extents;
    for (int i = 0; i < 8; ++i) {
        const Vector4 p = shadowMatrix * Vector4(BoxCorner(box.center, e, i), 1.0f);
        const float w = p.w != 0.0f ? p.w : 1.0f;
        range.Add(Vector3(p) / w);
    }
    SetMapRange(f, range, 0.0f, std::isfinite(grow), bias);
    return f;
}

Vector3 BoxFaceNormal(const Matrix4x4& m, int axis, int sign) {
    Vector3 outward(0.0f);
    outward[axis] = static_cast<float>(sign);
    const Vector3 n = glm::transpose(glm::inverse(glm::mat3(m))) * outward;
    const float length = Magnitude(n);
    return length > 0.0f && std::isfinite(length) ? n / length : Vector3(0.0f);
}

bool BoxFaceTurnedTo(const Matrix4x4& m, int axis, int sign, const Vector3& eye) {
    Vector3 local(0.0f);
    local[axis] = 0.5f * static_cast<float>(sign);
    const Vector3 centre = MultiplyPoint(m, local);
    Vector3 outward(0.0f);
    outward[axis] = static_cast<float>(sign);
    const Vector3 n = glm::transpose(glm::inverse(glm::mat3(m))) * outward;
    const float d = Dot(n, eye - centre);
    // Not a number (a broken pose) counts as seen: its pixels are looked up.
    return !(d <= 0.0f);
}

ShadowFootprint ShadowFaceFootprintOf(const Matrix4x4& m, int axis, int sign, const Matrix4x4& shadowMatrix,
                                      float normalOffset, float bias, int mapSize) {
    ShadowFootprint f;
    f.face = true;
    const int b = (axis + 1) % 3, c = (axis + 2) % 3;
    const Vector3 n = BoxFaceNormal(m, axis, sign);
    if (SqrMagnitude(n) == 0.0f) return f;
    // Lookup points: the face moved along its normal by the offset.
    const float h = std::max(normalOffset, 0.0f);
    Vector3 p[4];
    for (int i = 0; i < 4; ++i) {
        Vector3 local(0.0f);
        local[axis] = 0.5f * static_cast<float>(sign);
        local[b] = (i == 1 || i == 2) ? 0.5f : -0.5f;
        local[c] = (i >= 2) ? 0.5f : -0.5f;
        const Vector3 w = MultiplyPoint(m, local) + n * h;
        const Vector4 q = shadowMatrix * Vector4(w, 1.0f);
        p[i] = Vector3(q) / (q.w != 0.0f ? q.w : 1.0f);
    }
    // The light's direction in the world: what the map's first two rows
    // do not see. Faces nearly along it are left to the lookups.
    const Vector3 r0(shadowMatrix[0][0], shadowMatrix[1][0], shadowMatrix[2][0]);
    const Vector3 r1(shadowMatrix[0][1], shadowMatrix[1][1], shadowMatrix[2][1]);
    const Vector3 light = Cross(r0, r1);
    const float ll = Magnitude(light);
    if (!(ll > 0.0f) || !(std::abs(Dot(n, light / ll)) >= 0.15f)) return f;
    // A point's texel has its centre within half a texel of it along each
    // axis (a little more for rounding): the quad grown by that holds it.
    const float texel = 1.0f / static_cast<float>(std::max(mapSize, 1));
    const float eu = 0.51f * texel, ev = 0.51f * texel;
    // The face's plane in the map: depth = alpha u + beta v + gamma.
    const Vector3 a = p[1] - p[0], e = p[3] - p[0];
    const float det = a.x * e.y - a.y * e.x;
    if (!(std::abs(det) > 0.0f)) return f;
    const float alpha = (a.z * e.y - e.z * a.y) / det;
    const float beta = (a.x * e.z - e.x * a.z) / det;
    const float gamma = p[0].z - alpha * p[0].x - beta * p[0].y;
    // Each edge pushed out by the reach (a rectangle eu x ev), the corners
    // where neighbouring edges meet.
    const float turn = det > 0.0f ? 1.0f : -1.0f;
    Vector2 normal[4];
    float offset[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 d(p[(i + 1) % 4].x - p[i].x, p[(i + 1) % 4].y - p[i].y);
        const float len = Magnitude(d);
        if (!(len > 0.0f)) return f;
        normal[i] = Vector2(d.y, -d.x) * (turn / len);
        offset[i] = Dot(normal[i], Vector2(p[i].x, p[i].y)) + eu * std::abs(normal[i].x) + ev * std::abs(normal[i].y);
    }
    MapRange range;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 3) % 4;  // the edge before corner i
        const float d = normal[j].x * normal[i].y - normal[j].y * normal[i].x;
        if (!(std::abs(d) > 1e-6f)) return f;
        const float u = (offset[j] * normal[i].y - offset[i] * normal[j].y) / d;
        const float v = (normal[j].x * offset[i] - normal[i].x * offset[j]) / d;
        f.quad[i] = Vector3(u, v, alpha * u + beta * v + gamma);
        range.Add(f.quad[i]);
    }
    // A lookup point in a texel lies at most this much nearer or farther
    // than the plane at the texel's centre (with a little for the rounding
    // of the lookups' own numbers).
    const float reachDepth = (std::abs(alpha) * eu + std::abs(beta) * ev) * 1.01f + 1e-6f;
    SetMapRange(f, range, reachDepth, std::isfinite(reachDepth), bias);
    f.box = Bounds(Vector3(0.0f), Vector3(0.0f));
    return f;
}

PixelRect ShadowTexelsRead(float u, float v, int mapSize, bool soft) {
    const float size = static_cast<float>(std::max(mapSize, 1));
    const float reach = soft ? kSoftShadowTapTexels : 0.0f;
    // Linear filtering reads the texels on both sides of x - 0.5 (in texels).
    auto range = [&](float c, int& lo, int& hi) {
        const float x = c * size;
        lo = std::clamp(static_cast<int>(std::floor(x - reach - 0.5f)), 0, std::max(mapSize, 1) - 1);
        hi = std::clamp(static_cast<int>(std::floor(x + reach - 0.5f)) + 1, 0, std::max(mapSize, 1) - 1);
    };
    int x0, x1, y0, y1;
    range(u, x0, x1);
    range(v, y0, y1);
    return PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

ShadowCover ShadowCoverOf(const ShadowFootprint& f, bool mayLight, bool mayShade) {
    // Lookups outside the map read as lit, so only a box wholly inside can
    // be wholly dark; neither query finding anything means no texel was
    // looked at, which proves nothing.
    if (!f.measured) return ShadowCover::Lookup;
    if (mayLight && !mayShade) return ShadowCover::Lit;
    if (!mayLight && mayShade && f.insideMap) return ShadowCover::Dark;
    return ShadowCover::Lookup;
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

float ScreenArea(const Bounds& box, const Matrix4x4& m, int width, int height) {
    const float whole = static_cast<float>(std::max(width, 0)) * static_cast<float>(std::max(height, 0));
    float x0 = 1.0f, y0 = 1.0f, x1 = -1.0f, y1 = -1.0f;
    for (int i = 0; i < 8; ++i) {
        const Vector4 p = m * Vector4(BoxCorner(box.center, box.extents, i), 1.0f);
        if (!(p.w > 1e-6f)) return whole;
        x0 = std::min(x0, p.x / p.w);
        y0 = std::min(y0, p.y / p.w);
        x1 = std::max(x1, p.x / p.w);
        y1 = std::max(y1, p.y / p.w);
    }
    const float w = std::clamp(x1, -1.0f, 1.0f) - std::clamp(x0, -1.0f, 1.0f);
    const float h = std::clamp(y1, -1.0f, 1.0f) - std::clamp(y0, -1.0f, 1.0f);
    if (!(w > 0.0f) || !(h > 0.0f)) return 0.0f;
    return w * 0.5f * static_cast<float>(width) * h * 0.5f * static_cast<float>(height);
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
