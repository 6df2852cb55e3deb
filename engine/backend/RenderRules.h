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

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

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
// program of its own, so a draw pays only for what it uses (the program a
// draw is drawn with: ProgramFeatures).
struct LitFeatures {
    bool texture = false;    // the main texture is sampled
    bool alphaTest = false;  // texels below the cutoff may be discarded
    bool lit = true;
    // The main light's terms; left out when the frame has no main light or
    // the draw lies wholly in its shadow at full strength (they add nothing).
    bool mainLight = true;
    bool shadows = false;  // the main light's shadow map is looked up
    bool softShadows = false;
    // The draw lies wholly in the main light's shadow: every lookup would
    // find it shaded, so none is made and the light is dimmed by the
    // shadow's strength throughout.
    bool inShadow = false;
    int pointCount = 0;  // further lights, 0..8
    // How many of them, the first ones, are directional (no range or cone).
    int directionalCount = 0;
    int fogMode = 0;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
    // One number per program: features that make no difference to it (soft
    // shadows without shadows, lights and shadows when unlit) are left out.
    uint32_t Key() const;
};

// The features of the program a draw with features f is drawn with: a draw
// without a texture reads the white texture through its textured twin
// (white times the colour is the colour exactly), so the two share one
// program. The driver keeps a megabyte or more for each program it builds
// and each state it draws a program in; the twin costs one texture fetch a
// pixel.
LitFeatures ProgramFeatures(const LitFeatures& f);
// An unlit draw (f.lit false) drawn as a lit one wholly in the main light's
// full shadow, with pointCount further lights of which directionalCount are
// directional: the features of the shaded lit draws in its place, whose
// program it then shares. Drawn under a white ambient light with further
// lights of no colour, each light's term adds exactly zero and the ambient
// multiplies the colour by exactly one, so its pixels are its colour (and
// emission and fog) as unlit. A lit draw's features are returned as they are.
LitFeatures AsShadedLit(const LitFeatures& f, int pointCount, int directionalCount);

// Whether a further light (position and range, range 0 or less for a
// directional light) can light anything inside a world box: a point or spot
// light adds exactly nothing beyond its range (its falloff reaches zero
// there), so a draw wholly beyond it leaves it out. A box or light that is
// not a number is reached.
bool LightReaches(const Vector4& positionAndRange, const Bounds& box);

// How the main light's shadow falls on a draw, as the shadow map shows it
// (ShadowFootprint): different from pixel to pixel, or the same for all.
enum class ShadowCover {
    Lookup,  // some pixels may be shaded and others not: looked up per pixel
    Lit,     // nothing in the map lies between the draw and the light
    Dark,    // the draw lies wholly in the shadow
};

// The main light as one draw sees it.
struct MainLightDraw {
    bool present = true;     // the frame has a main light
    bool shadowMap = false;  // its shadow map is drawn this frame and the item receives shadows
    bool softShadows = false;
    float shadowStrength = 1.0f;
    ShadowCover cover = ShadowCover::Lookup;
};

// The features of one draw of a material, with pointCount further lights
// of which the first directionalCount are directional.
LitFeatures LitFeaturesOf(const MaterialDraw& material, const MainLightDraw& light, int pointCount, int fogMode,
                          int directionalCount = 0);
// The same with a main light whose shadow (when shadowMap) is looked up per
// pixel at full strength.
LitFeatures LitFeaturesOf(const MaterialDraw& material, bool shadowMap, bool softShadows, int pointCount, int fogMode);

