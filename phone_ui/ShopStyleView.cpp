/*
 * Lets the player browse shop styles in the shop itself, either as a bundle (one index for
 * storefront and interior) or as a free mix of the two. Browsing moves the cur indexes and
 * switches models on and off; GameState changes only when Done is pressed, apart from the repair
 * of invalid stored indexes. Close then shows again whatever GameState holds, which undoes
 * browsing that was not confirmed. Init must run before anything is shown, and the show flag
 * decides whether models go to the preview layer. StyleModels carries the switching through to the
 * pieces of one style.
 */
#include "core/FormatUtility.h"
#include "phone_ui/ScreenKit.h"
#include "phone_ui/ShopStyleView.h"

#include <algorithm>
#include <cstdio>

#include "agents/CustomerManager.h"
#include "core/GameState.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "phone_ui/PhoneManager.h"
#include "phone_ui/ShopNamePrompt.h"
#include "phone_ui/TutorialManager.h"
#include "player/PlayerController.h"

namespace {

using screen_kit::SetShown;
using screen_kit::SetText;

// Holds the screen that Start registered last; it is empty until then, so Existing can return
// null.
engine::Ref<ShopStyleView>& InstanceRef() {
    static engine::Ref<ShopStyleView> instance;
    return instance;
}

// Sets the layer on the object and then on its children, down to the deepest level, because a
// layer set on a parent does not pass to its children.
void SetLayerInTree(engine::GameObject& g, int layer) {
    g.set_layer(layer);
    for (engine::Transform* child : g.transform().children()) SetLayerInTree(child->gameObject(), layer);
}

void SetEnabled(const engine::Ref<engine::Button>& ref, bool enabled) {
    if (engine::Button* b = ref.Get()) b->set_interactable(enabled);
}

void SetColour(const engine::Ref<engine::Text>& ref, const engine::Color& colour) {
    if (engine::Text* t = ref.Get()) t->set_color(colour);
}

// A bonus text: shown with its text, or emptied and hidden.
void ShowBonus(const engine::Ref<engine::Text>& ref, const std::string& bonus) {
    if (engine::Text* t = ref.Get()) {
        t->set_text(bonus);
        t->gameObject().SetActive(!bonus.empty());
    }
}

// Alpha and raycast blocking change together: a group that is merely transparent would still catch
// clicks.
void ShowCanvas(engine::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->set_alpha(shown ? 1.0f : 0.0f);
    group->set_blocksRaycasts(shown);
}

// Null when there is no player or no camera on it; Open and Close both handle that by leaving out
// the flight from or to the eye.
engine::Transform* PlayerEye() {
    PlayerController* player = PlayerController::Existing();
    engine::Camera* camera = player ? player->playerCamera.Get() : nullptr;
    return camera ? &camera->transform() : nullptr;
}

}  // namespace

// --- a style's pieces ------------------------------------------------------------------------------

void StyleModels::OnEnable() {
    // The shop name text is moved, coloured and widened to fit the style being enabled, so the
    // style enabled last decides how the sign looks. A style with no text or no pivot leaves the
    // sign alone and still shows its pieces.
    engine::Text* name = m_ShopNameTxt.Get();
    const engine::Transform* pivot = m_ShopNamePivot.Get();
    if (name && pivot) {
        const Gradient& g = m_ShopNameGradient;
        name->SetGradient(g.bottomLeft, g.topLeft, g.topRight, g.bottomRight);
        name->transform().SetPositionAndRotation(pivot->position(), pivot->rotation());
        if (auto* rect = name->gameObject().GetComponent<engine::RectTransform>())
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, m_ShopNameWidth);
    }
    for (const engine::Ref<engine::GameObject>& ref : m_Models)
        if (engine::GameObject* piece = ref.Get()) piece->SetActive(true);
}

// Show switches just the style's own object; OnEnable and OnDisable pass that on to the pieces
// listed in m_Models.
void StyleModels::OnDisable() {
    for (const engine::Ref<engine::GameObject>& ref : m_Models)
        if (engine::GameObject* piece = ref.Get()) piece->SetActive(false);
}

// Covers the listed pieces as well as the style's own tree, since a piece need not be a child of
// the style.
void StyleModels::SetLayers(int layer) {
    for (const engine::Ref<engine::GameObject>& ref : m_Models)
        if (engine::GameObject* piece = ref.Get()) SetLayerInTree(*piece, layer);
    SetLayerInTree(gameObject(), layer);
}

