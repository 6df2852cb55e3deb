#pragma once
// Small components at the edge of the presentation layer:
// - ScreenshotToGallery captures a lower-left rectangle of the screen and
//   stores it as a PNG in the gallery (on a desktop: the pictures folder, see
//   engine::PhotoGallery), logging where, or why it could not.
// - ScreenshotHotkey takes a full-screen picture that way when F12 goes down.
// - VintageImageEffect tints its camera's picture through "Custom/Vintage";
//   it switches itself off where image effects are not supported, and passes
//   the picture through unchanged without the shader.
// - FpsOverlay draws the smoothed frame time and rate in the top-left corner
//   (0 fps until a frame time exists).
// - OpenUrlButton opens its web address with the desktop's handler (only
//   http and https addresses, see engine::Application::OpenURL).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/ImageEffect.h"
#include "engine/ui/ImmediateGUI.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

class ScreenshotToGallery : public engine::Component {
    ENGINE_COMPONENT(ScreenshotToGallery)

    // Waits for the end of the frame, reads (0, 0, width, height) of the
    // screen, waits one frame and stores the picture.
    void CaptureScreen(int width, int height);
    // Stores the texture; the stored file's path, or empty (the reason in
    // error) when it could not be stored.
    static std::string SaveToGallery(const engine::Texture2D& a_Texture, const std::string& a_Title,
                                     const std::string& a_Description, std::string* error = nullptr);
    // The rectangle (0, 0, width, height) of the last drawn frame, clamped to
    // the screen; none when no frame can be read.
    static std::shared_ptr<engine::Texture2D> ReadScreen(int width, int height);
    // The path of the last picture stored (empty before the first).
    const std::string& lastSavedPath() const { return lastSavedPath_; }

private:
    std::string lastSavedPath_;
    friend struct ScreenshotSteps;
};

class ScreenshotHotkey : public engine::Component {
    ENGINE_COMPONENT(ScreenshotHotkey)

    void Update() override;
};

class VintageImageEffect : public engine::ImageEffect {
    ENGINE_COMPONENT(VintageImageEffect)

    void Start() override;
    void OnDisable() override;
    void OnRenderImage(engine::ImagePass& pass) override;

    bool shaderFound = false;  // "Custom/Vintage", looked up at start
    engine::Color yellowColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Color cyanColour{0.0f, 1.0f, 1.0f, 1.0f};
    engine::Color magentaColour{1.0f, 0.0f, 1.0f, 1.0f};
    float yellowLevel = 0.01f;
    float cyanLevel = 0.03f;
    float magentaLevel = 0.04f;
    std::shared_ptr<engine::Material> effectMaterial;  // made on first use
};

class FpsOverlay : public engine::GUIBehaviour {
    ENGINE_COMPONENT(FpsOverlay)

    void Update() override;
    void OnGUI() override;
    // "{ms} ms ({fps} fps)" for the smoothed frame time.
    std::string Text() const;

    float smoothedFrameTime = 0.0f;
};

class OpenUrlButton : public engine::Component {
    ENGINE_COMPONENT(OpenUrlButton)

    // True when the address was handed to the desktop's handler.
    bool OpenUrl();

    std::string url;
};
