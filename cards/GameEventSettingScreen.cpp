/*
 * Builds and runs two phone screens that set a play event's format and its fee. Both pass their
 * input field's events through EventFeeInput, which shows the amount and hands back the new fee,
 * and the screen keeps that fee in its own field until confirm writes it to MarketPriceManager.
 * The setting screen redraws everything from chosenFormat in ShowFormat, after opening and after
 * each step. The build functions must assign the buttons and the input field before Awake runs,
 * because Awake attaches listeners only to those it finds.
 */
#include "cards/GameEventSettingScreen.h"

#include "checkout/GameEventInfoScreen.h"
#include "checkout/MarketPriceManager.h"
#include "checkout/TypedAmount.h"
#include "core/AudioLoader.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "phone_ui/ScreenKit.h"
#include "shop/GameDataCatalog.h"

namespace {

using screen_kit::Money;
using screen_kit::SetShown;
using screen_kit::SetText;

std::string L(const char* term) { return engine::Localization::Get(term); }

// Makes the text for the input field itself; the labels beside it use Money instead.
std::string PlainFee(float fee) {
    return FormatUtility::FormatMoney(fee, false, false, false,
                                      GameBuilder::currency == CurrencyType::Yen ? "F0" : "F2");
}

}  // namespace

// --- the fee field ------------------------------------------------------------------------------

void EventFeeInput::OnInputChanged(const std::string& text) const {
    // Typing changes only the preview. The screen's fee stays as it was until OnInputTextUpdated
    // returns a new one.
    SetText(feePreviewText, Money(ParseTypedAmount(text)));
    SetShown(feePreviewText, true);
    SetShown(feeText, false);
}

// As on the set-price screen, the field starts empty for the new fee (its
// caret is always at the end); the preview shows the fee until then.
void EventFeeInput::OnInputTextSelected(float fee) const {
    SetShown(feePreviewText, true);
    SetText(feePreviewText, Money(fee));
    if (engine::InputField* f = feeInput.Get()) f->set_text("");
    SetShown(feeText, false);
}

// Ends an edit: anything not above 0 becomes 0, so a typed -3 gives a fee of 0, while 2.5 stays
// 2.5. Field, preview and label are all rewritten from that one value, and the caller must store
// the result, since this struct keeps no fee.
float EventFeeInput::OnInputTextUpdated(const std::string& text) const {
    const float v = ParseTypedAmount(text);
    const float fee = v > 0.0f ? v : 0.0f;
    if (engine::InputField* f = feeInput.Get()) f->set_text(PlainFee(fee));
    SetText(feePreviewText, Money(fee));
    SetText(feeText, Money(fee));
    // Visibility is set after the texts, so the label ends up shown and the preview hidden even if
    // set_text raises a change event, whose handler does the opposite.
    SetShown(feePreviewText, false);
    SetShown(feeText, true);
    return fee;
}

// Fills all three places from a fee that was looked up rather than typed. It leaves visibility
// alone, so a caller that wants the preview hidden must do that itself.
void EventFeeInput::ShowFee(float fee) const {
    SetText(feeText, Money(fee));
    SetText(feePreviewText, Money(fee));
    if (engine::InputField* f = feeInput.Get()) f->set_text(PlainFee(fee));
}

// The body sits in this source file, so only screens bound here can use the template. Screen must
// offer OnInputChanged, OnInputTextSelected and OnInputTextUpdated, each taking the text.
template <class Screen>
void EventFeeInput::Bind(Screen* screen) {
    engine::InputField* f = feeInput.Get();
    if (!f) return;
    // The listeners hold a Ref and resolve it at every event, so an event that arrives when the
    // screen no longer resolves is dropped.
    engine::Ref<Screen> self(screen);
    f->onValueChanged.AddListener([self](const std::string& t) {
        if (Screen* s = self.Get()) s->OnInputChanged(t);
    });
    f->onSelect.AddListener([self](const std::string& t) {
        if (Screen* s = self.Get()) s->OnInputTextSelected(t);
    });
    // Both events commit the amount, so one edit may be committed twice. The handler has to bear
    // being repeated.
    for (auto* event : {&f->onEndEdit, &f->onDeselect})
        event->AddListener([self](const std::string& t) {
            if (Screen* s = self.Get()) s->OnInputTextUpdated(t);
        });
}

// --- the setting screen -------------------------------------------------------------------------