// Layer for a style being previewed. OnNormal is the counterpart, which Close calls on the
// storefront that stays visible.
void StyleModels::OnTest() { SetLayers(0); }

void StyleModels::OnNormal() {
    const int layer = engine::LayerMask::NameToLayer(kStyleLayer);
    // A negative index means the name is unknown. Returning here keeps it from being set as a
    // layer on the whole tree.
    if (layer < 0) {
        engine::Log::Errorf("StyleModels '{}': the layer table has no layer '{}'; the pieces keep their layer",
                            gameObject().name(), kStyleLayer);
        return;
    }
    SetLayers(layer);
}

// --- texts of an index -----------------------------------------------------------------------------

ShopStyleView* ShopStyleView::Existing() { return InstanceRef().Get(); }

// Returns null for an index out of range and for an empty slot, so callers may pass an unchecked
// index as long as they test the result or hand it to Show.
StyleModels* ShopStyleView::Outdoor(int i) const {
    return i >= 0 && i < StyleCount() ? m_StyleOutdoorModels[static_cast<size_t>(i)].Get() : nullptr;
}

// Checked against the interior list's own size, not StyleCount, as the two lists can differ in
// length.
StyleModels* ShopStyleView::Indoor(int i) const {
    return i >= 0 && i < static_cast<int>(m_StyleIndoorModels.size())
               ? m_StyleIndoorModels[static_cast<size_t>(i)].Get()
               : nullptr;
}

std::string ShopStyleView::StyleName(int i) const {
    const StyleModels* style = Outdoor(i);
    return style ? engine::Localization::Get(style->m_Style) : std::string();
}

std::string ShopStyleView::StyleDescription(int i) const {
    const StyleModels* style = Outdoor(i);
    if (!style) return "";
    const std::string name = StyleName(i);
    // With no detail text the name stands in for the description; otherwise the name replaces XXX
    // in the translated detail.
    if (style->m_StyleDetail.empty()) return name;
    return FormatUtility::Replaced(engine::Localization::Get(style->m_StyleDetail), "XXX", name);
}

std::string ShopStyleView::StyleBonus(int i) const {
    const StyleModels* style = Outdoor(i);
    // The empty result is what makes ShowBonus hide the label, so a style without an effect shows
    // no "0%".
    if (!style || style->m_StyleEffect == 0.0f) return "";
    char text[32];
    // The effect is a fraction: 0.25 becomes "25%" and 0.125 becomes "12.5%", since %g drops
    // trailing zeros.
    std::snprintf(text, sizeof text, "%g%%", static_cast<double>(style->m_StyleEffect * 100.0f));
    return text;
}

float ShopStyleView::CapacityBonus(int i) const {
    // Style 0 is the basic one and gives no bonus, whatever effect its models carry. The result
    // stays a fraction (0.25), unlike the text of StyleBonus.
    const StyleModels* style = i > 0 ? Outdoor(i) : nullptr;
    return style ? style->m_StyleEffect : 0.0f;
}

// --- set-up ----------------------------------------------------------------------------------------

void ShopStyleView::Start() {
    UIScreen::Start();
    InstanceRef() = this;
    // Init may already have called Start before the engine does. Without this flag the toggle
    // listeners would be added twice and one change would be handled twice.
    if (bound_) return;
    bound_ = true;
    // The listeners hold a Ref and look it up on each call, so a toggle that outlives the screen
    // does nothing.
    engine::Ref<ShopStyleView> self(this);
    if (engine::Toggle* t = m_BundleToggle.Get())
        t->onValueChanged.AddListener([self](bool on) {
            if (ShopStyleView* v = self.Get()) v->OnPressBundleToggle(on);
        });
    if (engine::Toggle* t = m_DIYToggle.Get())
        t->onValueChanged.AddListener([self](bool on) {
            if (ShopStyleView* v = self.Get()) v->OnPressDIYToggle(on);
        });
    engine::BindClick(m_DoneBtn, this, &ShopStyleView::OnPressDone);
    engine::BindClick(m_ChangeNameBTn, this, &ShopStyleView::OnPressChangeName);
    engine::BindClick(m_LeftBundleBtn, this, &ShopStyleView::OnPressLeftStyle);
    engine::BindClick(m_RightBundleBtn, this, &ShopStyleView::OnPressRightStyle);
    engine::BindClick(m_LeftDIYBtn1, this, &ShopStyleView::OnPressLeftStyleDIY1);
    engine::BindClick(m_RightDIYBtn1, this, &ShopStyleView::OnPressRightStyleDIY1);
    engine::BindClick(m_LeftDIYBtn2, this, &ShopStyleView::OnPressLeftStyleDIY2);
    engine::BindClick(m_RightDIYBtn2, this, &ShopStyleView::OnPressRightStyleDIY2);
}

