#pragma once
// Application state: version, play state, platform, target frame rate, quit.
#include <functional>
#include <string>

namespace engine {

class Application {
public:
    // True while the runtime exists (the game is running, headless or not).
    static bool isPlaying();
    // A desktop build: never a mobile platform.
    static bool isMobilePlatform() { return false; }
    static std::string version();
    static std::string identifier() { return "com.cardshop.game"; }
    // -1: no cap (headless); the window backend honours it.
    static int targetFrameRate() { return targetFrameRate_; }
    static void set_targetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Asks the runtime to quit at the end of the current frame: every
    // component gets OnApplicationQuit, then the main loop ends.
    static void Quit();
    static bool isQuitting();
    // Opens a web address with the desktop's handler ("xdg-open"), started
    // directly with the address as its one argument (never through a shell).
    // Only http:// and https:// addresses without spaces or control
    // characters are opened; anything else is refused with a warning.
    // False when refused or the handler could not be started.
    static bool OpenURL(const std::string& url);
    // Whether OpenURL would accept the address.
    static bool IsWebAddress(const std::string& url);
    // Test seam: the handler gets the address instead of the desktop's
    // (returns whether it started); an empty function goes back.
    static void SetUrlHandler(std::function<bool(const std::string&)> handler);
    static bool isFocused() { return focused_; }
    static void SetFocused(bool focused) { focused_ = focused; }

private:
    static inline int targetFrameRate_ = -1;
    static inline bool focused_ = true;
};

}  // namespace engine
