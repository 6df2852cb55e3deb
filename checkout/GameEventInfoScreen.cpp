/*
 * Shows the play-table event on the phone and lets the player change it, set its fee or go back to
 * today's. Refresh fills the texts and markers from GameState, the catalog and MarketPriceManager;
 * opening, the return of a child screen and Keep all call it, so the display follows the stored
 * state. Open has to run before Keep, because Keep writes back the fee that Open stored. The build
 * function at the end creates the widgets and fills the refs that the methods use.
 */
#include "checkout/GameEventInfoScreen.h"

#include "cards/GameEventSettingScreen.h"
#include "checkout/MarketPriceManager.h"
#include "core/AudioLoader.h"
#include "core/FormatUtility.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone_ui/AdsController.h"
#include "phone_ui/ScreenKit.h"
#include "shop/GameDataCatalog.h"

namespace {

using screen_kit::Money;
using screen_kit::SetShown;
using screen_kit::SetText;

std::string L(const char* term) { return engine::Localization::Get(term); }

}  // namespace

void GameEventInfoScreen::Awake() {
    UIScreen::Awake();
    // Awake may run again without binding the clicks a second time; the base Awake still runs on
    // each call.
    if (bound_) return;
    bound_ = true;
    SetText(feeLabel, L("Fee") + " : ");
    SetText(formatLabel, L("Format") + " : ");
    engine::BindClick(changeButton, this, &GameEventInfoScreen::OnPressChange);
    engine::BindClick(keepButton, this, &GameEventInfoScreen::OnPressKeepCurrent);
    engine::BindClick<UIScreen>(closeButton, this, &UIScreen::CloseScreen);
    engine::BindClick(feeButton, this, &GameEventInfoScreen::OnPressFee);
}

void GameEventInfoScreen::Open() {
    // The stored fee belongs to today's format even when a pending one is on display. Each opening
    // replaces it, so Keep undoes fee changes back to the latest opening only.
    feeAtOpen = MarketPriceManager::GetEventFee(GameState::CurrentEventFormat);
    UIScreen::Open();
    if (engine::Button* b = changeButton.Get()) b->gameObject().SetActive(true);
    Refresh();
    if (AdsController* ads = AdsController::Existing()) ads->ShowAd();
}

void GameEventInfoScreen::Close() {
    UIScreen::Close();
    // Both children are told to close whether or not they were opened, since nothing here records
    // which one is up.
    if (GameEventSettingScreen* setting = settingScreen.Get()) setting->CloseScreen();
    if (GameEventFeeScreen* fee = feeScreen.Get()) fee->CloseScreen();
}

void GameEventInfoScreen::OnChildClosed(UIScreen* childScreen) {
    UIScreen::OnChildClosed(childScreen);
    Refresh();
}

EventFormat GameEventInfoScreen::ShownFormat() {
    // None means no choice was made, and a pending format equal to today's is no change; both
    // cases show the current format.
    const EventFormat pending = GameState::PendingEventFormat;
    return pending == EventFormat::None || pending == GameState::CurrentEventFormat ? GameState::CurrentEventFormat
                                                                                    : pending;
}

void GameEventInfoScreen::Refresh() {
    const EventFormat f = ShownFormat();
    const GameEventFormatData row = GameDataCatalog::GetGameEventFormat(f);
    // With a separate label this text holds just the name; without one the prefix is joined in
    // front of it. The fee text below follows the same rule.
    SetText(formatText, formatLabel.Get() ? row.GetName() : L("Format") + " : " + row.GetName());
    SetText(costText, L("Cost") + " : " + Money(static_cast<float>(row.costPerDay)) + "/" + L("day"));
    const std::string fee = Money(MarketPriceManager::GetEventFee(f)) + L("hr");
    SetText(feeText, feeLabel.Get() ? fee : L("Fee") + " : " + fee);
    SetText(risingText, "(+) " + GameDataCatalog::GetPriceChangeText(row.priceUpType, true));
    SetText(fallingText, "(-) " + GameDataCatalog::GetPriceChangeText(row.priceDownType, false));
    bool current = f == GameState::CurrentEventFormat;
    // The expansion counts too: the same format with another pending expansion still shows as
    // tomorrow's event. The texts above don't name the expansion, so the marker is the only sign
    // of that change.
    if (GameState::CurrentEventExpansion != GameState::PendingEventExpansion) current = false;
    SetShown(currentMarker, current);
    SetShown(changedMarker, !current);
}

