// The GL backend's own state, shared by the .cpp files the backend is split
// into (set-up, assets, lights and shadows, the world pass, UI, the frame).
// Included only by those files: it pulls in GL and the backend's programs.
#pragma once

#include "engine/backend/GLRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/GL.h"
#include "engine/backend/GLShaders.h"
#include "engine/backend/RenderRules.h"
#include "engine/backend/GlyphAtlas.h"
#include "engine/backend/SdlWindow.h"
#include "engine/backend/TrueTypeFont.h"
#include "engine/backend/UIGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Memory.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace gl_backend {

constexpr int kMaxExtraLights = 8;
constexpr Color kDefaultOutlineColor{1.0f, 0.78f, 0.2f, 1.0f};

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
    float smoothNormal[3];
};
static_assert(sizeof(MeshVertex) == 48, "mesh vertices are tightly packed");

// A UI vertex as drawn: overlay batches in screen pixels (z 0), world-space
// batches already in the world; the batch-space point is kept for the clip
// rectangle, which is in batch space.
struct UIDrawVertex {
    float position[3];
    float batch[2];
    float uv[2];
    uint8_t color[4];
    uint8_t source;  // what the colour is multiplied by: kUIReadsPicture, kUIReadsGlyphs or kUIReadsWhite
    uint8_t pad[3];
};
static_assert(sizeof(UIDrawVertex) == 36, "UI vertices are tightly packed");
inline constexpr uint8_t kUIReadsPicture = 0;  // the texture on unit 0
inline constexpr uint8_t kUIReadsGlyphs = 1;   // the glyph atlas
inline constexpr uint8_t kUIReadsWhite = 2;    // nothing: white, as a command without a texture

// The texture unit the glyph atlas stays bound to, so UI draws can read
// glyphs and a picture without changing textures between them.
inline constexpr int kGlyphAtlasUnit = 3;

struct UnlitVertex {
    float position[3];
    float uv[2];
    uint8_t color[4];
};

template <class W, class S>
inline bool SameOwner(const W& weak, const S& shared) {
    return !weak.owner_before(shared) && !shared.owner_before(weak);
}

struct Locations {
    GLint viewProj, shadowMatrix, texST;
    GLint color, mainTex, cutoff, emission, cameraPos, ambient, lightDir, lightColor;
    GLint shadowMap, shadowStrength, shadowTexel, shadowBias, shadowNormalOffset;
    GLint pointPos, pointColor, spotDir;
    GLint fogColor, fogParams;
    GLint uvSpace;
};

// One lit program: the fragment program built for one set of features, with
// the view serial its view uniforms were last set for.
struct LitProgram {
    GLuint program = 0;
    Locations loc{};
    uint64_t viewSerial = 0;
    // Which of the view's further lights its light uniforms hold (a bit
    // each), from bit 16 how many it lights with, and kLightsOfNoColour when
    // they are held with no colour (for an unlit draw); set in view
    // lightsSerial.
    uint32_t lights = 0;
    uint64_t lightsSerial = 0;
};

inline constexpr uint32_t kLightsOfNoColour = 1u << 24;

struct DepthLocations {
    GLint viewProj;
};

struct OutlineLocations {
    GLint viewProj, viewport, width, color;
};

// Per-instance attributes: every mesh is drawn instanced, so items that
// share a mesh and a material go to the GPU in one draw.
struct InstanceData {
    float model[16];
    float normal[9];
};
static_assert(sizeof(InstanceData) == 100, "instance data is tightly packed");

inline InstanceData MakeInstance(const Matrix4x4& model) {
    InstanceData d;
    std::memcpy(d.model, glm::value_ptr(model), sizeof(d.model));
    const glm::mat3 n = glm::inverseTranspose(glm::mat3(model));
    std::memcpy(d.normal, glm::value_ptr(n), sizeof(d.normal));
    return d;
}

struct SkyLocations {
    GLint invViewProj, skyColor, horizonColor, groundColor, tint, panorama, rotation;
};

struct UILocations {
    GLint transform, texture, glyphs, clip, clipRect;
};

struct UnlitLocations {
    GLint viewProj, round;
};

struct GpuMesh {
    std::weak_ptr<Mesh> source;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    size_t instanceOffset = static_cast<size_t>(-1);  // bytes into the instance buffer the VAO points at
    uint64_t upload = 0;                              // serial of the last upload (unique across meshes)
    std::vector<SubMeshDescriptor> subMeshes;
    int64_t lastUsed = 0;
};

struct GpuTexture {
    std::weak_ptr<Texture> source;
    uint64_t version = 0;
    GLuint id = 0;
    int width = 0, height = 0;
};

