/*
 * Keeps the heads-up display in step with the game through two paths. Event handlers, subscribed
 * while the component is enabled, change the shown balance, rewrite labels from GameState or queue
 * popup values. Update then works through the queues, the clock copy, the fade and a delayed sound
 * stop, using frame time. The day-over root's active flag doubles as the "day is over" state,
 * which the fade and prompt code read to decide about the touch button "Enter". The static calls
 * look up the instance first and do nothing without one.
 */
#include "phone_ui/GameHud.h"

#include <algorithm>
#include <cmath>

#include "core/AudioLoader.h"
#include "core/DayTimeManager.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/Time.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Application.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone_ui/ScreenKit.h"
#include "player/InputManager.h"

namespace {

using screen_kit::Money;
using screen_kit::SetShown;
using screen_kit::SetText;

// OnEnable and OnDisable share this gate, so that adding and removing listeners follow the same
// condition.
bool ListensToEvents() { return engine::Application::isPlaying() || engine::Application::isMobilePlatform(); }

// A name without a matching button is ignored, so callers need not know which touch buttons the
// scene has.
void SetTouchButton(const char* name, bool visible) {
    if (engine::TouchButton* button = engine::TouchControls::FindButton(name)) button->SetVisible(visible);
}

}  // namespace

// --- texts ---------------------------------------------------------------------------

std::string GameHud::DayString(int shownDay) {
    // The caller passes the number as the player sees it: WriteDayText adds 1 to the zero-based
    // DayIndex, so DayIndex 0 gives day 1.
    return FormatUtility::Replaced(engine::Localization::Get(kDayTerm), "XXX", std::to_string(shownDay));
}

std::string GameHud::LevelString(int shownLevel) {
    return FormatUtility::Replaced(engine::Localization::Get(kLevelTerm), "XXX", std::to_string(shownLevel));
}

std::string GameHud::NextDayString(bool gamepad) {
    return FormatUtility::Replaced(engine::Localization::Get(kNextDayTerm), "XXX", gamepad ? "R3" : "Enter");
}

// --- static operations -----------------------------------------------------------------

void GameHud::SetHudVisible(bool isVisible) {
    // Only starts a fade; StepFade carries it out over the following frames. The flags are set as
    // a pair because StepFade tests isFadingIn first, and a leftover fade-in would win over a
    // fade-out.
    GameHud* hud = Instance();
    if (!hud) return;
    const engine::CanvasGroup* group = hud->hudGroup.Get();
    // The canvas group's alpha is what is really on screen; hudAlpha stands in for it when no
    // group is assigned.
    const float alpha = group ? group->alpha() : hud->hudAlpha;
    if (isVisible) {
        if (alpha >= 1.0f) return;
        hud->isFadingIn = true;
        hud->isFadingOut = false;
    } else {
        if (alpha <= 0.0f) return;
        hud->isFadingIn = false;
        hud->isFadingOut = true;
        // "Enter" goes at the start of the fade-out, not at its end. StepFade brings it back once
        // a later fade-in is complete.
        if (hud->DayOverShown()) SetTouchButton("Enter", false);
    }
}

void GameHud::HideNextDayPrompt() {
    GameHud* hud = Instance();
    if (!hud) return;
    SetShown(hud->nextDayPromptGroup, false);
    if (hud->DayOverShown()) SetTouchButton("Enter", false);
}

void GameHud::ShowNextDayPrompt() {
    GameHud* hud = Instance();
    if (!hud) return;
    // The key name is renewed before the group appears, since the player may have switched between
    // gamepad and keyboard while it was hidden.
    hud->RefreshNextDayPrompt();
    SetShown(hud->nextDayPromptGroup, true);
    if (hud->DayOverShown()) SetTouchButton("Enter", true);
}

void GameHud::HideShortcutButtons() {
    SetTouchButton("Tab", false);
    SetTouchButton("R", false);
}

void GameHud::ShowShortcutButtons() {
    SetTouchButton("Tab", true);
    SetTouchButton("R", true);
}

// --- instance operations ------------------------------------------------------------------

void GameHud::WriteMoneyText() { SetText(moneyText, Money(shownMoney)); }

void GameHud::WriteDayText() { SetText(dayText, DayString(GameState::DayIndex + 1)); }

void GameHud::RefreshMoneyDayLevel() {
    // This replaces the accumulated balance with the stored one, so it must come before
    // WriteMoneyText, which prints shownMoney and not GameState::Money.
    shownMoney = GameState::Money;
    WriteMoneyText();
    WriteDayText();
    RefreshLevel();
}

