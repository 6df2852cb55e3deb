#pragma once
// The viewing scene of the character looks ("CustomizerShowcase", reached with
// --scene): one character at a time on a floor, with its editing panel (hair,
// hats, tops, shoes, colours, size, the look's name; previous / next
// character; save and reload), an orbit camera (right mouse button turns,
// middle pans, the wheel zooms toward the pointer, F resets) and F12 for a
// picture.
namespace engine {
class Scene;
}

namespace showcase {
inline constexpr const char* kSceneName = "CustomizerShowcase";
}

void BuildCustomizerShowcaseScene(engine::Scene& scene);
// The screenshot key (F12: a PNG of the screen into the pictures folder) for a
// scene that wants it.
void BuildScreenshotKey();
