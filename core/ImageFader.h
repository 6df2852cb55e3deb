#pragma once
// ImageFader: fades one UI image in or out after a delay (the pack opener's
// screen fader, the album's background).
//
// When created it remembers the image's colour and alpha, makes the image
// transparent when startTransparent, and enables it. FadeIn / FadeOut set
// the direction, speed (fade value per second) and delay; neither resets the
// fade value, so a fade carries on from where the last one stopped. Each
// frame (scaled time): while a delay is left it only counts down; then the
// fade value moves towards 1 (in) or 0 (out) and stops there, and the image
// shows the remembered colour at alpha baseAlpha x the fade value. With no
// fade running the image is left alone.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"

namespace engine {
class Image;
}

class ImageFader : public engine::Component {
    ENGINE_COMPONENT(ImageFader)

    engine::Ref<engine::Image> image;
    bool startTransparent = true;

    bool isFadingIn = false;
    bool isFadingOut = false;
    float baseAlpha = 1.0f;
    float fadeValue = 0.0f;
    float fadeSpeed = 1.0f;
    float delayLeft = 0.0f;
    engine::Color baseColor = engine::Color::white;

    void FadeIn(float fadeSpeed, float delay);
    void FadeOut(float fadeSpeed, float delay);

    void Awake() override;
    void Update() override;
};