void GameHud::RefreshLevel() {
    // ShopLevel counts from 0 and the label from 1, so ShopLevel 4 is shown as level 5.
    SetText(levelText, LevelString(GameState::ShopLevel + 1));
    // With 30 points of 120 needed the bar is filled to 0.25 and the text reads "30/120 XP". The
    // text is written even when no bar is assigned.
    const int needed = GameState::GetExpToNextLevel();
    // No bar for a level without a next one (or a damaged table): never NaN.
    const float fill = needed > 0 ? static_cast<float>(GameState::ShopExp) / static_cast<float>(needed) : 0.0f;
    if (engine::Image* bar = xpBarFill.Get()) bar->set_fillAmount(std::isfinite(fill) ? fill : 0.0f);
    SetText(xpText, std::to_string(GameState::ShopExp) + "/" + std::to_string(needed) + " XP");
}

void GameHud::RefreshNextDayPrompt() {
    const InputManager* input = InputManager::Current();
    // Without an input manager the prompt falls back to the keyboard wording.
    SetText(nextDayPromptText, NextDayString(input && input->isGamepadActive));
}

// The balance text jumps to the new sum at once. With noLerp set, the count-up sound is also
// scheduled to stop; another such call before the stop restarts the short wait.
void GameHud::ShowMoneyAdded(float coinValue, bool noLerp) {
    shownMoney += coinValue;
    if (noLerp) {
        stopTickTimer = 0.0f;
        stopTickPending = true;
    }
    WriteMoneyText();
}

// Takes a positive amount and subtracts it. The result may drop below zero, which UpdateMoneyColor
// then shows with the second colour.
void GameHud::ShowMoneySubtracted(float coinValue, bool noLerp) {
    shownMoney -= coinValue;
    if (noLerp) {
        stopTickTimer = 0.0f;
        stopTickPending = true;
    }
    WriteMoneyText();
}

void GameHud::UpdateMoneyColor() {
    engine::Text* text = moneyText.Get();
    // Index 0 is for a balance of zero or more and index 1 for a negative one. With fewer than two
    // colours the text keeps its present colour.
    if (!text || coinColors.size() < 2) return;
    text->set_color(coinColors[shownMoney < 0.0f ? 1 : 0]);
}

bool GameHud::DayOverShown() const {
    const engine::GameObject* root = dayOverPromptRoot.Get();
    return root && root->activeSelf();
}

bool GameHud::HudFullyShown() const {
    const engine::CanvasGroup* group = hudGroup.Get();
    return (group ? group->alpha() : hudAlpha) >= 1.0f;
}

// --- hooks ------------------------------------------------------------------------------

void GameHud::Awake() {
    // Takes over the instance slot unconditionally, so the static operations act on the GameHud
    // that woke last.
    InstanceClone() = this;
    if (engine::CanvasGroup* group = hudGroup.Get()) group->set_alpha(1.0f);
    hudAlpha = 1.0f;
    // The popups have to start switched off: the step methods read an active popup with an empty
    // queue as "the last one is still showing" and would time it out.
    SetShown(moneyPopupText, false);
    SetShown(xpPopupText, false);
    SetShown(dayOverPromptRoot, false);
    SetShown(sprayGaugeGroup, false);
    SetTouchButton("Enter", false);
}

void GameHud::OnEnable() {
    // Each pair of event and handler added here has its counterpart in OnDisable. Change both
    // lists together, or a handler stays registered after the component is disabled.
    if (!ListensToEvents()) return;
    EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &GameHud::OnGameLoaded));
    EventBus::AddListener(EventDelegate<SetMoneyEvent>(this, &GameHud::OnSetMoney));
    EventBus::AddListener(EventDelegate<AddCoinEvent>(this, &GameHud::OnAddCoin));
    EventBus::AddListener(EventDelegate<MoneySpentEvent>(this, &GameHud::OnMoneySpent));
    EventBus::AddListener(EventDelegate<AddShopExpEvent>(this, &GameHud::OnAddShopExp));
    EventBus::AddListener(EventDelegate<SetShopExpEvent>(this, &GameHud::OnSetShopExp));
    EventBus::AddListener(EventDelegate<ShopLevelUpEvent>(this, &GameHud::OnShopLevelUp));
    EventBus::AddListener(EventDelegate<NewDayStartedEvent>(this, &GameHud::OnNewDayStarted));
    EventBus::AddListener(EventDelegate<DayEndedEvent>(this, &GameHud::OnDayEnded));
    EventBus::AddListener(EventDelegate<HudRefreshEvent>(this, &GameHud::OnHudRefresh));
    EventBus::AddListener(EventDelegate<CurrencyChangedEvent>(this, &GameHud::OnCurrencyChanged));
}