void GameEventSettingScreen::Awake() {
    UIScreen::Awake();
    // Listeners add up, so a second Awake must not bind again: one tap on Next would then run the
    // handler twice and go from format 3 to 5.
    if (bound_) return;
    bound_ = true;
    engine::Ref<GameEventSettingScreen> self(this);
    // Wires one button to one member function. A button that was not assigned is skipped without
    // an error.
    auto bind = [&self](const engine::Ref<engine::Button>& button, void (GameEventSettingScreen::*op)()) {
        if (engine::Button* b = button.Get())
            b->onClick.AddListener([self, op] {
                if (GameEventSettingScreen* s = self.Get()) (s->*op)();
            });
    };
    bind(cancelButton, &GameEventSettingScreen::OnPressCancel);
    bind(confirmButton, &GameEventSettingScreen::OnPressConfirm);
    bind(previousButton, &GameEventSettingScreen::OnPressPrevious);
    bind(nextButton, &GameEventSettingScreen::OnPressNext);
    feeField.Bind(this);
}

// Starts from the pending format, or from the current one when nothing is pending. The clamp keeps
// chosenFormat within 0..11 even when both are None.
void GameEventSettingScreen::Open() {
    UIScreen::Open();
    const EventFormat pending = GameState::PendingEventFormat;
    chosenFormat = static_cast<int>(pending != EventFormat::None ? pending : GameState::CurrentEventFormat);
    chosenFormat = std::clamp(chosenFormat, 0, kLastFormat);
    ShowFormat();
}

// The info screen's change button is shown again on every close, whether or not a format was
// confirmed.
void GameEventSettingScreen::Close() {
    UIScreen::Close();
    if (GameEventInfoScreen* info = infoScreen.Get())
        if (engine::Button* b = info->changeButton.Get()) b->gameObject().SetActive(true);
}

// Redraws the whole screen for chosenFormat and refreshes isUnlocked, fee and marketFee, so it has
// to run after every change of chosenFormat.
void GameEventSettingScreen::ShowFormat() {
    const EventFormat format = static_cast<EventFormat>(chosenFormat);
    const GameEventFormatData row = GameDataCatalog::GetGameEventFormat(format);
    isUnlocked = false;
    const int plays = GameState::LifetimeReport.playTableGames;
    // Reaching the threshold is enough: with unlockPlays 50, 49 plays show "49/50" and stay
    // locked, while 50 plays unlock.
    const bool locked = plays < row.unlockPlays;
    SetText(progressText, std::to_string(plays) + "/" + std::to_string(row.unlockPlays));
    if (engine::GameObject* g = lockedObject.Get()) g->SetActive(locked);
    if (engine::Button* b = confirmButton.Get()) b->gameObject().SetActive(!locked);
    if (engine::GameObject* g = feeArea.Get()) g->SetActive(!locked);
    isUnlocked = !locked;
    SetText(nameText, row.GetName());
    SetText(nameText2, row.GetName());
    SetText(costText, L("Cost") + " : " + Money(static_cast<float>(row.costPerDay)) + "/" + L("day"));
    SetText(marketFeeText, L("Market Fee") + " : " + Money(MarketPriceManager::GetMarketEventFee(format)) + L("hr"));
    SetText(positiveEffectText, "(+) " + GameDataCatalog::GetPriceChangeText(row.priceUpType, true));
    SetText(negativeEffectText, "(-) " + GameDataCatalog::GetPriceChangeText(row.priceDownType, false));
    // Next goes dead at 11 (11 <= 10 is false) and Previous at 0, the same limits the two handlers
    // check.
    if (engine::Button* b = nextButton.Get()) b->set_interactable(chosenFormat <= kLastFormat - 1);
    if (engine::Button* b = previousButton.Get()) b->set_interactable(chosenFormat > 0);
    if (feeArea.Get()) {
        // The fee is read afresh for each format shown, so an amount typed but not confirmed is
        // lost on moving to another format. This also runs for a locked format, whose fee area
        // exists but is inactive.
        fee = MarketPriceManager::GetEventFee(format);
        marketFee = MarketPriceManager::GetMarketEventFee(format);
        feeField.ShowFee(fee);
        SetText(marketPriceText, Money(marketFee));
    }
}

void GameEventSettingScreen::OnPressNext() {
    // The limit is checked here as well as on the button, so chosenFormat stays in range when the
    // method is called directly.
    if (chosenFormat > kLastFormat - 1) return;
    AudioLoader::PlayButtonTap(1.0f, 1.0f);
    ++chosenFormat;
    ShowFormat();
}

void GameEventSettingScreen::OnPressPrevious() {
    if (chosenFormat <= 0) return;
    AudioLoader::PlayButtonTap(1.0f, 1.0f);
    --chosenFormat;
    ShowFormat();
}

