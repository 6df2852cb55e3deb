/*
 * Shows the save slots in a load mode and a save mode and carries out the player's choice. Open
 * reads a summary of each slot, and the rows display these and pass button presses back to the
 * lobby with their slot index. The lobby then acts at once or stores the index in pendingSlot and
 * asks first; the accept handlers read it from there. isSaving and isLoading block further input
 * while an action runs. Slot 0 is the auto save: it can be loaded but not saved into by hand.
 */
#include "core/LobbyForm.h"

#include <string>

#include "core/AudioLoader.h"
#include "core/CSaveLoad.h"
#include "core/FormatUtility.h"
#include "core/ThemeLook.h"
#include "core/GameBuilder.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "core/UIScreen.h"
#include "engine/anim/Tween.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone_ui/ShopNamePrompt.h"

namespace {

// Used as the localization key; DayText replaces the XXX inside the translated text, so a
// translation has to keep that marker.
constexpr const char* kDayTerm = "Day XXX";
constexpr const char* kEmptyTerm = "Lobby_EmptySlot";
constexpr const char* kDamagedTerm = "Lobby_DamagedSlot";

void SetActive(const engine::Ref<engine::GameObject>& obj, bool active) {
    if (engine::GameObject* g = obj.Get()) g->SetActive(active);
}

// Checks the part's own active flag, and a missing part counts as closed.
bool IsOpen(const engine::Ref<engine::Transform>& part) {
    engine::Transform* t = part.Get();
    return t && t->gameObject().activeSelf();
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->set_text(text);
}

// Activates a part and pops its first child in over 0.3 s on unscaled time
// (the tween library's default ease).
engine::Tween ShowPopIn(const engine::Ref<engine::Transform>& part, float seconds) {
    engine::Transform* t = part.Get();
    if (!t) return {};
    t->gameObject().SetActive(true);
    // A part without children is still activated, but there is nothing to scale, so the caller
    // gets an empty tween.
    if (t->childCount() == 0) return {};
    engine::Transform* panel = t->GetChild(0);
    // Set to zero first so that the panel grows from nothing each time, even if an earlier opening
    // left it at full size.
    panel->set_localScale(engine::Vector3(0.0f));
    return engine::Tweens::Scale(panel, 1.0f, seconds).SetUpdate(true);
}

void HidePart(const engine::Ref<engine::Transform>& part) {
    if (engine::Transform* t = part.Get()) t->gameObject().SetActive(false);
}

// PeekSlot leaves what it read in m_SavedGameBackup, and the summary is made from there straight
// away, before another slot is peeked. If the read fails, a file that exists marks the slot as
// damaged, while a missing file leaves it plainly empty.
SaveSlotSummary PeekSummary(int slot) {
    if (CSaveLoad::PeekSlot(slot)) return GameInfo::MakeSlotSummary(CSaveLoad::m_SavedGameBackup.get());
    SaveSlotSummary none;
    none.isDamaged = CSaveLoad::HasSaveFile(slot);
    return none;
}

// "Day XXX" with the shown (1-based) day.
std::string DayText(int day) {
    return FormatUtility::Replaced(engine::Localization::Get(kDayTerm), "XXX", std::to_string(day + 1));
}

}  // namespace

// --- row ---------------------------------------------------------------------------------

void SaveSlotRow::Awake() {
    // One helper binds both buttons: it finds the Button on the given object and ties its click to
    // a method of this row.
    auto wire = [this](const engine::Ref<engine::GameObject>& obj, void (SaveSlotRow::*action)()) {
        engine::GameObject* g = obj.Get();
        engine::BindClick(g ? g->GetComponent<engine::Button>() : nullptr, this, action);
    };
    wire(saveBtn, &SaveSlotRow::OnPressSaveGame);
    wire(loadBtn, &SaveSlotRow::OnPressLoadGame);
}

// Has to run before SetSummary, which reads isSaveMode to settle the load button. The save button
// is left off for slot 0, the auto save.
void SaveSlotRow::SetMode(bool isSave) {
    isSaveMode = isSave;
    SetActive(saveBtn, isSave && saveSlotIndex != 0);
    SetActive(loadBtn, !isSave);
}

