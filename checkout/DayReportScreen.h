#pragma once
// DayReportScreen: the end-of-day report and the sequence into the next day.
//
// ShowReport (from the player's next-day action once the day has ended)
// fills the 20 rows from a copy of today's record, freezes the player and
// saves the game to the autosave slot. The rows count up one after the other;
// a press of InteractLeft or GoNextDay finishes the counting row, holding one
// finishes a row every holdInterval. Once every row is done the continue
// button shows and the day's profit is checked for its achievements; then
// the continue button, or a press once the day has ended, starts
// NextDayRoutine: the curtain shows "Day N" -> "Day N+1" for 0.5 s, the
// report closes and archives today's record, the clock starts the next day,
// and 2.5 s later the pending play-event format becomes current and its daily
// cost is paid into the new day's record.
//
// ShowReport does nothing (one log line) while the report is shown or its
// next-day routine runs: only the continue sequence archives a day. A release
// of the advance keys advances once whenever a press was seen, even a press
// and release within one frame.
#include <array>
#include <cstdint>
#include <vector>

#include "checkout/DayReportData.h"
#include "core/NewSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"

namespace engine {
class CanvasGroup;
class Text;
class Transform;
}  // namespace engine
class CountUpNumberText;

class DayReportScreen : public NewSingleton<DayReportScreen> {
    ENGINE_COMPONENT(DayReportScreen)

    static constexpr int kRowCount = 20;
    static constexpr float kRowLerpTime = 0.3f;
    static constexpr float kPopInSeconds = 0.3f;
    static constexpr float kCurtainSeconds = 0.5f;
    static constexpr float kNewDaySeconds = 2.5f;

    // Opens the report (nothing while it is shown or moving to the next day).
    static void ShowReport();
    // Closes the report and archives today's record.
    static void CloseScreen();
    // The report is open; customers leave the shop meanwhile.
    static bool IsShowing();
    // The 20 row values of a record, in row order (row 20 the profit).
    static std::array<float, kRowCount> RowValues(const DayReportData& data);

    void OnPressContinue();
    void SetReportRows(const DayReportData& data);
    void Advance();

    engine::Ref<engine::CanvasGroup> reportGroup;
    engine::Ref<engine::Transform> animGrp;
    engine::Ref<engine::GameObject> transitionCurtain;
    engine::Ref<engine::GameObject> continueButton;
    std::vector<engine::Ref<CountUpNumberText>> rows;
    int rowIndex = 0;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> fromDayText;
    engine::Ref<engine::Text> toDayText;
    std::vector<engine::Color> colors = {engine::Color(0.35f, 0.95f, 0.45f, 1.0f),
                                         engine::Color(1.0f, 0.4f, 0.35f, 1.0f),
                                         engine::Color(0.75f, 0.75f, 0.75f, 1.0f)};
    bool isShowing = false;
    bool isTransitioning = false;
    bool isCounting = false;
    bool isHolding = false;
    float holdTimer = 0.0f;
    float holdInterval = 0.05f;
    float profit = 0.0f;

    void Awake() override;
    void Update() override;

private:
    void Open();
    void Close();
    void StepInput(float dt);
    void StepCounting();
    void StepPopIn();
    engine::Routine NextDayRoutine();

    bool pressSeen_ = false;
    bool openingPressHeld_ = false;  // the press that opened the report is not an advance
    float popInTimer_ = -1.0f;
    engine::RoutineHandle nextDayRoutine_;
};
