#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context.
//
// Open initialises SDL's video and game-controller parts, opens a resizable
// window (or a borderless full-screen one on the desktop's mode) and makes
// its context current. Sizes: the window size is in points, the drawable
// size in pixels (they differ on high-density displays); the renderer and
// engine::Screen use the drawable size.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

enum class CursorLockMode;

struct WindowOptions {
    std::string title = "Card Shop";
    int width = 1280;  // points, windowed
    int height = 720;
    bool fullscreen = false;
};

class SdlWindow {
public:
    // Null with the reason when there is no display or no OpenGL 3.3 context.
    static std::shared_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    uint32_t id() const;
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;

    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen);
    // Windowed only: makes the drawable this many pixels (as far as the
    // desktop allows).
    void SetDrawableSize(int width, int height);

    // 0 no vertical sync, n >= 1 sync (SDL offers every blank only, so any n
    // syncs every blank); repeated calls with the same value do nothing.
    void SetSwapInterval(int interval);
    // The interval in effect: 0 when the driver refused sync (a software
    // renderer on a virtual display, say), whatever was asked.
    int swapInterval() const { return swapInterval_; }
    void Swap();

    // Relative mouse mode while locked, the pointer kept in the window while
    // confined, the pointer shown or hidden; only changes reach SDL.
    void ApplyCursor(CursorLockMode mode, bool visible);

    // The display's current mode, its modes and dpi, handed to Screen::SetDisplay.
    void PublishDisplay() const;

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    int askedInterval_ = -100;
    int swapInterval_ = 0;
    int cursorMode_ = -1;
    int cursorVisible_ = -1;
};

}  // namespace engine
