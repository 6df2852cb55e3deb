#pragma once
// SetPriceScreen: where the player enters a selling price. Opened for the
// cards of a card shelf it pages through them, one card per page.
//
// The screen keeps its own copy of the card list (the shelf that asked may be
// sold or destroyed while it is open) and empties it when it closes.
#include <vector>

#include "cards/CardData.h"
#include "core/NewSingleton.h"

class SetPriceScreen : public NewSingleton<SetPriceScreen> {
    ENGINE_COMPONENT(SetPriceScreen)

    // Paged card mode for the cards of a card shelf. An empty list does
    // nothing; a first card without a monster is logged and the screen
    // stays closed.
    void OpenForCards(const std::vector<CardData>& cards);
    // Closed, with the card list emptied.
    void CloseScreen();

    bool IsShown() const { return isShown; }

    float price = 0.0f;        // price being set, in base money
    float averageCost = 0.0f;  // 0 for cards
    float marketPrice = 0.0f;
    CardData cardData;                 // card mode subject
    std::vector<CardData> cardDatas;   // the paged list; empty unless opened for a card shelf
    int cardPageIndex = 0;
    bool isCardMode = true;
    bool isShown = false;
};
