/*
 * Counts up the day's figures row by row and then moves the shop to the next day. ShowReport opens
 * the screen, and Update drives the pop-in, the input and the counting. Advance finishes the
 * current row or, once counting is over and the day has ended, starts NextDayRoutine. That routine
 * closes the screen, which archives today's record, before it starts the new day. isShowing gates
 * input and counting, while isTransitioning blocks a second opening or a second change of day.
 */
#include "checkout/DayReportScreen.h"

#include <algorithm>
#include <cmath>

#include "checkout/AchievementManager.h"
#include "checkout/DayReportRecord.h"
#include "core/CountUpNumberText.h"
#include "core/DayTimeManager.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "phone_ui/AdsController.h"
#include "player/GameAction.h"
#include "player/InputManager.h"
#include "player/PlayerController.h"
#include "shop/GameDataCatalog.h"
#include "shop/ShopObjectManager.h"

namespace {

std::string DayText(int shownDay) {
    return FormatUtility::Replaced(engine::Localization::Get("Day XXX"), "XXX", std::to_string(shownDay));
}

void SetTouchControls(bool shown) {
    const InputManager* input = InputManager::Current();
    if (!input) return;
    if (engine::CanvasGroup* group = input->touchControlsGroup.Get()) {
        group->set_alpha(shown ? 1.0f : 0.0f);
        // Transparency alone would leave the controls taking touches, so raycasts are switched
        // along with it.
        group->set_blocksRaycasts(shown);
    }
}

// The out-back ease of the pop-in (overshoots a little, then settles at 1).
float OutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    // Starts at 0 and ends at 1: t = 0.5 gives u = -0.5 and about 1 - 0.338 + 0.425 = 1.088,
    // already past full size.
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

}  // namespace

// --- static interface -------------------------------------------------------------------

void DayReportScreen::ShowReport() {
    DayReportScreen* screen = Instance();
    if (!screen) return;
    if (screen->isShowing || screen->isTransitioning) {
        engine::Log::Warning(
            "DayReportScreen: the report is already shown or moving to the next day; not opened again");
        return;
    }
    screen->Open();
}

void DayReportScreen::CloseScreen() {
    if (DayReportScreen* screen = InstanceClone().Get()) screen->Close();
}

bool DayReportScreen::IsShowing() {
    const DayReportScreen* screen = InstanceClone().Get();
    return screen && screen->isShowing;
}

std::array<float, DayReportScreen::kRowCount> DayReportScreen::RowValues(const DayReportData& d) {
    const float income = d.itemSales + d.cardSales + d.playTableFees;
    // Costs are stored as negative amounts, so they are added: income 500 with purchases -120 and
    // rent -30 leaves 350.
    const float profit = income + d.purchaseCosts + d.upgradeCosts + d.workerCosts + d.rentPaid + d.electricityPaid;
    // The order here is the order of the report's rows. Profit must stay last, because
    // SetReportRows reads it from the last place.
    return {static_cast<float>(d.customersVisited),
            static_cast<float>(d.customersBought),
            static_cast<float>(d.customersLeftEmpty),
            static_cast<float>(d.itemCustomers),
            static_cast<float>(d.cardCustomers),
            static_cast<float>(d.playTableGames),
            static_cast<float>(d.shopExpGained),
            static_cast<float>(d.itemsSold),
            static_cast<float>(d.cardsSold),
            d.playTime * 60.0f,
            static_cast<float>(d.levelsGained),
            d.itemSales,
            d.cardSales,
            d.playTableFees,
            income,
            d.purchaseCosts,
            d.upgradeCosts,
            d.workerCosts,
            d.electricityPaid + d.rentPaid,
            profit};
}

// --- opening and closing ---------------------------------------------------------------------

void DayReportScreen::SetReportRows(const DayReportData& data) {
    const std::array<float, kRowCount> values = RowValues(data);
    // Bounded by both lists, and unset rows are skipped, so a screen with fewer rows still works.
    // Profit is taken from the values and does not depend on a row showing it.
    for (size_t i = 0; i < rows.size() && i < values.size(); ++i)
        if (CountUpNumberText* row = rows[i].Get()) row->StartCountUp(0.0f, values[i], kRowLerpTime, colors);
    profit = values[kRowCount - 1];
}

