/*
 * Puts refused-action messages into a fixed set of reusable toasts. ShowWarning filters the value
 * and passes it to Show, which blocks repeats, translates the term and activates a free toast;
 * Update later lifts the block. Each toast's clip deactivates it again, and that inactive state is
 * what marks it as free.
 */
#include "core/WarningPopup.h"

#include <memory>

#include "core/ThemeLook.h"
#include "core/UIScreen.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Time.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kToastClip = "WarningToast";
constexpr float kToastSeconds = 2.5f;

}  // namespace

// WarningType::Money gives "Warning_Money".
std::string WarningPopup::DefaultTerm(WarningType type) { return "Warning_" + std::string(WarningTypeName(type)); }

void WarningPopup::ShowWarning(WarningType notEnoughResourceText) {
    if (!IsShowableWarning(notEnoughResourceText)) {
        engine::Log::Warningf("[WarningPopup] Warning type {} is not shown", static_cast<int>(notEnoughResourceText));
        return;
    }
    if (WarningPopup* popup = Instance()) popup->Show(notEnoughResourceText);
}

void WarningPopup::Show(WarningType type) {
    const int index = static_cast<int>(type);
    if (index >= static_cast<int>(terms.size())) {
        engine::Log::Warningf("[WarningPopup] No warning text for warning type {}", index);
        return;
    }
    // A repeat leaves the timer alone: Money at 0 s and again at 1.5 s shows once, and Money at
    // 2.1 s shows again. Only the latest type is blocked, so Money, HandFull, Money in quick
    // succession takes three toasts.
    if (type == currentWarning) return;
    timer = 0.0f;
    // Set before a toast is looked for, so a warning that finds all toasts busy still blocks its
    // own repeats for the full time.
    currentWarning = type;
    const std::string text = engine::Localization::Get(terms[static_cast<size_t>(index)]);
    for (size_t i = 0; i < toasts.size(); ++i) {
        engine::GameObject* toast = toasts[i].Get();
        if (!toast || toast->activeSelf()) continue;
        if (i < toastLabels.size())
            if (engine::Text* label = toastLabels[i].Get()) label->set_text(text);
        toast->SetActive(true);
        return;
    }
}

void WarningPopup::Awake() {
    toastLabels.clear();
    for (const auto& toast : toasts) {
        engine::GameObject* obj = toast.Get();
        // A missing toast still adds an empty entry, which keeps each label at the same index as
        // its toast for Show.
        toastLabels.emplace_back(obj ? obj->GetComponentInChildren<engine::Text>(true) : nullptr);
    }
}

void WarningPopup::Update() {
    if (currentWarning == WarningType::None) return;
    timer += engine::Time::deltaTime();
    if (timer > kRepeatBlockSeconds) {
        timer = 0.0f;
        currentWarning = WarningType::None;
    }
}

WarningPopup* BuildWarningPopup(engine::Transform* canvas, int toastCount) {
    engine::GameObject* root = engine::GameObject::Create("WarningPopup", canvas);
    // The root stays inactive while it is filled, so that Awake runs with the toasts in place; run
    // earlier, it would collect no labels and the toasts would stay blank.
    root->SetActive(false);
    engine::RectTransform& rect = engine::EnsureRectTransform(*root);
    rect.set_anchorMin({0.0f, 0.0f});
    rect.set_anchorMax({1.0f, 1.0f});
    rect.set_sizeDelta({0.0f, 0.0f});

    // Pops in, stays, and hides its own object at the end.
    auto clip = std::make_shared<engine::AnimationClip>(kToastClip);
    // The toast grows from 0.8 to full size in 0.15 s and is switched off at 2.5 s. That is longer
    // than the 2 s repeat block, so the same warning can briefly stand in two toasts.
    clip->AddLocalScale("", {{0.0f, engine::Vector3(0.8f)}, {0.15f, engine::Vector3(1.0f)}})
        .AddActive("", {{0.0f, true}, {kToastSeconds, false}});

    auto* popup = root->AddComponent<WarningPopup>();
    for (int i = 0; i < toastCount; ++i) {
        // The centres lie 90 units apart, at 380, 290 and 200 for three toasts, which leaves a gap
        // of 10 between panels 80 high.
        engine::GameObject* toast = BuildElement("Toast" + std::to_string(i), &root->transform(),
                                                 {0.0f, 380.0f - 90.0f * static_cast<float>(i)}, {760.0f, 80.0f});
        auto* background = toast->AddComponent<engine::Image>();
        theme_look::StylePanel(*background);
        background->set_raycastTarget(false);
        engine::Text* label = BuildLabel("Label", &toast->transform(), "", 28, {0.0f, 0.0f}, {740.0f, 70.0f});
        label->set_fontStyle(engine::FontStyle::Bold);
        auto* animation = toast->AddComponent<engine::Animation>();
        animation->AddClip(clip);
        // Activating the toast enables this component, which replays the clip, so Show needs no
        // call to Play.
        animation->playAutomatically = true;
        toast->SetActive(false);
        popup->toasts.emplace_back(toast);
    }
    // Terms are added in value order from 0, since Show uses the value itself as the index.
    for (int v = 0; v < kWarningTypeCount; ++v)
        popup->terms.push_back(WarningPopup::DefaultTerm(static_cast<WarningType>(v)));
    root->SetActive(true);
    return popup;
}
