/*
 * Shows and hides screens through their canvas group alone, so closing one does not deactivate its
 * object or end its listening for the load events. Open and Close set show first and then the
 * group; Close also reports to the parent that OpenChild linked. The free functions build the
 * widgets: BuildElement places a centred rect, BuildLabel and BuildButton add graphics to it, and
 * BuildScreenFrame puts one such panel under a stretched root.
 */
#include "core/UIScreen.h"

#include "core/ThemeLook.h"

#include <vector>

#include "core/EventBus.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/InputManager.h"

using engine::Vector2;

void UIScreen::Awake() { grp = GetComponent<engine::CanvasGroup>(); }

void UIScreen::Start() {
    // A screen starts hidden. One that was opened before its first frame
    // (built and opened at once) keeps what Open gave it.
    if (!show) ApplyShown(false);
}

// OnGameLoaded calls this on each load, so isInit keeps closeBtn from being bound a second time.
// An override that does more work here has to expect repeated calls as well.
void UIScreen::Init() {
    if (!isInit) {
        engine::BindClick(closeBtn, this, &UIScreen::CloseScreen);
    }
    isInit = true;
}

void UIScreen::OnChildClosed(UIScreen* childScreen) { (void)childScreen; }

void UIScreen::Open() {
    show = true;
    ApplyShown(true);
    if (engine::Transform* panel = animGrp.Get()) {
        // The scale is put back to 0 on each opening, because the last pop-in left it at 1 and the
        // tween would otherwise have nothing to show.
        panel->set_localScale(engine::Vector3(0.0f));
        engine::Tweens::Scale(panel, 1.0f, kPopInSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

// show is already false when the parent is told, so a CloseScreen call made from inside
// OnChildClosed does not close this screen again.
void UIScreen::Close() {
    show = false;
    ApplyShown(false);
    // The link is dropped before the parent hears of it, so a parent that
    // reopens this screen as its child from OnChildClosed keeps the new link.
    if (UIScreen* parent = parentView.Get()) {
        parentView.Reset();
        parent->NotifyChildClosed(this);
    }
    parentView.Reset();
}

void UIScreen::OnEnable() {
    // Through the virtual operations, so a derived screen's overrides hear them.
    EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &UIScreen::OnGameLoaded));
    EventBus::AddListener(EventDelegate<LoadingFinishedEvent>(this, &UIScreen::OnLoadingFinished));
}

void UIScreen::OnDisable() {
    if (!EventBus::InstanceClone().Get()) return;  // no bus, nothing registered
    EventBus::RemoveListener(EventDelegate<GameLoadedEvent>(this, &UIScreen::OnGameLoaded));
    EventBus::RemoveListener(EventDelegate<LoadingFinishedEvent>(this, &UIScreen::OnLoadingFinished));
}

void UIScreen::OnGameLoaded(const GameLoadedEvent&) { Init(); }

void UIScreen::OnLoadingFinished(const LoadingFinishedEvent&) {
    if (!isInit) Init();
}

void UIScreen::CloseScreen() {
    if (show) Close();
}

// With shadeBlur true, two calls open and then close the screen; with it false, both calls open it
// and the pop-in plays twice.
void UIScreen::Toggle() {
    if (shadeBlur && show)
        Close();
    else
        Open();
}

void UIScreen::OpenChild(UIScreen* childScreen) {
    if (!childScreen) return;
    // Both links are set before Toggle, because Toggle may close a child that is already shown,
    // and Close needs parentView to report back. In that case the call ends with the child hidden
    // and subordinateView empty again.
    subordinateView = childScreen;
    childScreen->parentView = this;
    childScreen->Toggle();
}

void UIScreen::NotifyChildClosed(UIScreen* childScreen) {
    // A parent that opened A and then B holds only B, so a late close of A is ignored and the link
    // to B stays.
    if (!childScreen || subordinateView.Get() != childScreen) return;
    subordinateView.Reset();
    OnChildClosed(childScreen);
}

// With A linked to B and B to C, only C is closed, and the next call closes B because C's closing
// dropped its link. If the deepest screen is hidden, nothing closes, even when a screen above it
// is shown.
void UIScreen::CloseTopmost() {
    UIScreen* screen = this;
    // The chain is walked once; a screen met twice (a loop of child links)
    // ends the walk there.
    std::vector<UIScreen*> seen{screen};
    while (UIScreen* child = screen->subordinateView.Get()) {
        bool looped = false;
        for (UIScreen* s : seen) looped = looped || s == child;
        if (looped) break;
        seen.push_back(child);
        screen = child;
    }
    if (screen->show) screen->Close();
}

// Without a canvas group nothing changes on screen, though show still follows Open and Close.
void UIScreen::ApplyShown(bool shown) {
    if (engine::CanvasGroup* group = grp.Get()) {
        group->set_blocksRaycasts(shown);
        group->set_alpha(shown ? 1.0f : 0.0f);
    }
}

void SetTouchControlsShown(bool shown) {
    InputManager* input = InputManager::Current();
    if (!input) return;
    if (engine::CanvasGroup* group = input->touchControlsGroup.Get()) {
        group->set_alpha(shown ? 1.0f : 0.0f);
        group->set_blocksRaycasts(shown);
    }
}

// --- builder helpers -----------------------------------------------------------

engine::GameObject* BuildElement(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size) {
    engine::GameObject* obj = engine::GameObject::Create(name, parent);
    engine::RectTransform& rect = engine::EnsureRectTransform(*obj);
    // Both anchors sit on the parent's centre, so sizeDelta is the element's real size and
    // anchoredPosition the offset from that centre.
    rect.set_anchorMin({0.5f, 0.5f});
    rect.set_anchorMax({0.5f, 0.5f});
    rect.set_pivot({0.5f, 0.5f});
    rect.set_sizeDelta(size);
    rect.set_anchoredPosition(position);
    return obj;
}

engine::Text* BuildLabel(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                         Vector2 position, Vector2 size) {
    auto* label = BuildElement(name, parent, position, size)->AddComponent<engine::Text>();
    label->set_text(text);
    label->set_fontSize(fontSize);
    label->set_alignment(engine::TextAnchor::MiddleCenter);
    // The label takes no raycasts, so a touch on a button's text reaches the image behind it.
    label->set_raycastTarget(false);
    label->set_color(theme_look::Colour("text"));
    return label;
}

engine::Button* BuildButton(const std::string& name, engine::Transform* parent, const std::string& label,
                            Vector2 position, Vector2 size) {
    engine::GameObject* obj = BuildElement(name, parent, position, size);
    auto* image = obj->AddComponent<engine::Image>();
    auto* button = obj->AddComponent<engine::Button>();
    button->set_targetGraphic(image);
    engine::Text* text = BuildLabel("Label", &obj->transform(), label, 24, {0.0f, 0.0f}, size);
    theme_look::StyleButton(*button, *image, text);
    return button;
}

ScreenFrame BuildScreenFrame(const std::string& name, engine::Transform* parent, float panelWidth, float panelHeight) {
    ScreenFrame frame;
    frame.root = engine::GameObject::Create(name, parent);
    frame.root->SetActive(false);
    engine::RectTransform& rect = engine::EnsureRectTransform(*frame.root);
    rect.set_anchorMin({0.0f, 0.0f});
    rect.set_anchorMax({1.0f, 1.0f});
    // The anchors span the whole parent, so a sizeDelta of zero means exactly the parent's size,
    // and the root follows when the parent is resized.
    rect.set_sizeDelta({0.0f, 0.0f});
    rect.set_anchoredPosition({0.0f, 0.0f});
    // UIScreen::Awake looks for this group on its own object, so it has to be there before the
    // screen component wakes; otherwise grp stays empty and the screen can't be hidden.
    frame.root->AddComponent<engine::CanvasGroup>();
    // The shade: dims the game and keeps touches from reaching what is below.
    auto* shade = frame.root->AddComponent<engine::Image>();
    shade->set_color(theme_look::Colour("shade"));
    engine::GameObject* panel =
        BuildElement("Panel", &frame.root->transform(), {0.0f, 0.0f}, {panelWidth, panelHeight});
    theme_look::StylePanel(*panel->AddComponent<engine::Image>());
    frame.panel = &panel->transform();
    return frame;
}