void SaveSlotRow::SetSummary(const SaveSlotSummary& loadSavedSlotData) {
    const SaveSlotSummary& s = loadSavedSlotData;
    if (s.hasData) {
        // The shop's name as the player typed it: plain text, cut as on the sign.
        SetLabel(shopNameTxt, ShopNamePrompt::CleanName(s.shopName));
        SetLabel(moneyTxt, FormatUtility::FormatMoney(s.money, false, true, false, "F2"));
        // Levels are stored from 0 and shown from 1, so a new shop reads "Lv 1".
        SetLabel(levelTxt, "Lv " + std::to_string(s.shopLevel + 1));
        SetLabel(dayTxt, DayText(s.day));
    } else {
        // Overwrites all four labels, because the row may still show the texts of an earlier
        // summary.
        for (const engine::Ref<engine::Text>* label : {&shopNameTxt, &moneyTxt, &levelTxt, &dayTxt})
            SetLabel(*label, "-");
    }
    // The load button is narrowed down inside this block, so a row without a marker keeps the
    // button as SetMode left it.
    if (engine::GameObject* marker = emptySlotMarker.Get()) {
        // A slot whose files do not read is not empty: it says so.
        if (engine::Text* text = marker->GetComponent<engine::Text>())
            text->set_text(engine::Localization::Get(s.isDamaged ? kDamagedTerm : kEmptyTerm));
        SetActive(emptySlotMarker, !s.hasData);
        // Save mode never offers loading.
        SetActive(loadBtn, s.hasData && !isSaveMode);
    }
}

namespace {
// Prefers the lobby the row sits in and falls back to the registered instance only when no parent
// has one.
LobbyForm* LobbyOf(const SaveSlotRow& row) {
    if (LobbyForm* lobby = row.GetComponentInParent<LobbyForm>()) return lobby;
    return LobbyForm::InstanceClone().Get();
}
}  // namespace

void SaveSlotRow::OnPressLoadGame() {
    if (LobbyForm* lobby = LobbyOf(*this)) lobby->OnPressLoadGame(saveSlotIndex);
}

void SaveSlotRow::OnPressSaveGame() {
    if (LobbyForm* lobby = LobbyOf(*this)) lobby->OnPressSaveGame(saveSlotIndex);
}

// --- screen ------------------------------------------------------------------------------

void LobbyForm::Awake() {
    // The first lobby keeps the registration; a later one still binds its own buttons but does not
    // replace it.
    if (!InstanceClone().Get()) InstanceClone() = this;
    engine::BindClick(clsoeBtn, this, &LobbyForm::Close);
    engine::BindClick(overwriteAcceptBtn, this, &LobbyForm::OnAcceptOverwrite);
    engine::BindClick(overwriteCancelBtn, this, &LobbyForm::OnCancelOverwrite);
    engine::BindClick(loadAcceptBtn, this, &LobbyForm::OnAcceptLoad);
    engine::BindClick(loadCancelBtn, this, &LobbyForm::OnCancelLoad);
}

// Returns the registered lobby or searches the scene for one and registers what it finds, so later
// calls skip the search. The static entry points go through here and do nothing when the result is
// null.
LobbyForm* LobbyForm::Existing() {
    if (LobbyForm* cached = InstanceClone().Get()) return cached;
    LobbyForm* found = engine::FindObjectOfType<LobbyForm>();
    if (found) InstanceClone() = found;
    return found;
}

void LobbyForm::OpenSlots(bool isSaveState) {
    if (LobbyForm* lobby = Existing()) lobby->Open(isSaveState);
}

void LobbyForm::CloseScreen() {
    if (LobbyForm* lobby = Existing()) lobby->Close();
}

bool LobbyForm::IsActiveSelf() {
    LobbyForm* lobby = Existing();
    return lobby && IsOpen(lobby->panelRoot);
}

void LobbyForm::Open(bool isSaveState) {
    if (isSaving) return;
    isSaveMode = isSaveState;
    SetActive(loadModeTitle, !isSaveState);
    SetActive(saveModeTitle, isSaveState);
    // Opening for loading with a full list sets summariesKept, and while that is set no slot is
    // read again. The first opening finds the list empty and so reads all kSlotCount slots. After
    // a save, HoldAfterSave refreshes the one slot that was written.
    if (!isSaveState && summaries.size() >= kSlotCount) summariesKept = true;
    if (!summariesKept) {
        summaries.clear();
        for (int slot = 0; slot < kSlotCount; ++slot) summaries.push_back(PeekSummary(slot));
    }
    // Modes are set for all rows before ShowSummaries, since SetSummary depends on the mode.
    for (int slot = 0; slot < static_cast<int>(summaries.size()); ++slot)
        if (SaveSlotRow* row = RowOf(slot)) row->SetMode(isSaveState);
    ShowSummaries();

    // Clicks are ignored until the pop-in completes, so a press cannot land on a button that is
    // still growing.
    if (engine::CanvasGroup* group = mGrp.Get()) group->set_blocksRaycasts(false);
    // The callback holds its own reference to the group rather than this, and checks it again when
    // the tween completes.
    engine::Ref<engine::CanvasGroup> group = mGrp;
    ShowPopIn(panelRoot, kPopInSeconds).OnComplete([group] {
        if (engine::CanvasGroup* g = group.Get()) g->set_blocksRaycasts(true);
    });
    AudioLoader::PlayOpenScreenSound();
}