struct GpuTarget {
    std::weak_ptr<RenderTexture> source;
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

inline void ColorBytes(const Color& c, uint8_t out[4]) {
    const Color32 b(c);
    out[0] = b.r;
    out[1] = b.g;
    out[2] = b.b;
    out[3] = b.a;
}

}  // namespace gl_backend

// The backend's files all work on these types; nothing else includes this header.
using namespace gl_backend;

struct GLRenderBackend::Impl {
    std::shared_ptr<SdlWindow> window;
    bool ready = false;
    // Textures can be copied on the GPU (OpenGL 4.3 or ARB_copy_image).
    bool copyImage = false;
    // Drawn and handed to the driver, not shown yet.
    bool framePending = false;
    Stats stats;
    int64_t frameNumber = 0;
    int errorsReported = 0;
    bool pixelsReleased = false;  // this frame let memory copies of uploaded pictures go

    // Programs.
    GLuint depthProgram = 0, uiProgram = 0;
    // Programs most frames never draw with. The driver holds about a
    // megabyte for each program it has built, so these are built when first
    // drawn with; Init builds each once, so a broken one shows at the start,
    // and lets it go again.
    enum class Occasional { Outline, Sky, PanoramaSky, Unlit, Vintage, Count };
    struct OccasionalProgram {
        const char* name = "";
        const char* vertex = "";
        std::string fragment;
        GLuint id = 0;
        bool failed = false;  // reported once; its draws are left out
    };
    OccasionalProgram occasional[static_cast<size_t>(Occasional::Count)];
    // Puts the program in use, building it (and finding its uniforms) first
    // if it is not built; false when it cannot be built.
    bool UseOccasional(Occasional which);
    GLuint Build(OccasionalProgram& p);
    // Lit programs by feature key, built when a draw first needs one.
    std::unordered_map<uint32_t, LitProgram> litPrograms;
    DepthLocations depth{};
    OutlineLocations outline{};
    SkyLocations sky[2]{};
    UILocations ui{};
    UnlitLocations unlit{};

    // Samplers: mesh textures repeat (and skip levels for texture quality),
    // UI textures clamp.
    GLuint meshSampler = 0, uiSampler = 0;
    int meshSamplerMinLod = -1;
    float meshSamplerBias = 0.0f;
    GLuint whiteTexture = 0;
    GLuint emptyVao = 0;

    // The off-screen frame target, made when a frame first needs it.
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    int sceneW = 0, sceneH = 0;
    // The window's own buffers have the target's depth and stencil, so a
    // frame that needs no copy of its pixels is drawn straight into them.
    bool windowDrawable = false;
    // Where the frame being drawn (after it, the last frame) goes: 0 for the
    // window's back buffer or sceneFbo, and its size in pixels.
    GLuint frameFbo = 0;
    int frameW = 0, frameH = 0;
    bool frameDrawn = false;  // a frame has been drawn since Initialize
    bool readNext = false;    // the next frame is to be read: drawn off-screen
    int64_t targetUsed = 0;   // the last frame drawn into the target
    void ReleaseSceneTarget();

    // Shadow map.
    GLuint shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;
    bool shadowActive = false;
    bool shadowSoft = false;
    float shadowStrength = 1.0f;
    Matrix4x4 shadowMatrix{1.0f};
    std::vector<uint8_t> shadowSignature, lastShadowSignature;
    uint64_t uploadSerial = 0;
    float shadowBias = 0.0f;          // depth units
    float shadowNormalOffset = 0.0f;  // metres
    // Draws found wholly lit or wholly in shadow by occlusion queries over
    // the map (ShadowFootprint), by footprint, kept while the map is
    // unchanged.
    // The queries draw into a target of one rasteriser tile, a part of the
    // map at a time: the rasteriser marks each query's start and end in
    // every tile of the target.
    static constexpr int kCoverTarget = 64;
    // Items whose screen rectangle is smaller are left to the lookups.
    static constexpr float kCoverMinPixels = 4096.0f;
    GLuint shadowCoverProgram = 0, shadowCoverFbo = 0, shadowCoverColor = 0, shadowReadSampler = 0;
    GLint shadowCoverBox = -1, shadowCoverShift = -1, shadowCoverOrigin = -1, shadowCoverMapSize = -1,
          shadowCoverShade = -1, shadowCoverLightDir = -1, shadowCoverQuad = -1, shadowCoverQuadMode = -1;
    Matrix4x4 lightViewProjection{1.0f};
    std::vector<GLuint> shadowCoverQueries;
    struct CoverKey {
        // A box's extent in the map and depth, or a face's quad, its
        // lookups' depth reach and 1 (the rest zero).
        float values[14];
        bool insideMap;
        bool operator==(const CoverKey& o) const {
            return insideMap == o.insideMap && std::memcmp(values, o.values, sizeof(values)) == 0;
        }
    };
    struct CoverKeyHash {
        size_t operator()(const CoverKey& k) const {
            size_t h = k.insideMap ? 1u : 0u;
            for (float v : k.values) {
                uint32_t bits;
                std::memcpy(&bits, &v, sizeof(bits));
                h = h * 1000003u ^ bits;
            }
            return h;
        }
    };
    // A cover found holds until a caster that changed since it was found
    // drew into a cell of the map under its footprint: only those cells are
    // looked at again. Cells are kCoverTarget texels square; each holds the
    // serial of the map drawing that last changed it.
    struct CoverEntry {
        ShadowCover cover = ShadowCover::Lookup;
        uint32_t checked = 0;  // the map drawing it was found or checked in
    };
    std::unordered_map<CoverKey, CoverEntry, CoverKeyHash> shadowCovers;
    std::vector<uint32_t> shadowCellStamps;
    int shadowCells = 0;         // cells per side
    uint32_t shadowDrawing = 0;  // serial of the map's last drawing
    // Each caster of the last drawing: what it drew (mesh, part, pose) as
    // one number, and the map rectangle it may have drawn into.
    struct CasterMark {
        uint64_t what = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        bool operator<(const CasterMark& o) const { return what < o.what; }
    };
    std::vector<CasterMark> casterMarks, lastCasterMarks;

