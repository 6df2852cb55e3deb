#pragma once
// ConfirmDialog: asks the player to confirm one of three actions of the
// player controller. WarnType selects which, and shows only its label:
//   0  throw away the carried item box that still holds items -> ConfirmDisposeBox
//   1  go to the next day while a customer queues at a counter -> StartNextDay
//   2  sell the carried furniture package for half its price -> SellCarriedFurnitureBox
//      (text written by ShowSellConfirm)
//
// While it is open the player cannot act: opening plays the open-screen
// sound, locks walking (the walker's isMovementLocked), locks the player
// (PlayerController::LockForScreen) and hides the touch controls; closing
// plays the close-screen sound and undoes all three (UnlockAfterScreen). The one exception is an accepted next-day question:
// the next-day sequence and the day report take over the player, so the
// dialog leaves it locked. Every other way a type-1 dialog closes (cancel,
// its close button, the back action) counts as cancel and releases the
// player.
//
// Ready flag: true from construction; an accepted next-day question clears
// it until the next NewDayStartedEvent, and the player controller asks the
// next-day question only while it is set.
#include <cstdint>
#include <string>

#include "core/GameEvents.h"
#include "core/UIScreen.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

struct FurnitureCatalogEntry;

// A question on screen holds the player: walking stops and the player is
// locked for the screen; the release undoes both. Shared by every
// confirm screen.
void LockPlayerForQuestion();
void ReleasePlayerAfterQuestion();

class ConfirmDialog : public UIScreen {
    ENGINE_COMPONENT(ConfirmDialog)

    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Button> cancelBtn;
    engine::Ref<engine::Text> warnTipTxt1;  // type 0 (designer text)
    engine::Ref<engine::Text> warnTipTxt2;  // type 1 (designer text)
    engine::Ref<engine::Text> warnTipTxt3;  // type 2, written by ShowSellConfirm
    // Localisation term of the sell question.
    std::string sellTextTerm = "Are you sure about selling XXX for YYY?";

    uint8_t WarnType() const { return _warnType; }
    // Stores the type and enables exactly the label of that type.
    void set_WarnType(uint8_t value);
    bool IsReady() const { return ready_; }

    // The sell question for the entry ("XXX" its name, "YYY" half its price
    // as money text) in warnTipTxt3; WarnType becomes 2. The caller then
    // toggles the dialog open.
    void ShowSellConfirm(const FurnitureCatalogEntry& data);

    void Start() override;
    void Open() override;
    void Close() override;

    // The buttons' actions.
    void OnConfirm();
    void OnCancel();

private:
    void OnNewDayStarted(const NewDayStartedEvent& evt);

    bool ready_ = true;
    uint8_t _warnType = 0;
    bool accepting_ = false;  // the accept button is closing the dialog
    bool wired_ = false;
};

// The sell question of a furniture entry: the translated term with "XXX"
// replaced by the entry's localised name and "YYY" by half its price as
// money text (both in one pass, so a name holding a marker stays as it is).
std::string SellQuestionText(const std::string& term, const FurnitureCatalogEntry& data);

// Builds the dialog (inactive root, panel, three labels, two buttons) under
// a canvas and activates it.
ConfirmDialog* BuildConfirmDialog(engine::Transform* canvas);
