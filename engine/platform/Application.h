#pragma once
// Application state: version, play state, platform, target frame rate, quit.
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
    static bool isFocused() { return focused_; }
    static void SetFocused(bool focused) { focused_ = focused; }

private:
    static inline int targetFrameRate_ = -1;
    static inline bool focused_ = true;
};

}  // namespace engine