    // Per-frame lighting.
    bool hasMainLight = false;
    Vector3 lightDir{0, -1, 0};
    Vector3 lightColor{0, 0, 0};
    Vector3 ambient{0, 0, 0};
    // Every light but the main one; each view takes the kMaxExtraLights that
    // matter most where its camera is.
    struct ExtraLight {
        Vector4 position;  // w: range, 0 for a directional light
        Vector4 color;
        Vector4 direction;  // w: the spot cone's cosine, -2 without a cone
        float strength = 0.0f;
    };
    std::vector<ExtraLight> extraLights;
    int pointCount = 0;
    int directionalCount = 0;  // the first ones of pointCount
    Vector4 pointPos[kMaxExtraLights];
    Vector4 pointColor[kMaxExtraLights];
    Vector4 spotDir[kMaxExtraLights];
    int fogMode = 0;
    Vector3 fogColor{0, 0, 0};
    Vector3 fogParams{0, 0, 0};
    // The view being drawn, set into each lit program the first time the view
    // draws with it.
    uint64_t viewSerial = 0;
    Matrix4x4 viewProjection{1.0f};
    Vector3 viewPosition{0.0f};

    // Assets on the GPU.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    std::unordered_map<const RenderTexture*, GpuTarget> targets;

    // UI.
    FontSet fonts;
    std::shared_ptr<TrueTypeFontMetrics> metrics;
    GlyphAtlas atlas{512, 4096};
    GLuint atlasTexture = 0;
    int atlasTextureSize = 0;
    UIGeometry uiGeometry;
    struct UIBatchRange {
        size_t firstCommand = 0, commandCount = 0;
        bool world = false;
        Matrix4x4 canvasToWorld{1.0f};
        int layer = 0;
        Vector2 screenSize{0, 0};
    };
    std::vector<UIBatchRange> uiBatches;
    std::vector<UIDrawVertex> uiVertices;
    std::vector<Rect> uiCommandBounds;  // per command: the box of its vertices in batch space
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    // World-space canvases of one view: their commands merged into few draws
    // (UIGeometry.h), the indices of each draw gathered into a buffer of
    // their own.
    std::vector<UIWorldCommand> uiWorldCommands;
    // The merged draws of each view of the frame (by its place in the
    // frame's cameras), planned once before the frame draws.
    std::vector<std::vector<UIWorldDraw>> uiWorldPlans;
    std::vector<uint32_t> uiWorldIndices;
    std::vector<std::pair<uint32_t, uint32_t>> uiWorldRanges;  // first index and count of each draw
    // What one UI pass draws, as runs one GL draw each (UIGeometry.h): every
    // change of texture or uniform between draws makes llvmpipe keep another
    // copy of the whole fragment state (tens of kilobytes) until the frame
    // is rasterised.
    std::vector<UIDrawPiece> uiPieces;
    std::vector<UIDrawRun> uiRuns;
    GLuint uiBoundPicture = 0;  // in the UI pass: the texture on unit 0 (0: not known)
    GLuint uiWorldVao = 0, uiWorldIbo = 0;

    // Lines and particles.
    std::vector<UnlitVertex> unlitVertices;
    std::vector<uint32_t> unlitIndices;
    GLuint unlitVao = 0, unlitVbo = 0, unlitIbo = 0;

    // Instances of the pass being drawn.
    GLuint instanceVbo = 0;
    std::vector<InstanceData> instances;