void GameHud::OnDisable() {
    if (!ListensToEvents()) return;
    EventBus::RemoveListener(EventDelegate<GameLoadedEvent>(this, &GameHud::OnGameLoaded));
    EventBus::RemoveListener(EventDelegate<SetMoneyEvent>(this, &GameHud::OnSetMoney));
    EventBus::RemoveListener(EventDelegate<AddCoinEvent>(this, &GameHud::OnAddCoin));
    EventBus::RemoveListener(EventDelegate<MoneySpentEvent>(this, &GameHud::OnMoneySpent));
    EventBus::RemoveListener(EventDelegate<AddShopExpEvent>(this, &GameHud::OnAddShopExp));
    EventBus::RemoveListener(EventDelegate<SetShopExpEvent>(this, &GameHud::OnSetShopExp));
    EventBus::RemoveListener(EventDelegate<ShopLevelUpEvent>(this, &GameHud::OnShopLevelUp));
    EventBus::RemoveListener(EventDelegate<NewDayStartedEvent>(this, &GameHud::OnNewDayStarted));
    EventBus::RemoveListener(EventDelegate<DayEndedEvent>(this, &GameHud::OnDayEnded));
    EventBus::RemoveListener(EventDelegate<HudRefreshEvent>(this, &GameHud::OnHudRefresh));
    EventBus::RemoveListener(EventDelegate<CurrencyChangedEvent>(this, &GameHud::OnCurrencyChanged));
}

void GameHud::Update() {
    const float dt = engine::Time::deltaTime();
    StepMoneyPopups(dt);
    StepXpPopups(dt);
    CopyClock();
    StepFade(dt);
    // Runs the wait started by a noLerp money change. At frames of 0.02 s the loop is stopped in
    // the third frame, when the timer reaches 0.06 and passes 0.05.
    if (stopTickPending) {
        stopTickTimer += dt;
        if (stopTickTimer > kStopTickDelay) {
            AudioLoader::SetCountUpLoop(false);
            stopTickPending = false;
            stopTickTimer = 0.0f;
        }
    }
}

void GameHud::StepMoneyPopups(float dt) {
    engine::Text* popup = moneyPopupText.Get();
    // One timer serves two purposes: the gap between queued values while the queue has entries,
    // and the display time of the last popup once it is empty. It returns to 0 at each change, so
    // neither use inherits time from the other. Example: +5 and -3 arrive together; +5 shows in
    // the next frame, -3 a second later, and the label goes off two seconds after that.
    if (!moneyPopupQueue.empty()) {
        moneyPopupTimer += dt;
        if (moneyPopupTimer < kPopupStep) return;
        moneyPopupTimer = 0.0f;
        // The old popup is hidden before the next value is looked at, so a value that shows
        // nothing leaves no stale text behind.
        SetShown(moneyPopupText, false);
        const float v = moneyPopupQueue.front();
        moneyPopupQueue.erase(moneyPopupQueue.begin());
        // The value has already left the queue here, so the queue drains even when no popup label
        // is assigned.
        if (!popup || v == 0.0f) return;
        const bool gain = v > 0.0f;
        // The sign is written separately and Money gets the amount without it: -12.5 becomes "-"
        // followed by Money(12.5).
        popup->set_text((gain ? "+" : "-") + Money(gain ? v : -v));
        if (coinColors.size() >= 2) popup->set_color(coinColors[gain ? 0 : 1]);
        popup->gameObject().SetActive(true);
    } else if (popup && popup->gameObject().activeSelf()) {
        moneyPopupTimer += dt;
        if (moneyPopupTimer >= kPopupLastShown) {
            moneyPopupTimer = 0.0f;
            popup->gameObject().SetActive(false);
        }
    }
}

// Works like StepMoneyPopups with its own queue and timer, so both kinds of popup can be on screen
// at once. Values of zero or less use up their turn without being shown.
void GameHud::StepXpPopups(float dt) {
    engine::Text* popup = xpPopupText.Get();
    if (!xpPopupQueue.empty()) {
        xpPopupTimer += dt;
        if (xpPopupTimer < kPopupStep) return;
        xpPopupTimer = 0.0f;
        SetShown(xpPopupText, false);
        const int n = xpPopupQueue.front();
        xpPopupQueue.erase(xpPopupQueue.begin());
        if (!popup || n <= 0) return;
        popup->set_text("+" + std::to_string(n) + " xp");
        popup->gameObject().SetActive(true);
    } else if (popup && popup->gameObject().activeSelf()) {
        xpPopupTimer += dt;
        if (xpPopupTimer >= kPopupLastShown) {
            xpPopupTimer = 0.0f;
            popup->gameObject().SetActive(false);
        }
    }
}