void DayReportScreen::Open() {
    // DayIndex counts from zero, so index 4 is shown as day 5.
    if (engine::Text* title = titleText.Get()) title->set_text(DayText(GameState::DayIndex + 1));
    const DayReportData today = GameState::TodayReport;
    SetReportRows(today);
    isCounting = true;
    rowIndex = 0;
    isHolding = false;
    holdTimer = 0.0f;
    pressSeen_ = false;
    // Notes whether the press that opened the report is still going on; otherwise it would at once
    // cut short the first row. Down is asked as well as held, to include a press that began this
    // frame.
    openingPressHeld_ =
        InputManager::GetActionHeld(GameAction::GoNextDay) || InputManager::GetActionHeld(GameAction::InteractLeft) ||
        InputManager::GetActionDown(GameAction::GoNextDay) || InputManager::GetActionDown(GameAction::InteractLeft);
    if (PlayerController* player = PlayerController::Existing()) {
        player->DisableLook();
        player->FreezePlayer();
    }
    if (engine::GameObject* button = continueButton.Get()) button->SetActive(false);
    if (engine::CanvasGroup* group = reportGroup.Get()) {
        group->set_alpha(1.0f);
        group->set_blocksRaycasts(true);
        group->set_interactable(true);
    }
    if (engine::Transform* pop = animGrp.Get()) {
        pop->set_localScale(engine::Vector3(0.0f));
        // Zero starts StepPopIn; a negative timer means that no pop-in is running.
        popInTimer_ = 0.0f;
    }
    if (engine::GameObject* curtain = transitionCurtain.Get()) curtain->SetActive(false);
    isShowing = true;
    // Both saves run while today's record still holds the day's figures, since it is not archived
    // until Close.
    ShopObjectManager::SaveLayout(false);
    if (GameBuilder* builder = GameBuilder::InstanceClone().Get()) builder->SaveGame(0);
    SetTouchControls(false);
}

void DayReportScreen::Close() {
    if (PlayerController* player = PlayerController::Existing()) {
        player->EnableLook();
        player->UnfreezePlayer();
    }
    if (engine::CanvasGroup* group = reportGroup.Get()) {
        group->set_alpha(0.0f);
        group->set_blocksRaycasts(false);
        group->set_interactable(false);
    }
    isShowing = false;
    isCounting = false;
    isHolding = false;
    // This also resets today's record, so a second Close for the same report would put an empty
    // day into the history.
    DayReportRecord::ArchiveToday();
}

// --- every frame -------------------------------------------------------------------------------

void DayReportScreen::Awake() {
    InstanceClone() = this;
    // The report is hidden through its canvas group, so the object need not be deactivated.
    if (engine::CanvasGroup* group = reportGroup.Get()) {
        group->set_alpha(0.0f);
        group->set_blocksRaycasts(false);
        group->set_interactable(false);
    }
    if (engine::GameObject* curtain = transitionCurtain.Get()) curtain->SetActive(false);
}

void DayReportScreen::Update() {
    // Runs before the isShowing test, so a pop-in that has begun still reaches full size if the
    // report closes meanwhile.
    StepPopIn();
    if (!isShowing) return;
    StepInput(engine::Time::deltaTime());
    if (isShowing && isCounting) StepCounting();
}

void DayReportScreen::StepPopIn() {
    if (popInTimer_ < 0.0f) return;
    engine::Transform* pop = animGrp.Get();
    // Unscaled time keeps the animation moving even when the game's time scale is zero; the hold
    // timer in StepInput uses scaled time.
    popInTimer_ += engine::Time::unscaledDeltaTime();
    const float t = std::min(popInTimer_ / kPopInSeconds, 1.0f);
    if (pop) pop->set_localScale(engine::Vector3(OutBack(t)));
    if (t >= 1.0f) popInTimer_ = -1.0f;
}

void DayReportScreen::StepInput(float dt) {
    using A = GameAction;
    if (openingPressHeld_) {
        // Until the key that opened the report is let go.
        const bool released = InputManager::GetActionUp(A::InteractLeft) || InputManager::GetActionUp(A::GoNextDay);
        const bool held = InputManager::GetActionHeld(A::InteractLeft) || InputManager::GetActionHeld(A::GoNextDay);
        // Either a release or no key being held ends the wait, so a missed release cannot block
        // input for good. The return below keeps this release from advancing anything.
        if (released || !held) openingPressHeld_ = false;
        return;
    }
    if (InputManager::GetActionDown(A::InteractLeft) || InputManager::GetActionDown(A::GoNextDay)) {
        isHolding = true;
        pressSeen_ = true;
    }
    if (InputManager::GetActionUp(A::InteractLeft) || InputManager::GetActionUp(A::GoNextDay)) {
        isHolding = false;
        // A release counts if its press was seen here, even when both fall in one frame and no
        // hold time has built up. With a holdInterval of 0.5, a key held for 1.2 seconds advances
        // at about 0.5 and 1.0, and once more on release.
        if (pressSeen_ || holdTimer > 0.0f) {
            pressSeen_ = false;
            holdTimer = 0.0f;
            Advance();
        }
    } else if (isHolding) {
        holdTimer += dt;
        if (holdTimer >= holdInterval) {
            holdTimer = 0.0f;
            Advance();
        }
    } else if (holdTimer > 0.0f) {
        holdTimer = 0.0f;
        Advance();
    }
}

