#include "cards/PackOpeningManager.h"

#include "engine/core/GameObject.h"
#include "phone_ui/GameHud.h"
#include "phone_ui/TutorialManager.h"
#include "player/InputManager.h"
#include "player/PlayerController.h"
#include "shop/GameDataCatalog.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPool.h"

void PackOpeningManager::StartOpenPack(ShopItem* heldPack) {
    if (isOpeningPack || !heldPack) return;
    isOpeningPack = true;
    openedPack = heldPack;
    heldPack->gameObject().SetActive(false);
    PlayerController* player = PlayerController::Existing();
    if (player) {
        player->FreezePlayer();
        player->EnterPackOpeningState();
    }
    TutorialManager::SetPanelVisible(false);
    GameHud::HideNextDayPrompt();
    InputManager::HideMovementControls(true);
    PlayerController::ClearHints();
    PlayerController::ShowHint(GameAction::OpenPack, true);
    PlayerController::ShowHint(GameAction::CancelOpenPack);
    PlayerController::SetHeldItemsVisible(false);
}

void PackOpeningManager::CancelOpenPack() {
    if (!isOpeningPack) return;
    ShopItem* pack = openedPack.Get();
    openedPack.Reset();
    if (pack) {
        pack->gameObject().SetActive(true);
        PlayerController* player = PlayerController::Existing();
        // Without a hand to take it the pack goes back to the pool rather
        // than hanging about hidden.
        if (!player || !player->PutItemInHandFront(pack)) ShopItemPool::ReturnItem(pack);
    }
    EndOpening();
}

void PackOpeningManager::FinishOpenPack() {
    if (!isOpeningPack) return;
    if (ShopItem* pack = openedPack.Get()) ShopItemPool::ReturnItem(pack);
    openedPack.Reset();
    EndOpening();
}

void PackOpeningManager::EndOpening() {
    isOpeningPack = false;
    if (PlayerController* player = PlayerController::Existing()) {
        player->UnfreezePlayer();
        player->EndPackOpening();
    }
    PlayerController::RefreshHints();
    PlayerController::SetHeldItemsVisible(true);
    TutorialManager::SetPanelVisible(true);
    GameHud::ShowNextDayPrompt();
    InputManager::HideMovementControls(false);
}

void PackOpeningManager::Update() {
    if (isOpeningPack && InputManager::GetActionUp(GameAction::CancelOpenPack)) CancelOpenPack();
}

void PackOpeningManager::RollCards(bool clearList, bool isPremiumPack, bool isSecondaryRolledData,
                                   CollectionPackType overrideCollectionPackType) {
    const GameDataCatalog* catalog = GameDataCatalog::Instance();
    if (!catalog) return;
    cardRoll.RollCards(clearList, isPremiumPack, isSecondaryRolledData, overrideCollectionPackType,
                       catalog->monsterData, PackRollStoreView::FromGameState());
}

bool PackOpeningManager::RollPack(CollectionPackType collectionPackType) {
    const GameDataCatalog* catalog = GameDataCatalog::Instance();
    if (!catalog) return false;
    return cardRoll.RollPack(collectionPackType, catalog->monsterData, PackRollStoreView::FromGameState());
}
