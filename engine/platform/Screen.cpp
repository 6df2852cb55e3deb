/*
 * Keeps the surface size, display modes, safe area and sleep setting as plain values; nothing here
 * touches a real window. SetResolution and SetSize change the surface size at once, whereas
 * RequestWindow only stores a wish that TakeWindowRequest hands over later. The display's own mode
 * is kept apart from the surface size and is set through SetDisplay.
 */
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StaticReset.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

struct ScreenState {
    int width = 1920;
    int height = 1080;
    float dpi = 96.0f;
    bool fullScreen = true;
    Screen::Rect safeArea;  // empty: the whole surface
    Resolution current{1920, 1080, 60};
    std::vector<Resolution> modes{{1280, 720, 60}, {1366, 768, 60}, {1600, 900, 60}, {1920, 1080, 60}};
    int sleepTimeout = SleepTimeout::SystemSetting;
    bool hasWindowRequest = false;
    Screen::WindowRequest windowRequest;
};

ScreenState& State() {
    static ScreenState state;
    // Registered on first use; the reset also drops a window request not yet taken.
    static bool registered = StaticReset::Register([] { State() = ScreenState{}; });
    (void)registered;
    return state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }

Screen::Rect Screen::safeArea() {
    const ScreenState& s = State();
    // Worked out on each call, so without an explicit area the result follows later size changes.
    if (s.safeArea.width > 0.0f && s.safeArea.height > 0.0f) return s.safeArea;
    return Rect{0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}

Resolution Screen::currentResolution() { return State().current; }
const std::vector<Resolution>& Screen::resolutions() { return State().modes; }
bool Screen::fullScreen() { return State().fullScreen; }
void Screen::set_fullScreen(bool fullScreen) { State().fullScreen = fullScreen; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // Refused as a whole: the full-screen flag stays as it was too.
    if (width < 1 || height < 1) {
        Log::Warningf("Screen.SetResolution({}, {}) refused: sizes must be at least 1", width, height);
        return;
    }
    ScreenState& s = State();
    s.width = width;
    s.height = height;
    s.fullScreen = fullScreen;
}

void Screen::RequestWindow(int width, int height, bool fullScreen) {
    ScreenState& st = State();
    // Negative sizes become 0, which stands for keeping the size. A second request made before the
    // first is taken replaces it.
    st.windowRequest = WindowRequest{std::max(width, 0), std::max(height, 0), fullScreen};
    st.hasWindowRequest = true;
}

bool Screen::TakeWindowRequest(WindowRequest& out) {
    ScreenState& st = State();
    if (!st.hasWindowRequest) return false;
    out = st.windowRequest;
    // Clearing the flag hands each request out once; with none waiting, out is left untouched.
    st.hasWindowRequest = false;
    return true;
}

int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::set_sleepTimeout(int timeout) { State().sleepTimeout = timeout; }

void Screen::SetSize(int width, int height) {
    ScreenState& s = State();
    // Unlike in SetResolution, too small a size is raised rather than refused: 0 x 600 is stored
    // as 1 x 600.
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
}

void Screen::SetDisplay(Resolution current, std::vector<Resolution> modes, float dpi) {
    ScreenState& s = State();
    // Sorting here keeps resolutions() smallest first whatever order the caller used; equal sizes
    // go by refresh rate.
    std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRate < b.refreshRate;
    });
    s.current = current;
    s.modes = std::move(modes);
    // A value that is not finite and positive leaves the earlier dpi in place.
    if (std::isfinite(dpi) && dpi > 0.0f) s.dpi = dpi;
}

void Screen::SetSafeArea(Rect area) { State().safeArea = area; }

}  // namespace engine