void ShopStyleView::SanitiseStoredStyle() {
    const int n = StyleCount();
    if (n == 0) return;  // a scene without styles has nothing to show
    // With 4 styles the valid values are 0 to 3; a stored 4 or -1 becomes 0 in GameState itself,
    // so the next save carries the repaired value.
    auto fix = [n](int& stored, const char* what) {
        if (stored >= 0 && stored < n) return;
        engine::Log::Warningf(
            "ShopStyleView: the stored {} {} is not one of the {} styles; the basic style 0 is "
            "shown and stored",
            what, stored, n);
        stored = 0;
    };
    fix(GameState::theme, "theme");
    fix(GameState::storefrontStyle, "storefront");
    fix(GameState::interiorAreaStyle, "interior");
}

void ShopStyleView::Init() {
    // Open calls this on each opening but the body runs once. Later openings go on with the
    // indexes and toggles as they were left.
    if (initDone_) return;
    initDone_ = true;
    // Init may come with the load before this screen's first frame: the
    // toggles must reach their handlers already.
    if (!bound_) Start();
    UIScreen::Init();  // the close button
    // Must come before the indexes are copied, or an invalid stored value would end up in the cur
    // fields.
    SanitiseStoredStyle();
    curBundleIdx = GameState::theme;
    curOutdoorIdx = GameState::storefrontStyle;
    curIndoorIdx = GameState::interiorAreaStyle;
    engine::Toggle* bundle = m_BundleToggle.Get();
    engine::Toggle* diy = m_DIYToggle.Get();
    // Changing the toggle reaches OnPressDIYToggle through its listener. A toggle that is already
    // on would report no change, so the handler is then called directly.
    if (GameState::isCustomStyle) {
        if (diy && !diy->isOn())
            diy->set_isOn(true);
        else
            OnPressDIYToggle(true);
    } else {
        if (bundle) {
            // Set silently because the handler is called by hand below; it then runs once, whether
            // or not the toggle was already on.
            bundle->SetIsOnWithoutNotify(true);
            bundle->set_interactable(false);
        }
        if (diy && diy->isOn()) {
            diy->SetIsOnWithoutNotify(false);
            // The silent change does not reach the listener, so the mix panel has to be hidden
            // explicitly.
            OnPressDIYToggle(false);
        }
        OnPressBundleToggle(true);
    }
    // The capacity bonus comes from the storefront in mix mode and from the theme in bundle mode.
    // Style 0 is skipped because it has no bonus to apply.
    const int front = GameState::isCustomStyle ? curOutdoorIdx : curBundleIdx;
    if (front != 0 && front < StyleCount())
        if (CustomerManager* customers = CustomerManager::Instance())
            customers->RebuidMaxCustomerCount(CapacityBonus(front));
}

// --- showing ---------------------------------------------------------------------------------------

void ShopStyleView::Show(StyleModels* style, bool shown) {
    // Null is accepted, which lets callers pass the result of Outdoor or Indoor unchecked.
    if (!style) return;
    style->gameObject().SetActive(shown);
    // A model goes to the preview layer only while the screen is open; when Init or Close shows
    // the stored look, the flag is false.
    if (shown && show) style->OnTest();
}

void ShopStyleView::HideAll() {
    for (const engine::Ref<StyleModels>& ref : m_StyleOutdoorModels) Show(ref.Get(), false);
    for (const engine::Ref<StyleModels>& ref : m_StyleIndoorModels) Show(ref.Get(), false);
}

void ShopStyleView::RefreshBundle() {
    SetText(m_StyleTxt, StyleName(curBundleIdx));
    SetText(m_StyleDetialTxt, StyleDescription(curBundleIdx));
    ShowBonus(m_StyleEffectTxt, StyleBonus(curBundleIdx));
    // The arrows stop at the ends: with 4 styles the left one is off at index 0 and the right one
    // at index 3.
    SetEnabled(m_LeftBundleBtn, curBundleIdx > 0);
    SetEnabled(m_RightBundleBtn, curBundleIdx < StyleCount() - 1);
}

