/*
 * Brings up and tears down the OpenGL objects the renderer draws with: programs, samplers, fixed
 * textures, vertex arrays and the UI font metrics. Initialize runs Init, and when that fails
 * Release frees what was made so far, so a later call can start over. Programs needed only now and
 * then are described in Init, compiled there once as a check and dropped, then built again by
 * UseOccasional at first use. Shutdown, which the destructor also calls, does nothing unless the
 * ready flag is set. The GL context must be current for set-up and for release.
 */
#include "engine/backend/GLBackendImpl.h"

namespace engine {

// --- set-up ----------------------------------------------------------------------

GLuint GLRenderBackend::Impl::Build(OccasionalProgram& p) {
    std::string error;
    // Id 0 means failure, with the reason in error. The caller owns a non-zero id: Init deletes it
    // straight away, UseOccasional keeps it in the entry.
    const GLuint id = gl::BuildProgram(p.vertex, p.fragment.c_str(), error);
    if (!id) Log::Errorf("GL {} program: {}", p.name, error);
    return id;
}

// Builds the program on first use, makes it current and returns true. The failed flag stops a
// broken program from being compiled and logged again at each call; it holds until Release clears
// it.
bool GLRenderBackend::Impl::UseOccasional(Occasional which) {
    OccasionalProgram& p = occasional[static_cast<size_t>(which)];
    if (!p.id && !p.failed) {
        p.id = Build(p);
        p.failed = p.id == 0;
        if (p.id) {
            // Locations belong to one linked program, so they are fetched again after each build
            // rather than kept from the copy Init deleted.
            auto L = [&](const char* n) { return glGetUniformLocation(p.id, n); };
            switch (which) {
                case Occasional::Outline:
                    outline = OutlineLocations{L("uViewProj"), L("uViewport"), L("uWidth"), L("uColor")};
                    break;
                case Occasional::Sky:
                case Occasional::PanoramaSky: {
                    // Both sky variants share one struct type, with the gradient in slot 0 and the
                    // panorama in slot 1. A uniform that a variant lacks gets location -1, which
                    // glUniform calls ignore.
                    SkyLocations& s = sky[which == Occasional::PanoramaSky ? 1 : 0];
                    s = SkyLocations{L("uInvViewProj"), L("uSkyColor"), L("uHorizonColor"), L("uGroundColor"),
                                     L("uTint"),        L("uPanorama"), L("uRotation")};
                    // glUniform1i writes to the current program, so it must be bound first. The
                    // program remembers the value, so once per build is enough.
                    glUseProgram(p.id);
                    glUniform1i(s.panorama, 0);
                    break;
                }
                case Occasional::Unlit: unlit = UnlitLocations{L("uViewProj"), L("uRound")}; break;
                case Occasional::Vintage:
                case Occasional::Count: break;
            }
        }
    }
    if (!p.id) return false;
    glUseProgram(p.id);
    return true;
}

// Returns false when the context is too old or a program does not build, leaving what exists by
// then for Release. A missing font or a GL error at the end only logs a warning.
bool GLRenderBackend::Impl::Init() {
    // Contexts before 3.0 do not know these queries and leave the zeros in place, so they fail the
    // version check too.
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3)) {
        Log::Errorf("OpenGL {}.{} found; the renderer needs 3.3", major, minor);
        return false;
    }
    // Image copying is core from 4.3, so 4.3 skips the extension scan while 4.2 goes through it.
    // The loop ends at the first match because copyImage is part of its condition.
    copyImage = major > 4 || (major == 4 && minor >= 3);
    GLint extensions = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    for (GLint i = 0; i < extensions && !copyImage; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        copyImage = name && std::strcmp(name, "GL_ARB_copy_image") == 0;
    }
    std::string error;
    // Must outlive the table below, which keeps only the pointer from c_str().
    const std::string shadowCover = gl::ShadowCoverFragmentSource();
    struct P {
        GLuint* program;
        const char* vs;
        const char* fs;
        const char* name;
    } programs[] = {
        {&depthProgram, gl::kDepthVertex, gl::kDepthFragment, "depth"},
        {&shadowCoverProgram, gl::kShadowCoverVertex, shadowCover.c_str(), "shadow cover"},
        {&uiProgram, gl::kUIVertex, gl::kUIFragment, "ui"},
    };
    for (P& p : programs) {
        *p.program = gl::BuildProgram(p.vs, p.fs, error);
        if (!*p.program) {
            Log::Errorf("GL {} program: {}", p.name, error);
            return false;
        }
    }
    auto occasionalAt = [&](Occasional which) -> OccasionalProgram& { return occasional[static_cast<size_t>(which)]; };
    occasionalAt(Occasional::Outline) = {"outline", gl::kOutlineVertex, gl::kOutlineFragment};
    // GLSL wants #version ahead of all other code, so the version and the PANORAMA switch are put
    // in front of the source both skies share.
    occasionalAt(Occasional::Sky) = {"sky", gl::kSkyVertex,
                                     std::string("#version 330 core\n#define PANORAMA 0\n") + gl::kSkyFragment};
    occasionalAt(Occasional::PanoramaSky) = {"panorama sky", gl::kSkyVertex,
                                             std::string("#version 330 core\n#define PANORAMA 1\n") + gl::kSkyFragment};
    occasionalAt(Occasional::Unlit) = {"unlit", gl::kUnlitVertex, gl::kUnlitFragment};
    occasionalAt(Occasional::Vintage) = {"vintage", gl::kPostVertex, gl::kVintageFragment};
    // Calls Build rather than UseOccasional so that each entry's id stays 0. A shader error
    // therefore shows at start-up, and no memory is held for programs that may not be used.
    for (OccasionalProgram& p : occasional) {
        const GLuint id = Build(p);
        if (!id) return false;
        glDeleteProgram(id);
    }
    auto L = [](GLuint prog, const char* n) { return glGetUniformLocation(prog, n); };
    depth = DepthLocations{L(depthProgram, "uViewProj")};
    shadowCoverBox = L(shadowCoverProgram, "uBoxToClip");
    shadowCoverShift = L(shadowCoverProgram, "uDepthShift");
    shadowCoverOrigin = L(shadowCoverProgram, "uTexelOrigin");
    shadowCoverMapSize = L(shadowCoverProgram, "uMapSize");
    shadowCoverShade = L(shadowCoverProgram, "uShade");
    shadowCoverLightDir = L(shadowCoverProgram, "uLightDir");
    shadowCoverQuad = L(shadowCoverProgram, "uQuad");
    shadowCoverQuadMode = L(shadowCoverProgram, "uQuadMode");
    glUseProgram(shadowCoverProgram);
    // The shadow depth is read from texture unit 2; a draw with this program has to bind it there.
    glUniform1i(L(shadowCoverProgram, "uShadowDepth"), 2);
    ui = UILocations{L(uiProgram, "uTransform"), L(uiProgram, "uTexture"), L(uiProgram, "uGlyphs"),
                     L(uiProgram, "uClip"), L(uiProgram, "uClipRect")};

    glUseProgram(uiProgram);
    // The two samplers sit on different units, so an image and the glyph atlas can be bound at the
    // same time.
    glUniform1i(ui.texture, 0);
    glUniform1i(ui.glyphs, kGlyphAtlasUnit);
    glUseProgram(0);
    // The plainest lit program a draw is drawn with (ProgramFeatures: it
    // samples the main texture), so a lit program that cannot build shows at
    // the start; let go again like the occasional ones (the draws build the
    // lit programs they need).
    const LitFeatures plainest = ProgramFeatures(LitFeatures{});
    if (!UseLit(plainest)) return false;
    // Deleting a program that is still current only marks it for deletion, so it is unbound first.
    glUseProgram(0);
    // The program and its map entry go together; an entry left behind would hand later draws a
    // deleted name.
    if (auto plain = litPrograms.find(plainest.Key()); plain != litPrograms.end()) {
        glDeleteProgram(plain->second.program);
        litPrograms.erase(plain);
    }

    // A sampler object overrides the filter and wrap settings of whichever texture is bound to the
    // same unit, so these hold for textures with other settings.
    glGenSamplers(1, &meshSampler);
    glSamplerParameteri(meshSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(meshSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(meshSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(meshSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenSamplers(1, &uiSampler);
    glSamplerParameteri(uiSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(uiSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering at an image's border from blending in texels from the
    // opposite edge.
    glSamplerParameteri(uiSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(uiSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // One white texel reads as 1 in all four channels at any coordinate, so multiplying by it
    // leaves a colour unchanged.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    // uiSampler filters with mipmaps. Without this limit an atlas holding only level 0 would count
    // as incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Coverage in red, read as white with that alpha.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    // For example, a coverage byte of 128 reads as (1, 1, 1, about 0.5).
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The atlas and its sampler stay bound to their own unit. Unit 0 is made active again
    // afterwards, because glBindTexture acts on the active unit.
    glActiveTexture(GL_TEXTURE0 + kGlyphAtlasUnit);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glBindSampler(kGlyphAtlasUnit, uiSampler);
    glActiveTexture(GL_TEXTURE0);

    // The core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &instanceVbo);

    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiIbo);
    glGenBuffers(1, &uiWorldIbo);
    // Two vertex arrays over the one vertex buffer: the overlay's commands
    // draw from the built indices, the world's from each view's merged ones.
    for (auto [vao, ibo] : {std::pair<GLuint*, GLuint>{&uiVao, uiIbo}, {&uiWorldVao, uiWorldIbo}}) {
        glGenVertexArrays(1, vao);
        // Bind the vertex array first: it records the index buffer binding, and each
        // glVertexAttribPointer call records the GL_ARRAY_BUFFER bound at that moment.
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
        // Normalised: a byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIDrawVertex),
                              reinterpret_cast<void*>(offsetof(UIDrawVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(UIDrawVertex),
                              reinterpret_cast<void*>(offsetof(UIDrawVertex, batch)));
        glEnableVertexAttribArray(4);
        // Not normalised, unlike the colour: a byte of 2 reaches the shader as 2.0.
        glVertexAttribPointer(4, 1, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(UIDrawVertex),
                              reinterpret_cast<void*>(offsetof(UIDrawVertex, source)));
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
    // With no vertex array bound, a later index buffer binding cannot replace the one recorded in
    // unlitVao.
    glBindVertexArray(0);

    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    // Lets a fragment at exactly the stored depth pass, so a surface can be shaded after a depth
    // pre-pass. The default GL_LESS would reject it.
    glDepthFunc(GL_LEQUAL);

    // glGetString can return null, hence the fallback texts below.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    SystemInfo::SetGraphicsDevice(renderer ? renderer : "OpenGL", vendor ? vendor : "", true);

    std::string fontError;
    if (LoadFontSet(kDefaultFontPath, kDefaultBoldFontPath, fonts, fontError)) {
        if (fonts.bold == fonts.regular)
            Log::Warningf("Bold font '{}' not found; bold text uses the regular font", kDefaultBoldFontPath);
        // The metrics are installed globally for text layout. The handle kept here tells Shutdown
        // that there is something to undo.
        metrics = std::make_shared<TrueTypeFontMetrics>(fonts);
        Text::SetFontMetrics(metrics);
    } else {
        Log::Warningf("UI font unavailable ({}); text is not drawn", fontError);
    }

    if (GLenum err = glGetError(); err != GL_NO_ERROR) Log::Warningf("GL error {:#x} during renderer set-up", err);
    return true;
}

// Also works after an Init that stopped halfway, since GL ignores the name 0 in these delete
// calls. Names and caches are reset so that a second run, or a new Init, starts from nothing.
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
    for (GLuint* p : {&depthProgram, &shadowCoverProgram, &uiProgram}) {
        if (*p) glDeleteProgram(*p);
        *p = 0;
    }
    // Only the id and the failed flag are reset, so a program that failed before gets another try
    // after the next Init.
    for (OccasionalProgram& p : occasional) {
        if (p.id) glDeleteProgram(p.id);
        p.id = 0;
        p.failed = false;
    }
    GLuint samplers[2] = {meshSampler, uiSampler};
    glDeleteSamplers(2, samplers);
    meshSampler = uiSampler = 0;
    GLuint tex[3] = {whiteTexture, atlasTexture, shadowTexture};
    glDeleteTextures(3, tex);
    whiteTexture = atlasTexture = shadowTexture = 0;
    ReleaseSceneTarget();
    glDeleteFramebuffers(1, &shadowFbo);
    shadowFbo = 0;
    shadowSize = 0;
    frameFbo = 0;
    frameW = frameH = 0;
    frameDrawn = false;
    // The shadow map it described has just been deleted, so a kept signature could pass for a map
    // that is still current.
    lastShadowSignature.clear();
    GLuint vaos[4] = {emptyVao, uiVao, uiWorldVao, unlitVao};
    glDeleteVertexArrays(4, vaos);
    GLuint buffers[6] = {uiVbo, uiIbo, uiWorldIbo, unlitVbo, unlitIbo, instanceVbo};
    glDeleteBuffers(6, buffers);
    // GL may give a freed number to a new object, so a stale name here could later delete
    // something else.
    emptyVao = uiVao = uiWorldVao = unlitVao = uiVbo = uiIbo = uiWorldIbo = unlitVbo = unlitIbo = instanceVbo = 0;
}

// --- the backend ---------------------------------------------------------------------

GLRenderBackend::GLRenderBackend(std::shared_ptr<SdlWindow> window) : impl_(std::make_unique<Impl>()) {
    // Shares ownership, so the window object lives at least as long as the backend. No GL call is
    // made until Initialize.
    impl_->window = std::move(window);
}

GLRenderBackend::~GLRenderBackend() { Shutdown(); }

// Calling it again once ready changes nothing and returns true; without a window it returns false.
bool GLRenderBackend::Initialize() {
    if (impl_->ready) return true;
    if (!impl_->window) return false;
    if (!impl_->Init()) {
        // Needed here because Shutdown returns early while ready is false and would free nothing.
        impl_->Release();
        return false;
    }
    impl_->windowDrawable = Impl::WindowHasDepthStencil();
    impl_->ready = true;
    // Set-up built every program it checks; what compiling them kept goes
    // before the scenes load.
    gl::ReleaseCompilerIfUsed();
    return true;
}


void GLRenderBackend::Shutdown() {
    if (!impl_->ready) return;
    impl_->ready = false;
    // A frame drawn but not yet shown is dropped, as Release deletes the objects it may rely on.
    impl_->framePending = false;
    impl_->Release();
    // Set only when the font loaded. Text is told to let go before the handle is dropped, and
    // without a font its metrics are left alone.
    if (impl_->metrics) {
        Text::SetFontMetrics(nullptr);
        impl_->metrics.reset();
    }
}

int GLRenderBackend::screenWidth() const {
    // Without a window the size is 1 by 1, so an aspect ratio worked out from it does not divide
    // by zero.
    int w = 1, h = 1;
    if (impl_->window) impl_->window->DrawableSize(w, h);
    return w;
}

int GLRenderBackend::screenHeight() const {
    int w = 1, h = 1;
    if (impl_->window) impl_->window->DrawableSize(w, h);
    return h;
}

// Refers to the live counters, so copy them to keep one frame's numbers; the reference ends with
// the backend.
const GLRenderBackend::Stats& GLRenderBackend::stats() const { return impl_->stats; }

}  // namespace engine
