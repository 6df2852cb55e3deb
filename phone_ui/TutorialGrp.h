#pragma once
// TutorialGrp: one task of the tutorial's list (designer data, in list
// order: data/tutorial.json). Data.condition selects what counts; the task
// is reached (inFinish) once curVal reaches MaxVal and stays reached even
// when later amounts are negative.
#include <optional>
#include <string>
#include <string_view>

#include "phone_ui/TutorialTaskProgress.h"

// Designer-data names of the conditions ("" outside the enumeration); the
// reverse lookup accepts every name including "None".
std::string_view TutorialTaskConditionName(TutorialTaskCondition condition);
std::optional<TutorialTaskCondition> TutorialTaskConditionFromName(std::string_view name);
// RestockItem .. InteractCashierCounter.
bool IsKnownTutorialTaskCondition(TutorialTaskCondition condition);

// A counter value as the task panel writes it: rounded half to even to a
// whole number with asWhole, else in its shortest plain form ("2.5", "5").
std::string TutorialValueText(float value, bool asWhole);

struct TutorialGrp {
    std::string ID;  // localisation term of the task text
    TutorialTaskProgress Data;
    bool IsDisplayVal = true;
    bool IsIntVal = false;
    float MaxVal = 1.0f;
    bool inFinish = false;
    float curVal = 0.0f;

    // When _condition is this task's: Data.value and curVal grow by
    // _increase, and the task is reached once curVal >= MaxVal.
    void SetValue(float _increase, TutorialTaskCondition _condition);
    // "" when !IsDisplayVal; else curVal "/" MaxVal (TutorialValueText).
    std::string ToProgressString() const;
    bool InFinish() const { return inFinish; }
    // Progress back to nothing (before a saved game's records are replayed).
    void ClearProgress();
};
