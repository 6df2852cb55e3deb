/*
 * Asks whether the carried furniture box should be sold and passes the answer to the player
 * controller. The builder creates the label and buttons, and Start connects the buttons to their
 * handlers. Open and Close are a pair: what one locks or hides, the other releases or shows, so a
 * new step in one needs its counterpart in the other.
 */
#include "core/SellBoxConfirmScreen.h"

#include "core/AudioLoader.h"
#include "core/ConfirmDialog.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/PlayerController.h"

namespace {

constexpr const char* kConfirmTerm = "Dialog_Confirm";
constexpr const char* kCancelTerm = "Dialog_Cancel";


}  // namespace

void SellBoxConfirmScreen::SetEntry(const FurnitureCatalogEntry& data) {
    if (engine::Text* label = sellTxt.Get()) label->set_text(SellQuestionText(sellTextTerm, data));
}

void SellBoxConfirmScreen::Start() {
    UIScreen::Start();
    // Binding twice would run a handler twice per press, so a repeated Start stops here.
    if (wired_) return;
    wired_ = true;
    engine::BindClick(confirmBtn, this, &SellBoxConfirmScreen::OnPressConfirm);
    engine::BindClick(cancelBtn, this, &SellBoxConfirmScreen::OnPressCancel);
}

void SellBoxConfirmScreen::Open() {
    AudioLoader::PlayOpenScreenSound();
    LockPlayerForQuestion();
    UIScreen::Open();
    SetTouchControlsShown(false);
}

void SellBoxConfirmScreen::Close() {
    ReleasePlayerAfterQuestion();
    AudioLoader::PlayCloseScreenSound();
    UIScreen::Close();
    SetTouchControlsShown(true);
}

void SellBoxConfirmScreen::OnPressConfirm() {
    AudioLoader::PlayConfirmSound();
    // The sale is requested before the screen closes, while the question still holds the player
    // locked. Without a player the press just closes the screen.
    if (PlayerController* player = PlayerController::Existing()) player->SellCarriedFurnitureBox();
    CloseScreen();
}

void SellBoxConfirmScreen::OnPressCancel() {
    AudioLoader::PlayCancelSound();
    CloseScreen();
}

SellBoxConfirmScreen* BuildSellBoxConfirmScreen(engine::Transform* canvas) {
    ScreenFrame frame = BuildScreenFrame("SellBoxConfirmScreen", canvas, 720.0f, 360.0f);
    auto* screen = frame.root->AddComponent<SellBoxConfirmScreen>();
    screen->animGrp = frame.panel;
    screen->sellTxt = BuildLabel("SellTxt", frame.panel, "", 28, {0.0f, 60.0f}, {660.0f, 180.0f});
    screen->confirmBtn = BuildButton("ConfirmBtn", frame.panel, engine::Localization::Get(kConfirmTerm),
                                     {-160.0f, -110.0f}, {240.0f, 80.0f});
    screen->cancelBtn = BuildButton("CancelBtn", frame.panel, engine::Localization::Get(kCancelTerm), {160.0f, -110.0f},
                                    {240.0f, 80.0f});
    // Activated last, so that the label and button references are in place before Start binds the
    // clicks.
    frame.root->SetActive(true);
    return screen;
}
