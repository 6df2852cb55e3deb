#include "cards/CardAlbumPage.h"

#include "cards/Card3dUI.h"
#include "cards/CardFaceView.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

void CardAlbumPage::SetVisible(bool visible) {
    isVisible = visible;
    for (const engine::Ref<engine::GameObject>& ref : displayObjects)
        if (engine::GameObject* g = ref.Get()) g->SetActive(visible);
}

void CardAlbumPage::ShowSlot(int cardIndex, const CardData& cardData, int cardCount, AlbumSortMethod sortingType) {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(slots.size())) {
        engine::Log::Error("CardAlbumPage '" + gameObject().name() + "': no slot " + std::to_string(cardIndex));
        return;
    }
    Card3dUI* visual = slots[static_cast<size_t>(cardIndex)].Get();
    if (!visual) return;
    const bool duplicates = sortingType == AlbumSortMethod::DuplicatePrice;
    const int shown = duplicates ? cardCount - 1 : cardCount;
    if (shown < 1) {
        // The count text stands on the page's canvas, not under the visual:
        // hidden with it, else the last card's count stays under the empty sleeve.
        visual->SetVisible(false);
        visual->SetCountVisible(false);
        return;
    }
    if (CardFaceView* face = visual->cardFaceView.Get()) face->SetCard(cardData);
    visual->SetVisible(true);
    visual->SetCount(shown, duplicates);
    visual->SetCountVisible(true);
}

void CardAlbumPage::SetTrigger(const std::string& trigger) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    // Only the latest trigger counts: one the page could not take (sent while
    // already in its state) must not fire later, in the middle of a flip.
    if (const engine::AnimatorController* moves = a->controller())
        for (const engine::AnimatorParameter& p : moves->parameters)
            if (p.type == engine::AnimatorParameterType::Trigger && p.name != trigger) a->ResetTrigger(p.name);
    a->SetTrigger(trigger);
}

void CardAlbumPage::PlayState(const std::string& state) {
    if (engine::Animator* a = animator.Get()) a->Play(state);
}
