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
namespace {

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
};
static_assert(sizeof(UIDrawVertex) == 32, "UI vertices are tightly packed");

struct UnlitVertex {
    float position[3];
    float uv[2];
    uint8_t color[4];
};

template <class W, class S>
bool SameOwner(const W& weak, const S& shared) {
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
};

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

InstanceData MakeInstance(const Matrix4x4& model) {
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
    GLint transform, texture, clip, clipRect;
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

void ColorBytes(const Color& c, uint8_t out[4]) {
    const Color32 b(c);
    out[0] = b.r;
    out[1] = b.g;
    out[2] = b.b;
    out[3] = b.a;
}

}  // namespace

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
    GLuint depthProgram = 0, outlineProgram = 0, uiProgram = 0, unlitProgram = 0;
    // The sky: [0] the gradient, [1] a panorama texture.
    GLuint skyProgram[2] = {0, 0};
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

    // The frame target.
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    int sceneW = 0, sceneH = 0;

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
          shadowCoverShade = -1, shadowCoverLightDir = -1;
    Matrix4x4 lightViewProjection{1.0f};
    std::vector<GLuint> shadowCoverQueries;
    struct CoverKey {
        float values[6];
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
    void FindShadowCovers(GLuint viewFbo, const PixelRect& vp, const Matrix4x4& viewProj);
    // View `index` of the frame's cameras.
    void RenderView(const RenderFrame& frame, size_t index);
    // The view's picture through each post-pass material whose shader is
    // known, in order (into the framebuffer bound now, inside vp).
    void PostPasses(const CameraView& view, const PixelRect& vp);
    GLuint vintageProgram = 0, postTexture = 0;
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
    void DrawLit(const Visible& v, size_t firstInstance, int count);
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
    void DrawUICommand(const UIDrawCommand& c, GLuint vao, size_t firstIndex, uint32_t indexCount);
    // The world-space canvas commands the view draws, merged.
    void PlanWorldUI(const CameraView& view, const Matrix4x4& viewProj, std::vector<UIWorldDraw>& out);
    void DrawWorldUI(const std::vector<UIWorldDraw>& draws, const Matrix4x4& viewProj);
    void DrawOverlayUI();
};

// --- set-up ----------------------------------------------------------------------