void GameHud::CopyClock() {
    const DayTimeManager* clock = DayTimeManager::InstanceClone().Get();
    // Without a day clock the two labels keep their last text.
    if (!clock) return;
    SetText(clockText, clock->clockText);
    SetText(amPmText, clock->amPmText);
}

// hudAlpha advances by frame time and may overshoot, so the group gets a clamped value and the end
// of the fade resets hudAlpha to exactly 0 or 1. A frame of 0.1 s moves it by 0.2. A fade reversed
// halfway continues from the current value.
void GameHud::StepFade(float dt) {
    engine::CanvasGroup* group = hudGroup.Get();
    if (isFadingIn) {
        hudAlpha += kFadeRate * dt;
        if (group) group->set_alpha(std::clamp(hudAlpha, 0.0f, 1.0f));
        if (hudAlpha >= 1.0f) {
            isFadingIn = false;
            hudAlpha = 1.0f;
            SetShown(hudContent, true);
            if (DayOverShown()) SetTouchButton("Enter", true);
        }
    } else if (isFadingOut) {
        hudAlpha -= kFadeRate * dt;
        if (group) group->set_alpha(std::clamp(hudAlpha, 0.0f, 1.0f));
        if (hudAlpha <= 0.0f) {
            isFadingOut = false;
            hudAlpha = 0.0f;
            SetShown(hudContent, false);
        }
    }
}

// --- events -------------------------------------------------------------------------------

void GameHud::OnGameLoaded(const GameLoadedEvent&) { RefreshMoneyDayLevel(); }

void GameHud::OnSetMoney(const SetMoneyEvent& evt) {
    // An absolute value: it overwrites whatever the HUD has added up and queues no popup.
    shownMoney = evt.coinValue();
    WriteMoneyText();
    UpdateMoneyColor();
}

void GameHud::OnAddCoin(const AddCoinEvent& evt) {
    // Only an empty queue gets the head start. If values are already waiting, the new one joins
    // behind them and the running gap is left alone.
    if (moneyPopupQueue.empty()) moneyPopupTimer = kPopupFirstTimer;
    moneyPopupQueue.push_back(evt.coinValue());
    ShowMoneyAdded(evt.coinValue(), evt.noLerp());
    UpdateMoneyColor();
}

void GameHud::OnMoneySpent(const MoneySpentEvent& evt) {
    if (moneyPopupQueue.empty()) moneyPopupTimer = kPopupFirstTimer;
    // Spent amounts are queued as negative values, which is how StepMoneyPopups tells a loss from
    // a gain within one queue.
    moneyPopupQueue.push_back(-evt.coinValue());
    ShowMoneySubtracted(evt.coinValue(), evt.noLerp());
    UpdateMoneyColor();
}

void GameHud::OnAddShopExp(const AddShopExpEvent& evt) {
    if (xpPopupQueue.empty()) xpPopupTimer = kPopupFirstTimer;
    // Only the popup uses the event's value; the bar and text are read afresh from GameState.
    xpPopupQueue.push_back(evt.ExpValue());
    RefreshLevel();
}

void GameHud::OnSetShopExp(const SetShopExpEvent&) { RefreshLevel(); }

void GameHud::OnShopLevelUp(const ShopLevelUpEvent&) { RefreshLevel(); }

void GameHud::OnNewDayStarted(const NewDayStartedEvent&) {
    WriteDayText();
    // Switching the root off also ends the day-over state for DayOverShown, so later fades and
    // prompt calls leave "Enter" alone.
    SetShown(dayOverPromptRoot, false);
    SetTouchButton("Enter", false);
}

void GameHud::OnDayEnded(const DayEndedEvent&) {
    SetShown(dayOverPromptRoot, true);
    const engine::GameObject* prompt = nextDayPromptGroup.Get();
    // A HUD without a prompt group counts as having its prompt shown. If the HUD is faded out when
    // the day ends, "Enter" is left to the end of the next fade-in.
    const bool promptShown = !prompt || prompt->activeSelf();
    if (HudFullyShown() && promptShown) SetTouchButton("Enter", true);
}

void GameHud::OnHudRefresh(const HudRefreshEvent&) {
    RefreshNextDayPrompt();
    WriteDayText();
    RefreshLevel();
}

// The amount stays as it is; only its formatted text has to be made again.
void GameHud::OnCurrencyChanged(const CurrencyChangedEvent&) { WriteMoneyText(); }
