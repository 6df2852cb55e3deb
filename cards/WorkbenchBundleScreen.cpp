// The workbench bundle screen: opening and closing, the four settings, the
// bundle button, making the bundle and the progress bar; its builder at the end.
#include "cards/WorkbenchBundleScreen.h"

#include <cmath>
#include <string>

#include "cards/CardFilterPopup.h"
#include "core/AudioLoader.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameState.h"
#include "core/UIScreen.h"
#include "core/WarningPopup.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "phone_ui/AdsController.h"
#include "phone_ui/ScreenKit.h"
#include "phone_ui/TutorialManager.h"
#include "player/InputManager.h"
#include "shop/GameDataCatalog.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShopObjectManager.h"
#include "shop/Workbench.h"

using screen_kit::SetText;

// --- life cycle -------------------------------------------------------------------------------

void WorkbenchBundleScreen::Start() {
    // The listeners may be added once only: a second set would run each operation twice per press.
    if (wired_) return;
    wired_ = true;
    // The callbacks hold this reference instead of a bare pointer and look the screen up at each
    // call, so a press that finds no screen does nothing.
    engine::Ref<WorkbenchBundleScreen> self(this);
    auto wire = [&self](const engine::Ref<engine::Button>& button, void (WorkbenchBundleScreen::*op)()) {
        if (engine::Button* b = button.Get())
            b->onClick.AddListener([self, op] {
                if (WorkbenchBundleScreen* s = self.Get()) (s->*op)();
            });
    };
    wire(expansionBtn, &WorkbenchBundleScreen::PickExpansion);
    wire(rarityBtn, &WorkbenchBundleScreen::PickRarity);
    wire(bundleBtn, &WorkbenchBundleScreen::StartBundle);
    // CloseScreen is static and finds the instance itself, so this callback needs no reference to
    // the screen.
    if (engine::Button* b = backBtn.Get()) b->onClick.AddListener([] { CloseScreen(true); });
    if (engine::Slider* s = maxPriceSlider.Get())
        s->onValueChanged.AddListener([self](float v) {
            if (WorkbenchBundleScreen* screen = self.Get()) screen->OnMaxPriceChanged(v);
        });
    if (engine::Slider* s = keepSlider.Get())
        s->onValueChanged.AddListener([self](float v) {
            if (WorkbenchBundleScreen* screen = self.Get()) screen->OnKeepChanged(v);
        });
}

// A disabled screen must not go on receiving picker results, whichever way it was disabled.
void WorkbenchBundleScreen::OnDisable() { StopListening(); }

void WorkbenchBundleScreen::StopListening() {
    // Without an event bus there is nothing to unregister from; only the flags are reset, so that
    // a later pick registers again.
    if (!EventBus::InstanceClone().Get()) {
        listeningExpansion_ = listeningRarity_ = false;
        return;
    }
    // Each flag records whether its listener is registered. The delegate is built anew from the
    // same object and method that were used to add it.
    if (listeningExpansion_)
        EventBus::RemoveListener(
            EventDelegate<CardExpansionSelectedEvent>(this, &WorkbenchBundleScreen::OnExpansionChosen));
    if (listeningRarity_)
        EventBus::RemoveListener(EventDelegate<CardRaritySelectedEvent>(this, &WorkbenchBundleScreen::OnRarityChosen));
    listeningExpansion_ = listeningRarity_ = false;
}

// --- opening and closing ----------------------------------------------------------------------------

