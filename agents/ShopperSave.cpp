// The customer's save record: written for every customer present, read back
// onto a customer that has just begun its visit. Damaged records are mended
// on the way in, one log line per fix.
#include <algorithm>
#include <cmath>

#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "cards/Card3dObject.h"
#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "cards/CardFaceView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"
#include "engine/platform/Log.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPool.h"
#include "shop/ShopObjectManager.h"
#include "shop/ShopTemplates.h"

namespace {

// Queueing and ready-to-pay customers come back wanting to pay; states that
// cannot be resumed come back idle.
CustomerState SavedState(CustomerState state) {
    // Walking to, queueing at and rising from a play table are among the states that come back
    // idle. PlayingAtTable is kept, but LoadFromSaveData takes no step for it: the seat itself is
    // given back through RestoreSeatAtPlayTable.
    switch (state) {
        case CustomerState::WantToBuyItem:
        case CustomerState::WantToPay:
        case CustomerState::ExitingShop:
        case CustomerState::WantToBuyCard:
        case CustomerState::WantToPlayGame:
        case CustomerState::PlayingAtTable: return state;
        case CustomerState::QueuingToPay:
        case CustomerState::ReadyToPay: return CustomerState::WantToPay;
        default: return CustomerState::Idle;
    }
}

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Farther than this from the navigation mesh, a saved position is not a
// place a customer can have stood.
constexpr float kMaxOffMesh = 1.0f;
// Parked customers sit at 10000; anything this far out was never in the shop.
constexpr float kParkedLimit = 5000.0f;

}  // namespace

CustomerSaveData Shopper::CreateSaveData() const {
    CustomerSaveData data;
    data.state = SavedState(state);
    data.hasPlayed = hasPlayed;
    data.hasPaid = hasPaid;
    data.itemTakeDone = itemTakeDone;
    data.cardTakeDone = cardTakeDone;
    data.isInside = isInside;
    data.isSmelly = isSmelly;
    data.countedOut = countedOut;
    data.smellLevel = smellLevel;
    data.spent = spent;
    data.budget = budget;
    data.billTotal = billTotal;
    data.tableFee = tableFee;
    data.position.SetFromVector(transform().position());
    data.rotation.SetFromQuaternion(transform().rotation());
    // The four lists are created just for an unpaid customer, even if they stay empty.
    // LoadFromSaveData returns before it reaches the goods when hasPaid is set.
    if (!hasPaid) {
        data.itemTypes.emplace();
        data.itemPrices.emplace();
        data.cards.emplace();
        data.cardPrices.emplace();
        for (const engine::Ref<ShopItem>& ref : items) {
            const ShopItem* item = ref.Get();
            // A missing object is skipped in both lists at once, so entry i of the types and entry
            // i of the prices still belong together, which loading relies on. The cards below
            // follow the same rule.
            if (!item) continue;
            data.itemTypes->push_back(item->itemType);
            data.itemPrices->push_back(item->price);
        }
        for (const engine::Ref<Card3dObject>& ref : cards) {
            const Card3dObject* card = ref.Get();
            if (!card) continue;
            data.cards->push_back(card->GetCardData());
            data.cardPrices->push_back(card->price);
        }
    }
    // A copy: the record must not change with the live list.
    data.reviewNotes = reviewNotes;
    return data;
}