void ShopStyleView::RefreshStorefront() {
    if (curOutdoorIdx < StyleCount()) {
        SetText(m_StyleTxt1, StyleName(curOutdoorIdx));
        SetEnabled(m_LeftDIYBtn1, curOutdoorIdx > 0);
        SetEnabled(m_RightDIYBtn1, curOutdoorIdx < StyleCount() - 1);
        ShowBonus(m_StyleEffectDIYTxt, StyleBonus(curOutdoorIdx));
    } else {
        SetEnabled(m_LeftDIYBtn1, false);
        SetEnabled(m_RightDIYBtn1, false);
    }
}

void ShopStyleView::RefreshInterior() {
    // An index past the interior list has no model to describe, so the name text is left as it is
    // and both arrows are disabled.
    if (curIndoorIdx >= static_cast<int>(m_StyleIndoorModels.size())) {
        SetEnabled(m_LeftDIYBtn2, false);
        SetEnabled(m_RightDIYBtn2, false);
        return;
    }
    SetText(m_StyleTxt2, StyleName(curIndoorIdx));
    SetEnabled(m_LeftDIYBtn2, curIndoorIdx > 0);
    SetEnabled(m_RightDIYBtn2, curIndoorIdx < StyleCount() - 1);
}

// --- modes -----------------------------------------------------------------------------------------

void ShopStyleView::OnPressBundleToggle(bool isOn) {
    // Switching off just hides this mode's panel and dims its label. The models are left to the
    // mode being switched on, and the early return keeps the two handlers from calling each other
    // without end.
    if (!isOn) {
        SetShown(m_BundleGrp, false);
        SetColour(m_BundleLabel, m_ToggleColors[1]);
        return;
    }
    // The active mode's toggle is locked so that a second click cannot turn it off and leave no
    // mode chosen; the other one is unlocked as the way out.
    if (engine::Toggle* t = m_BundleToggle.Get()) t->set_interactable(false);
    if (engine::Toggle* t = m_DIYToggle.Get()) {
        t->set_interactable(true);
        // Toggles without a group leave the other mode on: it goes off here.
        if (t->isOn()) {
            // Silent, with the handler called directly, so the other panel is hidden exactly once.
            t->SetIsOnWithoutNotify(false);
            OnPressDIYToggle(false);
        }
    }
    curBundleIdx = GameState::theme;  // the stored theme, not the last one browsed
    HideAll();
    if (curBundleIdx < StyleCount()) Show(Outdoor(curBundleIdx), true);
    // In bundle mode the same index picks both the storefront and the interior.
    Show(Indoor(curBundleIdx), true);
    RefreshBundle();
    SetShown(m_BundleGrp, true);
    if (engine::Button* done = m_DoneBtn.Get()) done->gameObject().SetActive(true);
    SetColour(m_BundleLabel, m_ToggleColors[0]);
}

void ShopStyleView::OnPressDIYToggle(bool isOn) {
    if (!isOn) {
        SetShown(m_DIYGrp, false);
        SetColour(m_DIYLabel, m_ToggleColors[1]);
        return;
    }
    if (engine::Toggle* t = m_BundleToggle.Get()) {
        t->set_interactable(true);
        if (t->isOn()) {
            t->SetIsOnWithoutNotify(false);
            OnPressBundleToggle(false);
        }
    }
    if (engine::Toggle* t = m_DIYToggle.Get()) t->set_interactable(false);
    // The storefront and interior browsed so far are kept here, so a look at the bundles and back
    // does not lose an unconfirmed mix.
    HideAll();
    RefreshStorefront();
    if (curOutdoorIdx < StyleCount()) Show(Outdoor(curOutdoorIdx), true);
    RefreshInterior();
    // An index past the interior list falls back to interior 0, so that a room is still shown; the
    // index itself is not changed.
    Show(Indoor(curIndoorIdx < static_cast<int>(m_StyleIndoorModels.size()) ? curIndoorIdx : 0), true);
    SetShown(m_DIYGrp, true);
    if (engine::Button* done = m_DoneBtn.Get()) done->gameObject().SetActive(true);
    SetColour(m_DIYLabel, m_ToggleColors[0]);
}

// --- arrows ----------------------------------------------------------------------------------------

void ShopStyleView::Step(int& index, int step) { index = std::clamp(index + step, 0, std::max(StyleCount() - 1, 0)); }

