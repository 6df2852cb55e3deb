// Screenshot export and the small screen effects: the exact lower-left
// rectangle, the stored file and its log line, a failed save, the F12 key,
// the vintage pass with and without its shader, the frame-rate overlay and
// the web-address button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/platform/Application.h"
#include "engine/platform/PhotoGallery.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/ImmediateGUI.h"
#include "phone_ui/ScreenEffects.h"

using engine::Color32;
using engine::GameObject;

namespace {

// A screen of 8 x 6 pixels whose pixel (x, y) is (x, y, 7), bottom row first;
// post passes and shaders as the test says.
class PatternBackend final : public engine::RenderBackend {
public:
    // The flag decides whether the backend claims to have the Custom/Vintage shader. Support for
    // image effects is reported either way, so a test can have a missing shader without missing
    // support.
    explicit PatternBackend(bool vintage) : vintage_(vintage) {}
    const char* name() const override { return "pattern"; }
    bool Initialize() override { return true; }
    void BeginFrame() override {}
    // Keeps a copy of the frame, so that a test can look at its camera views after the drawing is
    // over.
    void DrawScene(const engine::RenderFrame& frame) override { last = frame; }
    void EndFrame() override { ++frames; }
    // Notes how many frames were finished at the time of the announcement. If that is 5, the
    // announced frame is the one that brings the count to 6.
    void ReadNextFrame() override { announcedAt = frames; }
    // Fails until a frame has been finished. After that it notes whether the frame just finished
    // is the announced one, that is, whether the count is exactly one past the noted number;
    // reading a frame later, or without an announcement, records false.
    bool ReadPixels(std::vector<Color32>& rgba, int& width, int& height) override {
        if (frames == 0) return false;
        readAnnounced.push_back(announcedAt >= 0 && frames == announcedAt + 1);
        width = 8;
        height = 6;
        // The pixels are appended below, so leftovers from an earlier read have to go first.
        rgba.clear();
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) rgba.emplace_back(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 255);
        return true;
    }
    void Shutdown() override {}
    int screenWidth() const override { return 8; }
    int screenHeight() const override { return 6; }
    bool SupportsImageEffects() const override { return true; }
    bool HasPostShader(std::string_view n) const override { return vintage_ && n == "Custom/Vintage"; }
    engine::RenderFrame last;
    int frames = 0;
    int announcedAt = -1;  // frames finished when the next frame was announced as read
    // Per read: whether the frame read was the one drawn right after an announcement.
    std::vector<bool> readAnnounced;

private:
    bool vintage_;
};

class ScreenshotExportTest : public engine::testing::EngineTest {
protected:
    // Sends pictures to a folder inside the test's own data directory, so a run does not write
    // into the user's pictures.
    void SetUp() override {
        EngineTest::SetUp();
        pictures = engine::Paths::Join(dataDir(), "Pictures");
        engine::PhotoGallery::SetPicturesFolder(pictures);
    }
    // RenderSystem takes ownership of the backend. The returned pointer only observes it and is
    // good for as long as that backend stays installed.
    PatternBackend* Install(bool vintage = false) {
        auto owned = std::make_unique<PatternBackend>(vintage);
        PatternBackend* b = owned.get();
        engine::RenderSystem::Install(std::move(owned));
        return b;
    }
    std::string pictures;
};

TEST_F(ScreenshotExportTest, ACaptureStoresExactlyTheLowerLeftRectangleAndLogsWhere) {
    Install();
    // The backend has no pixels to give before its first frame is finished.
    RunFrames(1);
    auto* shots = GameObject::Create("shots")->AddComponent<ScreenshotToGallery>();
    shots->CaptureScreen(4, 3);
    // CaptureScreen only asks for the picture; it is read and stored in the frames that follow, so
    // the path is looked at after them.
    RunFrames(3);
    const std::string path = shots->lastSavedPath();
    ASSERT_FALSE(path.empty()) << log().Dump();
    // rfind with position 0 matches at the start alone, so this tests a prefix. The rest of the
    // name is left open.
    EXPECT_EQ(path.rfind(engine::Paths::Join(pictures, "CardShop") + "/Name_", 0), 0u) << path;
    EXPECT_TRUE(log().Contains("Picture has been saved at:\n" + path));

    std::optional<std::string> bytes = engine::File::ReadAll(path);
    ASSERT_TRUE(bytes);
    engine::Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    ASSERT_EQ(back.width(), 4);
    ASSERT_EQ(back.height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // Red and green hold the pixel's own screen position, so a wrong corner or a flipped
            // picture shows at once: the upper three rows would have green 3 to 5 instead of 0 to
            // 2.
            const Color32 c = back.GetPixel32(x, y);
            EXPECT_EQ(c.r, x);
            EXPECT_EQ(c.g, y);
        }

    // A second picture in the same second gets a name of its own.
    shots->CaptureScreen(4, 3);
    RunFrames(3);
    EXPECT_NE(shots->lastSavedPath(), path);
    EXPECT_TRUE(engine::File::Exists(path));
}

