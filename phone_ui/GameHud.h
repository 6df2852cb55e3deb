#pragma once
// GameHud: the heads-up display of the shop scene: balance, clock, day,
// shop level with its experience bar, popups of money and experience
// changes, and the prompt telling how to start the next day once the day is
// over. It follows the money, experience, level, day and currency events;
// it never changes game state.
//
// The balance shown is the one the HUD accumulates from the money events;
// the store's money is read only on "game data loaded" (and SetMoneyEvent
// sets it). Popups: an event that finds its queue empty sets the queue's
// timer to 10 s, so its popup shows in the next frame; later values follow
// one a second and the last stays 2 s. A value of 0 shows nothing but still
// takes its second.
//
// The touch button "Enter" (start the next day) shows only while the HUD is
// at full alpha, the day-over root is shown and the prompt group is shown.
#include <string>
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class AddCoinEvent;
class AddShopExpEvent;
class CurrencyChangedEvent;
class DayEndedEvent;
class GameLoadedEvent;
class HudRefreshEvent;
class MoneySpentEvent;
class NewDayStartedEvent;
class SetMoneyEvent;
class SetShopExpEvent;
class ShopLevelUpEvent;

class GameHud : public NewSingleton<GameHud> {
    ENGINE_COMPONENT(GameHud)

    // The localisation terms (XXX is replaced after translation).
    static constexpr const char* kDayTerm = "Day XXX";
    static constexpr const char* kLevelTerm = "Shop Level XXX";
    static constexpr const char* kNextDayTerm = "Press XXX to start next day";
    static constexpr float kPopupStep = 1.0f;       // one queued popup a second
    static constexpr float kPopupLastShown = 2.0f;  // the last one stays this long
    static constexpr float kPopupFirstTimer = 10.0f;
    static constexpr float kFadeRate = 2.0f;  // alpha per second: a fade takes 0.5 s
    static constexpr float kStopTickDelay = 0.05f;

    // --- static operations (on the instance; nothing without one) -----------
    // Fades the whole HUD in or out; fading out while the day is over also
    // hides the touch button "Enter".
    static void SetHudVisible(bool isVisible);
    // The "Press XXX to start next day" prompt group.
    static void HideNextDayPrompt();
    static void ShowNextDayPrompt();
    // The touch buttons "Tab" and "R".
    static void HideShortcutButtons();
    static void ShowShortcutButtons();

    // --- instance operations ---------------------------------------------------
    void RefreshMoneyDayLevel();
    void RefreshLevel();
    void RefreshNextDayPrompt();
    void ShowMoneyAdded(float coinValue, bool noLerp);
    void ShowMoneySubtracted(float coinValue, bool noLerp);
    void UpdateMoneyColor();
    // The texts as the HUD writes them (also read by tests).
    static std::string DayString(int shownDay);
    static std::string LevelString(int shownLevel);
    static std::string NextDayString(bool gamepad);

    // --- fields (editor content of the HUD canvas) ------------------------------
    engine::Ref<engine::CanvasGroup> hudGroup;
    engine::Ref<engine::GameObject> hudContent;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Text> clockText;
    engine::Ref<engine::Text> amPmText;
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> xpText;
    engine::Ref<engine::Text> moneyPopupText;
    engine::Ref<engine::Text> xpPopupText;
    engine::Ref<engine::Text> nextDayPromptText;
    std::vector<engine::Color> coinColors = {engine::Color(0.35f, 0.95f, 0.45f, 1.0f),
                                             engine::Color(1.0f, 0.35f, 0.3f, 1.0f)};
    engine::Ref<engine::Image> xpBarFill;
    engine::Ref<engine::Image> sprayGaugeFill;        // written by the player while spraying
    engine::Ref<engine::GameObject> sprayGaugeGroup;  // shown by the player while spraying
    engine::Ref<engine::GameObject> dayOverPromptRoot;
    engine::Ref<engine::GameObject> nextDayPromptGroup;

    float shownMoney = 0.0f;
    bool isFadingIn = false;
    bool isFadingOut = false;
    bool stopTickPending = false;
    float stopTickTimer = 0.0f;
    float xpPopupTimer = 0.0f;
    float moneyPopupTimer = 0.0f;
    float hudAlpha = 1.0f;
    std::vector<int> xpPopupQueue;
    std::vector<float> moneyPopupQueue;

    // --- hooks ---------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Event reactions.
    void OnGameLoaded(const GameLoadedEvent& evt);
    void OnSetMoney(const SetMoneyEvent& evt);
    void OnAddCoin(const AddCoinEvent& evt);
    void OnMoneySpent(const MoneySpentEvent& evt);
    void OnAddShopExp(const AddShopExpEvent& evt);
    void OnSetShopExp(const SetShopExpEvent& evt);
    void OnShopLevelUp(const ShopLevelUpEvent& evt);
    void OnNewDayStarted(const NewDayStartedEvent& evt);
    void OnDayEnded(const DayEndedEvent& evt);
    void OnHudRefresh(const HudRefreshEvent& evt);
    void OnCurrencyChanged(const CurrencyChangedEvent& evt);

private:
    void WriteMoneyText();
    void WriteDayText();
    bool DayOverShown() const;
    bool HudFullyShown() const;
    void StepMoneyPopups(float dt);
    void StepXpPopups(float dt);
    void StepFade(float dt);
    void CopyClock();
};
