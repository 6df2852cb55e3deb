/*
 * Shows the album's counters, card texts and panels, and turns toggle clicks into calls on
 * CardAlbum. A click runs the listener hooked in Awake, which recolours the label and, for a
 * toggle switched on, passes its index through OnSortChosen or OnExpansionChosen to the album.
 * Opening the sort or expansion panel replaces the hints and disables looking around, so the paths
 * that close them enable it again. The counters combine the value passed in with totals kept in
 * fields, which must be set first.
 */
#include "cards/CardAlbumOverlay.h"

#include "cards/CardAlbum.h"
#include "core/AudioLoader.h"
#include "core/FormatUtility.h"
#include "core/GameState.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "phone_ui/ScreenKit.h"
#include "player/GameAction.h"
#include "player/PlayerController.h"

namespace {

using screen_kit::SetShown;
using screen_kit::SetText;

// A reference that is not set counts as not active, so a panel missing from the scene reads as
// closed.
bool IsActive(const engine::Ref<engine::GameObject>& ref) {
    const engine::GameObject* g = ref.Get();
    return g && g->activeSelf();
}

}  // namespace

void CardAlbumOverlay::Awake() {
    SetShown(root, false);
    SetShown(sortPanel, false);
    HideCardTexts();
    // Hiding is repeated on every run, but hooking is not: a second set of listeners would apply
    // each click twice.
    if (hooked_) return;
    hooked_ = true;
    HookToggles(sortToggles, true);
    HookToggles(expansionToggles, false);
}

void CardAlbumOverlay::HookToggles(std::vector<engine::Ref<engine::Toggle>>& toggles, bool isSort) {
    // The listeners capture references instead of `this`, so one that outlives the overlay finds
    // null and returns.
    engine::Ref<CardAlbumOverlay> self(this);
    for (size_t i = 0; i < toggles.size(); ++i) {
        engine::Toggle* toggle = toggles[i].Get();
        // A missing toggle is skipped without shifting the others: with entry 2 unset, entry 3
        // still reports index 3.
        if (!toggle) continue;
        engine::Ref<engine::Toggle> tab(toggle);
        const int index = static_cast<int>(i);
        toggle->onValueChanged.AddListener([self, tab, index, isSort](bool on) {
            CardAlbumOverlay* o = self.Get();
            if (!o) return;
            if (engine::Toggle* t = tab.Get())
                screen_kit::ColourTabLabel(*t, isSort ? o->sortLabelColors : o->expansionLabelColors);
            // Both changes recolour the label, but only switching on is a choice. Moving from
            // toggle 1 to toggle 4 must apply 4 alone.
            if (!on) return;
            if (isSort)
                o->OnSortChosen(index);
            else
                o->OnExpansionChosen(index);
        });
    }
}

void CardAlbumOverlay::MarkOn(std::vector<engine::Ref<engine::Toggle>>& toggles, int index,
                              const engine::Color (&colors)[2]) {
    // By code, so no callback runs: the unchanged choice is not applied
    // again. The labels take their [off, on] colours here, as the callback
    // would have, so the choice in use stands out.
    for (size_t i = 0; i < toggles.size(); ++i)
        if (engine::Toggle* t = toggles[i].Get()) {
            // An index outside the list leaves every toggle off.
            t->SetIsOnWithoutNotify(static_cast<int>(i) == index);
            screen_kit::ColourTabLabel(*t, colors);
        }
}

void CardAlbumOverlay::Show() { SetShown(root, true); }

// Only the root is switched; the sort panel keeps its own state. CardAlbum hides the root this way
// during an inspection and calls Show when the card goes back.
void CardAlbumOverlay::CloseScreen() { SetShown(root, false); }

bool CardAlbumOverlay::IsShown() const { return IsActive(root); }

// Uses pageCount as it stands at the call: with pageCount 31, page 3 gives "3 / 31". A later
// change of pageCount shows only after another call.
void CardAlbumOverlay::SetPage(int pageIndex) {
    SetText(pageTxt, std::to_string(pageIndex) + " / " + std::to_string(pageCount));
}

void CardAlbumOverlay::SetCollected(int current, int expansion) {
    (void)expansion;
    SetText(collectedTxt, std::to_string(current) + " / " + std::to_string(cardTotal));
}

void CardAlbumOverlay::SetTotalValue(float totalValue) {
    SetText(totalValueTxt, FormatUtility::FormatMoney(totalValue, false, true, false, "F2"));
}

bool CardAlbumOverlay::IsSortPanelOpen() const { return IsActive(sortPanel); }

