/*
 * Drives the overlay that hides scene changes and builds it from code. Show, SetPercent and
 * CloseScreen are static and act on the current instance, doing nothing when there is none.
 * FinishLoading then runs a timed sequence that fades the overlay out and sets
 * FormatUtility::isSceneReady, which Show had cleared. The two clips made in BuildLoadingScreen
 * must fit the waits of that sequence.
 */
#include "core/LoadingScreen.h"

#include <algorithm>
#include <memory>

#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameEvents.h"
#include "core/UIScreen.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "core/ThemeLook.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"

engine::Ref<LoadingScreen> LoadingScreen::ownInstance;

namespace {

// Exists for the side effect of its initialiser, which registers the reset; the value itself is
// not read.
[[maybe_unused]] const bool g_resetRegistered = engine::StaticReset::Register([] { LoadingScreen::ResetStatics(); });

constexpr const char* kShopScene = "CardGame";

}  // namespace

void LoadingScreen::ResetStatics() { ownInstance.Reset(); }

void LoadingScreen::Awake() {
    LoadingScreen* first = ownInstance.Get();
    if (!first) {
        ownInstance = this;
    } else if (first != this) {
        // Destroys the whole object, not just this component, and returns before the copy can be
        // made persistent.
        engine::Destroy(&gameObject());
        return;
    }
    engine::DontDestroyOnLoad(&gameObject());
}

void LoadingScreen::Show() {
    LoadingScreen* screen = Instance();
    if (!screen) return;
    screen->SetText("0%");
    // Must precede PlayClip: the animation sits on the overlay, and PlayClip skips a player that
    // is not active and enabled.
    if (engine::GameObject* obj = screen->overlay.Get()) obj->SetActive(true);
    screen->PlayClip(kOpenClip);
    FormatUtility::isSceneReady = false;
}

void LoadingScreen::SetPercent(int percent) {
    if (LoadingScreen* screen = Instance()) screen->SetText(std::to_string(std::clamp(percent, 0, 100)) + "%");
}

void LoadingScreen::CloseScreen() {
    LoadingScreen* screen = Instance();
    if (!screen) return;
    if (engine::GameObject* obj = screen->overlay.Get()) obj->SetActive(true);
    screen->SetText("100%");
}

void LoadingScreen::FinishLoading() {
    // Without this stop two sequences would overlap and the earlier one would hide the overlay too
    // soon. A second call 0.5 s after the first moves the end from 1.1 s to 1.6 s.
    if (finishingRoutine) StopRoutine(finishingRoutine);
    finishingRoutine = StartRoutine(FinishingSequence(kFinishDelay));
}

engine::Routine LoadingScreen::FinishingSequence(float delay) {
    co_await engine::Wait(delay);
    PlayClip(kCloseClip);
    // Longer than the closing clip, which reaches alpha 0 at 0.9 s, so the overlay is already
    // invisible when it is deactivated.
    co_await engine::Wait(kClosingSeconds);
    EventBus::Raise<LoadingFinishedEvent>();
    if (engine::GameObject* obj = overlay.Get()) obj->SetActive(false);
    FormatUtility::isSceneReady = true;
    if (engine::SceneManager::GetActiveScene().name() == kShopScene) SetTouchControlsShown(true);
    // Clears the handle so that the next FinishLoading does not try to stop a sequence that has
    // ended.
    finishingRoutine = {};
}

void LoadingScreen::SetText(const std::string& text) {
    if (engine::Text* label = percentText.Get()) label->set_text(text);
}

void LoadingScreen::PlayClip(const char* name) {
    if (engine::Animation* player = animation.Get())
        if (player->isActiveAndEnabled()) player->Play(name);
}

LoadingScreen* BuildLoadingScreen() {
    engine::GameObject* root = engine::GameObject::Create("LoadingScreen");
    // Kept inactive until the overlay, animation and text references are assigned, so the
    // component does not become active half wired.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->set_sortingOrder(1000);

    engine::GameObject* overlay = engine::GameObject::Create("Overlay", &root->transform());
    engine::RectTransform& rect = engine::EnsureRectTransform(*overlay);
    // Anchors at opposite corners with a zero size delta make the overlay fill its parent at any
    // resolution.
    rect.set_anchorMin({0.0f, 0.0f});
    rect.set_anchorMax({1.0f, 1.0f});
    rect.set_sizeDelta({0.0f, 0.0f});
    auto* group = overlay->AddComponent<engine::CanvasGroup>();
    group->set_alpha(0.0f);
    // Full-screen backdrop: also keeps clicks from reaching the scene below.
    // The theme's backdrop, the game's name and the percent on a panel.
    theme_look::StyleBackdrop(*overlay->AddComponent<engine::Image>());
    engine::Text* name = BuildLabel("GameName", &overlay->transform(), engine::Localization::Get("Title_GameName"),
                                    theme_look::FontSize("title"), {0.0f, 120.0f}, {1400.0f, 160.0f});
    name->set_color(theme_look::Colour("title"));
    name->set_fontStyle(engine::FontStyle::Bold);
    engine::GameObject* panel = BuildElement("PercentPanel", &overlay->transform(), {0.0f, -380.0f}, {420.0f, 120.0f});
    theme_look::StylePanel(*panel->AddComponent<engine::Image>());
    engine::Text* percent = BuildLabel("Percent", &overlay->transform(), "0%", theme_look::FontSize("heading") + 8,
                                       {0.0f, -380.0f}, {400.0f, 80.0f});
    percent->set_fontStyle(engine::FontStyle::Bold);

    // Clips: fade the overlay in, and out over the closing second.
    auto setAlpha = [](engine::GameObject& target, float v) {
        if (auto* g = target.GetComponent<engine::CanvasGroup>()) g->set_alpha(v);
    };
    auto open = std::make_shared<engine::AnimationClip>(LoadingScreen::kOpenClip);
    open->AddFloat("", "alpha", {{0.0f, 0.0f}, {0.3f, 1.0f}}, setAlpha);
    auto close = std::make_shared<engine::AnimationClip>(LoadingScreen::kCloseClip);
    // The last key has to stay below kClosingSeconds, or the overlay would vanish before the fade
    // is done.
    close->AddFloat("", "alpha", {{0.0f, 1.0f}, {0.9f, 0.0f}}, setAlpha);
    auto* animation = overlay->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    animation->AddClip(open);
    animation->AddClip(close);
    overlay->SetActive(false);

    // The component sits on the root, so hiding the overlay at the end of the sequence leaves the
    // object that runs the sequence active.
    auto* screen = root->AddComponent<LoadingScreen>();
    screen->overlay = overlay;
    screen->animation = animation;
    screen->percentText = percent;
    root->SetActive(true);
    return screen;
}