// Where the shadow lookups of the pixels inside a world box fall in the main
// light's shadow map: the box to draw into the map for two occlusion
// queries that tell a box wholly lit or wholly in shadow. Drawn at its own
// depth less the bias less a margin (depth test "less or equal"), a sample
// passes where some lookup may find light; drawn at its depth less the bias
// plus the margin ("greater"), where some lookup may find shade.
struct ShadowFootprint {
    // The box grown by the normal offset and the filter taps' reach: at each
    // texel any lookup may read, its surface facing the light is no deeper
    // than the pixels that read it, and its far side no less deep.
    Bounds box;
    // Its extent in map coordinates (0..1) and depth.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0, nearDepth = 0, farDepth = 0;
    // The box could be measured (its numbers are finite); otherwise no
    // query proves anything.
    bool measured = false;
    // Every lookup falls inside the map, where texels are compared (outside
    // it, and beyond the far depth, a lookup reads as lit).
    bool insideMap = false;
    // Depth added to the box for the two queries.
    float lightShift = 0, shadeShift = 0;
    // A face's footprint (ShadowFaceFootprintOf) is the quad `quad` (map
    // coordinates and depth, corners in order round it) instead of the box,
    // and each query pixel reads the texels within the lookups' reach.
    bool face = false;
    Vector3 quad[4];
};

// The footprint of a world box in a map of mapSize texels drawn with this
// shadow matrix (world to map coordinates and depth, 0..1), whose lookups
// are moved along the surface normal by up to normalOffset metres and
// compare depth less bias.
ShadowFootprint ShadowFootprintOf(const Bounds& box, const Matrix4x4& shadowMatrix, float normalOffset, float bias,
                                  int mapSize);

// One face of a box mesh, the cube -0.5..0.5 placed by localToWorld: the
// face whose outward normal is `sign` (+1 or -1) along local axis `axis`.
// Whether an eye at this point can see its front (a face seen from behind
// is culled and draws no pixel).
bool BoxFaceTurnedTo(const Matrix4x4& localToWorld, int axis, int sign, const Vector3& eye);
// Its outward unit normal in the world (zero when the pose has none).
Vector3 BoxFaceNormal(const Matrix4x4& localToWorld, int axis, int sign);

// The footprint of the lookups of one such face (flat: each lookup point is
// its pixel's point moved along the face's normal by normalOffset), for the
// same queries: the quad holding the centre of every texel a lookup point
// falls in, at the face's own depth there, with the depth the lookup points
// of a texel may lie nearer or farther than that in the shifts. Each query
// pixel compares with every texel within kShadowLookupReach of its own, so
// a face under a thin slab is not taken for one reaching through it, as its
// box grown every way by the reach would be. Unmeasured when the face lies
// nearly along the light.
ShadowFootprint ShadowFaceFootprintOf(const Matrix4x4& localToWorld, int axis, int sign, const Matrix4x4& shadowMatrix,
                                      float normalOffset, float bias, int mapSize);

// Every texel a lookup whose point falls in texel t reads (its taps and
// their filtering, or the one filtered lookup) lies within this many texels
// of t along each axis: a face's queries compare with all of them.
constexpr int kShadowLookupReach = 2;
// The soft lookup's four taps sit this many texels off the lookup's point
// along each axis.
constexpr float kSoftShadowTapTexels = 0.75f;
// The texels (first and last along each axis) a lookup at map point (u, v)
// reads in a map of mapSize texels: soft, the four taps' filtered texels,
// else the 2x2 the one lookup filters; beyond the map its edge is read.
PixelRect ShadowTexelsRead(float u, float v, int mapSize, bool soft);

// The cover the two queries found: mayLight, some sample passed the first;
// mayShade, some sample passed the second. Anything in doubt is looked up.
ShadowCover ShadowCoverOf(const ShadowFootprint& footprint, bool mayLight, bool mayShade);

// The pixels of a viewport of width x height that the box's screen rectangle
// covers (the whole viewport when a corner is at or behind the eye).
float ScreenArea(const Bounds& box, const Matrix4x4& viewProjection, int width, int height);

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

// A camera's pixel rect rounded to whole pixels and kept inside a target
// of maxWidth x maxHeight (empty when nothing of it is inside).
PixelRect ToPixelRect(const Rect& rect, int maxWidth, int maxHeight);

}  // namespace engine