// A backend may draw a frame nobody reads faster in a way that reads a step
// off at a few pixels; the picture's frame is announced before it is drawn.
TEST_F(ScreenshotExportTest, ThePictureReadsTheFrameAnnouncedBeforeItWasDrawn) {
    PatternBackend* backend = Install();
    auto& in = engine::ScriptedInput::Install();
    GameObject* holder = GameObject::Create("shots");
    holder->AddComponent<ScreenshotHotkey>();
    auto* shots = holder->AddComponent<ScreenshotToGallery>();
    RunFrames(2);
    // The two requests arrive at different moments, and in both cases the announcement must still
    // come before the drawing. A request during update leaves the least room, as the same frame
    // may be drawn right after it.
    shots->CaptureScreen(8, 6);  // between frames
    RunFrames(3);
    in.TapKey(engine::KeyCode::F12);  // in a frame's update
    RunFrames(3);
    // Comparing the whole list also checks the number of reads: one for each picture and no more.
    EXPECT_EQ(backend->readAnnounced, (std::vector<bool>{true, true})) << log().Dump();
}

TEST_F(ScreenshotExportTest, AnUnwritablePicturesFolderLogsWhyInsteadOfTheSavedLine) {
    Install();
    RunFrames(1);
    // A plain file stands where the pictures folder should be, so no CardShop folder can be made
    // beneath it, whatever rights the test runs with.
    const std::string blocker = engine::Paths::Join(dataDir(), "not-a-folder");
    ASSERT_TRUE(engine::File::WriteAtomic(blocker, "x"));
    engine::PhotoGallery::SetPicturesFolder(blocker);
    auto* shots = GameObject::Create("shots")->AddComponent<ScreenshotToGallery>();
    shots->CaptureScreen(8, 6);
    RunFrames(3);
    EXPECT_TRUE(shots->lastSavedPath().empty());
    EXPECT_FALSE(log().Contains("Picture has been saved at"));
    EXPECT_TRUE(log().Contains("Picture not saved: the folder " + blocker + "/CardShop cannot be made"))
        << log().Dump();
}