bool GLRenderBackend::Impl::Init() {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3)) {
        Log::Errorf("OpenGL {}.{} found; the renderer needs 3.3", major, minor);
        return false;
    }
    copyImage = major > 4 || (major == 4 && minor >= 3);
    GLint extensions = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    for (GLint i = 0; i < extensions && !copyImage; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        copyImage = name && std::strcmp(name, "GL_ARB_copy_image") == 0;
    }
    std::string error;
    const std::string skyGradient = std::string("#version 330 core\n#define PANORAMA 0\n") + gl::kSkyFragment;
    const std::string skyPanorama = std::string("#version 330 core\n#define PANORAMA 1\n") + gl::kSkyFragment;
    struct P {
        GLuint* program;
        const char* vs;
        const char* fs;
        const char* name;
    } programs[] = {
        {&depthProgram, gl::kDepthVertex, gl::kDepthFragment, "depth"},
        {&outlineProgram, gl::kOutlineVertex, gl::kOutlineFragment, "outline"},
        {&shadowCoverProgram, gl::kShadowCoverVertex, gl::kShadowCoverFragment, "shadow cover"},
        {&skyProgram[0], gl::kSkyVertex, skyGradient.c_str(), "sky"},
        {&skyProgram[1], gl::kSkyVertex, skyPanorama.c_str(), "panorama sky"},
        {&uiProgram, gl::kUIVertex, gl::kUIFragment, "ui"},
        {&unlitProgram, gl::kUnlitVertex, gl::kUnlitFragment, "unlit"},
        {&vintageProgram, gl::kPostVertex, gl::kVintageFragment, "vintage"},
    };
    for (P& p : programs) {
        *p.program = gl::BuildProgram(p.vs, p.fs, error);
        if (!*p.program) {
            Log::Errorf("GL {} program: {}", p.name, error);
            return false;
        }
    }
    auto L = [](GLuint prog, const char* n) { return glGetUniformLocation(prog, n); };
    depth = DepthLocations{L(depthProgram, "uViewProj")};
    shadowCoverBox = L(shadowCoverProgram, "uBoxToClip");
    shadowCoverShift = L(shadowCoverProgram, "uDepthShift");
    shadowCoverOrigin = L(shadowCoverProgram, "uTexelOrigin");
    shadowCoverMapSize = L(shadowCoverProgram, "uMapSize");
    shadowCoverShade = L(shadowCoverProgram, "uShade");
    shadowCoverLightDir = L(shadowCoverProgram, "uLightDir");
    glUseProgram(shadowCoverProgram);
    glUniform1i(L(shadowCoverProgram, "uShadowDepth"), 2);
    outline = OutlineLocations{L(outlineProgram, "uViewProj"), L(outlineProgram, "uViewport"),
                               L(outlineProgram, "uWidth"), L(outlineProgram, "uColor")};
    for (int i = 0; i < 2; ++i) {
        const GLuint sp = skyProgram[i];
        sky[i] = SkyLocations{L(sp, "uInvViewProj"), L(sp, "uSkyColor"), L(sp, "uHorizonColor"), L(sp, "uGroundColor"),
                              L(sp, "uTint"),        L(sp, "uPanorama"), L(sp, "uRotation")};
        glUseProgram(sp);
        glUniform1i(sky[i].panorama, 0);
    }
    ui = UILocations{L(uiProgram, "uTransform"), L(uiProgram, "uTexture"), L(uiProgram, "uClip"),
                     L(uiProgram, "uClipRect")};
    unlit = UnlitLocations{L(unlitProgram, "uViewProj"), L(unlitProgram, "uRound")};

    glUseProgram(uiProgram);
    glUniform1i(ui.texture, 0);
    glUseProgram(0);
    // The plainest lit program, so a lit program that cannot build shows at
    // the start.
    if (!UseLit(LitFeatures{})) return false;
    glUseProgram(0);

    glGenSamplers(1, &meshSampler);
    glSamplerParameteri(meshSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(meshSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(meshSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(meshSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenSamplers(1, &uiSampler);
    glSamplerParameteri(uiSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(uiSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(uiSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(uiSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Coverage in red, read as white with that alpha.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &instanceVbo);

    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiIbo);
    glGenBuffers(1, &uiWorldIbo);
    // Two vertex arrays over the one vertex buffer: the overlay's commands
    // draw from the built indices, the world's from each view's merged ones.
    for (auto [vao, ibo] : {std::pair<GLuint*, GLuint>{&uiVao, uiIbo}, {&uiWorldVao, uiWorldIbo}}) {
        glGenVertexArrays(1, vao);
        glBindVertexArray(*vao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UIDrawVertex),
                              reinterpret_cast<void*>(offsetof(UIDrawVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIDrawVertex),
                              reinterpret_cast<void*>(offsetof(UIDrawVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIDrawVertex),
                              reinterpret_cast<void*>(offsetof(UIDrawVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(UIDrawVertex),
                              reinterpret_cast<void*>(offsetof(UIDrawVertex, batch)));
    }

    glGenVertexArrays(1, &unlitVao);
    glGenBuffers(1, &unlitVbo);
    glGenBuffers(1, &unlitIbo);
    glBindVertexArray(unlitVao);
    glBindBuffer(GL_ARRAY_BUFFER, unlitVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, unlitIbo);
    glEnableVertexAttribArray(gl::kAttrPosition);
    glVertexAttribPointer(gl::kAttrPosition, 3, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex),
                          reinterpret_cast<void*>(offsetof(UnlitVertex, position)));
    glEnableVertexAttribArray(gl::kAttrUV);
    glVertexAttribPointer(gl::kAttrUV, 2, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex),
                          reinterpret_cast<void*>(offsetof(UnlitVertex, uv)));
    glEnableVertexAttribArray(gl::kAttrColor);
    glVertexAttribPointer(gl::kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UnlitVertex),
                          reinterpret_cast<void*>(offsetof(UnlitVertex, color)));
    glBindVertexArray(0);

    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);

    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    SystemInfo::SetGraphicsDevice(renderer ? renderer : "OpenGL", vendor ? vendor : "", true);

    std::string fontError;
    if (LoadFontSet(kDefaultFontPath, kDefaultBoldFontPath, fonts, fontError)) {
        if (fonts.bold == fonts.regular)
            Log::Warningf("Bold font '{}' not found; bold text uses the regular font", kDefaultBoldFontPath);
        metrics = std::make_shared<TrueTypeFontMetrics>(fonts);
        Text::SetFontMetrics(metrics);
    } else {
        Log::Warningf("UI font unavailable ({}); text is not drawn", fontError);
    }

    if (GLenum err = glGetError(); err != GL_NO_ERROR) Log::Warningf("GL error {:#x} during renderer set-up", err);
    return true;
}

void GLRenderBackend::Impl::Release() {
    for (auto& [k, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    meshes.clear();
    for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
    textures.clear();
    for (auto& [k, t] : targets) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    targets.clear();
    for (auto& [key, p] : litPrograms)
        if (p.program) glDeleteProgram(p.program);
    litPrograms.clear();
    if (!shadowCoverQueries.empty())
        glDeleteQueries(static_cast<GLsizei>(shadowCoverQueries.size()), shadowCoverQueries.data());
    shadowCoverQueries.clear();
    shadowCovers.clear();
    glDeleteFramebuffers(1, &shadowCoverFbo);
    glDeleteRenderbuffers(1, &shadowCoverColor);
    glDeleteSamplers(1, &shadowReadSampler);
    shadowCoverFbo = shadowCoverColor = shadowReadSampler = 0;
    for (GLuint* p : {&depthProgram, &outlineProgram, &shadowCoverProgram, &skyProgram[0], &skyProgram[1], &uiProgram,
                      &unlitProgram}) {
        if (*p) glDeleteProgram(*p);
        *p = 0;
    }
    GLuint samplers[2] = {meshSampler, uiSampler};
    glDeleteSamplers(2, samplers);
    meshSampler = uiSampler = 0;
    GLuint tex[4] = {whiteTexture, atlasTexture, sceneColor, shadowTexture};
    glDeleteTextures(4, tex);
    whiteTexture = atlasTexture = sceneColor = shadowTexture = 0;
    glDeleteRenderbuffers(1, &sceneDepth);
    GLuint fbos[2] = {sceneFbo, shadowFbo};
    glDeleteFramebuffers(2, fbos);
    sceneFbo = shadowFbo = sceneDepth = 0;
    sceneW = sceneH = shadowSize = 0;
    lastShadowSignature.clear();
    GLuint vaos[4] = {emptyVao, uiVao, uiWorldVao, unlitVao};
    glDeleteVertexArrays(4, vaos);
    GLuint buffers[6] = {uiVbo, uiIbo, uiWorldIbo, unlitVbo, unlitIbo, instanceVbo};
    glDeleteBuffers(6, buffers);
    emptyVao = uiVao = uiWorldVao = unlitVao = uiVbo = uiIbo = uiWorldIbo = unlitVbo = unlitIbo = instanceVbo = 0;
}

void GLRenderBackend::Impl::EnsureSceneTarget(int w, int h) {
    if (sceneFbo && w == sceneW && h == sceneH) return;
    if (!sceneFbo) glGenFramebuffers(1, &sceneFbo);
    if (!sceneColor) glGenTextures(1, &sceneColor);
    if (!sceneDepth) glGenRenderbuffers(1, &sceneDepth);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("GL: the frame target is incomplete");
    sceneW = w;
    sceneH = h;
}

void GLRenderBackend::Impl::EnsureShadowMap(int size) {
    if (shadowFbo && size == shadowSize) return;
    if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
    if (!shadowTexture) glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("GL: the shadow map target is incomplete");
    shadowSize = size;
}

// --- assets ------------------------------------------------------------------------

GpuMesh* GLRenderBackend::Impl::MeshFor(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    GpuMesh& gpu = meshes[mesh.get()];
    if (!SameOwner(gpu.source, mesh)) {
        // A new mesh (perhaps at the address of one that is gone).
        gpu.source = mesh;
        gpu.version = 0;
    }
    if (gpu.version != mesh->version()) UploadMesh(gpu, *mesh);
    gpu.lastUsed = frameNumber;
    return gpu.subMeshes.empty() ? nullptr : &gpu;
}

void GLRenderBackend::Impl::UploadMesh(GpuMesh& gpu, const Mesh& mesh) {
    gpu.version = mesh.version();
    gpu.upload = ++uploadSerial;
    gpu.subMeshes.clear();
    const auto& pos = mesh.vertices();
    const auto& tris = mesh.triangles();
    if (pos.empty() || tris.empty()) return;
    const size_t n = pos.size();

    std::vector<Vector3> normals = mesh.normals();
    if (normals.size() != n) {
        // No normals given: smooth ones from the faces.
        normals.assign(n, Vector3(0.0f));
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const auto a = static_cast<size_t>(tris[i]), b = static_cast<size_t>(tris[i + 1]),
                       c = static_cast<size_t>(tris[i + 2]);
            const Vector3 f = Cross(pos[b] - pos[a], pos[c] - pos[a]);
            normals[a] += f;
            normals[b] += f;
            normals[c] += f;
        }
        for (Vector3& v : normals) v = SqrMagnitude(v) > 0.0f ? glm::normalize(v) : Vector3(0, 1, 0);
    }
    // Outline normals: the normals of all vertices at one position averaged,
    // so a hull around hard edges stays closed.
    struct Key {
        uint32_t x, y, z;
        bool operator==(const Key& o) const { return x == o.x && y == o.y && z == o.z; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return (k.x * 73856093u) ^ (k.y * 19349663u) ^ (k.z * 83492791u); }
    };
    auto keyOf = [](const Vector3& p) {
        Key k;
        std::memcpy(&k.x, &p.x, 4);
        std::memcpy(&k.y, &p.y, 4);
        std::memcpy(&k.z, &p.z, 4);
        return k;
    };
    std::unordered_map<Key, Vector3, KeyHash> sums;
    sums.reserve(n);
    for (size_t i = 0; i < n; ++i) sums[keyOf(pos[i])] += normals[i];

    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    std::vector<MeshVertex> vertices(n);
    for (size_t i = 0; i < n; ++i) {
        MeshVertex& v = vertices[i];
        v.position[0] = pos[i].x;
        v.position[1] = pos[i].y;
        v.position[2] = pos[i].z;
        v.normal[0] = normals[i].x;
        v.normal[1] = normals[i].y;
        v.normal[2] = normals[i].z;
        v.uv[0] = uv.size() == n ? uv[i].x : 0.0f;
        v.uv[1] = uv.size() == n ? uv[i].y : 0.0f;
        ColorBytes(colors.size() == n ? colors[i] : Color::white, v.color);
        Vector3 s = sums[keyOf(pos[i])];
        s = SqrMagnitude(s) > 1e-12f ? glm::normalize(s) : normals[i];
        v.smoothNormal[0] = s.x;
        v.smoothNormal[1] = s.y;
        v.smoothNormal[2] = s.z;
    }
    std::vector<uint32_t> indices(tris.begin(), tris.end());

    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        auto attr = [](GLuint slot, GLint count, GLenum type, GLboolean norm, size_t offset) {
            glEnableVertexAttribArray(slot);
            glVertexAttribPointer(slot, count, type, norm, sizeof(MeshVertex), reinterpret_cast<void*>(offset));
        };
        attr(gl::kAttrPosition, 3, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, position));
        attr(gl::kAttrNormal, 3, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, normal));
        attr(gl::kAttrUV, 2, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, uv));
        attr(gl::kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(MeshVertex, color));
        attr(gl::kAttrSmoothNormal, 3, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, smoothNormal));
        // Instance columns; their buffer offsets are set by BindMesh.
        for (GLuint c = 0; c < 7; ++c) {
            glEnableVertexAttribArray(gl::kAttrInstanceModel + c);
            glVertexAttribDivisor(gl::kAttrInstanceModel + c, 1);
        }
        gpu.instanceOffset = static_cast<size_t>(-1);
    } else {
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    for (int s = 0; s < mesh.subMeshCount(); ++s) gpu.subMeshes.push_back(mesh.GetSubMesh(s));
}

GLuint GLRenderBackend::Impl::TextureFor(const std::shared_ptr<Texture>& texture) {
    if (!texture) return whiteTexture;
    if (auto rt = std::dynamic_pointer_cast<RenderTexture>(texture)) {
        if (rt.get() == currentTarget) return whiteTexture;  // never sample the target being drawn
        GpuTarget* t = TargetFor(rt);
        return t ? t->color : whiteTexture;
    }
    auto tex2d = std::dynamic_pointer_cast<Texture2D>(texture);
    if (!tex2d) return whiteTexture;
    GpuTexture& gpu = textures[texture.get()];
    if (!SameOwner(gpu.source, texture)) {
        gpu.source = texture;
        gpu.version = 0;
    }
    if (gpu.version != texture->version()) {
        if (!gpu.id) glGenTextures(1, &gpu.id);
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        const auto& px = tex2d->GetPixels32();
        const int w = tex2d->width(), h = tex2d->height();
        if (px.size() == static_cast<size_t>(w) * static_cast<size_t>(h)) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            if (copyImage) {
                UploadWithMipLevels(gpu.id, w, h, w == gpu.width && h == gpu.height, px.data());
            } else {
                if (w == gpu.width && h == gpu.height)
                    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
                else
                    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
                glGenerateMipmap(GL_TEXTURE_2D);
            }
            gpu.width = w;
            gpu.height = h;
            // A picture that its file can give again needs no second copy in memory.
            if (tex2d->pixelsReloadable()) {
                tex2d->ReleasePixels();
                pixelsReleased = true;
            }
        }
        gpu.version = texture->version();
    }
    return gpu.id ? gpu.id : whiteTexture;
}

void GLRenderBackend::Impl::UploadFrameTextures(const RenderFrame& frame) {
    // Mip levels are made on the GPU; made in the middle of a frame, their
    // copy waits for all the drawing queued before it (10-20 ms a picture
    // under llvmpipe), made here it waits for nothing.
    auto upload = [&](const std::shared_ptr<Texture>& texture) {
        if (texture && std::dynamic_pointer_cast<Texture2D>(texture)) TextureFor(texture);
    };
    uiWorldPlans.resize(frame.cameras.size());
    for (size_t vi = 0; vi < frame.cameras.size(); ++vi) {
        const CameraView& view = frame.cameras[vi];
        const Matrix4x4 viewProj = view.projection * view.worldToCamera;
        const ViewFrustum frustum(viewProj);
        const Material* last = nullptr;
        for (const DrawItem& item : view.items) {
            if (!item.material || item.material.get() == last || !frustum.Visible(item.worldBounds)) continue;
            last = item.material.get();
            upload(last->mainTexture());
        }
        // The world-space canvases this view will draw (those out of view
        // stay unloaded, as when they are drawn).
        PlanWorldUI(view, viewProj, uiWorldPlans[vi]);
        for (const UIWorldDraw& w : uiWorldPlans[vi])
            for (size_t ci : w.commands)
                if (!uiGeometry.commands[ci].glyphs) upload(uiGeometry.commands[ci].texture);
        if (view.clearFlags == CameraClearFlags::Skybox && frame.skybox) upload(frame.skybox->mainTexture());
    }
    for (const UIBatchRange& r : uiBatches)
        if (!r.world)
            for (size_t ci = r.firstCommand; ci < r.firstCommand + r.commandCount; ++ci)
                if (!uiGeometry.commands[ci].glyphs && uiGeometry.commands[ci].indexCount > 0)
                    upload(uiGeometry.commands[ci].texture);
}

