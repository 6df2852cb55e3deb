/*
 * Puts a question on screen and runs the matching player action when it is accepted. The type is
 * chosen before the dialog opens: it picks the visible label, and OnConfirm later switches on the
 * same value. Both buttons end in CloseScreen, and Close reads the type and accepting_ to decide
 * whether the player is released. BuildConfirmDialog creates the object and fills the references
 * the other methods use.
 */
#include "core/ConfirmDialog.h"

#include "core/AudioLoader.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "phone_ui/FurnitureCatalogEntry.h"
#include "player/PlayerController.h"
#include "player/WalkerController.h"

namespace {

// Terms of the designer texts and button labels.
constexpr const char* kDisposeBoxTerm = "Confirm_DisposeBox";
constexpr const char* kNextDayTerm = "Confirm_NextDay";
constexpr const char* kConfirmTerm = "Dialog_Confirm";
constexpr const char* kCancelTerm = "Dialog_Cancel";

// Replaces every "XXX" and "YYY" in one pass, so a name that itself holds
// "YYY" is shown as it is.
std::string FillSellQuestion(const std::string& question, const std::string& name, const std::string& price) {
    std::string out;
    out.reserve(question.size() + name.size() + price.size());
    // Only the question is scanned, never the text already written to out. "XXX for YYY" with the
    // name "Box YYY" and the price "$5.00" becomes "Box YYY for $5.00". Near the end compare sees
    // fewer than three characters, which cannot match a marker.
    for (size_t i = 0; i < question.size();) {
        if (question.compare(i, 3, "XXX") == 0) {
            out += name;
            i += 3;
        } else if (question.compare(i, 3, "YYY") == 0) {
            out += price;
            i += 3;
        } else {
            out += question[i++];
        }
    }
    return out;
}

void EnableLabel(const engine::Ref<engine::Text>& label, bool enabled) {
    if (engine::Text* text = label.Get()) text->set_enabled(enabled);
}

}  // namespace

static void SetWalkingLocked(PlayerController* player, bool locked) {
    if (!player) return;
    if (WalkerController* walker = player->walker.Get()) walker->isMovementLocked = locked;
}

void LockPlayerForQuestion() {
    PlayerController* player = PlayerController::Existing();
    SetWalkingLocked(player, true);
    if (player) player->LockForScreen();
}

void ReleasePlayerAfterQuestion() {
    PlayerController* player = PlayerController::Existing();
    SetWalkingLocked(player, false);
    if (player) player->UnlockAfterScreen();
}

void ConfirmDialog::set_WarnType(uint8_t value) {
    // A value above 2 is stored too, but then all three labels are disabled and OnConfirm runs no
    // player action.
    _warnType = value;
    EnableLabel(warnTipTxt1, value == 0);
    EnableLabel(warnTipTxt2, value == 1);
    EnableLabel(warnTipTxt3, value == 2);
}

std::string SellQuestionText(const std::string& term, const FurnitureCatalogEntry& data) {
    // A price of 25 is passed on as 12.5.
    const std::string price = FormatUtility::FormatMoney(data.price * 0.5f, false, true, false, "F2");
    return FillSellQuestion(engine::Localization::Get(term), data.GetLocalizedName(), price);
}

void ConfirmDialog::ShowSellConfirm(const FurnitureCatalogEntry& data) {
    if (engine::Text* label = warnTipTxt3.Get()) label->set_text(SellQuestionText(sellTextTerm, data));
    set_WarnType(2);
}

void ConfirmDialog::Start() {
    UIScreen::Start();
    // A repeated Start must not bind the clicks again, or one press could run its action twice.
    if (wired_) return;
    wired_ = true;
    engine::BindClick(confirmBtn, this, &ConfirmDialog::OnConfirm);
    engine::BindClick(cancelBtn, this, &ConfirmDialog::OnCancel);
}

void ConfirmDialog::Open() {
    AudioLoader::PlayOpenScreenSound();
    LockPlayerForQuestion();
    UIScreen::Open();
    SetTouchControlsShown(false);
}

void ConfirmDialog::Close() {
    AudioLoader::PlayCloseScreenSound();
    UIScreen::Close();
    // An accepted next-day question leaves the player to the next-day
    // sequence; every other close releases it.
    if (_warnType == 1 && accepting_) return;
    ReleasePlayerAfterQuestion();
    SetTouchControlsShown(true);
}

void ConfirmDialog::OnConfirm() {
    PlayerController* player = PlayerController::Existing();
    switch (_warnType) {
        case 2:
            if (player) player->SellCarriedFurnitureBox();
            break;
        case 1:
            // The listener is added and ready_ cleared before StartNextDay, so a
            // NewDayStartedEvent raised inside that call is still received and its ready_ = true
            // is not overwritten.
            EventBus::AddListener(EventDelegate<NewDayStartedEvent>(this, &ConfirmDialog::OnNewDayStarted));
            ready_ = false;
            if (player) player->StartNextDay();
            break;
        case 0:
            if (player) player->ConfirmDisposeBox();
            break;
        default: break;
    }
    AudioLoader::PlayConfirmSound();
    // The flag is set only around this CloseScreen call, so a Close at any other time counts as a
    // cancel.
    accepting_ = true;
    CloseScreen();
    accepting_ = false;
}

void ConfirmDialog::OnCancel() {
    AudioLoader::PlayCancelSound();
    // Close releases the player for every type, a next-day question included.
    CloseScreen();
}

void ConfirmDialog::OnNewDayStarted(const NewDayStartedEvent&) {
    // The listener serves one event and then removes itself; the next accepted next-day question
    // adds it again.
    EventBus::RemoveListener(EventDelegate<NewDayStartedEvent>(this, &ConfirmDialog::OnNewDayStarted));
    ready_ = true;
}

ConfirmDialog* BuildConfirmDialog(engine::Transform* canvas) {
    ScreenFrame frame = BuildScreenFrame("ConfirmDialog", canvas, 720.0f, 360.0f);
    auto* dialog = frame.root->AddComponent<ConfirmDialog>();
    dialog->animGrp = frame.panel;
    const engine::Vector2 textPos(0.0f, 60.0f), textSize(660.0f, 180.0f);
    dialog->warnTipTxt1 =
        BuildLabel("WarnTipTxt1", frame.panel, engine::Localization::Get(kDisposeBoxTerm), 28, textPos, textSize);
    dialog->warnTipTxt2 =
        BuildLabel("WarnTipTxt2", frame.panel, engine::Localization::Get(kNextDayTerm), 28, textPos, textSize);
    dialog->warnTipTxt3 = BuildLabel("WarnTipTxt3", frame.panel, "", 28, textPos, textSize);
    dialog->confirmBtn = BuildButton("ConfirmBtn", frame.panel, engine::Localization::Get(kConfirmTerm),
                                     {-160.0f, -110.0f}, {240.0f, 80.0f});
    dialog->cancelBtn = BuildButton("CancelBtn", frame.panel, engine::Localization::Get(kCancelTerm), {160.0f, -110.0f},
                                    {240.0f, 80.0f});
    // _warnType already starts at 0; the call is needed for the labels, to leave only the dispose
    // question enabled.
    dialog->set_WarnType(0);
    // Activated last, when the buttons that Start binds and the labels are all in place.
    frame.root->SetActive(true);
    return dialog;
}