// Closes one layer per call, the innermost first. With the load question open, the first call
// hides the question and the second hides the panel. While a save is held nothing closes.
void LobbyForm::Close() {
    if (isSaving) return;
    if (IsOpen(overwritePopup)) {
        HidePart(overwritePopup);
        AudioLoader::PlayCloseScreenSound();
    } else if (IsOpen(loadPopup)) {
        HidePart(loadPopup);
        AudioLoader::PlayCloseScreenSound();
    } else if (IsOpen(panelRoot)) {
        HidePart(panelRoot);
        AudioLoader::PlayCloseScreenSound();
    }
}

void LobbyForm::OnPressLoadGame(int slotIndex) {
    if (isSaving || isLoading || isSaveMode) return;
    // Asks first when another slot is chosen while the auto save holds data. Choosing slot 2 then
    // opens the question, whereas slot 0 loads at once, as does slot 2 when the auto save is
    // empty.
    if (slotIndex != 0 && SummaryHasData(0)) {
        pendingSlot = slotIndex;
        ShowPopIn(loadPopup, kPopInSeconds);
        AudioLoader::PlayOpenScreenSound();
        return;
    }
    StartLoad(slotIndex);
}

void LobbyForm::OnAcceptLoad() {
    if (isSaving || isLoading) return;
    // pendingSlot was set by OnPressLoadGame when it opened this question.
    StartLoad(pendingSlot);
    HidePart(loadPopup);
}

void LobbyForm::OnCancelLoad() {
    if (isSaving) return;
    HidePart(loadPopup);
    AudioLoader::PlayCloseScreenSound();
}

void LobbyForm::StartLoad(int slot) {
    AudioLoader::PlayButtonTap();
    // From here on OnPressLoadGame and OnAcceptLoad return early, so a second press cannot start
    // another load.
    isLoading = true;
    if (GameBuilder* builder = GameBuilder::Instance()) {
        // The slot is set before the scene load starts, so the builder already knows which save
        // belongs to the new scene.
        builder->currentSlot = slot;
        builder->LoadGameScene(kShopScene, 0);
    }
}

void LobbyForm::OnPressSaveGame(int slotIndex) {
    // Accepts 1 to kSlotCount - 1, which keeps the auto save out of reach of a manual save.
    if (isSaving || slotIndex <= 0 || slotIndex >= kSlotCount) return;
    const std::string runningShop = GameState::ShopName().value_or(std::string());
    // Only a save with a different shop name needs the question; the same name is overwritten
    // directly. SummaryHasData comes first because it also checks that the index lies within
    // summaries. A shop without a name compares as an empty string.
    if (SummaryHasData(slotIndex) && summaries[slotIndex].shopName != runningShop) {
        pendingSlot = slotIndex;
        ShowPopIn(overwritePopup, kPopInSeconds);
        AudioLoader::PlayOpenScreenSound();
        return;
    }
    SaveIntoSlot(slotIndex);
}

void LobbyForm::OnAcceptOverwrite() {
    if (isSaving) return;
    SaveIntoSlot(pendingSlot);
    HidePart(overwritePopup);
}

void LobbyForm::OnCancelOverwrite() {
    if (isSaving) return;
    HidePart(overwritePopup);
    AudioLoader::PlayCloseScreenSound();
}

void LobbyForm::SaveIntoSlot(int slot) {
    if (isSaving) return;
    pendingSlot = slot;
    AudioLoader::PlayButtonTap();
    GameBuilder* builder = GameBuilder::Instance();
    if (builder) builder->currentSlot = slot;
    // Requested before SaveGame so that the layout is asked for ahead of the save it should go
    // into.
    GameBuilder::RequestLayoutWrite(LayoutWriteReason::SaveToSlot);
    if (builder) builder->SaveGame(slot);
    // Blocks opening, closing, both kinds of press and the question buttons until HoldAfterSave
    // clears it.
    isSaving = true;
    SetActive(busyOverlay, true);
    StartRoutine(HoldAfterSave(slot));
}

