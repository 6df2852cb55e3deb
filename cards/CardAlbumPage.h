#pragma once
// CardAlbumPage: one of the album's three page objects. Its twelve slots are
// card visuals; slot k of page p shows position (p - 1) x 12 + k of the
// album's sorted list.
#include <string>
#include <vector>

#include "cards/AlbumSortMethod.h"
#include "cards/CardData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
class Card3dUI;

class CardAlbumPage : public engine::Component {
    ENGINE_COMPONENT(CardAlbumPage)

    static constexpr int kSlotCount = 12;

    // Shows or hides the page's display objects together.
    void SetVisible(bool isVisible);
    // The shown count is cardCount, one less in DuplicatePrice order; below 1
    // the slot's visual hides. Otherwise the face draws the card and the
    // count text reads "X n" ("X n (n + 1)" in DuplicatePrice order).
    // A slot index outside the page logs and does nothing.
    void ShowSlot(int cardIndex, const CardData& cardData, int cardCount, AlbumSortMethod sortingType);
    // Animator helpers; nothing without an animator (a bare page in a test).
    // SetTrigger clears the page's other triggers first: a page acts on the
    // latest one only.
    void SetTrigger(const std::string& trigger);
    void PlayState(const std::string& state);

    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::GameObject>> displayObjects;
    std::vector<engine::Ref<Card3dUI>> slots;
    bool isVisible = true;
};