    // One visible item of a view or of the shadow pass.
    struct Visible {
        const DrawItem* item = nullptr;
        GpuMesh* gpu = nullptr;
        int indexStart = 0, indexCount = 0;
        MaterialDraw material;
        float distance = 0.0f;
        bool mirrored = false;
        ShadowCover cover = ShadowCover::Lookup;
        size_t instance = 0;  // its own instance (outlines, translucent items)
    };
    // Consecutive instances drawn in one call.
    struct Batch {
        size_t first = 0;  // index into visible of the first member
        size_t instance = 0;
        int count = 0;
        Bounds bounds;  // of all its members
    };
    std::vector<Visible> visible;
    std::vector<size_t> opaqueOrder;
    std::vector<Batch> batches;
    std::vector<size_t> translucent;
    std::vector<size_t> outlined;
    std::vector<Color32> readBack;
    const RenderTexture* currentTarget = nullptr;

    // ------------------------------------------------------------------------
    bool Init();
    void Release();
    void EnsureSceneTarget(int w, int h);
    // Whether the window's default framebuffer has a 24-bit depth and an
    // 8-bit stencil buffer.
    static bool WindowHasDepthStencil();
    void EnsureShadowMap(int size);
    GpuMesh* MeshFor(const std::shared_ptr<Mesh>& mesh);
    void UploadMesh(GpuMesh& gpu, const Mesh& mesh);
    GLuint TextureFor(const std::shared_ptr<Texture>& texture);
    // Uploads the pictures the frame's views and UI will sample that are new
    // or changed (TextureFor), before anything of the frame is drawn.
    void UploadFrameTextures(const RenderFrame& frame);
    // Level 0 and the mip levels of texture `id` (bound), made from the pixels.
    void UploadWithMipLevels(GLuint id, int w, int h, bool sameSize, const Color32* pixels);
    GpuTarget* TargetFor(const std::shared_ptr<RenderTexture>& rt);
    void CollectGarbage();

    void SetupLights(const RenderFrame& frame);
    void ShadowPass(const RenderFrame& frame);
    // The shadow cover of each visible lit item that receives shadows (the
    // view's target framebuffer is bound again afterwards).
    // Items small on screen are left to the lookups: a query costs more than
    // they would save.
    // A box mesh seen by a perspective view from `eye` is decided by the
    // faces turned to the eye.
    void FindShadowCovers(GLuint viewFbo, const PixelRect& vp, const Matrix4x4& viewProj, const Vector3& eye,
                          bool perspective);
    // View `index` of the frame's cameras.
    void RenderView(const RenderFrame& frame, size_t index);
    // The view's picture through each post-pass material whose shader is
    // known, in order (into the framebuffer bound now, inside vp).
    void PostPasses(const CameraView& view, const PixelRect& vp);
    GLuint postTexture = 0;
    int postW = 0, postH = 0;
    void DrawSky(const RenderFrame& frame, const Matrix4x4& viewProj);
    void SetViewUniforms(const Matrix4x4& viewProj, const Vector3& cameraPos);
    // The lit program with these features, in use and with the view's
    // uniforms (null when it does not build).
    LitProgram* UseLit(const LitFeatures& features);
    bool MakeVisible(const DrawItem& item, Visible& out);
    void GroupIntoBatches(const std::vector<size_t>& order, bool byMaterial);
    void UploadInstances();
    void BindMesh(GpuMesh& gpu, size_t firstInstance);
    // `bounds` holds every instance drawn: further lights that cannot reach
    // it are left out of the draw.
    void DrawLit(const Visible& v, size_t firstInstance, int count, const Bounds& bounds);
    void DrawDepth(const Visible& v, size_t firstInstance, int count);
    void DrawOutlines(const Matrix4x4& viewProj, const PixelRect& viewport);
    void DrawTranslucent(const Matrix4x4& viewProj);
    void DrawCall(GLsizei indexCount, size_t firstIndex, int instanceCount);
    void DrawPlain(GLsizei indexCount, size_t firstIndex);
    void DrawLinesAndParticles(const CameraView& view, const Matrix4x4& viewProj);
    void BuildUI();
    void DrawUIRange(const UIBatchRange& range, const Matrix4x4& transform);
    void BindUIState(const Matrix4x4& transform);
    void UnbindUIState();
    // uiPieces, joined into runs, from the vertex array given.
    void DrawUIPieces(GLuint vao);
    // The world-space canvas commands the view draws, merged.
    void PlanWorldUI(const CameraView& view, const Matrix4x4& viewProj, std::vector<UIWorldDraw>& out);
    void DrawWorldUI(const std::vector<UIWorldDraw>& draws, const Matrix4x4& viewProj);
    void DrawOverlayUI();
};

}  // namespace engine