engine::Routine LobbyForm::HoldAfterSave(int slot) {
    // Waits in real time, so a paused or slowed game clock does not keep the busy overlay up.
    co_await engine::WaitRealtime(kSaveHoldSeconds);
    SetActive(busyOverlay, false);
    isSaving = false;
    // Reads the slot back from its files instead of assuming the save worked, so the row shows
    // what can really be loaded. The range check covers a list that has not been filled.
    if (slot >= 0 && slot < static_cast<int>(summaries.size())) summaries[slot] = PeekSummary(slot);
    ShowSummaries();
}

// Matches by the row's own saveSlotIndex rather than its position in rows, so the order of that
// list does not matter. Missing rows are skipped.
SaveSlotRow* LobbyForm::RowOf(int slot) const {
    for (const engine::Ref<SaveSlotRow>& ref : rows)
        if (SaveSlotRow* row = ref.Get(); row && row->saveSlotIndex == slot) return row;
    return nullptr;
}

void LobbyForm::ShowSummaries() {
    for (int slot = 0; slot < static_cast<int>(summaries.size()); ++slot)
        if (SaveSlotRow* row = RowOf(slot)) row->SetSummary(summaries[slot]);
}

// An index outside the list counts as no data, so callers may index summaries after a true result.
bool LobbyForm::SummaryHasData(int slot) const {
    return slot >= 0 && slot < static_cast<int>(summaries.size()) && summaries[slot].hasData;
}

// --- building ------------------------------------------------------------------------------

namespace {

engine::GameObject* Stretched(const std::string& name, engine::Transform* parent) {
    engine::GameObject* obj = engine::GameObject::Create(name, parent);
    engine::RectTransform& rect = engine::EnsureRectTransform(*obj);
    rect.set_anchorMin({0.0f, 0.0f});
    rect.set_anchorMax({1.0f, 1.0f});
    rect.set_sizeDelta({0.0f, 0.0f});
    rect.set_anchoredPosition({0.0f, 0.0f});
    return obj;
}

// A question popup: frame, text and the two buttons.
engine::Transform* BuildQuestion(const std::string& name, engine::Transform* parent, const std::string& term,
                                 engine::Ref<engine::Button>& accept, engine::Ref<engine::Button>& cancel) {
    ScreenFrame frame = BuildScreenFrame(name, parent, 760.0f, 360.0f);
    BuildLabel("Question", frame.panel, engine::Localization::Get(term), 30, {0.0f, 60.0f}, {700.0f, 180.0f});
    // The buttons go straight into the lobby fields passed by reference, and LobbyForm::Awake
    // later binds their clicks.
    accept = BuildButton("AcceptBtn", frame.panel, engine::Localization::Get("Dialog_Confirm"), {-160.0f, -110.0f},
                         {240.0f, 80.0f});
    cancel = BuildButton("CancelBtn", frame.panel, engine::Localization::Get("Dialog_Cancel"), {160.0f, -110.0f},
                         {240.0f, 80.0f});
    return &frame.root->transform();  // inactive until asked
}

SaveSlotRow* BuildRow(int slot, engine::Transform* parent, float y) {
    using engine::Localization;
    engine::GameObject* obj = BuildElement("Slot" + std::to_string(slot), parent, {0.0f, y}, {1300.0f, 130.0f});
    // Inactive until the fields are set, because SaveSlotRow::Awake takes its buttons from saveBtn
    // and loadBtn.
    obj->SetActive(false);
    theme_look::StyleRow(*obj->AddComponent<engine::Image>());
    auto* row = obj->AddComponent<SaveSlotRow>();
    row->saveSlotIndex = slot;
    engine::Transform* t = &obj->transform();
    const std::string name =
        slot == 0 ? Localization::Get("Lobby_AutoSave") : Localization::Get("Lobby_Slot") + " " + std::to_string(slot);
    BuildLabel("SlotName", t, name, 26, {-540.0f, 20.0f}, {200.0f, 44.0f})->set_fontStyle(engine::FontStyle::Bold);
    row->shopNameTxt = BuildLabel("ShopName", t, "-", 28, {-270.0f, 0.0f}, {320.0f, 60.0f});
    // The name is typed by the player, so markup in it is shown as text instead of being applied.
    row->shopNameTxt->set_supportRichText(false);
    row->moneyTxt = BuildLabel("Money", t, "-", 28, {-10.0f, 0.0f}, {200.0f, 60.0f});
    row->levelTxt = BuildLabel("Level", t, "-", 28, {170.0f, 0.0f}, {140.0f, 60.0f});
    row->dayTxt = BuildLabel("Day", t, "-", 28, {320.0f, 0.0f}, {160.0f, 60.0f});
    row->saveBtn =
        &BuildButton("SaveBtn", t, Localization::Get("Lobby_Save"), {530.0f, 0.0f}, {200.0f, 90.0f})->gameObject();
    // Shares its place with the save button: the load button is shown only in load mode and the
    // save button only in save mode, so they do not overlap.
    row->loadBtn =
        &BuildButton("LoadBtn", t, Localization::Get("Lobby_Load"), {530.0f, 0.0f}, {200.0f, 90.0f})->gameObject();
    // Under the slot's name, so it never covers the save button beside it.
    engine::Text* marker =
        BuildLabel("EmptySlot", t, Localization::Get(kEmptyTerm), 22, {-540.0f, -26.0f}, {200.0f, 40.0f});
    marker->set_color(theme_look::Colour("accent"));
    // The marker is the object that carries the Text itself, which is where SetSummary looks for
    // it to swap the empty and damaged wording.
    row->emptySlotMarker = &marker->gameObject();
    obj->SetActive(true);
    return row;
}

}  // namespace

