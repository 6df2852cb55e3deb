/*
 * Moves one fade value between 0 and 1 and paints it onto an image as alpha. FadeIn and FadeOut
 * only choose direction, speed and delay, and Update does the moving; both directions share the
 * value, so turning round midway causes no jump.
 */
#include "core/ImageFader.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"

void ImageFader::Awake() {
    engine::Image* target = image.Get();
    if (!target) return;
    baseColor = target->color();
    baseAlpha = baseColor.a;
    if (startTransparent) target->set_color(baseColor.WithAlpha(0.0f));
    target->set_enabled(true);
}

void ImageFader::FadeIn(float speed, float delay) {
    isFadingIn = true;
    isFadingOut = false;
    fadeSpeed = speed;
    delayLeft = delay;
}

void ImageFader::FadeOut(float speed, float delay) {
    isFadingIn = false;
    isFadingOut = true;
    fadeSpeed = speed;
    delayLeft = delay;
}

void ImageFader::Update() {
    const float dt = engine::Time::deltaTime();
    if (delayLeft > 0.0f) {
        // The frame that uses up the delay still returns, so its surplus time does not count
        // towards the fade.
        delayLeft -= dt;
        return;
    }
    if (isFadingIn) {
        fadeValue += dt * fadeSpeed;
        if (fadeValue >= 1.0f) {
            fadeValue = 1.0f;
            isFadingIn = false;
        }
    } else if (isFadingOut) {
        fadeValue -= dt * fadeSpeed;
        if (fadeValue <= 0.0f) {
            fadeValue = 0.0f;
            isFadingOut = false;
        }
    } else {
        return;
    }
    // Also reached on the frame that ends a fade, so the exact end value is painted before later
    // frames return early.
    if (engine::Image* target = image.Get())
        target->set_color(baseColor.WithAlpha(baseAlpha * engine::Clamp01(fadeValue)));
}