void DayReportScreen::StepCounting() {
    // Runs once per report, because isCounting goes false here. Dropping the hold stops a key that
    // is still down from repeating; its release still advances, as pressSeen_ is kept.
    if (rowIndex >= static_cast<int>(rows.size())) {
        holdTimer = 0.0f;
        isCounting = false;
        isHolding = false;
        if (engine::GameObject* button = continueButton.Get()) button->SetActive(true);
        AchievementManager::CheckDayProfit(profit);
        if (AdsController* ads = AdsController::Existing()) ads->ShowAd();
        return;
    }
    CountUpNumberText* row = rows[static_cast<size_t>(rowIndex)].Get();
    // Rows count one after another, and an unset or finished row takes one frame to pass.
    if (!row || row->IsDone())
        ++rowIndex;
    else
        row->StepCountUp();
}

void DayReportScreen::Advance() {
    if (isCounting) {
        // rowIndex can already equal the row count here, in the frame before StepCounting ends the
        // counting. It is not moved on here; StepCounting does that once the row is done.
        if (rowIndex < static_cast<int>(rows.size()))
            if (CountUpNumberText* row = rows[static_cast<size_t>(rowIndex)].Get()) row->FinishCountUp();
        return;
    }
    if (!isTransitioning && DayTimeManager::IsDayEnded()) OnPressContinue();
}

void DayReportScreen::OnPressContinue() {
    // Tested again because this can be called without going through Advance; a second routine
    // would close the report and start a day twice.
    if (isTransitioning) return;
    isTransitioning = true;
    if (engine::Text* from = fromDayText.Get()) from->set_text(DayText(GameState::DayIndex + 1));
    if (engine::Text* to = toDayText.Get()) to->set_text(DayText(GameState::DayIndex + 2));
    nextDayRoutine_ = StartRoutine(NextDayRoutine());
}

engine::Routine DayReportScreen::NextDayRoutine() {
    // The curtain goes up first, and the wait gives it time before the report closes and the day
    // changes behind it.
    if (engine::GameObject* curtain = transitionCurtain.Get()) curtain->SetActive(true);
    co_await engine::Wait(kCurtainSeconds);
    // Must come before StartNextDay: closing archives and clears today's record, so amounts booked
    // from then on belong to the new day.
    CloseScreen();
    DayTimeManager::StartNextDay();
    co_await engine::Wait(kNewDaySeconds);
    if (engine::GameObject* curtain = transitionCurtain.Get()) curtain->SetActive(false);
    isTransitioning = false;

    // None means that no change is waiting. The pending format is cleared once taken, while the
    // expansion is simply brought level with its pending value.
    if (GameState::PendingEventFormat != EventFormat::None) {
        GameState::CurrentEventFormat = GameState::PendingEventFormat;
        GameState::PendingEventFormat = EventFormat::None;
    }
    if (GameState::CurrentEventExpansion != GameState::PendingEventExpansion)
        GameState::CurrentEventExpansion = GameState::PendingEventExpansion;
    // Read after the switch above, so a newly chosen format is charged from its first day.
    const int cost = GameDataCatalog::GetGameEventFormat(GameState::CurrentEventFormat).costPerDay;
    if (cost > 0) {
        // Taken without a money check; it lands in the new day's record.
        EventBus::Raise<MoneySpentEvent>(static_cast<float>(cost), false);
        // The event carries the positive cost and the record the negative one: 50 is booked as
        // -50.
        DayReportRecord::Add(&DayReportData::purchaseCosts, -static_cast<float>(cost));
    }
    InputManager::HideMovementControls(false);
    // Open hid the touch controls and Close does not bring them back, so they return here, once
    // the curtain is down.
    SetTouchControls(true);
    if (engine::TouchButton* escape = engine::TouchControls::FindButton("Escape")) escape->SetVisible(true);
}