// The old models must be hidden before Step, because the index is the sole record of which ones
// are showing.
void ShopStyleView::OnPressLeftStyle() {
    Show(Outdoor(curBundleIdx), false);
    Show(Indoor(curBundleIdx), false);
    // Step clamps to the valid range: from 0 a step left stays at 0, and the same style is simply
    // shown again.
    Step(curBundleIdx, -1);
    Show(Outdoor(curBundleIdx), true);
    Show(Indoor(curBundleIdx), true);
    RefreshBundle();
}

void ShopStyleView::OnPressRightStyle() {
    Show(Outdoor(curBundleIdx), false);
    Show(Indoor(curBundleIdx), false);
    Step(curBundleIdx, 1);
    Show(Outdoor(curBundleIdx), true);
    Show(Indoor(curBundleIdx), true);
    RefreshBundle();
}

// In a mix the storefront moves alone; the interior models and curIndoorIdx are not touched.
void ShopStyleView::OnPressLeftStyleDIY1() {
    Show(Outdoor(curOutdoorIdx), false);
    Step(curOutdoorIdx, -1);
    Show(Outdoor(curOutdoorIdx), true);
    RefreshStorefront();
}

void ShopStyleView::OnPressRightStyleDIY1() {
    Show(Outdoor(curOutdoorIdx), false);
    Step(curOutdoorIdx, 1);
    Show(Outdoor(curOutdoorIdx), true);
    RefreshStorefront();
}

// The interior counterpart: the storefront stays, and so does the bonus text, which depends on the
// storefront.
void ShopStyleView::OnPressLeftStyleDIY2() {
    Show(Indoor(curIndoorIdx), false);
    Step(curIndoorIdx, -1);
    Show(Indoor(curIndoorIdx), true);
    RefreshInterior();
}

void ShopStyleView::OnPressRightStyleDIY2() {
    Show(Indoor(curIndoorIdx), false);
    Step(curIndoorIdx, 1);
    Show(Indoor(curIndoorIdx), true);
    RefreshInterior();
}

// --- open, close, Done -----------------------------------------------------------------------------

void ShopStyleView::Open() {
    // Runs before show is set, so on a first opening the stored look is put up without the preview
    // layer; the last line of Open makes up for that on the storefront.
    Init();
    show = true;
    if (PhoneManager* phone = PhoneManager::Instance()) phone->HidePhone();
    engine::Transform* cam = styleCamTrans.Get();
    if (cam) {
        // Stops a return flight from Close that is still running, which would otherwise pull the
        // camera against the new one.
        engine::Tween::Kill(cam);
        cam->gameObject().SetActive(true);
        // The preview spot is taken once, before the camera is moved to the eye; a position of
        // practically zero counts as not taken yet. On later openings the camera stands where
        // Close flew it, so reading it again would lose the spot.
        if (engine::SqrMagnitude(styleCamOrignPosition) < 1e-10f) {
            styleCamOrignPosition = cam->position();
            styleCamOrignRotation = cam->rotation();
        }
        // Starting from the player's eye makes the flight continue from what the player was
        // seeing.
        if (const engine::Transform* eye = PlayerEye()) cam->SetPositionAndRotation(eye->position(), eye->rotation());
        engine::Tweens::Move(cam, styleCamOrignPosition, kFlightSeconds);
        engine::Ref<ShopStyleView> self(this);
        // Move and rotation last equally long, so one callback marks the arrival of both. The show
        // test keeps the controls hidden if the screen was closed during the flight.
        engine::Tweens::Rotate(cam, styleCamOrignRotation, kFlightSeconds).OnComplete([self] {
            if (ShopStyleView* v = self.Get(); v && v->show) ShowCanvas(v->grp.Get(), true);
        });
    } else {
        engine::Log::Warning("ShopStyleView: no preview camera; the choices show from where the player stands");
        ShowCanvas(grp.Get(), true);
    }
    engine::Toggle* bundle = m_BundleToggle.Get();
    engine::Toggle* diy = m_DIYToggle.Get();
    // Leaving without Done can leave the toggles on a mode that was not stored. Turning the stored
    // mode's toggle on runs its handler, which switches the other one off and shows the right
    // models.
    if (GameState::isCustomStyle && bundle && bundle->isOn() && diy)
        diy->set_isOn(true);
    else if (!GameState::isCustomStyle && diy && diy->isOn() && bundle)
        bundle->set_isOn(true);
    const bool diyMode = diy ? diy->isOn() : GameState::isCustomStyle;
    // If no toggle changed above, the storefront is still the one shown before show became true,
    // so it is moved to the preview layer here.
    if (StyleModels* front = Outdoor(diyMode ? curOutdoorIdx : curBundleIdx)) front->OnTest();
}

