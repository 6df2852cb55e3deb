#pragma once
// The OpenGL 3.3 core renderer for the SDL window.
//
// Each frame is drawn straight into the window's back buffer when the window
// has a 24-bit depth and 8-bit stencil buffer, no screen camera has post
// passes and the frame was not announced as read (ReadNextFrame); otherwise
// into an off-screen colour + depth/stencil target the size of the window's
// drawable (made when first needed, freed after 300 frames without use),
// which Present copies to the window's back buffer. The window's buffer is
// rasterised with its rows the other way round, which moves a few edge pixels
// by a step, so frames read for screenshots are drawn off-screen and read
// exactly as they always were.
//
// EndFrame hands the frame to the GL driver; Present shows it. A frame not
// yet shown when the next one is drawn is shown by the next DrawScene before
// it draws into the window or the target (after the shadow map and
// texture-target cameras), so a caller may leave it with the driver while it
// runs the next frame's game code: a software rasteriser fills the pixels on
// its own threads meanwhile.
//
// ReadPixels reads the last frame where it was drawn (the target; for a frame
// drawn into the window, the back buffer while it is not shown and the front
// buffer after), so a screenshot can be taken at any time after a frame
// (alpha is given as opaque: the window is). Cameras with a target
// RenderTexture draw into a target of the texture's size first, and their
// pixels are written back into the texture after they are drawn.
//
// What a frame shows, per camera in depth order (texture targets first):
// - the clear of the camera's pixel rect (sky, colour, depth or nothing); a
//   sky clear with RenderSettings' skybox material draws that sky: its
//   "_MainTex" as a panorama (longitude across, "_Rotation" degrees about
//   the vertical) tinted by "_Tint", or without a texture a gradient of
//   "_SkyColor", "_HorizonColor" and "_GroundColor" (defaults for missing
//   ones); without a skybox material the background colour;
// - opaque items, lit forward: the brightest directional light (with a
//   shadow map when QualitySettings allows shadows and the light casts them:
//   fitted to the main camera's view up to the shadow distance, soft lights
//   use four filtered taps, the strength follows the light; translucent
//   items cast none), the eight other lights that matter most around the
//   camera (point, spot and further directional ones, unshadowed), ambient
//   light, "_Color" x "_MainTex" (offset / scale) x vertex colours,
//   "_EmissionColor" added while the "_EMISSION" keyword is on, and fog.
//   Materials whose shader name starts with "Unlit" are not lit. Queues
//   2450..2500 discard texels below "_Cutoff" (0.5 when unset). Items whose
//   bounds lie outside the view are skipped; the rest are drawn nearest
//   first within each queue, items sharing a mesh and a material instanced
//   in one draw;
// - an outline around every item whose material has "_Outline" > 0: the
//   value is the width in pixels at 1080 lines (scaled with the view's
//   height, at least one pixel), in "_OutlineColor" when the material has
//   one, else a warm yellow;
// - world-space canvases whose layer the camera sees;
// - translucent items (queue above 2500, or "_Color" alpha below 1, such as
//   the placement ghost), farthest first, blended over the scene with a
//   depth pre-pass so only their nearest surface shows;
// - lines (camera-facing ribbons) and particles (round billboards).
// Then the screen-overlay canvases over everything. UI text is drawn from
// DejaVu Sans and DejaVu Sans Bold through a glyph atlas (UIGeometry.h); a
// clip rect is tested per pixel in batch space, so it clips world-space
// canvases as exactly as screen ones.
//
// Front faces are clockwise (Mesh.h); a mirrored transform flips that. Meshes
// and textures are uploaded when first drawn and again when their version
// changes; GPU copies of assets that no longer exist are freed. Texture
// quality (QualitySettings::textureQuality) skips that many mipmap levels of
// mesh textures.
//
// Initialize needs the window's context to be current; it compiles the
// programs, reads the GPU's name into SystemInfo and installs the real
// font's metrics for UI layout (Text::SetFontMetrics); Shutdown frees
// everything and restores the fixed-advance metrics.
#include <cstdint>
#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

class SdlWindow;

class GLRenderBackend final : public RenderBackend {
public:
    explicit GLRenderBackend(std::shared_ptr<SdlWindow> window);
    ~GLRenderBackend() override;

    const char* name() const override { return "opengl"; }
    bool Initialize() override;
    void BeginFrame() override;
    void DrawScene(const RenderFrame& frame) override;
    void EndFrame() override;
    // Shows the last frame drawn (copied to the window first when it was drawn
    // off-screen) by the window's swap, if it is not shown yet.
    void Present();
    bool ReadPixels(std::vector<Color32>& rgba, int& width, int& height) override;
    // The next frame is drawn off-screen, where ReadPixels reads it as always.
    void ReadNextFrame() override;
    void Shutdown() override;
    int screenWidth() const override;
    int screenHeight() const override;
    bool SupportsImageEffects() const override;
    bool HasPostShader(std::string_view name) const override;

    struct Stats {
        int drawCalls = 0;
        int shadowDrawCalls = 0;
        int uiDrawCalls = 0;
        int64_t triangles = 0;
        bool shadowMap = false;
    };
    // Counts of the last frame.
    const Stats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