LobbyForm* BuildLobbyForm(engine::Transform* canvas) {
    using engine::Localization;
    engine::GameObject* root = Stretched("LobbyForm", canvas);
    // The root becomes active only at the end, once the buttons and rows that the Awake methods
    // bind have been assigned.
    root->SetActive(false);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    auto* lobby = root->AddComponent<LobbyForm>();
    lobby->mGrp = group;

    engine::GameObject* panel = Stretched("Panel", &root->transform());
    // Open and Close switch this panel, not the root, so the lobby object stays active while its
    // screen is hidden.
    lobby->panelRoot = &panel->transform();
    // Has to remain the panel's first child, because ShowPopIn scales child 0 when the screen
    // opens.
    engine::GameObject* window = BuildElement("Window", &panel->transform(), {0.0f, 0.0f}, {1400.0f, 860.0f});
    theme_look::StylePanel(*window->AddComponent<engine::Image>());
    engine::Transform* w = &window->transform();
    lobby->loadModeTitle = &BuildLabel("LoadTitle", w, Localization::Get("Lobby_LoadTitle"),
                                       theme_look::FontSize("heading"), {0.0f, 360.0f}, {900.0f, 80.0f})
                                ->gameObject();
    lobby->saveModeTitle = &BuildLabel("SaveTitle", w, Localization::Get("Lobby_SaveTitle"),
                                       theme_look::FontSize("heading"), {0.0f, 360.0f}, {900.0f, 80.0f})
                                ->gameObject();
    lobby->clsoeBtn = BuildButton("CloseBtn", w, "X", {640.0f, 370.0f}, {80.0f, 80.0f});
    // One entry per slot, 150 apart; with rows 130 high that leaves a gap of 20. A larger
    // kSlotCount needs further positions here, or the added rows would all sit at 0.
    const float rowY[LobbyForm::kSlotCount] = {220.0f, 70.0f, -80.0f, -230.0f};
    for (int slot = 0; slot < LobbyForm::kSlotCount; ++slot) lobby->rows.emplace_back(BuildRow(slot, w, rowY[slot]));

    // Both questions are children of the panel, so they disappear with it.
    lobby->overwritePopup = BuildQuestion("OverwritePopup", &panel->transform(), "Lobby_OverwriteSlot",
                                          lobby->overwriteAcceptBtn, lobby->overwriteCancelBtn);
    lobby->loadPopup =
        BuildQuestion("LoadPopup", &panel->transform(), "Lobby_LoadSlot", lobby->loadAcceptBtn, lobby->loadCancelBtn);

    engine::GameObject* busy = Stretched("BusyOverlay", &panel->transform());
    busy->AddComponent<engine::Image>()->set_color(theme_look::Colour("shade"));
    engine::Text* saving =
        BuildLabel("Saving", &busy->transform(), Localization::Get("Lobby_Saving"), 40, {0.0f, 0.0f}, {600.0f, 80.0f});
    saving->set_color(engine::Color::white);
    busy->SetActive(false);
    lobby->busyOverlay = busy;

    // The panel starts hidden on an active root, so IsActiveSelf answers false until Open is
    // called.
    panel->SetActive(false);
    root->SetActive(true);
    return lobby;
}