void GameEventSettingScreen::OnPressConfirm() {
    // A locked format has no confirm button; a call from elsewhere is refused too.
    if (!isUnlocked) return;
    // The pending format is set first because the fee below is stored under it.
    GameState::PendingEventFormat = static_cast<EventFormat>(chosenFormat);
    const engine::GameObject* area = feeArea.Get();
    // Without an active fee area the format is still confirmed, but its stored fee is left alone.
    if (area && area->activeSelf()) MarketPriceManager::SetEventFee(GameState::PendingEventFormat, fee);
    AudioLoader::PlayConfirmSound();
    CloseScreen();
}

// Needs no undo: this screen writes the pending format and the stored fee only in OnPressConfirm.
void GameEventSettingScreen::OnPressCancel() {
    AudioLoader::PlayCancelSound();
    CloseScreen();
}

// --- the fee screen -----------------------------------------------------------------------------

void GameEventFeeScreen::Awake() {
    UIScreen::Awake();
    if (bound_) return;
    bound_ = true;
    feeField.Bind(this);
    if (engine::Button* b = confirmButton.Get()) {
        engine::Ref<GameEventFeeScreen> self(this);
        b->onClick.AddListener([self] {
            if (GameEventFeeScreen* s = self.Get()) s->OnPressConfirm();
        });
    }
}

void GameEventFeeScreen::Open() {
    const EventFormat pending = GameState::PendingEventFormat;
    format = pending != EventFormat::None ? pending : GameState::CurrentEventFormat;
    // Returning before UIScreen::Open means the base class's opening never runs when there is no
    // format to price.
    if (format == EventFormat::None) {
        engine::Log::Info("Event type cannot be none");
        return;
    }
    fee = MarketPriceManager::GetEventFee(format);
    marketFee = MarketPriceManager::GetMarketEventFee(format);
    feeField.ShowFee(fee);
    SetText(marketFeeText, Money(marketFee));
    // Fee and preview labels lie at the same spot and ShowFee has just filled both, so the preview
    // is hidden to keep them from overlapping.
    SetShown(feeField.feePreviewText, false);
    UIScreen::Open();
}

void GameEventFeeScreen::OnPressConfirm() {
    // The fee goes to the format picked in Open, even if the pending format has changed since.
    // Confirming without an edit writes back the fee that was read there.
    MarketPriceManager::SetEventFee(format, fee);
    CloseScreen();
    AudioLoader::PlayConfirmSound();
}

// --- the screen's objects -----------------------------------------------------------------------