TEST_F(ScreenshotExportTest, F12WritesAPictureOfTheWholeScreen) {
    Install();
    auto& in = engine::ScriptedInput::Install();
    auto* key = GameObject::Create("keys")->AddComponent<ScreenshotHotkey>();
    RunFrames(1);
    in.TapKey(engine::KeyCode::F12);
    RunFrames(4);
    // The test adds nothing but the hotkey; the component that saves the picture has to be brought
    // along by it.
    auto* shots = key->GetComponent<ScreenshotToGallery>();
    ASSERT_NE(shots, nullptr);
    ASSERT_FALSE(shots->lastSavedPath().empty()) << log().Dump();
    engine::Texture2D back(1, 1);
    std::optional<std::string> bytes = engine::File::ReadAll(shots->lastSavedPath());
    ASSERT_TRUE(back.LoadImage(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    EXPECT_EQ(back.width(), 8);  // the whole drawn screen
    EXPECT_EQ(back.height(), 6);
}

TEST_F(ScreenshotExportTest, TheVintagePassTintsThroughItsShader) {
    PatternBackend* backend = Install(true);
    GameObject* go = GameObject::Create("cam");
    auto* cam = go->AddComponent<engine::Camera>();
    auto* vintage = go->AddComponent<VintageImageEffect>();
    RunFrames(2);
    EXPECT_TRUE(vintage->enabled());
    // The view lies inside the backend's copy of the last frame, so it and its passes are read
    // before another frame is drawn.
    const engine::CameraView* view = backend->last.ViewOf(cam);
    ASSERT_NE(view, nullptr);
    // The effect adds one pass to the camera on its own object, and the material of that pass
    // carries the levels and colours.
    ASSERT_EQ(view->postPasses.size(), 1u);
    const engine::Material& m = *view->postPasses[0];
    EXPECT_EQ(m.shaderName(), "Custom/Vintage");
    EXPECT_FLOAT_EQ(m.GetFloat("_YellowLevel"), 0.01f);
    EXPECT_FLOAT_EQ(m.GetFloat("_CyanLevel"), 0.03f);
    EXPECT_FLOAT_EQ(m.GetFloat("_MagentaLevel"), 0.04f);
    EXPECT_EQ(m.GetColor("_Yellow"), engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    EXPECT_EQ(m.GetColor("_Magenta"), engine::Color(1.0f, 0.0f, 1.0f, 1.0f));
    vintage->set_enabled(false);
    EXPECT_EQ(vintage->effectMaterial, nullptr);  // dropped at once, made again on next use
}

TEST_F(ScreenshotExportTest, WithoutItsShaderThePicturePassesThroughAndWithoutSupportTheEffectSwitchesOff) {
    PatternBackend* backend = Install(false);
    GameObject* go = GameObject::Create("cam");
    auto* cam = go->AddComponent<engine::Camera>();
    auto* vintage = go->AddComponent<VintageImageEffect>();
    RunFrames(2);
    // A missing shader is no reason to switch off: the effect stays enabled but adds no pass and
    // makes no material, so the picture is left as it was.
    EXPECT_TRUE(vintage->enabled());
    ASSERT_NE(backend->last.ViewOf(cam), nullptr);
    EXPECT_TRUE(backend->last.ViewOf(cam)->postPasses.empty());
    EXPECT_EQ(vintage->effectMaterial, nullptr);
}

TEST_F(ScreenshotExportTest, WhereImageEffectsAreNotSupportedTheEffectSwitchesItselfOff) {
    // Installs the default backend in place of the pattern one; here the effect finds no support
    // and disables itself.
    engine::RenderSystem::Install();
    GameObject* go = GameObject::Create("cam");
    go->AddComponent<engine::Camera>();
    auto* vintage = go->AddComponent<VintageImageEffect>();
    RunFrames(1);
    EXPECT_FALSE(vintage->enabled());
}

TEST_F(ScreenshotExportTest, TheOverlayShowsZeroFpsUntilAFrameTimeExistsThenSettles) {
    engine::RenderSystem::Install();
    auto* fps = GameObject::Create("fps")->AddComponent<FpsOverlay>();
    // No frame has run, so there is no frame time to divide by; the overlay has to show 0 fps and
    // not an infinite rate.
    EXPECT_EQ(fps->Text(), "0.0 ms (0 fps)");
    // The reading needs frames to settle, so 200 are run. One sixtieth of a second is 16.67 ms,
    // shown as 16.7, and its inverse is 60 fps.
    RunFrames(200, 1.0f / 60.0f);
    EXPECT_EQ(fps->Text(), "16.7 ms (60 fps)");
    engine::GUI::RunFrame();
    ASSERT_EQ(engine::GUI::labels().size(), 1u);
    const engine::GUILabel& label = engine::GUI::labels()[0];
    const int h = engine::Screen::height();
    EXPECT_EQ(label.rect.x, 30.0f);
    EXPECT_EQ(label.rect.y, 10.0f);
    EXPECT_EQ(label.rect.width, static_cast<float>(engine::Screen::width()));
    // The division is done in whole numbers before the cast. A height of 1080 would give a label
    // 21 high, not 21.6, and a font size of 43.
    EXPECT_EQ(label.rect.height, static_cast<float>(h * 2 / 100));
    EXPECT_EQ(label.style.fontSize, h * 4 / 100);
    EXPECT_EQ(label.style.textColor, engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST_F(ScreenshotExportTest, OnlyWebAddressesGoToTheDesktopHandlerAsOneArgument) {
    std::vector<std::string> opened;
    // The handler records addresses instead of opening them. It writes into the local list, which
    // must outlive the calls below.
    engine::Application::SetUrlHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto* button = GameObject::Create("link")->AddComponent<OpenUrlButton>();
    // An accepted address needs a web scheme, in upper or lower case, and a host behind it. Query
    // characters such as ? and & pass, while a single space is enough for a refusal.
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {{"https://example.com/shop?a=1&b=2", true},
                 {"HTTP://example.com/", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"https://example.com/a b", false},
                 {"https://example.com/;rm -rf ~", false},
                 {"https://", false},
                 {"", false}};
    for (const Case& c : cases) {
        opened.clear();
        button->url = c.url;
        EXPECT_EQ(button->OpenUrl(), c.opens) << c.url;
        // An accepted address reaches the handler once, whole and unchanged, including the case of
        // its scheme. For a refused one the handler is not called at all.
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
    }
    // One line for each of the six refused cases; the two accepted ones log nothing.
    EXPECT_EQ(log().Count("is not a web address"), 6);
}

}  // namespace