void GLRenderBackend::Impl::UploadWithMipLevels(GLuint id, int w, int h, bool sameSize, const Color32* pixels) {
    // The levels are made by the driver in a scratch texture and copied into
    // the one draws sample, which the driver's mip-map pass never draws into:
    // under llvmpipe a texture that pass drew into stays marked as being
    // written, and every later frame that samples it waits for all drawing
    // queued before it (the newest picture of the shop cost ~8 ms a frame).
    // The copies hold the same texels the driver made.
    GLuint scratch = 0;
    glGenTextures(1, &scratch);
    glBindTexture(GL_TEXTURE_2D, scratch);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, id);
    // Every level first: a copy needs both textures complete.
    auto eachLevel = [&](auto&& f) {
        for (int level = 0, lw = w, lh = h;; ++level) {
            f(level, lw, lh);
            if (lw == 1 && lh == 1) break;
            lw = std::max(1, lw / 2);
            lh = std::max(1, lh / 2);
        }
    };
    if (!sameSize)
        eachLevel([](int level, int lw, int lh) {
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, lw, lh, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        });
    eachLevel([&](int level, int lw, int lh) {
        glCopyImageSubData(scratch, GL_TEXTURE_2D, level, 0, 0, 0, id, GL_TEXTURE_2D, level, 0, 0, 0, lw, lh, 1);
    });
    glDeleteTextures(1, &scratch);
}

GpuTarget* GLRenderBackend::Impl::TargetFor(const std::shared_ptr<RenderTexture>& rt) {
    GpuTarget& t = targets[rt.get()];
    if (!SameOwner(t.source, rt)) {
        t.source = rt;
        t.width = t.height = 0;
    }
    const int w = rt->width(), h = rt->height();
    if (t.fbo && w == t.width && h == t.height) return &t;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        Log::Errorf("GL: render texture target {}x{} is incomplete", w, h);
        return nullptr;
    }
    t.width = w;
    t.height = h;
    return &t;
}

void GLRenderBackend::Impl::CollectGarbage() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets.begin(); it != targets.end();) {
        if (it->second.source.expired()) {
            glDeleteFramebuffers(1, &it->second.fbo);
            glDeleteTextures(1, &it->second.color);
            glDeleteRenderbuffers(1, &it->second.depth);
            it = targets.erase(it);
        } else {
            ++it;
        }
    }
}

// --- lights and shadows -------------------------------------------------------------

void GLRenderBackend::Impl::SetupLights(const RenderFrame& frame) {
    const LightItem* main = nullptr;
    float best = -1.0f;
    for (const LightItem& l : frame.lights) {
        if (l.type != LightType::Directional) continue;
        const float strength = l.intensity * l.color.maxColorComponent();
        if (strength > best) {
            best = strength;
            main = &l;
        }
    }
    hasMainLight = main != nullptr;
    if (main) {
        const float len = Magnitude(main->direction);
        lightDir = len > 0.0f ? main->direction / len : Vector3(0, -1, 0);
        lightColor = Vector3(main->color.r, main->color.g, main->color.b) * main->intensity;
    } else {
        lightDir = Vector3(0, -1, 0);
        lightColor = Vector3(0.0f);
    }
    extraLights.clear();
    for (const LightItem& l : frame.lights) {
        if (&l == main) continue;
        const bool directional = l.type == LightType::Directional;
        if (!directional && l.range <= 0.0f) continue;
        ExtraLight e;
        e.position = Vector4(l.position, directional ? 0.0f : l.range);
        e.color = Vector4(l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, 0);
        const float dl = Magnitude(l.direction);
        const Vector3 d = dl > 0.0f ? l.direction / dl : Vector3(0, 0, 1);
        e.direction = Vector4(d, l.type == LightType::Spot ? std::cos(l.spotAngle * 0.5f * Deg2Rad) : -2.0f);
        e.strength = l.intensity * l.color.maxColorComponent();
        if (e.strength > 0.0f) extraLights.push_back(e);
    }
    ambient = Vector3(frame.ambientLight.r, frame.ambientLight.g, frame.ambientLight.b) * frame.ambientIntensity;
    fogMode = 0;
    if (frame.fog.enabled) {
        fogMode = frame.fog.mode == FogMode::Linear ? 1 : frame.fog.mode == FogMode::Exponential ? 2 : 3;
        fogColor = Vector3(frame.fog.color.r, frame.fog.color.g, frame.fog.color.b);
        fogParams = Vector3(frame.fog.density, frame.fog.startDistance, frame.fog.endDistance);
    }

    shadowActive = false;
    shadowSoft = false;
    if (main && main->shadows != LightShadows::None && QualitySettings::shadows() != ShadowQuality::Disable &&
        QualitySettings::shadowDistance() > 0.0f && !frame.shadowCasters.empty()) {
        shadowActive = true;
        shadowSoft = main->shadows == LightShadows::Soft && QualitySettings::shadows() == ShadowQuality::All;
        shadowStrength = main->shadowStrength;
    }
}

void GLRenderBackend::Impl::ShadowPass(const RenderFrame& frame) {
    if (!shadowActive) return;
    // The view the shadows are fitted to: the main camera's when it draws
    // to the screen, else the first camera that does.
    const CameraView* ref = nullptr;
    for (const CameraView& v : frame.cameras) {
        if (v.targetTexture) continue;
        if (!ref) ref = &v;
        if (const Camera* c = v.camera.Get(); c && c->gameObject().CompareTag("MainCamera")) {
            ref = &v;
            break;
        }
    }
    if (!ref && !frame.cameras.empty()) ref = &frame.cameras.front();
    if (!ref) {
        shadowActive = false;
        return;
    }
    const float distance = QualitySettings::shadowDistance();
    const Camera* cam = ref->camera.Get();
    float nearPlane = cam ? std::max(cam->nearClipPlane(), 0.01f) : 0.3f;
    float farPlane = std::max(nearPlane + 0.1f, std::min(distance, cam ? cam->farClipPlane() : distance));
    // The slice of the view frustum the shadows cover, as a bounding sphere.
    Matrix4x4 proj;
    if (ref->orthographic && cam) {
        const float s = cam->orthographicSize(), a = cam->aspect();
        proj = glm::orthoLH_NO(-s * a, s * a, -s, s, nearPlane, farPlane);
    } else {
        const float fov = cam ? cam->fieldOfView() : 60.0f;
        const float aspect = cam ? cam->aspect() : 16.0f / 9.0f;
        proj = glm::perspectiveLH_NO(fov * Deg2Rad, aspect, nearPlane, farPlane);
    }
    const Matrix4x4 inv = Inverse(proj * ref->worldToCamera);
    Vector3 corners[8];
    Vector3 center(0.0f);
    for (int i = 0; i < 8; ++i) {
        const Vector4 p = inv * Vector4((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
        corners[i] = Vector3(p) / p.w;
        center += corners[i];
    }
    center /= 8.0f;
    float radius = 0.0f;
    for (const Vector3& c : corners) radius = std::max(radius, Distance(c, center));
    // When everything that casts or shows shadows fits in a smaller sphere,
    // cover that instead: sharper, and the same map while the camera moves.
    bool any = false;
    Bounds scene;
    auto include = [&](const DrawItem& item) {
        if (!any)
            scene = item.worldBounds;
        else
            scene.Encapsulate(item.worldBounds);
        any = true;
    };
    for (const DrawItem& item : frame.shadowCasters) include(item);
    for (const DrawItem& item : ref->items) include(item);
    if (any && Magnitude(scene.extents) < radius) {
        center = scene.center;
        radius = std::max(Magnitude(scene.extents), 0.5f);
    }
    radius = std::ceil(radius * 16.0f) / 16.0f;  // steady size while the camera turns

    const int size = ShadowMapSize(QualitySettings::shadowResolution());
    const bool sameMap = shadowFbo && size == shadowSize;
    EnsureShadowMap(size);
    const Vector3 up = std::abs(lightDir.y) > 0.99f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    Matrix4x4 lightView = glm::lookAtLH(Vector3(0.0f), lightDir, up);
    // Snap the centre to whole shadow texels so edges do not crawl.
    const float texel = 2.0f * radius / static_cast<float>(size);
    Vector3 lc = MultiplyPoint(lightView, center);
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    const float margin = 60.0f;  // casters this far towards the light still cast into the slice
    const Matrix4x4 lightProj = glm::orthoLH_NO(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius,
                                                lc.z - radius - margin, lc.z + radius);
    const Matrix4x4 lightViewProj = lightProj * lightView;
    // Depth runs over 2 r + margin metres: 2 cm of constant bias, and the
    // surface looked up one and a half texels along its normal.
    shadowBias = 0.02f / (2.0f * radius + margin);
    shadowNormalOffset = 1.5f * texel;
    const Matrix4x4 bias = glm::translate(Matrix4x4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4x4(1.0f), Vector3(0.5f));
    shadowMatrix = bias * lightViewProj;
    lightViewProjection = lightViewProj;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // thin and open meshes cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.1f, 2.0f);
    glUseProgram(depthProgram);
    glUniformMatrix4fv(depth.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    const ViewFrustum frustum(lightViewProj);
    visible.clear();
    opaqueOrder.clear();
    for (const DrawItem& item : frame.shadowCasters) {
        if (!item.material || !frustum.Visible(item.worldBounds)) continue;
        // See-through things (transparent queues, ghosts) cast no shadow.
        if (item.material->renderQueue() > Material::kLastOpaqueQueue || item.material->color().a < 1.0f) continue;
        Visible v;
        if (!MakeVisible(item, v)) continue;
        opaqueOrder.push_back(visible.size());
        visible.push_back(v);
    }
    // Nothing changed since the last frame (light, fit, casters and their
    // poses and meshes): the map already holds this picture.
    shadowSignature.clear();
    auto add = [&](const void* data, size_t bytes) {
        const auto* p = static_cast<const uint8_t*>(data);
        shadowSignature.insert(shadowSignature.end(), p, p + bytes);
    };
    add(glm::value_ptr(lightViewProj), sizeof(Matrix4x4));
    for (size_t idx : opaqueOrder) {
        const Visible& v = visible[idx];
        add(&v.gpu->upload, sizeof(v.gpu->upload));
        add(&v.indexStart, sizeof(v.indexStart));
        add(glm::value_ptr(v.item->localToWorld), sizeof(Matrix4x4));
    }
    if (sameMap && shadowSignature == lastShadowSignature) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_CULL_FACE);
        stats.shadowMap = true;
        return;
    }
    // Which cells of the map this drawing changes: those under casters that
    // came, went or moved (all of them for a new light, fit or size).
    const bool sameView = sameMap && lastShadowSignature.size() >= sizeof(Matrix4x4) &&
                          std::memcmp(lastShadowSignature.data(), shadowSignature.data(), sizeof(Matrix4x4)) == 0;
    lastShadowSignature.swap(shadowSignature);
    ++shadowDrawing;
    casterMarks.clear();
    for (size_t idx : opaqueOrder) {
        const Visible& v = visible[idx];
        CasterMark m;
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](const void* data, size_t bytes) {
            const auto* p = static_cast<const uint8_t*>(data);
            for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
        };
        mix(&v.gpu->upload, sizeof(v.gpu->upload));
        mix(&v.indexStart, sizeof(v.indexStart));
        mix(glm::value_ptr(v.item->localToWorld), sizeof(Matrix4x4));
        m.what = h;
        const ShadowFootprint f = ShadowFootprintOf(v.item->worldBounds, shadowMatrix, 0.0f, 0.0f, size);
        m.u0 = f.u0;
        m.v0 = f.v0;
        m.u1 = f.u1;
        m.v1 = f.v1;
        if (!f.measured) m.u0 = m.v0 = 0.0f, m.u1 = m.v1 = 1.0f;
        casterMarks.push_back(m);
    }
    std::sort(casterMarks.begin(), casterMarks.end());
    const int cells = (size + kCoverTarget - 1) / kCoverTarget;
    if (!sameView || cells != shadowCells) {
        shadowCovers.clear();
        shadowCells = cells;
        shadowCellStamps.assign(static_cast<size_t>(cells) * static_cast<size_t>(cells), shadowDrawing);
    } else {
        auto markCells = [&](const CasterMark& m) {
            const float k = static_cast<float>(size) / static_cast<float>(kCoverTarget);
            // One texel more on each side: the rasteriser's rounding.
            const float pad = 1.0f / static_cast<float>(kCoverTarget);
            const int x0 = std::clamp(static_cast<int>(std::floor(m.u0 * k - pad)), 0, cells - 1);
            const int y0 = std::clamp(static_cast<int>(std::floor(m.v0 * k - pad)), 0, cells - 1);
            const int x1 = std::clamp(static_cast<int>(std::floor(m.u1 * k + pad)), 0, cells - 1);
            const int y1 = std::clamp(static_cast<int>(std::floor(m.v1 * k + pad)), 0, cells - 1);
            if (!(m.u1 >= 0.0f && m.v1 >= 0.0f && m.u0 <= 1.0f && m.v0 <= 1.0f)) return;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) shadowCellStamps[static_cast<size_t>(y * cells + x)] = shadowDrawing;
        };
        // Marks in one list and not the other: casters that came, went or moved.
        size_t i = 0, j = 0;
        while (i < casterMarks.size() || j < lastCasterMarks.size()) {
            if (j == lastCasterMarks.size() ||
                (i < casterMarks.size() && casterMarks[i].what < lastCasterMarks[j].what))
                markCells(casterMarks[i++]);
            else if (i == casterMarks.size() || lastCasterMarks[j].what < casterMarks[i].what)
                markCells(lastCasterMarks[j++]);
            else
                ++i, ++j;
        }
    }
    lastCasterMarks.swap(casterMarks);
    glClear(GL_DEPTH_BUFFER_BIT);
    GroupIntoBatches(opaqueOrder, false);
    UploadInstances();
    for (const Batch& b : batches) {
        DrawDepth(visible[b.first], b.instance, b.count);
        ++stats.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    stats.shadowMap = true;
}