void ShopStyleView::Close() {
    if (PhoneManager* phone = PhoneManager::Instance()) phone->ShowPhone();
    show = false;  // what is shown from here on is the shop's own look
    HideAll();
    // The indexes are read back from GameState, so unconfirmed browsing is dropped. After Done
    // they already hold the new choice, and the same path keeps it.
    if (GameState::isCustomStyle) {
        curOutdoorIdx = GameState::storefrontStyle;
        curIndoorIdx = GameState::interiorAreaStyle;
        Show(Outdoor(curOutdoorIdx), true);
        Show(Indoor(curIndoorIdx), true);
        // Takes the storefront off the preview layer again, now that it is part of the shop and no
        // longer a preview.
        if (StyleModels* front = Outdoor(curOutdoorIdx)) front->OnNormal();
        RefreshStorefront();
        RefreshInterior();
    } else {
        curBundleIdx = GameState::theme;
        Show(Outdoor(curBundleIdx), true);
        Show(Indoor(curBundleIdx), true);
        if (StyleModels* front = Outdoor(curBundleIdx)) front->OnNormal();
        RefreshBundle();
        if (engine::Button* done = m_DoneBtn.Get()) done->gameObject().SetActive(true);
    }
    ShowCanvas(grp.Get(), false);
    // The phone may close again only once the camera is back in the player's eye.
    engine::Ref<ShopStyleView> self(this);
    // Holds a Ref because it may run after the flight, when the screen could be gone.
    auto arrived = [self] {
        ShopStyleView* v = self.Get();
        if (!v) return;
        if (engine::Transform* c = v->styleCamTrans.Get()) c->gameObject().SetActive(false);
        if (UIScreen* parent = v->parentView.Get()) {
            // Cleared before the parent is told, with the pointer already copied, so the parent
            // hears of this closing once even if the call leads back here.
            v->parentView.Reset();
            parent->NotifyChildClosed(v);
        }
    };
    engine::Transform* cam = styleCamTrans.Get();
    const engine::Transform* eye = PlayerEye();
    // Without a camera or an eye there is no flight to wait for, so the closing is finished at
    // once; otherwise the parent would never be told.
    if (cam && eye) {
        engine::Tween::Kill(cam);
        engine::Tweens::Move(cam, eye->position(), kFlightSeconds);
        engine::Tweens::Rotate(cam, eye->rotation(), kFlightSeconds).OnComplete(arrived);
    } else {
        arrived();
    }
}

void ShopStyleView::OnPressDone() {
    const engine::Toggle* bundle = m_BundleToggle.Get();
    // Without a bundle toggle the mode already stored decides.
    const bool themeMode = bundle ? bundle->isOn() : !GameState::isCustomStyle;
    int chosen = 0;
    // Only the values of the chosen mode are written. The other mode's stored styles stay, so a
    // saved mix survives a switch to a bundle.
    if (themeMode) {
        GameState::isCustomStyle = false;
        GameState::theme = curBundleIdx;
        chosen = curBundleIdx;
    } else {
        GameState::isCustomStyle = true;
        GameState::storefrontStyle = curOutdoorIdx;
        GameState::interiorAreaStyle = curIndoorIdx;
        // The storefront alone sets the bonus: one with effect 0.2 gives 0.2 whichever interior
        // goes with it.
        chosen = curOutdoorIdx;
    }
    // Called for style 0 too, with a bonus of 0, so a choice without a bonus is also passed on.
    if (CustomerManager* customers = CustomerManager::Instance())
        customers->RebuidMaxCustomerCount(CapacityBonus(chosen));
    // Comes last because Close rebuilds the shop's look from the GameState values written above.
    CloseScreen();
}

void ShopStyleView::OnPressChangeName() {
    TutorialManager* tutorial = TutorialManager::Instance();
    // The prompt is reached through the tutorial manager, so if either is absent the button just
    // logs a warning.
    ShopNamePrompt* prompt = tutorial ? tutorial->shopNamePrompt.Get() : nullptr;
    if (!prompt) {
        engine::Log::Warning("ShopStyleView: no shop-name prompt; the shop cannot be renamed here");
        return;
    }
    prompt->ResetShopName();
}