GameEventSettingScreen* BuildGameEventSettingScreen(engine::Transform* parent, GameEventInfoScreen* info) {
    using namespace screen_kit;
    ScreenFrame frame = BuildScreenFrame("GameEventSettingScreen", parent, 720.0f, 680.0f);
    engine::Transform* p = frame.panel;
    PhonePanel(*p->gameObject().GetComponent<engine::Image>());
    auto* screen = frame.root->AddComponent<GameEventSettingScreen>();
    screen->animGrp = p;
    // Close uses this reference to bring back the info screen's change button; with null it skips
    // that step.
    screen->infoScreen = info;
    auto label = [p](const std::string& name, float y, int size, const engine::Color& color) {
        engine::Text* t = BuildLabel(name, p, "", size, {0.0f, y}, {600.0f, 44.0f});
        t->set_color(color);
        return t;
    };
    screen->nameText = label("Name", 290.0f, 32, kTextColor);
    screen->costText = label("Cost", 230.0f, 24, kTextColor);
    screen->marketFeeText = label("MarketFee", 180.0f, 24, kTextColor);
    screen->positiveEffectText = label("Rising", 125.0f, 22, kRiseColor);
    screen->negativeEffectText = label("Falling", 80.0f, 22, kFallColor);
    // Caption and progress text are children of this panel, so ShowFormat shows or hides them
    // together through lockedObject.
    engine::GameObject* locked = BuildElement("Locked", p, {0.0f, -20.0f}, {600.0f, 120.0f});
    locked->AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.4f));
    BuildLabel("Caption", &locked->transform(), L("Locked: table plays"), 24, {0.0f, 25.0f}, {560.0f, 40.0f})
        ->set_color(kWarnColor);
    screen->progressText = BuildLabel("Progress", &locked->transform(), "", 30, {0.0f, -25.0f}, {560.0f, 44.0f});
    screen->progressText->set_color(kTextColor);
    screen->lockedObject = locked;
    // The fee controls hang under one object, so a locked format hides them in one call, and
    // OnPressConfirm reads its active state to decide whether to store a fee.
    engine::GameObject* area = BuildElement("FeeArea", p, {0.0f, -40.0f}, {600.0f, 160.0f});
    screen->feeArea = area;
    engine::Transform* a = &area->transform();
    BuildLabel("FeeCaption", a, L("Your fee") + " (" + L("hr") + ")", 22, {-180.0f, 45.0f}, {240.0f, 40.0f})
        ->set_color(kDimTextColor);
    screen->feeField.feeText = BuildLabel("Fee", a, "", 28, {-180.0f, 0.0f}, {240.0f, 44.0f});
    screen->feeField.feeText->set_color(kTextColor);
    // Takes the same place and size as the fee label, since EventFeeInput swaps the two while the
    // player types.
    screen->feeField.feePreviewText = BuildLabel("FeePreview", a, "", 28, {-180.0f, 0.0f}, {240.0f, 44.0f});
    screen->feeField.feePreviewText->set_color(kWarnColor);
    screen->feeField.feeInput = BuildInputField("FeeInput", a, {120.0f, 0.0f}, {260.0f, 60.0f},
                                                engine::InputField::ContentType::DecimalNumber, L("Type a fee"));
    screen->marketPriceText = BuildLabel("MarketPrice", a, "", 22, {120.0f, -50.0f}, {260.0f, 36.0f});
    screen->marketPriceText->set_color(kDimTextColor);
    auto button = [p](const std::string& name, const std::string& text, float x, float y, float w,
                      const engine::Color& c) {
        engine::Button* b = BuildButton(name, p, text, {x, y}, {w, 70.0f});
        StyleButton(b->gameObject(), c);
        return b;
    };
    screen->previousButton = button("PreviousButton", "<", -300.0f, 290.0f, 70.0f, kRowColor);
    screen->nextButton = button("NextButton", ">", 300.0f, 290.0f, 70.0f, kRowColor);
    screen->cancelButton = button("CancelButton", L("Cancel"), -130.0f, -260.0f, 220.0f, kFallColor);
    screen->confirmButton = button("ConfirmButton", L("Confirm"), 130.0f, -260.0f, 220.0f, kRiseColor);
    // Switched on last, with every reference assigned, as Awake binds only what is set by then and
    // bound_ rules out a second try.
    frame.root->SetActive(true);
    return screen;
}

GameEventFeeScreen* BuildGameEventFeeScreen(engine::Transform* parent) {
    using namespace screen_kit;
    ScreenFrame frame = BuildScreenFrame("GameEventFeeScreen", parent, 620.0f, 420.0f);
    engine::Transform* p = frame.panel;
    PhonePanel(*p->gameObject().GetComponent<engine::Image>());
    BuildLabel("Title", p, L("Event fee"), 30, {0.0f, 170.0f}, {500.0f, 50.0f})->set_color(kTextColor);
    auto* screen = frame.root->AddComponent<GameEventFeeScreen>();
    screen->animGrp = p;
    BuildLabel("MarketCaption", p, L("Market Fee"), 22, {-150.0f, 100.0f}, {260.0f, 40.0f})->set_color(kDimTextColor);
    screen->marketFeeText = BuildLabel("MarketFee", p, "", 26, {120.0f, 100.0f}, {240.0f, 40.0f});
    screen->marketFeeText->set_color(kTextColor);
    screen->feeField.feeText = BuildLabel("Fee", p, "", 30, {-150.0f, 20.0f}, {240.0f, 50.0f});
    screen->feeField.feeText->set_color(kTextColor);
    screen->feeField.feePreviewText = BuildLabel("FeePreview", p, "", 30, {-150.0f, 20.0f}, {240.0f, 50.0f});
    screen->feeField.feePreviewText->set_color(kWarnColor);
    screen->feeField.feeInput = BuildInputField("FeeInput", p, {120.0f, 20.0f}, {260.0f, 60.0f},
                                                engine::InputField::ContentType::DecimalNumber, L("Type a fee"));
    screen->confirmButton = BuildButton("ConfirmButton", p, L("Confirm"), {120.0f, -130.0f}, {220.0f, 70.0f});
    StyleButton(screen->confirmButton->gameObject(), kRiseColor);
    // closeBtn comes from UIScreen; this class's own Awake binds only confirmButton and the fee
    // field.
    screen->closeBtn = BuildButton("CloseButton", p, L("Cancel"), {-120.0f, -130.0f}, {220.0f, 70.0f});
    StyleButton(screen->closeBtn->gameObject(), kFallColor);
    // As with the setting screen, activation follows the last assignment so that Awake finds the
    // button and the field.
    frame.root->SetActive(true);
    return screen;
}