void GLRenderBackend::Impl::FindShadowCovers(GLuint viewFbo, const PixelRect& vp, const Matrix4x4& viewProj) {
    // Footprints not seen since the map was drawn, each with the items it
    // decides; two queries per footprint, all read after all are drawn.
    struct Pending {
        ShadowFootprint footprint;
        CoverKey key;
        std::vector<size_t> items;
        bool lightQuery = false, shadeQuery = false;
        // A cover found before, looked at again only in the cells changed
        // since (empty: a new footprint, every cell).
        ShadowCover before = ShadowCover::Lookup;
        std::vector<int> cells;
    };
    std::vector<Pending> pending;
    std::unordered_map<CoverKey, size_t, CoverKeyHash> pendingOf;
    if (shadowCovers.size() > 8192) shadowCovers.clear();
    for (size_t i = 0; i < visible.size(); ++i) {
        Visible& v = visible[i];
        v.cover = ShadowCover::Lookup;
        if (!v.material.lit || !v.item->receiveShadows) continue;
        if (ScreenArea(v.item->worldBounds, viewProj, vp.width, vp.height) < kCoverMinPixels) continue;
        const ShadowFootprint f =
            ShadowFootprintOf(v.item->worldBounds, shadowMatrix, shadowNormalOffset, shadowBias, shadowSize);
        const CoverKey key{{f.u0, f.v0, f.u1, f.v1, f.nearDepth, f.farDepth}, f.insideMap};
        auto cached = shadowCovers.find(key);
        std::vector<int> changed;
        if (cached != shadowCovers.end()) {
            // Looked up anyway, or no cell under it changed since: holds.
            const CoverEntry& e = cached->second;
            if (e.cover != ShadowCover::Lookup) {
                const float k = static_cast<float>(shadowSize) / static_cast<float>(kCoverTarget);
                const int x0 = std::clamp(static_cast<int>(std::floor(f.u0 * k)) - 1, 0, shadowCells - 1);
                const int y0 = std::clamp(static_cast<int>(std::floor(f.v0 * k)) - 1, 0, shadowCells - 1);
                const int x1 = std::clamp(static_cast<int>(std::floor(f.u1 * k)) + 1, 0, shadowCells - 1);
                const int y1 = std::clamp(static_cast<int>(std::floor(f.v1 * k)) + 1, 0, shadowCells - 1);
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x)
                        if (shadowCellStamps[static_cast<size_t>(y * shadowCells + x)] > e.checked)
                            changed.push_back(y * shadowCells + x);
            }
            if (changed.empty()) {
                v.cover = e.cover;
                continue;
            }
        }
        auto [it, added] = pendingOf.emplace(key, pending.size());
        if (added) {
            pending.emplace_back();
            pending.back().footprint = f;
            pending.back().key = key;
            if (cached != shadowCovers.end()) {
                pending.back().before = cached->second.cover;
                pending.back().cells = std::move(changed);
            }
        }
        pending[it->second].items.push_back(i);
    }
    if (pending.empty()) return;
    const size_t needed = pending.size() * 2;
    if (shadowCoverQueries.size() < needed) {
        const size_t had = shadowCoverQueries.size();
        shadowCoverQueries.resize(needed);
        glGenQueries(static_cast<GLsizei>(needed - had), shadowCoverQueries.data() + had);
    }
    if (!shadowCoverFbo) {
        glGenFramebuffers(1, &shadowCoverFbo);
        glGenRenderbuffers(1, &shadowCoverColor);
        glBindRenderbuffer(GL_RENDERBUFFER, shadowCoverColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_R8, kCoverTarget, kCoverTarget);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowCoverFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, shadowCoverColor);
        glGenSamplers(1, &shadowReadSampler);
        glSamplerParameteri(shadowReadSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(shadowReadSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(shadowReadSampler, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowCoverFbo);
    glViewport(0, 0, kCoverTarget, kCoverTarget);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Depth clamped, not clipped: a box part beyond the map's depth range
    // still counts, as the nearest or farthest depth the map can hold.
    glEnable(GL_DEPTH_CLAMP);
    glUseProgram(shadowCoverProgram);
    glUniform1i(shadowCoverMapSize, shadowSize);
    glUniform3fv(shadowCoverLightDir, 1, glm::value_ptr(lightDir));
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glBindSampler(2, shadowReadSampler);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(emptyVao);
    const float size = static_cast<float>(shadowSize);
    auto query = [&](GLuint id, const Pending& q, bool shade) {
        const ShadowFootprint& f = q.footprint;
        glUniform1i(shadowCoverShade, shade ? 1 : 0);
        glUniform1f(shadowCoverShift, (shade ? f.shadeShift : f.lightShift) * 2.0f);  // window to clip depth
        const Matrix4x4 boxToMap = lightViewProjection * glm::translate(Matrix4x4(1.0f), f.box.center) *
                                   glm::scale(Matrix4x4(1.0f), f.box.extents);
        // The texels the box covers, a target's width at a time.
        const int x0 = std::max(0, static_cast<int>(std::floor(f.u0 * size)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(f.v0 * size)) - 1);
        const int x1 = std::min(shadowSize, static_cast<int>(std::ceil(f.u1 * size)) + 1);
        const int y1 = std::min(shadowSize, static_cast<int>(std::ceil(f.v1 * size)) + 1);
        glBeginQuery(GL_ANY_SAMPLES_PASSED, id);
        auto part = [&](int tx, int ty) {
            // Map clip space to the target's: texel tx lands on its pixel 0.
            const float k = size / static_cast<float>(kCoverTarget);
            Matrix4x4 toTarget(1.0f);
            toTarget[0][0] = k;
            toTarget[1][1] = k;
            toTarget[3][0] = (size - 2.0f * static_cast<float>(tx)) / static_cast<float>(kCoverTarget) - 1.0f;
            toTarget[3][1] = (size - 2.0f * static_cast<float>(ty)) / static_cast<float>(kCoverTarget) - 1.0f;
            const Matrix4x4 boxToClip = toTarget * boxToMap;
            glUniformMatrix4fv(shadowCoverBox, 1, GL_FALSE, glm::value_ptr(boxToClip));
            glUniform2i(shadowCoverOrigin, tx, ty);
            glDrawArrays(GL_TRIANGLES, 0, 36);
        };
        if (q.cells.empty()) {
            for (int ty = y0 - y0 % kCoverTarget; ty < y1; ty += kCoverTarget)
                for (int tx = x0 - x0 % kCoverTarget; tx < x1; tx += kCoverTarget) part(tx, ty);
        } else {
            for (int c : q.cells) part((c % shadowCells) * kCoverTarget, (c / shadowCells) * kCoverTarget);
        }
        glEndQuery(GL_ANY_SAMPLES_PASSED);
    };
    auto result = [&](GLuint id) {
        GLuint any = 0;
        glGetQueryObjectuiv(id, GL_QUERY_RESULT, &any);
        return any != 0;
    };
    // First whether light may get through (inside the map: outside it every
    // lookup reads as lit; wholly nearer than the map holds, none is
    // shaded). Where it cannot, every texel shades, so the second query
    // (may anything shade) is only made where it can. A cover found before
    // is looked at again in its changed cells only: dark, whether light
    // now gets through there; lit, whether anything now shades.
    std::vector<uint8_t> mayLight(pending.size(), 1);
    for (size_t p = 0; p < pending.size(); ++p) {
        const ShadowFootprint& f = pending[p].footprint;
        const ShadowCover before = pending[p].cells.empty() ? ShadowCover::Lookup : pending[p].before;
        pending[p].lightQuery =
            before != ShadowCover::Lit && f.measured && f.insideMap && f.nearDepth + f.lightShift > 0.0f;
        if (pending[p].lightQuery) query(shadowCoverQueries[2 * p], pending[p], false);
    }
    for (size_t p = 0; p < pending.size(); ++p)
        if (pending[p].lightQuery) mayLight[p] = result(shadowCoverQueries[2 * p]) ? 1 : 0;
    for (size_t p = 0; p < pending.size(); ++p) {
        const ShadowFootprint& f = pending[p].footprint;
        const ShadowCover before = pending[p].cells.empty() ? ShadowCover::Lookup : pending[p].before;
        pending[p].shadeQuery =
            before != ShadowCover::Dark && f.measured && mayLight[p] && f.farDepth + f.shadeShift > 0.0f;
        if (pending[p].shadeQuery) query(shadowCoverQueries[2 * p + 1], pending[p], true);
    }
    for (size_t p = 0; p < pending.size(); ++p) {
        const Pending& q = pending[p];
        // Not lit anywhere: shaded everywhere the box covers a texel (the
        // shade query would pass wherever the light query failed).
        bool mayShade = !mayLight[p];
        if (q.shadeQuery) mayShade = result(shadowCoverQueries[2 * p + 1]);
        ShadowCover cover = ShadowCoverOf(q.footprint, mayLight[p] != 0, mayShade);
        if (!q.cells.empty()) {
            // Unchanged cells keep what they showed; the changed ones must
            // show the same.
            if (q.before == ShadowCover::Dark) cover = mayLight[p] ? ShadowCover::Lookup : ShadowCover::Dark;
            if (q.before == ShadowCover::Lit) cover = mayShade ? ShadowCover::Lookup : ShadowCover::Lit;
        }
        shadowCovers[q.key] = CoverEntry{cover, shadowDrawing};
        for (size_t i : q.items) visible[i].cover = cover;
    }
    glDisable(GL_DEPTH_CLAMP);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindSampler(2, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, viewFbo);
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void GLRenderBackend::Impl::DrawCall(GLsizei indexCount, size_t firstIndex, int instanceCount) {
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)), instanceCount);
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(indexCount / 3) * instanceCount;
}