void WorkbenchBundleScreen::OpenScreen(Workbench* interactableWorkbench) {
    WorkbenchBundleScreen* screen = Instance();
    if (!screen) return;
    // A stored price limit of 0 or less counts as nothing stored, and the price, rarity and
    // expansion fields keep their present values.
    if (GameState::BundleMaxPrice > 0.0f) {
        screen->keepAmount = GameState::BundleKeepAmount;
        screen->maxPrice = GameState::BundleMaxPrice;
        screen->rarity = GameState::BundleRarity;
        screen->expansion = GameState::BundleExpansion;
    }
    // Moving the sliders by code can raise their change callbacks. While this flag is set
    // OnMaxPriceChanged and OnKeepChanged return at once, so opening the screen does not write the
    // settings back to the game state.
    screen->isSettingSliders = true;
    // The slider counts cents: a stored limit of 0.37 puts it at 37, and OnMaxPriceChanged divides
    // by 100 on the way back.
    if (engine::Slider* s = screen->maxPriceSlider.Get()) s->set_value(GameState::BundleMaxPrice * 100.0f);
    if (engine::Slider* s = screen->keepSlider.Get()) s->set_value(static_cast<float>(GameState::BundleKeepAmount));
    // The end labels repeat the slider range set in the builder, 1 to 100 cents; a change of that
    // range has to be made here as well.
    SetText(screen->sliderMinTxt, FormatUtility::FormatMoney(0.01f));
    SetText(screen->sliderMaxTxt, FormatUtility::FormatMoney(1.0f));
    screen->isSettingSliders = false;
    // Taken over whatever the stored price is, because MakeBundle reads the keep amount from the
    // game state and the text must show the same number.
    screen->keepAmount = GameState::BundleKeepAmount;

    screen->WriteTexts();
    if (engine::GameObject* progress = screen->progressObj.Get()) progress->SetActive(false);
    screen->workbench = interactableWorkbench;

    screen->SetShown(true);
    if (engine::Transform* panel = screen->animGrp.Get()) {
        // The panel starts at scale 0 so that the tween has something to grow from; OutBack
        // overshoots 1 slightly before it settles.
        panel->set_localScale(engine::Vector3(0.0f));
        engine::Tweens::Scale(panel, 1.0f, UIScreen::kPopInSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    AudioLoader::PlayOpenScreenSound();
    TutorialManager::SetPanelVisible(false);
    SetTouchControlsShown(false);
    if (AdsController* ads = AdsController::Existing()) ads->ShowAd();
}

// Serves both the back button, with sound, and FinishBundle, without. A refused close changes
// nothing: the bench keeps the player and the listeners stay.
void WorkbenchBundleScreen::CloseScreen(bool playSound) {
    WorkbenchBundleScreen* screen = Instance();
    if (!screen || screen->isBundling || InputManager::IsCloseBlocked()) return;
    if (playSound) AudioLoader::PlayCloseScreenSound();
    screen->WriteTexts();
    if (Workbench* bench = screen->workbench.Get()) bench->OnPressEsc();
    // A picker result that arrives after the close is no longer taken over.
    screen->StopListening();
    screen->SetShown(false);
    TutorialManager::SetPanelVisible(true);
    SetTouchControlsShown(true);
}

void WorkbenchBundleScreen::SetShown(bool shown) {
    // Recorded before the group is looked up, so the flag follows the request even when there is
    // no group to show.
    isShown = shown;
    engine::CanvasGroup* group = grp.Get();
    if (!group) {
        if (shown) engine::Log::Error("WorkbenchBundleScreen: no canvas group is set; the screen cannot show");
        return;
    }
    // Hiding works through the canvas group alone; the object stays active.
    group->set_alpha(shown ? 1.0f : 0.0f);
    group->set_blocksRaycasts(shown);
}

// --- the four settings --------------------------------------------------------------------------------

void WorkbenchBundleScreen::PickExpansion() {
    if (isBundling) return;
    AudioLoader::PlayOpenScreenSound();
    // The popup does not return the choice here. It arrives later as an event, which
    // OnExpansionChosen handles.
    CardFilterPopup::OpenExpansionPicker(expansion);
    // Pressing the button again before a choice has arrived opens the picker again but must not
    // register a second listener.
    if (!listeningExpansion_) {
        EventBus::AddListener(
            EventDelegate<CardExpansionSelectedEvent>(this, &WorkbenchBundleScreen::OnExpansionChosen));
        listeningExpansion_ = true;
    }
}

void WorkbenchBundleScreen::OnExpansionChosen(const CardExpansionSelectedEvent& evt) {
    // The listener serves one choice. It is removed before the index is checked, so a refused
    // index ends the wait too and the next press registers afresh.
    if (listeningExpansion_) {
        EventBus::RemoveListener(
            EventDelegate<CardExpansionSelectedEvent>(this, &WorkbenchBundleScreen::OnExpansionChosen));
        listeningExpansion_ = false;
    }
    const int index = evt.cardExpansionTypeIndex();
    // The popup offers the six collection expansions only.
    if (index < static_cast<int>(CardExpansion::Velloran) || index > static_cast<int>(CardExpansion::Pawtrade)) {
        engine::Log::Warningf("WorkbenchBundleScreen: expansion {} cannot be bundled; the expansion stays", index);
        return;
    }
    expansion = static_cast<CardExpansion>(index);
    GameState::BundleExpansion = expansion;
    SetText(expansionTxt, GameDataCatalog::GetExpansionName(expansion));
}

void WorkbenchBundleScreen::PickRarity() {
    if (isBundling) return;
    AudioLoader::PlayOpenScreenSound();
    // With the filter off, rarity may still hold the last specific choice, so the picker is given
    // None instead of that value.
    CardFilterPopup::OpenRarityPicker(hasRarityFilter ? rarity : MonsterRarity::None);
    if (!listeningRarity_) {
        EventBus::AddListener(EventDelegate<CardRaritySelectedEvent>(this, &WorkbenchBundleScreen::OnRarityChosen));
        listeningRarity_ = true;
    }
}

void WorkbenchBundleScreen::OnRarityChosen(const CardRaritySelectedEvent& evt) {
    if (listeningRarity_) {
        EventBus::RemoveListener(EventDelegate<CardRaritySelectedEvent>(this, &WorkbenchBundleScreen::OnRarityChosen));
        listeningRarity_ = false;
    }
    const int index = evt.cardRarityIndex();
    // An index of -1 means any rarity. Only the flag is cleared; rarity keeps its value and is
    // stored again below.
    if (index == -1) {
        hasRarityFilter = false;
    } else if (index >= static_cast<int>(MonsterRarity::Common) &&
               index <= static_cast<int>(MonsterRarity::SuperLegend)) {
        // The flag and the value are set together, because FindBundleCandidates looks at the
        // rarity only when the flag is on.
        hasRarityFilter = true;
        rarity = static_cast<MonsterRarity>(index);
    } else {
        engine::Log::Warningf("WorkbenchBundleScreen: rarity {} is no card rarity; the filter stays", index);
        return;
    }
    GameState::BundleRarity = rarity;
    WriteRarityText();
}

void WorkbenchBundleScreen::OnMaxPriceChanged(float value) {
    // Set while OpenScreen places the sliders; only changes that come from the player are stored.
    if (isSettingSliders) return;
    // nearbyint rounds halves to even in the default rounding mode.
    maxPrice = std::nearbyint(value) / 100.0f;
    SetText(maxPriceTxt, FormatUtility::FormatMoney(maxPrice));
    GameState::BundleMaxPrice = maxPrice;
}

void WorkbenchBundleScreen::OnKeepChanged(float value) {
    if (isSettingSliders) return;
    // Fractions round up, so a position of 3.2 keeps 4 copies and never fewer than the slider
    // stands for.
    keepAmount = static_cast<int>(std::ceil(value));
    SetText(keepTxt, std::to_string(keepAmount));
    GameState::BundleKeepAmount = keepAmount;
}

void WorkbenchBundleScreen::WriteTexts() {
    SetText(expansionTxt, GameDataCatalog::GetExpansionName(expansion));
    WriteRarityText();
    SetText(maxPriceTxt, FormatUtility::FormatMoney(maxPrice));
    SetText(keepTxt, std::to_string(keepAmount));
}

void WorkbenchBundleScreen::WriteRarityText() {
    // After a game is loaded, rarity can hold a stored value while the filter is off. The text
    // then has to say any rarity, as the bundle will not be filtered.
    const bool named = hasRarityFilter && rarity != MonsterRarity::None;
    SetText(rarityTxt, engine::Localization::Get(named ? std::string(MonsterRarityName(rarity)) : "Filter_AnyRarity"));
}

// --- making a bundle ------------------------------------------------------------------------------------

bool WorkbenchBundleScreen::IsPlaceForBox() const {
    // A free slot on any registered bench counts, not just on the one the screen was opened for.
    // Shelves and loose boxes are asked only when no bench has room.
    if (ShopObjectManager* registry = ShopObjectManager::Instance())
        for (const engine::Ref<Workbench>& ref : registry->workbenches)
            if (const Workbench* bench = ref.Get(); bench && bench->HasFreeSlot()) return true;
    const ItemType boxType = Workbench::GetBulkBoxItemType(expansion);
    if (!ShopObjectManager::GetShelvesForItem(boxType, false).empty()) return true;
    return !RestockDeliveryManager::GetBoxesToFillWith(boxType).empty();
}

void WorkbenchBundleScreen::StartBundle() {
    if (isBundling) return;
    AudioLoader::PlayConfirmSound();
    // Checked before any card is chosen, so a refusal leaves the plan, the sliders and the bench
    // as they were. The place can still be gone when the bar is full; FinishBundle handles a box
    // that could not be made.
    if (!IsPlaceForBox()) {
        WarningPopup::ShowWarning(WarningType::NoSpaceToStartBundle);
        return;
    }
    MakeBundle();
}

void WorkbenchBundleScreen::MakeBundle() {
    // The second argument picks the normal half of the expansion. The same false must go to every
    // later call that uses these card indexes, or they would name other cards.
    lists_.Read(expansion, false);
    BundleSettings settings;
    settings.maxPrice = maxPrice;
    settings.hasRarityFilter = hasRarityFilter;
    settings.rarity = rarity;
    settings.keepAmount = GameState::BundleKeepAmount;
    // The source holds views into lists_, not copies, so lists_ must stay unchanged until the
    // candidates have been found.
    BundleSource source{lists_.variantCount, lists_.rarities, lists_.counts, lists_.prices};
    FindBundleCandidates(source, settings, candidates_);
    // Nothing has been locked or started yet, so a refusal only has to show the warning.
    if (!ChooseBundle(candidates_, plan)) {
        WarningPopup::ShowWarning(WarningType::NotEnoughCardForBundle);
        return;
    }
    // The sliders are locked here; the buttons need no lock, since their operations return while
    // isBundling is set.
    SetSlidersLocked(true);
    std::vector<CardData> shown;
    // An index can occur more than once in the shown list, and the bench then gets that card more
    // than once.
    for (int index : plan.shownIndexes) shown.push_back(GameState::MakeCardData(index, expansion, false));
    if (Workbench* bench = workbench.Get())
        bench->ShowBundleCards(shown, expansion);
    else
        engine::Log::Error("WorkbenchBundleScreen: opened for no workbench; the bundle shows on no bench");
    // From here Update runs the bar. The plan must stay untouched until FinishBundle has read it.
    isBundling = true;
    elapsed = 0.0f;
    if (engine::Image* fill = progressFill.Get()) fill->set_fillAmount(0.0f);
    if (engine::GameObject* progress = progressObj.Get()) progress->SetActive(true);
}

void WorkbenchBundleScreen::Update() {
    if (!isBundling) return;
    elapsed += engine::Time::deltaTime();
    // With a duration of 5, an elapsed time of 1.25 fills a quarter of the bar. A duration of 0
    // shows a full bar instead of dividing by zero and finishes in the same frame.
    if (engine::Image* fill = progressFill.Get()) fill->set_fillAmount(duration > 0.0f ? elapsed / duration : 1.0f);
    if (elapsed < duration) return;
    elapsed = 0.0f;
    // Must be cleared before FinishBundle, which ends in CloseScreen, and that refuses to close
    // while the flag is set.
    isBundling = false;
    FinishBundle();
}

void WorkbenchBundleScreen::FinishBundle() {
    Workbench* bench = workbench.Get();
    // The box comes first and the cards leave only if it was made. A missing bench counts as a box
    // not made.
    const bool made = bench && bench->SpawnBulkBox(expansion);
    if (made) {
        for (size_t k = 0; k < plan.takenIndexes.size(); ++k) {
            const int index = plan.takenIndexes[k];
            // Only owned copies leave: the count never goes below zero.
            const int owned = GameState::GetCardAlbumCountAt(index, expansion, false);
            // The plan was chosen when the bar started, so the album is counted again. With 8
            // copies planned and 5 left, 5 are removed, a warning is logged and the box stays.
            const int amount = std::min(plan.takenAmounts[k], owned);
            if (amount < plan.takenAmounts[k])
                engine::Log::Warningf("WorkbenchBundleScreen: card {} has {} copies left of the {} bundled", index,
                                      owned, plan.takenAmounts[k]);
            if (amount > 0) GameState::RemoveCardFromAlbumAt(index, expansion, false, amount);
        }
    } else {
        engine::Log::Error(bench
                               ? "WorkbenchBundleScreen: the bench made no bulk box; no card leaves the album"
                               : "WorkbenchBundleScreen: the bench is gone; no bulk box and no card leaves the album");
    }
    // Both outcomes end here: the plan is emptied and the controls are given back before the
    // close, so the screen is usable again even if the input manager blocks closing.
    plan.Clear();
    SetSlidersLocked(false);
    if (engine::GameObject* progress = progressObj.Get()) progress->SetActive(false);
    CloseScreen(false);
}

void WorkbenchBundleScreen::SetSlidersLocked(bool locked) {
    if (engine::Slider* s = maxPriceSlider.Get()) s->set_interactable(!locked);
    if (engine::Slider* s = keepSlider.Get()) s->set_interactable(!locked);
}

// --- builder ---------------------------------------------------------------------------------------------

namespace {

// Upper end of the keep slider, in copies per card.
constexpr int kMaxKeepAmount = 20;

// Builds one row, a label and a value text with a slider 48 units below, and returns the slider.
// The value text comes back through the reference; the caller sets the range.
engine::Slider* SettingRow(engine::Transform* panel, const std::string& name, const std::string& term, float y,
                           engine::Ref<engine::Text>& valueText) {
    using namespace screen_kit;
    Label(panel, name + "Label", engine::Localization::Get(term), 26, {-170.0f, y}, {260.0f, 44.0f})
        ->set_alignment(engine::TextAnchor::MiddleLeft);
    // Left empty here; WriteTexts fills it when the screen opens.
    valueText = Label(panel, name + "Value", "", 26, {200.0f, y}, {180.0f, 44.0f});
    return BuildSlider(name + "Slider", panel, {0.0f, y - 48.0f}, {520.0f, 26.0f});
}

}  // namespace

WorkbenchBundleScreen* BuildWorkbenchBundleScreen(engine::Transform* canvas) {
    using namespace screen_kit;
    using engine::Localization;
    ScreenFrame frame = BuildScreenFrame("WorkbenchBundleScreen", canvas, 640.0f, 640.0f);
    engine::Transform* p = frame.panel;
    // Relies on the frame's panel carrying an Image; the result is used without a check.
    p->gameObject().GetComponent<engine::Image>()->set_color(kPanelColor);
    auto* screen = frame.root->AddComponent<WorkbenchBundleScreen>();
    // SetShown works on this group, so it has to be set before the call at the end of the builder.
    screen->grp = frame.root->GetComponent<engine::CanvasGroup>();
    screen->animGrp = p;
    Label(p, "Title", Localization::Get("Bundle_Title"), 32, {0.0f, 280.0f}, {560.0f, 50.0f});

    Label(p, "ExpansionLabel", Localization::Get("Bundle_Expansion"), 26, {-170.0f, 210.0f}, {260.0f, 44.0f})
        ->set_alignment(engine::TextAnchor::MiddleLeft);
    screen->expansionBtn = StyledButton(p, "ExpansionButton", "", {150.0f, 210.0f}, {260.0f, 50.0f}, kRowColor);
    screen->expansionTxt = ButtonLabel(screen->expansionBtn->gameObject());
    Label(p, "RarityLabel", Localization::Get("Bundle_Rarity"), 26, {-170.0f, 150.0f}, {260.0f, 44.0f})
        ->set_alignment(engine::TextAnchor::MiddleLeft);
    screen->rarityBtn = StyledButton(p, "RarityButton", "", {150.0f, 150.0f}, {260.0f, 50.0f}, kRowColor);
    screen->rarityTxt = ButtonLabel(screen->rarityBtn->gameObject());

    engine::Slider* price = SettingRow(p, "MaxPrice", "Bundle_MaxPrice", 85.0f, screen->maxPriceTxt);
    // The range is in cents, for limits of 0.01 to 1.00; whole numbers keep each step at one cent.
    price->set_minValue(1.0f);
    price->set_maxValue(100.0f);
    price->set_wholeNumbers(true);
    screen->maxPriceSlider = price;
    // Both end labels get their amounts in OpenScreen.
    screen->sliderMinTxt = Label(p, "SliderMin", "", 20, {-230.0f, 2.0f}, {120.0f, 30.0f}, kDimTextColor);
    screen->sliderMaxTxt = Label(p, "SliderMax", "", 20, {230.0f, 2.0f}, {120.0f, 30.0f}, kDimTextColor);
    engine::Slider* keep = SettingRow(p, "Keep", "Bundle_Keep", -45.0f, screen->keepTxt);
    // At 0 no copy is held back, and each owned copy of a matching card is surplus.
    keep->set_minValue(0.0f);
    keep->set_maxValue(static_cast<float>(kMaxKeepAmount));
    keep->set_wholeNumbers(true);
    screen->keepSlider = keep;

    engine::GameObject* progress = BuildElement("Progress", p, {0.0f, -150.0f}, {520.0f, 30.0f});
    BuildImage("Back", &progress->transform(), {0.0f, 0.0f}, {520.0f, 30.0f}, kRowColor);
    engine::Image* fill = BuildImage("Fill", &progress->transform(), {0.0f, 0.0f}, {520.0f, 30.0f}, kRiseColor);
    // A horizontally filled image shows the part given by its fill amount, so Update only has to
    // set a fraction and never resizes the bar.
    fill->set_type(engine::Image::Type::Filled);
    fill->set_fillMethod(engine::Image::FillMethod::Horizontal);
    fill->set_fillAmount(0.0f);
    screen->progressObj = progress;
    screen->progressFill = fill;
    // MakeBundle shows the bar, and FinishBundle and OpenScreen hide it again.
    progress->SetActive(false);

    screen->bundleBtn =
        StyledButton(p, "BundleButton", Localization::Get("Bundle_Start"), {120.0f, -250.0f}, {220.0f, 64.0f});
    screen->backBtn =
        StyledButton(p, "BackButton", Localization::Get("Back"), {-120.0f, -250.0f}, {220.0f, 64.0f}, kRowColor);
    // The root is active although the screen starts hidden; SetShown(false) makes it invisible and
    // lets touches through to what lies behind.
    frame.root->SetActive(true);
    screen->SetShown(false);
    return screen;
}
