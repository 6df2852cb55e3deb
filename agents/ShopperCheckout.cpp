// The customer at the cash counter: queueing, laying its goods down, its
// bill while they are scanned, card or cash, and leaving after paying.
#include "agents/Shopper.h"
#include "cards/Card3dObject.h"
#include "shop/ShopItem.h"

void Shopper::RepathAfterDelay(int index) { (void)index; }

void Shopper::OnItemScanned(ShopItem* item) { (void)item; }

void Shopper::OnCardScanned(Card3dObject* card) { (void)card; }

void Shopper::OnPaymentTaken(bool isCard) { (void)isCard; }

void Shopper::OnChangeGiven(int coinAmount) {
    (void)coinAmount;
    hasPaid = true;
}