void GLRenderBackend::Impl::DrawPlain(GLsizei indexCount, size_t firstIndex) {
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += indexCount / 3;
}

bool GLRenderBackend::Impl::MakeVisible(const DrawItem& item, Visible& v) {
    GpuMesh* gpu = MeshFor(item.mesh);
    if (!gpu) return false;
    const int s = std::clamp(item.subMesh, 0, static_cast<int>(gpu->subMeshes.size()) - 1);
    const SubMeshDescriptor& sub = gpu->subMeshes[static_cast<size_t>(s)];
    if (sub.indexCount <= 0) return false;
    v.item = &item;
    v.gpu = gpu;
    v.indexStart = sub.indexStart;
    v.indexCount = sub.indexCount;
    v.mirrored = glm::determinant(glm::mat3(item.localToWorld)) < 0.0f;
    return true;
}

void GLRenderBackend::Impl::GroupIntoBatches(const std::vector<size_t>& order, bool byMaterial) {
    // Items that can share a draw (same mesh part; for colour passes also the
    // same material, shadow receiving and winding) form one group, placed
    // where its first member comes in `order`; members keep their order.
    struct Key {
        const void* gpu;
        int indexStart;
        const void* material;
        int flags;
        bool operator==(const Key& o) const {
            return gpu == o.gpu && indexStart == o.indexStart && material == o.material && flags == o.flags;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.gpu) ^ (std::hash<const void*>()(k.material) * 31u) ^
                   (static_cast<size_t>(k.indexStart) * 131u) ^ static_cast<size_t>(k.flags);
        }
    };
    std::unordered_map<Key, size_t, KeyHash> groupOf;
    std::vector<std::vector<size_t>> groups;
    groupOf.reserve(order.size());
    for (size_t idx : order) {
        const Visible& v = visible[idx];
        Key k{v.gpu, v.indexStart, nullptr, 0};
        if (byMaterial) {
            k.material = v.item->material.get();
            k.flags = (v.mirrored ? 1 : 0) | (v.item->receiveShadows ? 2 : 0);
        }
        auto [it, added] = groupOf.emplace(k, groups.size());
        if (added) groups.emplace_back();
        groups[it->second].push_back(idx);
    }
    batches.clear();
    instances.clear();
    // A group whose members differ in shadow cover draws in one call per
    // run of members of one cover, one after the other where the group's
    // one call would be: every draw keeps its order.
    for (const auto& members : groups) {
        Batch b;
        for (size_t idx : members) {
            if (b.count > 0 && visible[idx].cover != visible[b.first].cover) {
                batches.push_back(b);
                b = Batch{};
            }
            if (b.count == 0) {
                b.first = idx;
                b.instance = instances.size();
            }
            ++b.count;
            instances.push_back(MakeInstance(visible[idx].item->localToWorld));
        }
        if (b.count > 0) batches.push_back(b);
    }
}

void GLRenderBackend::Impl::UploadInstances() {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)), instances.data(),
                 GL_STREAM_DRAW);
}

