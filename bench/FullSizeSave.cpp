/*
 * Fills the static GameState store with a large, repeatable game and can then move its placed
 * objects onto a grid. Values come from index arithmetic instead of a random generator, so two
 * runs produce the same data. The fill has to come first, because the placement step only rewrites
 * records that are already in the saved lists. Both work directly on the shared store and return
 * nothing.
 */
#include "FullSizeSave.h"

#include <string>

#include "core/GameState.h"

namespace bench {

// The reset must stay first: the card and item loops below write by index and never resize the
// lists, so they rely on the lengths the reset leaves.
void FillFullSizeStore() {
    GameState::NewGameReset(false);
    GameState::SetShopName(std::string("Benchmark Cards"));
    GameState::Money = 123456.78f;
    GameState::ShopLevel = 42;
    GameState::DayIndex = 180;
    // The length of counts drives the loop, so the other three lists must be at least as long. The
    // seed shifts the patterns so that families differ. Counts run from 0 to 12 and every third
    // card is uncollected, on separate cycles: with seed 1, card 2 gets count 15 % 13 = 2 and
    // stays uncollected.
    auto fillFamily = [](std::vector<int>& counts, std::vector<bool>& collected, std::vector<float>& prices,
                         std::vector<CardPriceRecord>& market, int seed) {
        for (size_t i = 0; i < counts.size(); ++i) {
            counts[i] = static_cast<int>((i * 7 + seed) % 13);
            collected[i] = (i + seed) % 3 != 0;
            prices[i] = 0.25f + static_cast<float>(i % 400) * 1.37f;
            CardPriceRecord& r = market[i];
            r.basePrice = 0.1f + static_cast<float>((i * 31 + seed) % 9000) * 0.173f;
            r.percentChange = -80.0f + static_cast<float>((i * 17) % 2800) * 0.1f;
            // Starts an empty history, so the record ends up with exactly the 30 entries pushed
            // below.
            r.percentHistory.emplace();
            for (int d = 0; d < 30; ++d)
                r.percentHistory->push_back(-50.0f + static_cast<float>((i + d * 13) % 997) * 0.2371f);
        }
    };
    fillFamily(GameState::CardCountsVelloran, GameState::CardCollectedVelloran, GameState::CardPricesVelloran,
               GameState::CardMarketVelloran, 1);
    fillFamily(GameState::CardCountsDestiny, GameState::CardCollectedDestiny, GameState::CardPricesDestiny,
               GameState::CardMarketDestiny, 2);
    fillFamily(GameState::CardCountsGhost, GameState::CardCollectedGhost, GameState::CardPricesGhost,
               GameState::CardMarketGhost, 3);
    fillFamily(GameState::CardCountsGhostDimension, GameState::CardCollectedGhostDimension,
               GameState::CardPricesGhostDimension, GameState::CardMarketGhostDimension, 4);
    fillFamily(GameState::CardCountsCogstride, GameState::CardCollectedCogstride, GameState::CardPricesCogstride,
               GameState::CardMarketCogstride, 5);
    fillFamily(GameState::CardCountsMythwander, GameState::CardCollectedMythwander, GameState::CardPricesMythwander,
               GameState::CardMarketMythwander, 6);
    fillFamily(GameState::CardCountsPawtrade, GameState::CardCollectedPawtrade, GameState::CardPricesPawtrade,
               GameState::CardMarketPawtrade, 7);

    // Unlike the card records, the item history is not created here; the pushes append to the one
    // each record must already hold.
    for (size_t i = 0; i < GameState::ItemPriceHistories.size(); ++i) {
        GameState::ItemPrices[i] = 1.5f + static_cast<float>(i) * 0.31f;
        GameState::ItemMarketPercents[i] = static_cast<float>(i % 50) - 20.0f;
        for (int d = 0; d < 30; ++d)
            GameState::ItemPriceHistories[i].history->push_back(static_cast<float>((i + d) % 77) * 0.9f);
    }
    for (int d = 0; d < 30; ++d) {
        DayReportData day;
        day.customersVisited = 40 + d;
        day.itemSales = 812.25f + static_cast<float>(d);
        // Costs are stored as negative amounts, from -300.5 down to -329.5.
        day.purchaseCosts = -300.5f - static_cast<float>(d);
        GameState::DayReportHistory.push_back(day);
    }
    for (int i = 0; i < 50; ++i) {
        ShopReview review;
        // Ten types over 50 reviews give five of each. Stars repeat every five, so a type keeps
        // one rating: type 7 gets 3 stars.
        review.reviewType = static_cast<ReviewType>(i % 10);
        review.stars = 1 + i % 5;
        review.reviewerName = "Reviewer " + std::to_string(i);
        GameState::Reviews.push_back(review);
    }
    // 300 placed objects: shelves with compartments, boxes, card shelves and
    // the rest as generic objects.
    for (int i = 0; i < 300; ++i) {
        // These positions form a long strip, with x reaching 149.5, and serve only as data until
        // the grid placement replaces them.
        SerializableVector3 p(static_cast<float>(i) * 0.5f, 0.0f, static_cast<float>(i % 17) * 1.25f);
        // A quarter turn about the vertical axis, with w as the last component.
        SerializableQuaternion q(0.0f, 0.70710677f, 0.0f, 0.70710677f);
        // The remainder splits the 300 objects evenly, 60 of each kind.
        switch (i % 5) {
            case 0: {
                ItemShelfSaveData s;
                s.position = p;
                s.rotation = q;
                s.objectType = ObjectType::Shelf;
                for (int c = 0; c < 12; ++c) s.compartments.push_back({static_cast<ItemType>(c % 20), 8});
                GameState::SavedItemShelves.push_back(s);
                break;
            }
            case 1: {
                PackageBoxSaveData b;
                b.contents = {ItemType::BasicCardPack, 32};
                b.position = p;
                b.rotation = q;
                GameState::SavedPackageBoxes.push_back(b);
                break;
            }
            case 2: {
                CardShelfSaveData s;
                s.position = p;
                s.rotation = q;
                s.objectType = ObjectType::CardShelf;
                for (int c = 0; c < 8; ++c) {
                    // Entries 1, 4 and 7 are left default-made, so each shelf mixes five cards
                    // with three entries that were given none.
                    if (c % 3 == 1) {
                        s.cards.emplace_back();
                    } else {
                        CardData card;
                        card.monsterType = static_cast<MonsterType>(1 + c);
                        card.borderType = c % 6;
                        s.cards.emplace_back(card);
                    }
                }
                GameState::SavedCardShelves.push_back(s);
                break;
            }
            case 3: {
                WarehouseShelfSaveData s;
                s.position = p;
                s.rotation = q;
                s.objectType = ObjectType::WarehouseShelf;
                s.slotItemTypes.assign(8, ItemType::RareCardBox);
                GameState::SavedWarehouseShelves.push_back(s);
                break;
            }
            default: {
                InteractableObjectSaveData o;
                o.position = p;
                o.rotation = q;
                o.objectType = ObjectType::Trashbin;
                GameState::SavedInteractableObjects.push_back(o);
                break;
            }
        }
    }
    // The counter record keeps its defaults here, but it must exist: the placement step below
    // fetches entry 0.
    CashRegisterStorage counter;
    GameState::SavedCashCounters.push_back(counter);
}

namespace {

// The cell number is taken by reference and carries on from one list to the next, so no two
// records share a cell. Cell 47 is column 7 of row 2, which gives x = -18 + 18.2 = 0.2 and z = -10
// + 4.8 = -5.2. Only the position changes; the rotation stays as filled.
template <class Record>
void PlaceOnGrid(std::vector<Record>& records, int& cell) {
    for (Record& record : records) {
        const float x = -18.0f + 2.6f * static_cast<float>(cell % 20);
        const float z = -10.0f + 2.4f * static_cast<float>(cell / 20);
        record.position = SerializableVector3(x, 0.0f, z);
        ++cell;
    }
}

}  // namespace

// With 60 records in each list, item shelves take cells 0 to 59, warehouse shelves 60 to 119, and
// so on up to 299 for the boxes.
void PlaceFullSizeLayoutOnShopFloor() {
    int cell = 0;
    PlaceOnGrid(GameState::SavedItemShelves, cell);
    PlaceOnGrid(GameState::SavedWarehouseShelves, cell);
    PlaceOnGrid(GameState::SavedCardShelves, cell);
    PlaceOnGrid(GameState::SavedInteractableObjects, cell);
    PlaceOnGrid(GameState::SavedPackageBoxes, cell);
    // The checked access throws if the store has not been filled with a counter record.
    CashRegisterStorage& counter = GameState::SavedCashCounters.at(0);
    counter.objectType = ObjectType::CashCounter;
    counter.position = SerializableVector3(2.7f, 0.0f, 7.0f);
    counter.rotation = SerializableQuaternion(0.0f, 0.0f, 0.0f, 1.0f);
}

}  // namespace bench