void GameEventInfoScreen::OnPressChange() {
    if (engine::Button* b = changeButton.Get()) b->gameObject().SetActive(false);
    if (GameEventSettingScreen* setting = settingScreen.Get()) OpenChild(setting);
    AudioLoader::PlayConfirmSound();
}

void GameEventInfoScreen::OnPressFee() {
    if (GameEventFeeScreen* fee = feeScreen.Get()) OpenChild(fee);
    AudioLoader::PlayConfirmSound();
}

void GameEventInfoScreen::OnPressKeepCurrent() {
    GameState::PendingEventFormat = EventFormat::None;
    // The expansion is reset to today's value, not to None, because Refresh compares the two
    // expansions directly.
    GameState::PendingEventExpansion = GameState::CurrentEventExpansion;
    // If the fee was 10 at opening and was then set to 15, this puts 10 back. A fee set for
    // another format stays as it is.
    MarketPriceManager::SetEventFee(GameState::CurrentEventFormat, feeAtOpen);
    Refresh();
    AudioLoader::PlayConfirmSound();
}

GameEventInfoScreen* BuildGameEventInfoScreen(engine::Transform* parent) {
    using namespace screen_kit;
    ScreenFrame frame = BuildScreenFrame("GameEventInfoScreen", parent, 720.0f, 620.0f);
    engine::Transform* p = frame.panel;
    PhonePanel(*p->gameObject().GetComponent<engine::Image>());
    BuildLabel("Title", p, L("Play Event"), 32, {0.0f, 265.0f}, {500.0f, 50.0f})->set_color(kTextColor);
    auto* screen = frame.root->AddComponent<GameEventInfoScreen>();
    screen->animGrp = p;
    auto label = [p](const std::string& name, float x, float y, float w, int size, const engine::Color& color) {
        engine::Text* t = BuildLabel(name, p, "", size, {x, y}, {w, 44.0f});
        t->set_color(color);
        return t;
    };
    // Both markers sit at the same spot, which works because Refresh shows exactly one of them.
    screen->currentMarker = &label("Current", 0.0f, 215.0f, 400.0f, 22, kRiseColor)->gameObject();
    screen->currentMarker->GetComponent<engine::Text>()->set_text(L("Today's event"));
    screen->changedMarker = &label("Changed", 0.0f, 215.0f, 400.0f, 22, kWarnColor)->gameObject();
    screen->changedMarker->GetComponent<engine::Text>()->set_text(L("Tomorrow's event"));
    screen->formatLabel = label("FormatLabel", -180.0f, 150.0f, 240.0f, 26, kDimTextColor);
    screen->formatText = label("Format", 120.0f, 150.0f, 360.0f, 28, kTextColor);
    screen->costText = label("Cost", 0.0f, 90.0f, 600.0f, 24, kTextColor);
    screen->feeLabel = label("FeeLabel", -180.0f, 35.0f, 240.0f, 26, kDimTextColor);
    screen->feeText = label("Fee", 120.0f, 35.0f, 360.0f, 28, kTextColor);
    screen->risingText = label("Rising", 0.0f, -30.0f, 600.0f, 22, kRiseColor);
    screen->fallingText = label("Falling", 0.0f, -80.0f, 600.0f, 22, kFallColor);
    auto button = [p](const std::string& name, const std::string& text, float x, float y, const engine::Color& c) {
        engine::Button* b = BuildButton(name, p, text, {x, y}, {220.0f, 70.0f});
        StyleButton(b->gameObject(), c);
        return b;
    };
    // Three buttons 220 wide at x = -240, 0 and 240 leave gaps of 20 and span -350 to 350, just
    // inside the 720 wide panel.
    screen->changeButton = button("ChangeButton", L("Change"), -240.0f, -190.0f, kButtonColor);
    screen->feeButton = button("FeeButton", L("Set fee"), 0.0f, -190.0f, kButtonColor);
    screen->keepButton = button("KeepButton", L("Keep"), 240.0f, -190.0f, kRowColor);
    screen->closeButton = BuildButton("CloseButton", p, "X", {320.0f, 265.0f}, {56.0f, 56.0f});
    StyleButton(screen->closeButton->gameObject(), kFallColor);
    screen->settingScreen = BuildGameEventSettingScreen(&frame.root->transform(), screen);
    screen->feeScreen = BuildGameEventFeeScreen(&frame.root->transform());
    frame.root->SetActive(true);
    return screen;
}