void CardAlbumOverlay::ToggleSortPanel(int sortingMethodIndex, int currentExpansionIndex) {
    engine::Log::Info(std::to_string(sortingMethodIndex) + "|" + std::to_string(currentExpansionIndex));
    // A call while the panel is open closes it and ignores both arguments.
    if (IsSortPanelOpen()) {
        CloseSortPanel();
        return;
    }
    PlayerController::ClearHints();
    PlayerController::ShowHint(GameAction::CloseCardAlbum);
    if (PlayerController* player = PlayerController::Existing()) player->DisableLook();
    AudioLoader::PlayOpenScreenSound();
    SetShown(sortPanel, true);
    // shownSort starts at -1, so the first opening marks a toggle. It changes only here: if 0 was
    // marked and the player then picked 3, the next opening receives 3 and marks again.
    if (shownSort != sortingMethodIndex) {
        shownSort = sortingMethodIndex;
        MarkOn(sortToggles, sortingMethodIndex, sortLabelColors);
    }
    if (shownExpansion != currentExpansionIndex) {
        shownExpansion = currentExpansionIndex;
        MarkOn(expansionToggles, currentExpansionIndex, expansionLabelColors);
    }
}

void CardAlbumOverlay::CloseSortPanel() {
    PlayerController::RefreshHints();
    if (PlayerController* player = PlayerController::Existing()) player->EnableLook();
    AudioLoader::PlayCloseScreenSound();
    SetShown(sortPanel, false);
}

bool CardAlbumOverlay::IsExpansionPanelOpen() const { return IsActive(expansionPanel); }

void CardAlbumOverlay::ToggleExpansionPanel(int currentExpansionIndex) {
    engine::Log::Info("expansion panel|" + std::to_string(currentExpansionIndex));
    if (IsExpansionPanelOpen()) {
        CloseExpansionPanel();
        return;
    }
    PlayerController::ClearHints();
    PlayerController::ShowHint(GameAction::CloseCardAlbum);
    if (PlayerController* player = PlayerController::Existing()) player->DisableLook();
    AudioLoader::PlayOpenScreenSound();
    SetShown(expansionPanel, true);
}

void CardAlbumOverlay::CloseExpansionPanel() {
    PlayerController::RefreshHints();
    if (PlayerController* player = PlayerController::Existing()) player->EnableLook();
    AudioLoader::PlayCloseScreenSound();
    SetShown(expansionPanel, false);
}

// Hides the panel directly instead of through CloseSortPanel, so the confirm sound plays without
// the closing sound. An unset album is logged and the panel still goes away.
void CardAlbumOverlay::OnSortChosen(int sortingMethodIndex) {
    if (PlayerController* player = PlayerController::Existing()) player->EnableLook();
    AudioLoader::PlayConfirmSound();
    if (CardAlbum* a = album.Get())
        a->SetSortMethod(sortingMethodIndex);
    else
        engine::Log::Error("CardAlbumOverlay '" + gameObject().name() + "': field 'album' is not set");
    SetShown(sortPanel, false);
}

void CardAlbumOverlay::OnExpansionChosen(int expansionIndex) {
    if (PlayerController* player = PlayerController::Existing()) player->EnableLook();
    AudioLoader::PlayConfirmSound();
    if (CardAlbum* a = album.Get())
        a->SetExpansion(expansionIndex);
    else
        engine::Log::Error("CardAlbumOverlay '" + gameObject().name() + "': field 'album' is not set");
    SetShown(sortPanel, false);
}

void CardAlbumOverlay::OpenInfoPanel() {
    AudioLoader::PlayOpenScreenSound();
    if (PlayerController* player = PlayerController::Existing()) player->LockForScreen();
    SetShown(infoPanel, true);
}

void CardAlbumOverlay::CloseInfoPanel() {
    AudioLoader::PlayConfirmSound();
    if (PlayerController* player = PlayerController::Existing()) player->UnlockAfterScreen();
    SetShown(infoPanel, false);
    // Set on closing, so opening the panel alone does not count as having seen it.
    GameState::GhostInfoSeen = true;
}

bool CardAlbumOverlay::IsInfoPanelOpen() const { return IsActive(infoPanel); }

// CardAlbum calls this right after CloseScreen, so the texts are switched on separately from the
// root.
void CardAlbumOverlay::ShowCardTexts(const std::string& cardName, const std::string& edition, bool isFoil) {
    SetText(cardNameTxt, cardName);
    SetText(cardEditionTxt, edition);
    SetShown(cardNameTxt, true);
    SetShown(cardEditionTxt, true);
    const char* clip = isFoil ? "Foil" : "Plain";
    if (engine::Animation* a = cardNameAnim.Get()) a->Play(clip);
    if (engine::Animation* a = cardEditionAnim.Get()) a->Play(clip);
}

void CardAlbumOverlay::HideCardTexts() {
    SetShown(cardNameTxt, false);
    SetShown(cardEditionTxt, false);
}
