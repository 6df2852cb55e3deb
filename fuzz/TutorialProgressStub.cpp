// The save fuzzers link the save code without the tutorial's screens: a
// level gained while a record is applied adds tutorial progress, which has no
// bearing on what the readers accept, so it is dropped here.
#include "phone_ui/TutorialManager.h"

void TutorialManager::AddTaskProgress(TutorialTaskCondition, float) {}
