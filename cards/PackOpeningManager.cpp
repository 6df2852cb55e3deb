#include "cards/PackOpeningManager.h"

#include "phone_ui/TutorialManager.h"

void PackOpeningManager::StartOpenPack(ShopItem* heldPack) {
    if (isOpeningPack) return;
    isOpeningPack = true;
    (void)heldPack;
    TutorialManager::SetPanelVisible(false);
}