void GLRenderBackend::Impl::BindMesh(GpuMesh& gpu, size_t firstInstance) {
    glBindVertexArray(gpu.vao);
    const size_t offset = firstInstance * sizeof(InstanceData);
    // The attribute pointers name the buffer object, so they stay right
    // across uploads into it; only a new offset needs new pointers.
    if (gpu.instanceOffset == offset) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(gl::kAttrInstanceModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(offset + offsetof(InstanceData, model) + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(gl::kAttrInstanceNormal + c, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(offset + offsetof(InstanceData, normal) + c * 3 * sizeof(float)));
    gpu.instanceOffset = offset;
}

void GLRenderBackend::Impl::DrawDepth(const Visible& v, size_t firstInstance, int count) {
    BindMesh(*v.gpu, firstInstance);
    DrawCall(v.indexCount, static_cast<size_t>(v.indexStart), count);
}

// --- cameras --------------------------------------------------------------------------

void GLRenderBackend::Impl::SetViewUniforms(const Matrix4x4& viewProj, const Vector3& cameraPos) {
    // The lights that matter most around the camera: strength, falling off
    // with the distance in units of the light's range.
    std::vector<std::pair<float, size_t>> ranked;
    ranked.reserve(extraLights.size());
    for (size_t i = 0; i < extraLights.size(); ++i) {
        const ExtraLight& e = extraLights[i];
        float score = e.strength;
        if (e.position.w > 0.0f) {
            const float d = Distance(Vector3(e.position), cameraPos) / e.position.w;
            score /= 1.0f + d * d;
        }
        ranked.emplace_back(-score, i);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    pointCount = static_cast<int>(std::min<size_t>(ranked.size(), kMaxExtraLights));
    for (int i = 0; i < pointCount; ++i) {
        const ExtraLight& e = extraLights[ranked[static_cast<size_t>(i)].second];
        pointPos[i] = e.position;
        pointColor[i] = e.color;
        spotDir[i] = e.direction;
    }
    viewProjection = viewProj;
    viewPosition = cameraPos;
    ++viewSerial;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowActive ? shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0);
    const int minLod = QualitySettings::textureQuality();
    if (minLod != meshSamplerMinLod) {
        glSamplerParameterf(meshSampler, GL_TEXTURE_MIN_LOD, static_cast<float>(minLod));
        meshSamplerMinLod = minLod;
    }
    glBindSampler(0, meshSampler);
}

LitProgram* GLRenderBackend::Impl::UseLit(const LitFeatures& features) {
    const uint32_t key = features.Key();
    auto [it, added] = litPrograms.try_emplace(key);
    LitProgram& p = it->second;
    if (added) {
        std::string error;
        p.program = gl::BuildProgram(gl::kLitVertex, gl::LitFragmentSource(features).c_str(), error);
        if (!p.program) {
            Log::Errorf("GL lit program (features {:#x}): {}", key, error);
            return nullptr;
        }
        auto L = [&](const char* n) { return glGetUniformLocation(p.program, n); };
        p.loc = Locations{L("uViewProj"),       L("uShadowMatrix"), L("uTexST"),      L("uColor"),
                          L("uMainTex"),        L("uCutoff"),       L("uEmission"),   L("uCameraPos"),
                          L("uAmbient"),        L("uLightDir"),     L("uLightColor"), L("uShadowMap"),
                          L("uShadowStrength"), L("uShadowTexel"),  L("uShadowBias"), L("uShadowNormalOffset"),
                          L("uPointPos"),       L("uPointColor"),   L("uSpotDir"),    L("uFogColor"),
                          L("uFogParams"),      L("uUVSpace")};
        glUseProgram(p.program);
        glUniform1i(p.loc.mainTex, 0);
        glUniform1i(p.loc.shadowMap, 1);
    }
    if (!p.program) return nullptr;
    glUseProgram(p.program);
    if (p.viewSerial == viewSerial) return &p;
    const Locations& lit = p.loc;
    glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(lit.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform3fv(lit.cameraPos, 1, glm::value_ptr(viewPosition));
    glUniform3fv(lit.ambient, 1, glm::value_ptr(ambient));
    glUniform3fv(lit.lightDir, 1, glm::value_ptr(lightDir));
    glUniform3fv(lit.lightColor, 1, glm::value_ptr(lightColor));
    glUniform1f(lit.shadowStrength, shadowStrength);
    glUniform1f(lit.shadowTexel, shadowSize > 0 ? 0.75f / static_cast<float>(shadowSize) : 0.0f);
    glUniform1f(lit.shadowBias, shadowBias);
    glUniform1f(lit.shadowNormalOffset, shadowActive ? shadowNormalOffset : 0.0f);
    if (pointCount > 0) {
        glUniform4fv(lit.pointPos, pointCount, glm::value_ptr(pointPos[0]));
        glUniform4fv(lit.pointColor, pointCount, glm::value_ptr(pointColor[0]));
        glUniform4fv(lit.spotDir, pointCount, glm::value_ptr(spotDir[0]));
    }
    glUniform3fv(lit.fogColor, 1, glm::value_ptr(fogColor));
    glUniform3fv(lit.fogParams, 1, glm::value_ptr(fogParams));
    p.viewSerial = viewSerial;
    return &p;
}

void GLRenderBackend::Impl::DrawLit(const Visible& v, size_t firstInstance, int count) {
    const MaterialDraw& m = v.material;
    MainLightDraw light;
    light.present = hasMainLight;
    light.shadowMap = shadowActive && v.item->receiveShadows;
    light.softShadows = shadowSoft;
    light.shadowStrength = shadowStrength;
    light.cover = v.cover;
    LitFeatures features = LitFeaturesOf(m, light, pointCount, fogMode);
    LitProgram* program = UseLit(features);
    if (!program) return;
    const Locations& lit = program->loc;
    glUniform4f(lit.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform4fv(lit.texST, 1, glm::value_ptr(m.texST));
    glUniform1i(lit.uvSpace, m.uvSpace);
    if (m.depthOffset > 0.0f) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-m.depthOffset, -m.depthOffset);
    }
    glUniform3fv(lit.emission, 1, glm::value_ptr(m.emission));
    glUniform1f(lit.cutoff, m.cutoff);
    glBindTexture(GL_TEXTURE_2D, TextureFor(m.texture));
    // The texture's own mip-map bias, on the shared mesh sampler.
    const float bias = m.texture ? m.texture->mipMapBias() : 0.0f;
    if (bias != meshSamplerBias) {
        glSamplerParameterf(meshSampler, GL_TEXTURE_LOD_BIAS, bias);
        meshSamplerBias = bias;
    }
    BindMesh(*v.gpu, firstInstance);
    if (v.mirrored) glFrontFace(GL_CCW);
    DrawCall(v.indexCount, static_cast<size_t>(v.indexStart), count);
    if (v.mirrored) glFrontFace(GL_CW);
    if (m.depthOffset > 0.0f) glDisable(GL_POLYGON_OFFSET_FILL);
}

void GLRenderBackend::Impl::DrawSky(const RenderFrame& frame, const Matrix4x4& viewProj) {
    const Material& m = *frame.skybox;
    auto colorOr = [&](const char* name, const Color& fallback) {
        return m.HasProperty(name) ? m.GetColor(name) : fallback;
    };
    const Color skyC = colorOr("_SkyColor", Color(0.36f, 0.56f, 0.86f));
    const Color horizon = colorOr("_HorizonColor", Color(0.78f, 0.83f, 0.88f));
    const Color ground = colorOr("_GroundColor", Color(0.37f, 0.35f, 0.32f));
    const Color tint = colorOr("_Tint", Color::white);
    const std::shared_ptr<Texture> panorama = m.mainTexture();
    const SkyLocations& sky = this->sky[panorama ? 1 : 0];
    glUseProgram(skyProgram[panorama ? 1 : 0]);
    const Matrix4x4 inv = Inverse(viewProj);
    glUniformMatrix4fv(sky.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3f(sky.skyColor, skyC.r, skyC.g, skyC.b);
    glUniform3f(sky.horizonColor, horizon.r, horizon.g, horizon.b);
    glUniform3f(sky.groundColor, ground.r, ground.g, ground.b);
    glUniform4f(sky.tint, tint.r, tint.g, tint.b, tint.a);
    glUniform1f(sky.rotation, m.GetFloat("_Rotation") * Deg2Rad);
    glBindSampler(0, meshSampler);
    glBindTexture(GL_TEXTURE_2D, TextureFor(panorama));
    // At the far plane, after the opaque items: only the pixels nothing
    // covers run the sky's program (the depth test passes where the cleared
    // depth is left).
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void GLRenderBackend::Impl::RenderView(const RenderFrame& frame, size_t index) {
    const CameraView& view = frame.cameras[index];
    int targetW = sceneW, targetH = sceneH;
    currentTarget = nullptr;
    GpuTarget* target = nullptr;
    if (view.targetTexture) {
        target = TargetFor(view.targetTexture);
        if (!target) return;
        currentTarget = view.targetTexture.get();
        targetW = target->width;
        targetH = target->height;
    }
    const GLuint fbo = target ? target->fbo : sceneFbo;
    const PixelRect vp = ToPixelRect(view.pixelRect, targetW, targetH);
    if (vp.width <= 0 || vp.height <= 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        return;
    }
    const Matrix4x4 viewProj = view.projection * view.worldToCamera;

    const ViewFrustum frustum(viewProj);
    visible.clear();
    opaqueOrder.clear();
    translucent.clear();
    outlined.clear();
    for (const DrawItem& item : view.items) {
        if (!item.material || !frustum.Visible(item.worldBounds)) continue;
        Visible v;
        if (!MakeVisible(item, v)) continue;
        v.material = ReadMaterialDraw(*item.material);
        const size_t index = visible.size();
        if (v.material.outline > 0.0f) outlined.push_back(index);
        if (v.material.translucent) {
            v.distance = SqrMagnitude(item.worldBounds.center - view.position);
            translucent.push_back(index);
        } else {
            v.distance = SqrMagnitude(item.worldBounds.ClosestPoint(view.position) - view.position);
            opaqueOrder.push_back(index);
        }
        visible.push_back(std::move(v));
    }
    // Before the view's target is cleared: the queries' results are waited
    // for, and the target's picture starts after them.
    if (shadowActive) FindShadowCovers(fbo, vp, viewProj);

    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    const Color bg = view.backgroundColor;
    switch (view.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: glClear(GL_STENCIL_BUFFER_BIT); break;
    }

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    SetViewUniforms(viewProj, view.position);

    // Opaque items nearest first within each queue, so that what is hidden
    // fails the depth test before it is shaded; items sharing a mesh and a
    // material then go in one draw. The picture is the same in any order
    // (but where two surfaces share one depth).
    std::stable_sort(opaqueOrder.begin(), opaqueOrder.end(), [&](size_t a, size_t b) {
        const int qa = visible[a].item->material->renderQueue(), qb = visible[b].item->material->renderQueue();
        if (qa != qb) return qa < qb;
        return visible[a].distance < visible[b].distance;
    });
    GroupIntoBatches(opaqueOrder, true);
    // Outlined and translucent items also get instances of their own.
    for (size_t idx : outlined) {
        visible[idx].instance = instances.size();
        instances.push_back(MakeInstance(visible[idx].item->localToWorld));
    }
    for (size_t idx : translucent) {
        if (visible[idx].material.outline > 0.0f) continue;  // has one already
        visible[idx].instance = instances.size();
        instances.push_back(MakeInstance(visible[idx].item->localToWorld));
    }
    UploadInstances();
    for (const Batch& b : batches) DrawLit(visible[b.first], b.instance, b.count);
    DrawOutlines(viewProj, vp);
    if (view.clearFlags == CameraClearFlags::Skybox && frame.skybox) DrawSky(frame, viewProj);

    DrawWorldUI(uiWorldPlans[index], viewProj);

    DrawTranslucent(viewProj);
    DrawLinesAndParticles(view, viewProj);
    if (!view.postPasses.empty()) PostPasses(view, vp);

    glDisable(GL_SCISSOR_TEST);
    if (target) {
        // Pixels back into the texture for code that reads it.
        readBack.resize(static_cast<size_t>(target->width) * static_cast<size_t>(target->height));
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, target->width, target->height, GL_RGBA, GL_UNSIGNED_BYTE, readBack.data());
        view.targetTexture->SetPixels32(readBack);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    }
    currentTarget = nullptr;
}

void GLRenderBackend::Impl::PostPasses(const CameraView& view, const PixelRect& vp) {
    for (const std::shared_ptr<const Material>& m : view.postPasses) {
        if (!m || m->shaderName() != "Custom/Vintage") continue;
        if (!postTexture) glGenTextures(1, &postTexture);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, postTexture);
        if (postW != vp.width || postH != vp.height) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, vp.width, vp.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            postW = vp.width;
            postH = vp.height;
        }
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, vp.x, vp.y, vp.width, vp.height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glUseProgram(vintageProgram);
        glBindSampler(0, uiSampler);
        auto color = [&](const char* uniform, const char* property) {
            const Color c = m->GetColor(property);
            glUniform4f(glGetUniformLocation(vintageProgram, uniform), c.r, c.g, c.b, c.a);
        };
        color("uYellow", "_Yellow");
        color("uCyan", "_Cyan");
        color("uMagenta", "_Magenta");
        glUniform1f(glGetUniformLocation(vintageProgram, "uYellowLevel"), m->GetFloat("_YellowLevel"));
        glUniform1f(glGetUniformLocation(vintageProgram, "uCyanLevel"), m->GetFloat("_CyanLevel"));
        glUniform1f(glGetUniformLocation(vintageProgram, "uMagentaLevel"), m->GetFloat("_MagentaLevel"));
        glUniform1i(glGetUniformLocation(vintageProgram, "uSource"), 0);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
    }
}

void GLRenderBackend::Impl::DrawOutlines(const Matrix4x4& viewProj, const PixelRect& viewport) {
    if (outlined.empty()) return;
    glUseProgram(outlineProgram);
    glUniformMatrix4fv(outline.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform2f(outline.viewport, static_cast<float>(viewport.width), static_cast<float>(viewport.height));
    glEnable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    int ref = 0;
    for (size_t idx : outlined) {
        const Visible& v = visible[idx];
        if (++ref > 255) {
            glStencilMask(0xff);
            glClear(GL_STENCIL_BUFFER_BIT);
            ref = 1;
        }
        const Material& mat = *v.item->material;
        const float width = OutlineWidthPixels(v.material.outline, viewport.height);
        const Color c = mat.HasProperty("_OutlineColor") ? mat.GetColor("_OutlineColor") : kDefaultOutlineColor;
        BindMesh(*v.gpu, v.instance);
        // 1. The object's whole silhouette into the stencil.
        glStencilMask(0xff);
        glStencilFunc(GL_ALWAYS, ref, 0xff);
        glStencilOp(GL_KEEP, GL_REPLACE, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        glDisable(GL_DEPTH_TEST);
        glUniform1f(outline.width, 0.0f);
        DrawCall(v.indexCount, static_cast<size_t>(v.indexStart), 1);
        // 2. The widened hull where the object is not, hidden by what is in front.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glStencilFunc(GL_NOTEQUAL, ref, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glUniform1f(outline.width, width);
        glUniform4f(outline.color, c.r, c.g, c.b, 1.0f);
        DrawCall(v.indexCount, static_cast<size_t>(v.indexStart), 1);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_CULL_FACE);
}

void GLRenderBackend::Impl::DrawTranslucent(const Matrix4x4& viewProj) {
    if (translucent.empty()) return;
    // Farthest first within each queue (the frame sorts only the
    // transparent queues; ghosts in opaque queues join here).
    std::stable_sort(translucent.begin(), translucent.end(), [&](size_t a, size_t b) {
        const int qa = std::max(visible[a].item->material->renderQueue(), Material::kLastOpaqueQueue + 1);
        const int qb = std::max(visible[b].item->material->renderQueue(), Material::kLastOpaqueQueue + 1);
        if (qa != qb) return qa < qb;
        return visible[a].distance > visible[b].distance;
    });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (size_t idx : translucent) {
        const Visible& v = visible[idx];
        // Depth first, so only the nearest surface of the item blends in.
        glUseProgram(depthProgram);
        glUniformMatrix4fv(depth.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        DrawDepth(v, v.instance, 1);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_FALSE);
        DrawLit(v, v.instance, 1);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_BLEND);
}

void GLRenderBackend::Impl::DrawLinesAndParticles(const CameraView& view, const Matrix4x4& viewProj) {
    if (view.lines.empty() && view.particles.empty()) return;
    unlitVertices.clear();
    unlitIndices.clear();
    auto push = [&](const Vector3& p, float u, float v, const Color& c) {
        UnlitVertex vx;
        vx.position[0] = p.x;
        vx.position[1] = p.y;
        vx.position[2] = p.z;
        vx.uv[0] = u;
        vx.uv[1] = v;
        ColorBytes(c, vx.color);
        unlitVertices.push_back(vx);
    };
    auto quad = [&](uint32_t base) {
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) unlitIndices.push_back(base + i);
    };
    // Lines: ribbons turned toward the camera.
    for (const LineItem& line : view.lines) {
        const auto& pts = line.worldPositions;
        if (pts.size() < 2) continue;
        float total = 0.0f;
        for (size_t i = 1; i < pts.size(); ++i) total += Distance(pts[i - 1], pts[i]);
        float along = 0.0f;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vector3 a = pts[i], b = pts[i + 1];
            const float seg = Distance(a, b);
            if (seg <= 0.0f) continue;
            const float t0 = total > 0.0f ? along / total : 0.0f;
            along += seg;
            const float t1 = total > 0.0f ? along / total : 1.0f;
            const Vector3 dir = (b - a) / seg;
            Vector3 side = Cross(dir, view.position - (a + b) * 0.5f);
            if (SqrMagnitude(side) < 1e-12f) side = Cross(dir, Vector3(0, 1, 0));
            if (SqrMagnitude(side) < 1e-12f) side = Vector3(1, 0, 0);
            side = glm::normalize(side);
            const float w0 = LerpUnclamped(line.startWidth, line.endWidth, t0) * 0.5f;
            const float w1 = LerpUnclamped(line.startWidth, line.endWidth, t1) * 0.5f;
            const Color c0 = LerpUnclamped(line.startColor, line.endColor, t0);
            const Color c1 = LerpUnclamped(line.startColor, line.endColor, t1);
            const auto base = static_cast<uint32_t>(unlitVertices.size());
            push(a - side * w0, 0, 0, c0);
            push(a + side * w0, 0, 1, c0);
            push(b + side * w1, 1, 1, c1);
            push(b - side * w1, 1, 0, c1);
            quad(base);
        }
    }
    const size_t lineIndexCount = unlitIndices.size();
    // Particles: billboards facing the camera.
    const Matrix4x4 camToWorld = Inverse(view.worldToCamera);
    const Vector3 right = glm::normalize(Vector3(camToWorld[0])), up = glm::normalize(Vector3(camToWorld[1]));
    for (const ParticleItem& p : view.particles) {
        const ParticleSystem* ps = p.system.Get();
        if (!ps) continue;
        for (const Particle& part : ps->particles()) {
            const float h = part.size * 0.5f;
            const Vector3 r = right * h, u = up * h;
            const auto base = static_cast<uint32_t>(unlitVertices.size());
            push(part.position - r - u, 0, 0, part.color);
            push(part.position - r + u, 0, 1, part.color);
            push(part.position + r + u, 1, 1, part.color);
            push(part.position + r - u, 1, 0, part.color);
            quad(base);
        }
    }
    if (unlitIndices.empty()) return;
    glBindVertexArray(unlitVao);
    glBindBuffer(GL_ARRAY_BUFFER, unlitVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unlitVertices.size() * sizeof(UnlitVertex)),
                 unlitVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(unlitIndices.size() * sizeof(uint32_t)),
                 unlitIndices.data(), GL_STREAM_DRAW);
    glUseProgram(unlitProgram);
    glUniformMatrix4fv(unlit.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    if (lineIndexCount > 0) {
        glUniform1i(unlit.round, 0);
        DrawPlain(static_cast<GLsizei>(lineIndexCount), 0);
    }
    if (unlitIndices.size() > lineIndexCount) {
        glUniform1i(unlit.round, 1);
        DrawPlain(static_cast<GLsizei>(unlitIndices.size() - lineIndexCount), lineIndexCount);
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

// --- UI -----------------------------------------------------------------------------

void GLRenderBackend::Impl::BuildUI() {
    uiGeometry.Clear();
    uiBatches.clear();
    UISystem* system = UISystem::Get();
    if (!system) return;
    const UIDrawList& list = system->drawList();
    const FontSet* f = fonts.valid() ? &fonts : nullptr;
    // Packing a glyph may reset the atlas; then everything is built again
    // (a second reset in one frame cannot happen below the largest size).
    for (int attempt = 0; attempt < 3; ++attempt) {
        uiGeometry.Clear();
        uiBatches.clear();
        const uint64_t generation = atlas.generation();
        for (const UICanvasBatch& batch : list.batches) {
            UIBatchRange r;
            r.firstCommand = uiGeometry.commands.size();
            AppendUIBatch(batch, f, &atlas, uiGeometry);
            r.commandCount = uiGeometry.commands.size() - r.firstCommand;
            r.world = batch.renderMode == RenderMode::WorldSpace;
            r.canvasToWorld = batch.canvasToWorld;
            const Canvas* canvas = batch.canvas.Get();
            r.layer = canvas ? canvas->gameObject().layer() : 0;
            r.screenSize = list.screenSize;
            uiBatches.push_back(r);
        }
        if (atlas.generation() == generation) break;
    }
    if (atlas.dirty()) {
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const int size = atlas.size();
        if (size != atlasTextureSize) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels().data());
            atlasTextureSize = size;
        } else {
            const int top = atlas.dirtyTop(), rows = atlas.dirtyBottom() - atlas.dirtyTop();
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, size, rows, GL_RED, GL_UNSIGNED_BYTE,
                            atlas.pixels().data() + static_cast<size_t>(top) * static_cast<size_t>(size));
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        atlas.ClearDirty();
    }
    if (uiGeometry.indices.empty()) return;
    // Vertices as drawn (world-space batches taken into the world, so the
    // canvases of a view can share draws), and each command's box.
    uiVertices.resize(uiGeometry.vertices.size());
    CommandBounds(uiGeometry, uiCommandBounds);
    std::vector<uint8_t> world(uiGeometry.vertices.size(), 0);
    for (const UIBatchRange& r : uiBatches) {
        for (size_t ci = r.firstCommand; ci < r.firstCommand + r.commandCount; ++ci) {
            if (!r.world) break;
            const UIDrawCommand& c = uiGeometry.commands[ci];
            for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
                const uint32_t vi = uiGeometry.indices[i];
                const UIGpuVertex& v = uiGeometry.vertices[vi];
                if (!world[vi]) {
                    world[vi] = 1;
                    const Vector3 p = MultiplyPoint(r.canvasToWorld, Vector3(v.x, v.y, 0.0f));
                    UIDrawVertex& out = uiVertices[vi];
                    out.position[0] = p.x;
                    out.position[1] = p.y;
                    out.position[2] = p.z;
                }
            }
        }
    }
    for (size_t i = 0; i < uiGeometry.vertices.size(); ++i) {
        const UIGpuVertex& v = uiGeometry.vertices[i];
        UIDrawVertex& out = uiVertices[i];
        if (!world[i]) {
            out.position[0] = v.x;
            out.position[1] = v.y;
            out.position[2] = 0.0f;
        }
        out.batch[0] = v.x;
        out.batch[1] = v.y;
        out.uv[0] = v.u;
        out.uv[1] = v.v;
        out.color[0] = v.r;
        out.color[1] = v.g;
        out.color[2] = v.b;
        out.color[3] = v.a;
    }
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(UIDrawVertex)), uiVertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiGeometry.indices.size() * sizeof(uint32_t)),
                 uiGeometry.indices.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void GLRenderBackend::Impl::BindUIState(const Matrix4x4& transform) {
    glUseProgram(uiProgram);
    glUniformMatrix4fv(ui.transform, 1, GL_FALSE, glm::value_ptr(transform));
    glBindSampler(0, uiSampler);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
}