// Works in a fixed order: plain fields, pose, smell, goods, and last the action that the saved
// state calls for. An action started earlier would find the customer in the wrong place and
// without its goods.
void Shopper::LoadFromSaveData(const CustomerSaveData& data) {
    const std::string& who = gameObject().name();
    stateTimer = 0.0f;
    state = data.state;
    if (state == CustomerState::None) {
        engine::Log::Warningf("{}: saved state None restored as Idle", who);
        state = CustomerState::Idle;
    }
    hasPaid = data.hasPaid;
    hasPlayed = data.hasPlayed;
    cardTakeDone = data.cardTakeDone;
    isInside = data.isInside;
    isSmelly = data.isSmelly;
    smellLevel = data.smellLevel;
    spent = data.spent;
    budget = data.budget;
    // An unpaid customer's goods are scanned again at the counter.
    billTotal = hasPaid ? data.billTotal : 0.0f;
    tableFee = data.tableFee;
    countedOut = data.countedOut;
    if (data.reviewNotes) reviewNotes = *data.reviewNotes;

    engine::Transform& t = transform();
    // Read before the customer is moved: the position of target if there is one, otherwise the
    // place where the customer stands now.
    const engine::Vector3 fallback = target ? target->position() : t.position();
    engine::Vector3 position = data.position.Info();
    // Finite comes first because a comparison with NaN is false, so the limits alone would let it
    // through.
    if (!Finite(position) || std::abs(position.x) > kParkedLimit || std::abs(position.y) > kParkedLimit) {
        engine::Log::Warningf("{}: saved position ({}, {}, {}) is not in the shop; it starts at its exit point", who,
                              position.x, position.y, position.z);
        position = fallback;
    } else if (const engine::NavSystem* nav = engine::NavSystem::Find(); nav && nav->hasNavMesh()) {
        engine::Vector3 onMesh;
        // A position 0.4 from the mesh is kept exactly as saved, not snapped to the nearest point,
        // while one 1.5 away is replaced. With no navigation mesh this test is skipped.
        if (!nav->FindNearestPoint(position, onMesh) || engine::Distance(onMesh, position) > kMaxOffMesh) {
            engine::Log::Warningf(
                "{}: saved position ({}, {}, {}) is off the walkable floor; it starts at its exit "
                "point",
                who, position.x, position.y, position.z);
            position = fallback;
        }
    }
    engine::Quaternion rotation = data.rotation.Value();
    const float length = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z +
                                   rotation.w * rotation.w);
    // Four zeros have length 0 and would divide by zero below. A usable length is brought to 1:
    // (0, 0, 0, 2) becomes (0, 0, 0, 1).
    if (!std::isfinite(length) || length < 1e-6f) {
        engine::Log::Warningf("{}: saved rotation is not a rotation; it faces ahead", who);
        rotation = engine::QuaternionIdentity();
    } else {
        rotation = rotation / length;
    }
    t.SetPositionAndRotation(position, rotation);
    // Both follow the restored pose, so neither keeps a value from before the load.
    targetRotation = rotation;
    lastPosition = position;

    // MakeSmelly is not used here, because it would set smellLevel back to 10 and lose the saved
    // level. The else branch takes the customer off the smelly list in case it was put there
    // before the load.
    if (isSmelly) {
        engine::GameObject* stink = stinkEffect.Get();
        if (stink) stink->SetActive(true);
        CustomerManager::AddSmellyCustomer(this);
    } else {
        StopBeingSmelly();
    }

    // A paid customer has no goods on record and no action is started for it, so it keeps the
    // state set above.
    if (hasPaid) {
        SetBagShown(true);
        return;
    }

    const bool hasItems = data.itemTypes && !data.itemTypes->empty();
    const bool hasCards = data.cards && !data.cards->empty();
    if (hasItems || hasCards) SetBagShown(true);
    if (hasItems) {
        // Types and prices are paired by index and the shorter list decides: three types with two
        // prices give two items, and prices without a type are ignored. A missing price list gives
        // none.
        const size_t n = std::min(data.itemTypes->size(), data.itemPrices ? data.itemPrices->size() : 0);
        if (n < data.itemTypes->size())
            engine::Log::Warningf("{}: saved item prices are short; {} of {} items restored", who, n,
                                  data.itemTypes->size());
        for (size_t i = 0; i < n; ++i) {
            const ItemType type = (*data.itemTypes)[i];
            const ShopTemplates::ItemVisual visual = ShopTemplates::GetItemVisual(type);
            // An item without a mesh is skipped alone. A pool that hands out nothing ends the
            // loop, and the customer keeps what it has so far.
            if (!visual.mesh) {
                engine::Log::Warningf("{}: saved item type {} has no look; skipped", who, static_cast<int>(type));
                continue;
            }
            ShopItem* item = ShopItemPool::TakeItem(bagPoint.Get());
            if (!item) break;
            item->SetupItem(visual.mesh, visual.material, type, visual.meshSecondary, visual.materialSecondary);
            item->price = (*data.itemPrices)[i];
            if (engine::Transform* bag = bagPoint.Get())
                item->transform().SetPositionAndRotation(bag->position(), bag->rotation());
            // The goods lie inactive at the bag point: the shown bag stands for them while the
            // list holds them.
            item->gameObject().SetActive(false);
            items.emplace_back(item);
        }
    }
    if (hasCards) {
        const size_t n = std::min(data.cards->size(), data.cardPrices ? data.cardPrices->size() : 0);
        if (n < data.cards->size())
            engine::Log::Warningf("{}: saved card prices are short; {} of {} cards restored", who, n,
                                  data.cards->size());
        Card3dUIManager* visuals = Card3dUIManager::Instance();
        for (size_t i = 0; i < n; ++i) {
            // The cast gives null both when nothing was spawned and when the object is of another
            // type; either way the remaining cards are left out.
            auto* card = dynamic_cast<Card3dObject*>(ShopObjectManager::SpawnObject(ObjectType::Card3d));
            if (!card) break;
            Card3dUI* visual = visuals ? visuals->GetCard3dUI() : nullptr;
            if (visual)
                if (CardFaceView* face = visual->cardFaceView.Get()) face->SetCard((*data.cards)[i]);
            card->SetCard3dUI(visual);
            card->SetColliderEnabled(false);
            card->price = (*data.cardPrices)[i];
            if (engine::Transform* bag = bagPoint.Get())
                card->transform().SetPositionAndRotation(bag->position(), bag->rotation());
            if (visual) visual->gameObject().SetActive(false);
            card->gameObject().SetActive(false);
            cards.emplace_back(card);
        }
    }

    // Must stay last, since these calls may replace state and start a walk from the restored
    // position. WantToPay also covers customers that were QueuingToPay or ReadyToPay when saved;
    // JoinPaymentQueue logs them and has them leave.
    switch (state) {
        case CustomerState::WantToPay: JoinPaymentQueue(); break;
        // Restored wanting something, it looks for it at once.
        case CustomerState::WantToBuyItem: GoToItemShelf(); break;
        case CustomerState::WantToBuyCard: GoToCardShelf(); break;
        case CustomerState::WantToPlayGame: GoToPlayTable(); break;
        default: break;
    }
}
