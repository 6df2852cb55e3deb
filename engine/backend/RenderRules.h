#pragma once
// The GL renderer's decisions that need no GL: how a material is drawn,
// which boxes a view can see, how big shadow maps and outlines are, and
// which pixels a camera covers. Kept apart so they are tested headless.
#include <cstdint>
#include <memory>

#include "engine/math/Geometry.h"
#include "engine/math/Math.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Color.h"

namespace engine {

class Material;
class Texture;

// What the renderer reads from a material for one draw.
struct MaterialDraw {
    Color color = Color::white;        // "_Color"
    std::shared_ptr<Texture> texture;  // "_MainTex" (null: untextured)
    Vector4 texST{1, 1, 0, 0};         // "_MainTex" scale (xy) and offset (zw)
    Vector3 emission{0, 0, 0};         // "_EmissionColor" while "_EMISSION" is on, else black
    float cutoff = -1.0f;              // alpha-test queues: texels below it are discarded; -1 none
    bool lit = true;                   // false for shaders named "Unlit..."
    float outline = 0.0f;              // "_Outline" (> 0: outlined)
    bool translucent = false;          // queue above 2500, or "_Color" alpha below 1
    // "_UVSpace": where texture coordinates come from. 0: the mesh's own uv;
    // 1: world position in metres, projected along the face's main axis
    // (fixed scenery: one material tiles evenly over walls of any size);
    // 2: the object's own position in metres (its scale applied), projected
    // the same way (furniture and boxes: the pattern moves with them).
    // "_MainTex" scale then means repeats per metre.
    int uvSpace = 0;
    // "_DepthOffset" > 0 pulls the surface towards the camera by that many
    // depth steps (decals and lines lying on a floor win over it).
    float depthOffset = 0.0f;
};

MaterialDraw ReadMaterialDraw(const Material& material);

// Width in pixels of an outline of "_Outline" = value in a view this many
// pixels high: the value is pixels at 1080 lines, at least one pixel.
float OutlineWidthPixels(float value, int viewportHeight);

// The side of the main light's shadow map.
int ShadowMapSize(ShadowResolution resolution);

// What a lit draw needs of its fragment program. Each set of features is a
// program of its own, so a draw pays only for what it uses.
struct LitFeatures {
    bool texture = false;    // the main texture is sampled
    bool alphaTest = false;  // texels below the cutoff may be discarded
    bool lit = true;
    bool shadows = false;  // the main light's shadow map is looked up
    bool softShadows = false;
    int pointCount = 0;  // further lights, 0..8
    int fogMode = 0;     // 0 none, 1 linear, 2 exponential, 3 exponential squared
    // One number per program: features that make no difference to it (soft
    // shadows without shadows, lights and shadows when unlit) are left out.
    uint32_t Key() const;
};

// The features of one draw of a material. shadowMap: the main light's map
// is drawn this frame and the item receives shadows.
LitFeatures LitFeaturesOf(const MaterialDraw& material, bool shadowMap, bool softShadows, int pointCount, int fogMode);

// The six planes of a view-projection matrix (clip space z in [-w, w]).
class ViewFrustum {
public:
    explicit ViewFrustum(const Matrix4x4& viewProjection);
    // False only when the box lies wholly outside one plane (a box that
    // straddles corners may pass: drawing it is harmless).
    bool Visible(const Bounds& box) const;

private:
    Vector4 planes_[6];
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// A camera's pixel rect rounded to whole pixels and kept inside a target
// of maxWidth x maxHeight (empty when nothing of it is inside).
PixelRect ToPixelRect(const Rect& rect, int maxWidth, int maxHeight);

}  // namespace engine
