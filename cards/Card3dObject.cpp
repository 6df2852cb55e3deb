#include "cards/Card3dObject.h"

#include "cards/Card3dUIManager.h"
#include "engine/core/Runtime.h"

void Card3dObject::OnDestroyed() {
    if (Card3dUI* visual = card3dUI.Get())
        if (Card3dUIManager* pool = Card3dUIManager::Instance()) pool->ReturnToPool(visual);
    card3dUI.Reset();
    engine::Destroy(&gameObject());
}

CardData Card3dObject::GetCardData() const {
    if (const Card3dUI* visual = card3dUI.Get())
        if (const CardFaceView* face = visual->cardFaceView.Get()) return face->cardData;
    return CardData{};
}
