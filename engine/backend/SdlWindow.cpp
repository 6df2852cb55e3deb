/*
 * Owns one SDL window together with its OpenGL context. Open is the way in: it starts the SDL
 * subsystems, picks a pixel format and hands back an object with both handles set, and the
 * destructor gives all of that back. In between, the setters compare a request with the last state
 * kept in the object and skip SDL when nothing changes. Sizes read here are at least 1, and
 * display data flows out to Screen through PublishDisplay.
 */
#include "engine/backend/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"

namespace engine {

// Test the returned pointer, not the error text: when the first format fails and the second works,
// error still holds the first failure.
std::shared_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a display: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; those
    // count as "no display" unless asked for by name (SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER unset and SDL settling on "offscreen", this refuses; with it set to
    // "dummy" and "dummy" running, the window opens. The null tests come first because strcmp
    // needs two real strings.
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
        error = "no display found (DISPLAY / WAYLAND_DISPLAY not set or not reachable)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Controllers are optional: a failure here only means no gamepads.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before the loop below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int w = std::max(1, options.width), h = std::max(1, options.height);
    // Frames are drawn straight into the window, which needs the same depth
    // and stencil as the renderer's off-screen target for that. A display
    // without such a format gets a window without them, and the renderer
    // draws off-screen and copies each frame in.
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The pixel format is fixed when a window is created, so the second try needs a new window,
    // not just a new context. Stencil follows depth: 24 asks for 8 stencil bits, 0 for none.
    for (const int depthBits : {24, 0}) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, depthBits > 0 ? 8 : 0);
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            continue;
        }
        context = SDL_GL_CreateContext(window);
        if (context) break;
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        // A null window is how the code after the loop recognises that both tries failed.
        window = nullptr;
    }
    if (!window) {
        // No SdlWindow exists yet to do this in its destructor, so the subsystems are released by
        // hand.
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    auto out = std::shared_ptr<SdlWindow>(new SdlWindow());
    out->window_ = window;
    out->context_ = context;
    out->fullscreen_ = options.fullscreen;
    return out;
}

// Relative mouse mode belongs to SDL as a whole, not to this window, so it is switched off here.
// The context goes before the window it draws to.
SdlWindow::~SdlWindow() {
    if (SDL_GetRelativeMouseMode()) SDL_SetRelativeMouseMode(SDL_FALSE);
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

uint32_t SdlWindow::id() const { return SDL_GetWindowID(window_); }

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
    width = std::max(1, width);
    height = std::max(1, height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
    width = std::max(1, width);
    height = std::max(1, height);
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return;
    // The stored state changes only if SDL accepts the switch, so a refused request can be
    // repeated.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
}

// Example: with a 1280-point window whose drawable is 2560 pixels wide, asking for 1920 gives 1920
// * 1280 / 2560 = 960 points. Multiplying first keeps the integer division from dropping the
// ratio.
void SdlWindow::SetDrawableSize(int width, int height) {
    if (fullscreen_ || width < 1 || height < 1) return;
    int ww = 1, wh = 1, dw = 1, dh = 1;
    WindowSize(ww, wh);
    DrawableSize(dw, dh);
    // Pixels -> points by the current density.
    const int pw = std::max(1, width * ww / dw), ph = std::max(1, height * wh / dh);
    SDL_SetWindowSize(window_, pw, ph);
}

void SdlWindow::SetSwapInterval(int interval) {
    const int want = interval > 0 ? 1 : 0;
    if (want == askedInterval_) return;
    // Remembers the request, not the outcome, so a display that refuses sync is not asked, nor the
    // message logged, on every call. The starting value -100 matches neither 0 nor 1, which lets
    // the first call through.
    askedInterval_ = want;
    swapInterval_ = SDL_GL_SetSwapInterval(want) == 0 ? want : 0;
    if (want && !swapInterval_)
        Log::Infof("No vertical sync on this display ({}); frames are shown at once", SDL_GetError());
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::ApplyCursor(CursorLockMode mode, bool visible) {
    const int m = static_cast<int>(mode);
    // Both stored values start at -1, so the first call reaches SDL. Setting relative mode and
    // grab together means going from Locked to Confined drops one as it takes the other.
    if (m != cursorMode_) {
        cursorMode_ = m;
        SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowGrab(window_, mode == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    }
    const int v = visible ? 1 : 0;
    if (v != cursorVisible_) {
        cursorVisible_ = v;
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

void SdlWindow::PublishDisplay() const {
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0) display = 0;
    SDL_DisplayMode current{};
    if (SDL_GetCurrentDisplayMode(display, &current) != 0) return;
    std::vector<Resolution> modes;
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        // SDL gives a refresh rate of 0 when it is unknown; such modes count as 60 Hz.
        Resolution r{m.w, m.h, m.refresh_rate > 0 ? m.refresh_rate : 60};
        // SDL may list a size and rate once per pixel format; those repeats become one entry.
        if (std::find(modes.begin(), modes.end(), r) == modes.end()) modes.push_back(r);
    }
    const Resolution now{current.w, current.h, current.refresh_rate > 0 ? current.refresh_rate : 60};
    // Keeps the published list from being empty when no mode could be read.
    if (modes.empty()) modes.push_back(now);
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) ddpi = 0.0f;
    Screen::SetDisplay(now, std::move(modes), ddpi);
}

}  // namespace engine