void GLRenderBackend::Impl::UnbindUIState() {
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindSampler(0, meshSampler);
}

void GLRenderBackend::Impl::DrawUICommand(const UIDrawCommand& c, GLuint vao, size_t firstIndex, uint32_t indexCount) {
    glBindVertexArray(vao);
    glBindTexture(GL_TEXTURE_2D, c.glyphs ? atlasTexture : TextureFor(c.texture));
    glUniform1i(ui.clip, c.clipped ? 1 : 0);
    if (c.clipped) glUniform4f(ui.clipRect, c.clip.xMin(), c.clip.yMin(), c.clip.xMax(), c.clip.yMax());
    DrawPlain(static_cast<GLsizei>(indexCount), firstIndex);
    ++stats.uiDrawCalls;
}

void GLRenderBackend::Impl::DrawUIRange(const UIBatchRange& range, const Matrix4x4& transform) {
    if (range.commandCount == 0) return;
    BindUIState(transform);
    for (size_t i = range.firstCommand; i < range.firstCommand + range.commandCount; ++i) {
        const UIDrawCommand& c = uiGeometry.commands[i];
        if (c.indexCount > 0) DrawUICommand(c, uiVao, c.firstIndex, c.indexCount);
    }
    UnbindUIState();
}

void GLRenderBackend::Impl::PlanWorldUI(const CameraView& view, const Matrix4x4& viewProj,
                                        std::vector<UIWorldDraw>& out) {
    uiWorldCommands.clear();
    for (const UIBatchRange& r : uiBatches) {
        if (!r.world || r.commandCount == 0) continue;
        if (r.layer < 0 || r.layer > 31 || ((static_cast<uint32_t>(view.cullingMask) >> r.layer) & 1u) == 0) continue;
        const Matrix4x4 toClip = viewProj * r.canvasToWorld;
        for (size_t ci = r.firstCommand; ci < r.firstCommand + r.commandCount; ++ci)
            uiWorldCommands.push_back(UIWorldCommand{ci, toClip});
    }
    MergeWorldCommands(uiGeometry, uiCommandBounds, uiWorldCommands, out);
}

