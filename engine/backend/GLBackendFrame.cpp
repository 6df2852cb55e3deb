#include "engine/backend/GLBackendImpl.h"

namespace engine {

// --- the frame: scene target, post passes, begin, draw, end, present, read-back ----------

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

void GLRenderBackend::Impl::ReleaseSceneTarget() {
    glDeleteFramebuffers(1, &sceneFbo);
    glDeleteTextures(1, &sceneColor);
    glDeleteRenderbuffers(1, &sceneDepth);
    sceneFbo = sceneColor = sceneDepth = 0;
    sceneW = sceneH = 0;
}

void GLRenderBackend::Impl::PostPasses(const CameraView& view, const PixelRect& vp) {
    for (const std::shared_ptr<const Material>& m : view.postPasses) {
        if (!m || m->shaderName() != "Custom/Vintage") continue;
        if (!UseOccasional(Occasional::Vintage)) break;
        const GLuint vintageProgram = occasional[static_cast<size_t>(Occasional::Vintage)].id;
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

bool GLRenderBackend::Impl::WindowHasDepthStencil() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    auto bits = [](GLenum attachment, GLenum size) {
        GLint type = GL_NONE, value = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        if (type == GL_NONE) return 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, size, &value);
        return static_cast<int>(value);
    };
    GLint depthType = GL_NONE;
    const int depthBits = bits(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    if (depthBits > 0)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE,
                                              &depthType);
    const int stencilBits = bits(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
    while (glGetError() != GL_NO_ERROR) {}
    // The same depth format as the target's, so depth tests decide alike.
    const bool same = depthBits == 24 && depthType == GL_UNSIGNED_NORMALIZED && stencilBits == 8;
    Log::Infof("GL: frames are drawn {} (window depth {} bits, stencil {} bits)",
               same ? "straight into the window" : "off-screen and copied to the window", depthBits, stencilBits);
    return same;
}

void GLRenderBackend::BeginFrame() {
    if (!impl_->ready) return;
    ++impl_->frameNumber;
    impl_->stats = Stats{};
    int w = 1, h = 1;
    impl_->window->DrawableSize(w, h);
    impl_->frameW = std::max(1, w);
    impl_->frameH = std::max(1, h);
    if (impl_->frameNumber % 300 == 0) {
        impl_->CollectGarbage();
        // The target goes when no frame has needed it for a while (after a
        // screenshot, say); the frame last drawn into it is shown by now.
        if (impl_->sceneFbo && impl_->frameNumber - impl_->targetUsed > 300) impl_->ReleaseSceneTarget();
    }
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

    // A frame still left with the driver reaches the window before this one
    // draws over its back buffer (or its target). Not earlier: the work above
    // draws elsewhere, so it is queued while the rasteriser still fills that
    // frame's pixels.
    Present();
    // Frames are drawn off-screen where a screen view has post passes (they
    // read the frame's pixels back as it draws), where the window has no
    // depth and stencil, and where the frame is to be read: drawing into the
    // window rasterises with its rows the other way round, which changes a
    // few edge pixels by a step, so a read frame is drawn as every read
    // frame was. Any other frame is drawn straight into the window's back
    // buffer, with no copy to make when it is shown.
    bool offScreen = !d.windowDrawable || d.readNext;
    d.readNext = false;
    for (const CameraView& view : frame.cameras)
        if (!view.targetTexture && !view.postPasses.empty()) offScreen = true;
    if (offScreen) {
        d.EnsureSceneTarget(d.frameW, d.frameH);
        d.frameFbo = d.sceneFbo;
        d.targetUsed = d.frameNumber;
    } else {
        d.frameFbo = 0;
    }
    d.frameDrawn = true;
    glBindFramebuffer(GL_FRAMEBUFFER, d.frameFbo);
    glViewport(0, 0, d.frameW, d.frameH);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    // The frame starts black, unless its first screen view clears the
    // whole frame anyway (colour, depth and stencil).
    const CameraView* first = nullptr;
    for (const CameraView& view : frame.cameras)
        if (!view.targetTexture) {
            first = &view;
            break;
        }
    bool coveredByFirst = false;
    if (first && (first->clearFlags == CameraClearFlags::Skybox || first->clearFlags == CameraClearFlags::SolidColor)) {
        const PixelRect vp = ToPixelRect(first->pixelRect, d.frameW, d.frameH);
        coveredByFirst = vp.x == 0 && vp.y == 0 && vp.width == d.frameW && vp.height == d.frameH;
    }
    if (!coveredByFirst) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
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
    // The driver starts on the frame's pixels now. A copy to the window
    // waits for them, so it is left for Present, and the caller's code runs
    // meanwhile.
    glFlush();
    d.framePending = true;
    // A frame that built programs (a material, light count or effect seen
    // for the first time) lets go of what compiling kept.
    gl::ReleaseCompilerIfUsed();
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
    if (d.frameFbo != 0) {
        // The frame onto the window's back buffer; the window's Swap shows it.
        int w = 1, h = 1;
        d.window->DrawableSize(w, h);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.frameFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, d.sceneW, d.sceneH, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, d.frameFbo);
    }
    d.window->Swap();
}

bool GLRenderBackend::ReadPixels(std::vector<Color32>& rgba, int& width, int& height) {
    Impl& d = *impl_;
    if (!d.ready || !d.frameDrawn || d.frameW <= 0 || d.frameH <= 0) return false;
    width = d.frameW;
    height = d.frameH;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.frameFbo);
    // A frame drawn into the window is in its back buffer until it is shown,
    // then in the front buffer (what the window shows).
    if (d.frameFbo == 0) glReadBuffer(d.framePending ? GL_BACK : GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (d.frameFbo == 0) glReadBuffer(GL_BACK);
    for (Color32& c : rgba) c.a = 255;
    return true;
}

void GLRenderBackend::ReadNextFrame() { impl_->readNext = true; }

bool GLRenderBackend::SupportsImageEffects() const { return impl_->ready; }
bool GLRenderBackend::HasPostShader(std::string_view name) const { return impl_->ready && name == "Custom/Vintage"; }

}  // namespace engine
