#pragma once
// The screen the game draws to.
//
// width / height: the size of the rendering surface in pixels (1920 x 1080
// headless until the window backend or a test says otherwise).
// currentResolution: the display's mode; resolutions: the modes the display
// offers, smallest first. SetResolution changes the rendering size and the
// full-screen flag at once; it does not change the display's mode. On a
// desktop the window belongs to the player: the window backend keeps the
// surface at the window's size and applies only window requests
// (RequestWindow), which the settings profile makes for the player's own
// choice of resolution and full screen.
// safeArea: the part of the surface free of notches and rounded corners; on
// a desktop the whole surface unless a backend or test sets one.
// sleepTimeout: whether the display may sleep while the game runs
// (SleepTimeout::NeverSleep keeps it awake).
// Every value returns to the headless defaults at a static reset (tests).
#include <vector>

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    // A pixel rectangle of the surface, from its bottom-left corner.
    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        bool operator==(const Rect&) const = default;
    };

    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static Resolution currentResolution();
    static const std::vector<Resolution>& resolutions();
    static bool fullScreen();
    static void set_fullScreen(bool fullScreen);
    // Sizes below 1 are refused with a warning.
    static void SetResolution(int width, int height, bool fullScreen);
    // The player's choice of window size (0 x 0 keeps the size) and mode; the
    // window backend takes it once.
    struct WindowRequest {
        int width = 0;
        int height = 0;
        bool fullScreen = false;
    };
    static void RequestWindow(int width, int height, bool fullScreen);
    static bool TakeWindowRequest(WindowRequest& out);
    static int sleepTimeout();
    static void set_sleepTimeout(int timeout);

    // --- for the window backend and tests -----------------------------------
    // The surface was resized (by the user or the window system).
    static void SetSize(int width, int height);
    // The display: its current mode, the modes it offers and its dots per inch.
    static void SetDisplay(Resolution current, std::vector<Resolution> modes, float dpi);
    // A width or height <= 0 goes back to "the whole surface".
    static void SetSafeArea(Rect area);
};

}  // namespace engine
