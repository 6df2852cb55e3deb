#pragma once
// The card side's flow fixture: a new game from the title, a save into slot 2
// from the pause menu's slot screen, the way out to the title through the
// menu, and a load from the title's slot list.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "GameFlowFixture.h"
#include "core/FormatUtility.h"
#include "core/GameState.h"
#include "core/LobbyForm.h"
#include "core/PauseMenu.h"
#include "engine/ui/Button.h"

class CardPlayFlowTest : public GameFlowTest {
protected:
    void NewGame() { StartNewGameFromTitle(); }

    // Saved into slot 2, then out to the title (which autosaves slot 0 too).
    void SaveToSlotTwoAndLeave() { SaveIntoSlotAndLeave(2); }

    // Out to the title through the pause menu, saving no slot of choice.
    void LeaveToTitle() {
        PauseMenu::TogglePauseMenu();
        PauseMenu::Instance()->menuBtn->Press();
        RunFor(3.5f);
        ASSERT_EQ(Scene(), GameBuilder::kTitleScene);
    }

    void LoadFromTheSlotList(int slot) {
        LoadSlotFromTitle(slot);
        ASSERT_TRUE(FormatUtility::canSave);
        RunFor(1.0f);
    }

    static CardData Card(int index, CardExpansion expansion = CardExpansion::Velloran) {
        return GameState::MakeCardData(index, expansion, false);
    }

    // Owned copies of every collection family.
    static int AlbumCopies() {
        int n = 0;
        for (const std::vector<int>* list :
             {&GameState::CardCountsVelloran, &GameState::CardCountsDestiny, &GameState::CardCountsGhost,
              &GameState::CardCountsGhostDimension, &GameState::CardCountsCogstride, &GameState::CardCountsMythwander,
              &GameState::CardCountsPawtrade})
            n = std::accumulate(list->begin(), list->end(), n);
        return n;
    }
};
