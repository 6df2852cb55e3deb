/*
 * Asks whether to go on to the next day and holds the player locked while the question stands.
 * Both buttons end in CloseScreen, which leads to Close; the accepting_ flag tells Close whether
 * to release the player or leave the lock to the day change. The ready flag drops on acceptance
 * and returns with the next NewDayStartedEvent.
 */
#include "core/NextDayConfirmScreen.h"

#include "core/AudioLoader.h"
#include "core/ConfirmDialog.h"
#include "core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "player/PlayerController.h"

namespace {

constexpr const char* kNextDayTerm = "Confirm_NextDay";
constexpr const char* kConfirmTerm = "Dialog_Confirm";
constexpr const char* kCancelTerm = "Dialog_Cancel";


}  // namespace

void NextDayConfirmScreen::Start() {
    UIScreen::Start();
    // A second Start would otherwise bind both clicks again, and one press would run its action
    // twice.
    if (wired_) return;
    wired_ = true;
    engine::BindClick(confirmBtn, this, &NextDayConfirmScreen::StartOkEvent);
    engine::BindClick(cancelBtn, this, &NextDayConfirmScreen::StartNoEvent);
}

void NextDayConfirmScreen::Open() {
    AudioLoader::PlayOpenScreenSound();
    LockPlayerForQuestion();
    UIScreen::Open();
    SetTouchControlsShown(false);
}

void NextDayConfirmScreen::Close() {
    AudioLoader::PlayCloseScreenSound();
    UIScreen::Close();
    if (accepting_) return;  // the next-day sequence owns the player now
    SetTouchControlsShown(true);
    ReleasePlayerAfterQuestion();
}

void NextDayConfirmScreen::StartOkEvent() {
    // Listening starts before StartNextDay, so an event raised inside that call still sets the
    // ready flag again.
    EventBus::AddListener(EventDelegate<NewDayStartedEvent>(this, &NextDayConfirmScreen::OnNewDayStarted));
    ready_ = false;
    if (PlayerController* player = PlayerController::Existing()) player->StartNextDay();
    AudioLoader::PlayConfirmSound();
    // Must be set before CloseScreen, because Close reads it during that call, and cleared
    // afterwards, or a later cancel would leave the player locked.
    accepting_ = true;
    CloseScreen();
    accepting_ = false;
}

void NextDayConfirmScreen::StartNoEvent() {
    AudioLoader::PlayCancelSound();
    CloseScreen();  // releases the player
}

void NextDayConfirmScreen::OnNewDayStarted(const NewDayStartedEvent&) {
    // The listener serves one accepted question; the delegate is rebuilt from the same object and
    // method to match the registered one.
    EventBus::RemoveListener(EventDelegate<NewDayStartedEvent>(this, &NextDayConfirmScreen::OnNewDayStarted));
    ready_ = true;
}

NextDayConfirmScreen* BuildNextDayConfirmScreen(engine::Transform* canvas) {
    ScreenFrame frame = BuildScreenFrame("NextDayConfirmScreen", canvas, 720.0f, 360.0f);
    auto* screen = frame.root->AddComponent<NextDayConfirmScreen>();
    screen->animGrp = frame.panel;
    BuildLabel("Question", frame.panel, engine::Localization::Get(kNextDayTerm), 28, {0.0f, 60.0f}, {660.0f, 180.0f});
    screen->confirmBtn = BuildButton("ConfirmBtn", frame.panel, engine::Localization::Get(kConfirmTerm),
                                     {-160.0f, -110.0f}, {240.0f, 80.0f});
    screen->cancelBtn = BuildButton("CancelBtn", frame.panel, engine::Localization::Get(kCancelTerm), {160.0f, -110.0f},
                                    {240.0f, 80.0f});
    frame.root->SetActive(true);
    return screen;
}
