#pragma once
// SellBoxConfirmScreen: a stand-alone question "sell this furniture package
// for half its price?". Nothing in the game opens it or sets its entry; a
// scene may.
//
// Opening plays the open-screen sound, locks walking and the player
// (PlayerController::LockForScreen), opens and hides the touch controls.
// Closing, whichever way, releases walking and the player
// (UnlockAfterScreen), plays the close-screen sound, closes and shows the
// touch controls. Accepting plays the confirm sound, sells the carried
// furniture box (PlayerController::SellCarriedFurnitureBox) and closes;
// cancelling plays the cancel sound and closes.
#include <string>

#include "core/UIScreen.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

struct FurnitureCatalogEntry;

class SellBoxConfirmScreen : public UIScreen {
    ENGINE_COMPONENT(SellBoxConfirmScreen)

    engine::Ref<engine::Text> sellTxt;
    // Localisation term of the sell question.
    std::string sellTextTerm = "Are you sure about selling XXX for YYY?";
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Button> cancelBtn;

    // Writes the sell question of the entry ("XXX" its name, "YYY" half its
    // price as money text) into the label.
    void SetEntry(const FurnitureCatalogEntry& data);

    void Start() override;
    void Open() override;
    void Close() override;

    // The buttons' actions.
    void OnPressConfirm();
    void OnPressCancel();

private:
    bool wired_ = false;
};

// Builds the screen (hidden: the question label and two buttons) under a canvas.
SellBoxConfirmScreen* BuildSellBoxConfirmScreen(engine::Transform* canvas);
