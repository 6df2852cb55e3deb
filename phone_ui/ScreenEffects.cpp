/*
 * Handles screen capture, a colour tint for a camera's picture, a frame-rate label and a link
 * button, which work independently of each other. A capture begins in the hotkey's Update,
 * continues as a routine that waits for the frame to end, and finishes a frame later with a PNG on
 * disk. The tint checks for support and its shader once at start, then feeds its settings to a
 * material whenever a picture is rendered. The frame-rate label smooths the frame time in Update
 * and only formats and draws it in OnGUI.
 */
#include "phone_ui/ScreenEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PhotoGallery.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

// --- screenshots ---------------------------------------------------------------------------------

struct ScreenshotSteps {
    // Runs across two frames. The screen is read once the frame is complete, and encoding and
    // saving wait for the next one, so both costs do not land in the same frame. Either failure
    // ends the routine with a log entry and leaves the last saved path unchanged.
    static engine::Routine Capture(ScreenshotToGallery* self, int width, int height) {
        co_await engine::EndOfFrame();
        std::shared_ptr<engine::Texture2D> texture = ScreenshotToGallery::ReadScreen(width, height);
        co_await engine::NextFrame();
        if (!texture) {
            engine::Log::Warning("Picture not saved: there is no drawn frame to read");
            co_return;
        }
        std::string error;
        const std::string path = ScreenshotToGallery::SaveToGallery(*texture, "Name", "Description", &error);
        if (path.empty()) {
            engine::Log::Errorf("Picture not saved: {}", error);
            co_return;
        }
        self->lastSavedPath_ = path;
        engine::Log::Info("Picture has been saved at:\n" + path);
    }
};

void ScreenshotToGallery::CaptureScreen(int width, int height) {
    // The frame read at the end of this one.
    if (engine::RenderSystem* rs = engine::RenderSystem::Find()) rs->PrepareScreenshot();
    StartRoutine(ScreenshotSteps::Capture(this, width, height));
}

std::shared_ptr<engine::Texture2D> ScreenshotToGallery::ReadScreen(int width, int height) {
    engine::RenderSystem* rs = engine::RenderSystem::Find();
    std::shared_ptr<engine::Texture2D> screen = rs ? rs->CaptureScreenshot() : nullptr;
    if (!screen) return nullptr;
    // Sizes are clamped to between 1 and the screen's size, so zero or negative requests give one
    // pixel and oversized ones the full screen.
    const int w = std::clamp(width, 1, screen->width()), h = std::clamp(height, 1, screen->height());
    // A full-size request returns the captured texture itself and skips the copy.
    if (w == screen->width() && h == screen->height()) return screen;
    // Rows from the bottom of the screen up, columns from its left edge.
    auto out = std::make_shared<engine::Texture2D>(w, h);
    std::vector<engine::Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    const auto& src = screen->GetPixels32();
    // Copies row by row because the two widths differ. For an 800 wide cut from a 1920 wide
    // screen, row 2 is read from pixel 3840 and written to pixel 1600.
    for (int y = 0; y < h; ++y)
        std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(y) * screen->width(), w,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * w);
    out->SetPixels32(pixels);
    out->Apply();
    return out;
}

std::string ScreenshotToGallery::SaveToGallery(const engine::Texture2D& a_Texture, const std::string& a_Title,
                                               const std::string& a_Description, std::string* error) {
    (void)a_Description;  // a desktop folder keeps no description
    // SavePng uses this one string for both outcomes: the stored path on success, the reason on
    // failure. It must not be returned as a path until the call has succeeded.
    std::string result;
    if (!engine::PhotoGallery::SavePng(a_Texture.EncodeToPNG(true), a_Title, result)) {
        if (error) *error = result;
        return "";
    }
    return result;
}

void ScreenshotHotkey::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::F12)) return;
    ScreenshotToGallery* shots = GetComponent<ScreenshotToGallery>();
    // Added on the first press if the object has none; later presses find the same component, so
    // its last saved path carries over.
    if (!shots) shots = gameObject().AddComponent<ScreenshotToGallery>();
    shots->CaptureScreen(engine::Screen::width(), engine::Screen::height());
}

// --- vintage ------------------------------------------------------------------------------------------

void VintageImageEffect::Start() {
    // Without support the component disables itself and never looks up the shader, so shaderFound
    // stays false.
    if (!engine::ImageEffects::Supported()) {
        set_enabled(false);
        return;
    }
    shaderFound = engine::ImageEffects::FindShader("Custom/Vintage");
}

// Drops the material while the effect is off; the next rendered picture after enabling makes a new
// one.
void VintageImageEffect::OnDisable() { effectMaterial.reset(); }

void VintageImageEffect::OnRenderImage(engine::ImagePass& pass) {
    if (!shaderFound) {
        pass.Copy();
        return;
    }
    if (!effectMaterial) {
        effectMaterial = std::make_shared<engine::Material>("Custom/Vintage");
        effectMaterial->set_name("VintageImageEffect");
    }
    // Set again on every pass, so a changed level or colour shows in the next picture without
    // rebuilding the material.
    effectMaterial->SetFloat("_YellowLevel", yellowLevel);
    effectMaterial->SetFloat("_CyanLevel", cyanLevel);
    effectMaterial->SetFloat("_MagentaLevel", magentaLevel);
    effectMaterial->SetColor("_Yellow", yellowColour);
    effectMaterial->SetColor("_Cyan", cyanColour);
    effectMaterial->SetColor("_Magenta", magentaColour);
    pass.Blit(effectMaterial);
}

// --- frame-rate overlay ---------------------------------------------------------------------------------

void FpsOverlay::Update() { smoothedFrameTime += (engine::Time::unscaledDeltaTime() - smoothedFrameTime) * 0.1f; }

// Update moves the smoothed time a tenth of the way towards each new frame time, starting from 0,
// so the first readings are too fast. At a steady 20 ms the first shows "2.0 ms (500 fps)", the
// second "3.8 ms (263 fps)", and it settles near "20.0 ms (50 fps)".
std::string FpsOverlay::Text() const {
    // No frame time yet: 0 fps rather than a division by zero.
    const double fps = smoothedFrameTime > 0.0f ? 1.0 / smoothedFrameTime : 0.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", smoothedFrameTime * 1000.0, fps);
    return buffer;
}

void FpsOverlay::OnGUI() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    engine::GUIStyle style;
    // Multiplies before dividing because this is integer arithmetic: a height of 1080 gives 4320 /
    // 100 = 43, whereas 4 / 100 on its own would be 0.
    style.fontSize = h * 4 / 100;
    style.textColor = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    engine::GUI::Label(engine::Rect(30.0f, 10.0f, static_cast<float>(w), static_cast<float>(h * 2 / 100)), Text(),
                       style);
}

// --- web address -------------------------------------------------------------------------------------------

bool OpenUrlButton::OpenUrl() { return engine::Application::OpenURL(url); }