void GLRenderBackend::Impl::DrawWorldUI(const std::vector<UIWorldDraw>& draws, const Matrix4x4& viewProj) {
    if (draws.empty()) return;
    uiWorldIndices.clear();
    uiWorldRanges.clear();
    for (const UIWorldDraw& w : draws) {
        const auto first = static_cast<uint32_t>(uiWorldIndices.size());
        for (size_t ci : w.commands) {
            const UIDrawCommand& c = uiGeometry.commands[ci];
            uiWorldIndices.insert(uiWorldIndices.end(), uiGeometry.indices.begin() + c.firstIndex,
                                  uiGeometry.indices.begin() + c.firstIndex + c.indexCount);
        }
        uiWorldRanges.emplace_back(first, static_cast<uint32_t>(uiWorldIndices.size()) - first);
    }
    glBindVertexArray(uiWorldVao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiWorldIndices.size() * sizeof(uint32_t)),
                 uiWorldIndices.data(), GL_STREAM_DRAW);
    BindUIState(viewProj);
    for (size_t i = 0; i < draws.size(); ++i)
        DrawUICommand(uiGeometry.commands[draws[i].state], uiWorldVao, uiWorldRanges[i].first, uiWorldRanges[i].second);
    UnbindUIState();
}

void GLRenderBackend::Impl::DrawOverlayUI() {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glViewport(0, 0, sceneW, sceneH);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    for (const UIBatchRange& r : uiBatches) {
        if (r.world || r.commandCount == 0) continue;
        const float w = r.screenSize.x > 0.0f ? r.screenSize.x : static_cast<float>(sceneW);
        const float h = r.screenSize.y > 0.0f ? r.screenSize.y : static_cast<float>(sceneH);
        DrawUIRange(r, glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f));
    }
    glEnable(GL_DEPTH_TEST);
}

// --- the backend ---------------------------------------------------------------------

GLRenderBackend::GLRenderBackend(std::shared_ptr<SdlWindow> window) : impl_(std::make_unique<Impl>()) {
    impl_->window = std::move(window);
}

GLRenderBackend::~GLRenderBackend() { Shutdown(); }

bool GLRenderBackend::Initialize() {
    if (impl_->ready) return true;
    if (!impl_->window) return false;
    if (!impl_->Init()) {
        impl_->Release();
        return false;
    }
    int w = 1, h = 1;
    impl_->window->DrawableSize(w, h);
    impl_->EnsureSceneTarget(w, h);
    impl_->ready = true;
    return true;
}

void GLRenderBackend::BeginFrame() {
    if (!impl_->ready) return;
    // The previous frame reaches the window before this one draws over its
    // back buffer.
    Present();
    ++impl_->frameNumber;
    impl_->stats = Stats{};
    int w = 1, h = 1;
    impl_->window->DrawableSize(w, h);
    impl_->EnsureSceneTarget(w, h);
    if (impl_->frameNumber % 300 == 0) impl_->CollectGarbage();
}

void GLRenderBackend::DrawScene(const RenderFrame& frame) {
    Impl& d = *impl_;
    if (!d.ready) return;
    // The UI draw list of this frame (built before the render step when
    // the UI system runs first; otherwise built here).
    if (UISystem* ui = UISystem::Get(); ui && ui->drawList().frameIndex != frame.frameIndex) ui->BuildDrawList();
    d.BuildUI();
    d.UploadFrameTextures(frame);
    d.SetupLights(frame);
    d.ShadowPass(frame);

    // Cameras with a texture target first, so this frame's pictures are in
    // them when the screen cameras draw.
    for (size_t i = 0; i < frame.cameras.size(); ++i)
        if (frame.cameras[i].targetTexture) d.RenderView(frame, i);
    glBindFramebuffer(GL_FRAMEBUFFER, d.sceneFbo);
    glViewport(0, 0, d.sceneW, d.sceneH);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (size_t i = 0; i < frame.cameras.size(); ++i)
        if (!frame.cameras[i].targetTexture) d.RenderView(frame, i);
    d.DrawOverlayUI();
    glBindVertexArray(0);
    if (d.pixelsReleased) {
        d.pixelsReleased = false;
        ReturnFreeMemory();
    }
}

void GLRenderBackend::EndFrame() {
    Impl& d = *impl_;
    if (!d.ready) return;
    // The driver starts on the frame's pixels now. The copy to the window
    // waits for them, so it is left for Present, and the caller's code runs
    // meanwhile.
    glFlush();
    d.framePending = true;
    // A GL error means a renderer fault; report the first few, not every frame.
    if (GLenum err = glGetError(); err != GL_NO_ERROR && d.errorsReported < 5) {
        ++d.errorsReported;
        Log::Errorf("GL error {:#x} in frame {}", err, d.frameNumber);
    }
}

void GLRenderBackend::Present() {
    Impl& d = *impl_;
    if (!d.framePending) return;
    d.framePending = false;
    if (!d.ready || !d.window) return;
    // The frame onto the window's back buffer; the window's Swap shows it.
    int w = 1, h = 1;
    d.window->DrawableSize(w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, d.sceneW, d.sceneH, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, d.sceneFbo);
    d.window->Swap();
}


bool GLRenderBackend::SupportsImageEffects() const { return impl_->ready; }

bool GLRenderBackend::HasPostShader(std::string_view name) const { return impl_->ready && name == "Custom/Vintage"; }

bool GLRenderBackend::ReadPixels(std::vector<Color32>& rgba, int& width, int& height) {
    Impl& d = *impl_;
    if (!d.ready || d.sceneW <= 0 || d.sceneH <= 0) return false;
    width = d.sceneW;
    height = d.sceneH;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.sceneFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (Color32& c : rgba) c.a = 255;
    return true;
}

void GLRenderBackend::Shutdown() {
    if (!impl_->ready) return;
    impl_->ready = false;
    impl_->framePending = false;
    impl_->Release();
    if (impl_->metrics) {
        Text::SetFontMetrics(nullptr);
        impl_->metrics.reset();
    }
}

int GLRenderBackend::screenWidth() const {
    int w = 1, h = 1;
    if (impl_->window) impl_->window->DrawableSize(w, h);
    return w;
}

int GLRenderBackend::screenHeight() const {
    int w = 1, h = 1;
    if (impl_->window) impl_->window->DrawableSize(w, h);
    return h;
}

const GLRenderBackend::Stats& GLRenderBackend::stats() const { return impl_->stats; }

}  // namespace engine
