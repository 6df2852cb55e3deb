// The shop layout in the store: what each kind of object writes, the refused
// and forced writes, the staged rebuild giving every object back from its
// own record (contents, boxed state, stored boxes, switches, tables), boxes
// whose warehouse slot is gone or refuses them, counters from generic
// records, the counter a shop without one gets, records that cannot be
// used, and the load watchdog on game time and on real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "cards/Card3dObject.h"
#include "cards/CardShelf.h"
#include "cards/CardShelfSlot.h"
#include "cards/PlayTable.h"
#include "checkout/CashCounter.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "shop/AutoCleanser.h"
#include "shop/LayoutSaveOperations.h"
#include "shop/TrashBin.h"
#include "shop/Workbench.h"
#include "BoxTestFloor.h"
#include "LiveRefs.h"

using namespace engine;

namespace {

// Counts GameLoadedEvent, which tells the tests whether and how often a rebuild has reported
// itself finished. It subscribes in OnEnable, so it has to exist before LoadLayout is called.
class LoadedEars : public Component {
    ENGINE_COMPONENT(LoadedEars)
    void OnEnable() override { EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &LoadedEars::OnLoaded)); }
    void OnLoaded(const GameLoadedEvent&) { ++loaded; }
    int loaded = 0;
};

// The seven layout lists the registry writes.
struct Layout {
    std::vector<InteractableObjectSaveData> objects;
    std::vector<ItemShelfSaveData> itemShelves;
    std::vector<WarehouseShelfSaveData> warehouseShelves;
    std::vector<CardShelfSaveData> cardShelves;
    std::vector<PlayTableSaveData> playTables;
    std::vector<AutoCleanserSaveData> cleansers;
    std::vector<WorkbenchSaveData> benches;
    std::vector<CashRegisterStorage> counters;
    std::vector<PackageBoxSaveData> boxes;

    // Copies the lists by value, so a snapshot survives a later SaveLayout that overwrites the
    // store. The initialisers follow the order in which the members are declared, and a new list
    // has to be added in the same place in both.
    static Layout Take() {
        return {GameState::SavedInteractableObjects, GameState::SavedItemShelves,  GameState::SavedWarehouseShelves,
                GameState::SavedCardShelves,         GameState::SavedPlayTables,   GameState::SavedAutoCleansers,
                GameState::SavedWorkbenches,         GameState::SavedCashCounters, GameState::SavedPackageBoxes};
    }
};

// Poses within `tolerance` (metres, or quaternion components) are the same.
void ExpectNear(const SerializableVector3& a, const SerializableVector3& b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}
// When the dot product is negative, b is compared with its signs turned. For a = (0, 0, 0, 1) and
// b = (0, 0, 0, -1) the product is -1, so b.w is read as 1 and the two match.
void ExpectNear(const SerializableQuaternion& a, const SerializableQuaternion& b, float tolerance, const char* what) {
    // q and -q are the same rotation.
    const float sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(a.x, sign * b.x, tolerance) << what;
    EXPECT_NEAR(a.y, sign * b.y, tolerance) << what;
    EXPECT_NEAR(a.z, sign * b.z, tolerance) << what;
    EXPECT_NEAR(a.w, sign * b.w, tolerance) << what;
}

// One record list against another: the poses near (furniture boxes and loose
// item boxes lie on the floor with physics, so they may settle a little
// differently), every other field exactly.
template <class Record>
void ExpectSameRecords(const std::vector<Record>& actual, const std::vector<Record>& expected, const char* list) {
    SCOPED_TRACE(list);
    // A failed ASSERT leaves this function, not the test. It keeps the loop from indexing past a
    // shorter list, while the caller goes on to compare the remaining lists.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // A copy, because the poses are overwritten below once they have been checked.
        Record a = actual[i];
        const Record& b = expected[i];
        ExpectNear(a.position, b.position, 1e-5f, "position");
        ExpectNear(a.rotation, b.rotation, 1e-5f, "rotation");
        // With the expected pose written over the checked one, the final == compares the other
        // fields exactly and is not upset by rounding. A field added to a record is covered as
        // soon as its operator== includes it.
        a.position = b.position;
        a.rotation = b.rotation;
        // Compiled in just for the record types that have a box pose, so one template serves the
        // others too.
        if constexpr (requires { a.boxPosition; }) {
            ExpectNear(a.boxPosition, b.boxPosition, 0.02f, "box position");
            ExpectNear(a.boxRotation, b.boxRotation, 0.02f, "box rotation");
            a.boxPosition = b.boxPosition;
            a.boxRotation = b.boxRotation;
        }
        EXPECT_TRUE(a == b) << "the rest of the record differs";
    }
}

void ExpectSameBoxes(const std::vector<PackageBoxSaveData>& actual, const std::vector<PackageBoxSaveData>& expected) {
    SCOPED_TRACE("boxes");
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        PackageBoxSaveData a = actual[i];
        const PackageBoxSaveData& b = expected[i];
        // A stored box sits on its slot and has to match closely; a loose one was moved by physics
        // and may be up to 0.02 off in each component. The expected record decides, and since
        // isStoredOnShelf is compared as well, a box that lost its slot still fails.
        const float tolerance = b.isStoredOnShelf ? 1e-5f : 0.02f;
        ExpectNear(a.position, b.position, tolerance, "position");
        ExpectNear(a.rotation, b.rotation, tolerance, "rotation");
        a.position = b.position;
        a.rotation = b.rotation;
        EXPECT_EQ(a, b);
    }
}

CardData CardOf(MonsterType monster, int border) {
    CardData card;
    card.monsterType = monster;
    card.borderType = border;
    // The foil flag follows from the border, so two cards differ in more than one field: border 1
    // gives a foil card, border 2 a plain one.
    card.isFoil = border % 2 == 1;
    return card;
}

// Compares two snapshots list by list and index by index, so a rebuild that gives back the right
// objects in another order fails too.
void ExpectSameLayout(const Layout& actual, const Layout& expected) {
    ExpectSameRecords(actual.objects, expected.objects, "generic objects");
    ExpectSameRecords(actual.itemShelves, expected.itemShelves, "item shelves");
    ExpectSameRecords(actual.warehouseShelves, expected.warehouseShelves, "warehouse shelves");
    ExpectSameRecords(actual.cardShelves, expected.cardShelves, "card shelves");
    ExpectSameRecords(actual.playTables, expected.playTables, "play tables");
    ExpectSameRecords(actual.cleansers, expected.cleansers, "auto cleansers");
    ExpectSameRecords(actual.benches, expected.benches, "workbenches");
    ExpectSameRecords(actual.counters, expected.counters, "cash counters");
    ExpectSameBoxes(actual.boxes, expected.boxes);
}

SerializableVector3 V(float x, float y, float z) { return {x, y, z}; }
SerializableQuaternion Yaw(float degrees) { return SerializableQuaternion(Euler(0.0f, degrees, 0.0f)); }

// Gives the tests an event counter, a registry that accepts writes, a way to run a whole rebuild
// and a shop filled with the kinds of object that are saved.
class LayoutTest : public BoxFloorTest {
protected:
    void SetUp() override {
        BoxFloorTest::SetUp();
        ears = GameObject::Create("Ears")->AddComponent<LoadedEars>();
        // SaveLayout(false) refuses to write until this is set, and these tests save without
        // having loaded first.
        Registry().isLayoutLoaded = true;
    }

    // The rebuild and both of its stages.
    void Rebuild() {
        // LoadLayout spawns the objects at once and leaves contents and the finishing work to
        // timed stages, so a test that looked at the shop right after it would see empty shelves.
        ShopObjectManager::LoadLayout();
        RunFor(0.7f);
    }

    // A played shop: every kind, a boxed shelf, a shelf being moved, a box
    // stored on slot 3 of the second warehouse shelf and a loose one.
    struct Played {
        // Raw pointers to the objects of the shop as it was played. LoadLayout replaces those
        // objects, so the pointers must not be used after it.
        ItemShelf* stocked;
        ItemShelf* boxed;
        WarehouseShelf* warehouse;
        CardShelf* cards;
        PlayTable* table;
        CashCounter* counter;
        ItemPackagingBox* stored;
        ItemPackagingBox* loose;
    };
    // Builds the shop in a fixed order. The tests rely on that order, since records and shelf
    // indices follow the order of registration.
    Played Play() {
        Played p{};
        p.stocked = Spawn<ItemShelf>(ObjectType::Shelf, {0.0f, 0.0f, 3.0f}, 90.0f);
        Fill(*CompartmentAt(*p.stocked, 0), ItemType::BasicCardPack, 5);
        Fill(*CompartmentAt(*p.stocked, 2), ItemType::Deodorant, 3);
        p.boxed = Spawn<ItemShelf>(ObjectType::ShelfSmall, {-2.0f, 0.0f, 3.0f});
        // Filled before it is boxed, so the record has to carry contents and boxed state together.
        Fill(*CompartmentAt(*p.boxed, 1), ItemType::RareCardPack, 2);
        p.boxed->BoxUp(false);
        // Takes index 0, so that the shelf with the stored box has index 1 and cannot be confused
        // with a zero left in the record.
        Spawn<WarehouseShelf>(ObjectType::WarehouseShelf, {2.0f, 0.0f, -4.0f});
        p.warehouse = Spawn<WarehouseShelf>(ObjectType::WarehouseShelfA, {2.0f, 0.0f, -1.5f}, 180.0f);
        p.cards = Spawn<CardShelf>(ObjectType::CardShelf, {-3.0f, 0.0f, 5.0f}, 45.0f);
        // The gap in the middle shows that an empty slot keeps its place: the card after it has to
        // come back in slot 2, not move up to slot 1.
        const std::vector<std::optional<CardData>> savedCards{CardOf(MonsterType::EvilEye, 1), std::nullopt,
                                                              CardOf(MonsterType::Inky, 2)};
        p.cards->RestoreCards(&savedCards);
        p.table = Spawn<PlayTable>(ObjectType::PlayTable, {1.0f, 0.0f, 6.0f});
        // One player waits for an opponent (a running game's clock would move).
        p.table->seatTaken = {true, false};
        // Kept in step with seatTaken by hand, because the fields are set directly and not through
        // a seated customer.
        p.table->takenCount = 1;
        p.table->seatFees = {3.5f, 0.0f};
        p.counter = Spawn<CashCounter>(ObjectType::CashCounter, {3.0f, 0.0f, 7.0f}, 270.0f);
        // Turned away from the state the other switch is in, so that the two switches can be told
        // apart in the saved record.
        p.counter->SetCanCheckout(false);
        Spawn<TrashBin>(ObjectType::Trashbin, {-4.0f, 0.0f, 8.0f});
        auto* cleanser = Spawn<AutoCleanser>(ObjectType::AutoCleanser2, {-4.0f, 0.0f, 2.0f}, 90.0f);
        // The can and the bench stack are put in through LoadFromSave, so the objects start from
        // the same kind of record they later have to write.
        AutoCleanserSaveData cans;
        cans.isOn = true;
        cans.canCount = 1;
        cans.canContents = {0.5f};
        cleanser->LoadFromSave(cans);
        auto* bench = Spawn<Workbench>(ObjectType::Workbench, {4.0f, 0.0f, 2.0f}, 270.0f);
        WorkbenchSaveData stack;
        // Collects the first two item types the bench accepts by asking it, so the test does not
        // depend on which types those are.
        for (int t = 0; t < static_cast<int>(ItemType::Max) && stack.itemTypes.size() < 2; ++t)
            if (Workbench::AcceptsItemType(static_cast<ItemType>(t)))
                stack.itemTypes.push_back(static_cast<ItemType>(t));
        bench->LoadFromSave(stack);
        p.stored = NewBox(ItemType::Deodorant, 10);
        p.stored->SetPhysicsEnabled(false);  // as when it was carried there
        p.stored->PutIntoCompartment(false, p.warehouse->GetCompartment(3));
        p.loose = NewBox(ItemType::BasicCardPack, 7, true);
        RunFor(1.5f);  // the stored box flies onto its slot, the loose one settles
        return p;
    }

    LoadedEars* ears = nullptr;
};

}  // namespace

TEST_F(LayoutTest, EveryKindWritesItsRecordInRegistryOrder) {
    const Played p = Play();
    // Spawned after Play, so it is the third item shelf in the registry and has record 2.
    auto* moving = Spawn<ItemShelf>(ObjectType::Shelf, {-1.0f, 0.0f, 6.5f});
    moving->StartMoving();  // picked up, not yet carried anywhere
    ShopObjectManager::SaveLayout(false);

    ASSERT_EQ(GameState::SavedItemShelves.size(), 3u);
    const ItemShelfSaveData& stocked = GameState::SavedItemShelves[0];
    // Empty compartments write a record too, which keeps a record's index equal to its
    // compartment's index.
    ASSERT_EQ(stocked.compartments.size(), p.stocked->GetCompartments().size());
    EXPECT_EQ(stocked.compartments[0], (CompartmentSaveData{ItemType::BasicCardPack, 5}));
    EXPECT_EQ(stocked.compartments[1], (CompartmentSaveData{ItemType::None, 0}));
    EXPECT_EQ(stocked.compartments[2], (CompartmentSaveData{ItemType::Deodorant, 3}));
    EXPECT_EQ(stocked.objectType, ObjectType::Shelf);
    EXPECT_EQ(stocked.position, V(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(stocked.rotation, SerializableQuaternion(p.stocked->transform().rotation()));
    EXPECT_FALSE(stocked.isBoxed);
    // A shelf that is not boxed leaves its box pose at the default value.
    EXPECT_EQ(stocked.boxPosition, SerializableVector3());
    EXPECT_TRUE(GameState::SavedItemShelves[1].isBoxed);
    const ItemShelfSaveData& carried = GameState::SavedItemShelves[2];
    EXPECT_TRUE(carried.isBoxed) << "a shelf being moved comes back packed";
    // A shelf picked up for moving has no box of its own on the floor, so its own pose serves as
    // the box pose.
    EXPECT_EQ(carried.boxPosition, carried.position);
    EXPECT_EQ(carried.boxRotation, carried.rotation);

    ASSERT_EQ(GameState::SavedWarehouseShelves.size(), 2u);
    const std::vector<ItemType>& slots = GameState::SavedWarehouseShelves[1].slotItemTypes;
    ASSERT_EQ(slots.size(), p.warehouse->GetBoxSlots().size());
    for (size_t j = 0; j < slots.size(); ++j)
        EXPECT_EQ(slots[j], j == 3 ? ItemType::Deodorant : ItemType::None) << "slot " << j;

    ASSERT_EQ(GameState::SavedCardShelves.size(), 1u);
    const auto& cards = GameState::SavedCardShelves[0].cards;
    // One entry per slot, with an empty optional for a slot without a card; dropping empty slots
    // would shift the cards behind them.
    ASSERT_EQ(cards.size(), p.cards->slots.size());
    EXPECT_EQ(cards[0], CardOf(MonsterType::EvilEye, 1));
    EXPECT_FALSE(cards[1].has_value()) << "an empty slot saves none";
    EXPECT_EQ(cards[2], CardOf(MonsterType::Inky, 2));

    ASSERT_EQ(GameState::SavedPlayTables.size(), 1u);
    const PlayTableSaveData& table = GameState::SavedPlayTables[0];
    EXPECT_FALSE(table.isRunning);
    EXPECT_EQ(table.seatTaken, (std::vector<bool>{true, false}));
    EXPECT_EQ(table.seatFees, (std::vector<float>{3.5f, 0.0f}));
    EXPECT_EQ(table.seatsTakenCount, 1);

    ASSERT_EQ(GameState::SavedAutoCleansers.size(), 1u);
    EXPECT_EQ(GameState::SavedAutoCleansers[0].objectType, ObjectType::AutoCleanser2);
    EXPECT_EQ(GameState::SavedAutoCleansers[0].canContents, (std::vector<float>{0.5f}));
    ASSERT_EQ(GameState::SavedWorkbenches.size(), 1u);
    EXPECT_EQ(GameState::SavedWorkbenches[0].itemTypes.size(), 2u);
    EXPECT_EQ(GameState::SavedWorkbenches[0].position, V(4.0f, 0.0f, 2.0f));

    ASSERT_EQ(GameState::SavedCashCounters.size(), 1u);
    // The record stores the switch the other way round: SetCanCheckout(false) is saved as unPay =
    // true, while card trading, left on, is saved as unDeal = false.
    EXPECT_TRUE(GameState::SavedCashCounters[0].unPay);
    EXPECT_FALSE(GameState::SavedCashCounters[0].unDeal);

    ASSERT_EQ(GameState::SavedInteractableObjects.size(), 1u) << "the bin, as a generic object";
    EXPECT_EQ(GameState::SavedInteractableObjects[0].objectType, ObjectType::Trashbin);

    ASSERT_EQ(GameState::SavedPackageBoxes.size(), 2u);
    const PackageBoxSaveData& stored = GameState::SavedPackageBoxes[0];
    EXPECT_EQ(stored.contents, (CompartmentSaveData{ItemType::Deodorant, 10}));
    EXPECT_TRUE(stored.isStoredOnShelf);
    // The box names its place by shelf index and slot index, so both depend on the warehouse
    // shelves being written and rebuilt in the same order.
    EXPECT_EQ(stored.warehouseShelfIndex, 1);
    EXPECT_EQ(stored.slotIndex, 3);
    const PackageBoxSaveData& loose = GameState::SavedPackageBoxes[1];
    EXPECT_EQ(loose.contents, (CompartmentSaveData{ItemType::BasicCardPack, 7}));
    EXPECT_TRUE(loose.isBigBox);
    EXPECT_FALSE(loose.isStoredOnShelf);
    EXPECT_EQ(loose.position, SerializableVector3(p.loose->transform().position()));
}

TEST_F(LayoutTest, AWriteBeforeTheLayoutHasLoadedIsRefusedUnlessForced) {
    Spawn<CashCounter>(ObjectType::CashCounter, {3.0f, 0.0f, 7.0f});
    // A marker record. No item shelf is spawned in this test, so a write that went through would
    // empty this list, and a refused one leaves the record there.
    GameState::SavedItemShelves = {ItemShelfSaveData{}};
    Registry().isLayoutLoaded = false;

    ShopObjectManager::SaveLayout(false);
    EXPECT_EQ(log().Count("Dont SaveInteractableObjectData, havent finish load data"), 1);
    EXPECT_EQ(GameState::SavedItemShelves.size(), 1u) << "the store keeps what it had";
    // The refusal covers the whole write: the counter standing on the floor is not saved either.
    EXPECT_TRUE(GameState::SavedCashCounters.empty());

    ShopObjectManager::SaveLayout(true);
    EXPECT_TRUE(GameState::SavedItemShelves.empty());
    EXPECT_EQ(GameState::SavedCashCounters.size(), 1u);
}

TEST_F(LayoutTest, TheRebuildGivesEveryObjectBackFromItsOwnRecordInTwoStages) {
    Play();
    ShopObjectManager::SaveLayout(false);
    // Taken now, because the save at the end of the test overwrites the store it is compared with.
    const Layout saved = Layout::Take();

    // Begun while time stands still: the stages run all the same.
    Time::set_timeScale(0.0f);
    ShopObjectManager::LoadLayout();
    // LoadLayout sets the time scale back to 1 itself; the stages run on game time and would
    // otherwise stand still.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Registry().isLayoutLoaded);
    // The bin, two item shelves, two warehouse shelves, and one each of card shelf, play table,
    // cleanser, workbench and counter: 1 + 2 + 2 + 5 = 10. The two item boxes are not in the
    // count.
    EXPECT_EQ(Registry().spawnCounter, 10) << "the objects spawned anew, counted from 0";
    // A save between the stages would replace the good records with empty shelves, so it is
    // refused until the layout counts as loaded.
    ShopObjectManager::SaveLayout(false);
    EXPECT_EQ(log().Count("Dont SaveInteractableObjectData, havent finish load data"), 1);

    // The checks bracket the stages: after 0.03 s nothing is filled, after 0.08 s contents are
    // back but the event has not come, and after 0.68 s the rebuild has ended.
    RunFor(0.03f);
    auto stocked = Live(Registry().itemShelves);
    ASSERT_EQ(stocked.size(), 2u);
    EXPECT_FALSE(stocked[0]->HasAnyItem() || stocked[1]->HasAnyItem()) << "contents wait for stage 1";
    RunFor(0.05f);
    EXPECT_TRUE(stocked[0]->HasAnyItem() || stocked[1]->HasAnyItem());
    EXPECT_EQ(ears->loaded, 0);
    RunFor(0.6f);
    EXPECT_EQ(ears->loaded, 1);
    EXPECT_TRUE(Registry().isLayoutLoaded);
    EXPECT_TRUE(FormatUtility::canSave);

    // What the rebuilt shop writes is what was saved, up to the rounding of
    // a rotation set again and the settling of boxes on the floor.
    RunFor(1.0f);
    ShopObjectManager::SaveLayout(false);
    ExpectSameLayout(Layout::Take(), saved);

    auto tables = Live(Registry().playTables);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->GetSeatTakenFlags(), (std::vector<bool>{true, false}));
    auto counters = Live(Registry().cashCounters);
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_FALSE(counters[0]->CanCheckout());
}

TEST_F(LayoutTest, AStoredBoxGoesBackToItsSlotOrStaysLooseWithItsPhysics) {
    struct Case {
        const char* name;
        int shelves;           // warehouse shelves saved
        int shelfIndex, slot;  // where the box was stored
        bool blocker;          // the slot holds a box of another type already
        bool stored;
    } cases[] = {
        {"slot 3 of shelf 1", 2, 1, 3, false, true},      {"only one shelf saved", 1, 1, 3, false, false},
        {"no such slot", 2, 1, 99, false, false},         {"a negative shelf", 2, -1, 0, false, false},
        {"a slot that refuses it", 2, 1, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState::NewGameReset(false);
        // The loop below appends, so shelves from the previous case or the reset must not stay in
        // the list; the saved shelf indices count from its start.
        GameState::SavedWarehouseShelves.clear();
        for (int s = 0; s < c.shelves; ++s) {
            WarehouseShelfSaveData shelf;
            shelf.objectType = ObjectType::WarehouseShelf;
            // Shelf 0 stands at z = -1.5 and shelf 1 at z = -4, clear of each other.
            shelf.position = V(2.0f, 0.0f, -1.5f - 2.5f * static_cast<float>(s));
            shelf.rotation = Yaw(0.0f);
            GameState::SavedWarehouseShelves.push_back(shelf);
        }
        PackageBoxSaveData box;
        box.contents = {ItemType::Deodorant, 10};
        box.isStoredOnShelf = true;
        box.warehouseShelfIndex = c.shelfIndex;
        box.slotIndex = c.slot;
        box.position = V(2.0f, 1.0f, -4.0f);
        box.rotation = Yaw(0.0f);
        GameState::SavedPackageBoxes = {box};
        // The blocker names the same shelf and slot and goes in at the front, so it is restored
        // first. The box under test then finds the slot holding another item type and is refused.
        if (c.blocker) {
            PackageBoxSaveData other = box;
            other.contents = {ItemType::BasicCardPack, 4};
            GameState::SavedPackageBoxes.insert(GameState::SavedPackageBoxes.begin(), other);
        }
        // Without a counter record the rebuild would add a boxed counter of its own, which has no
        // part in these cases.
        GameState::SavedCashCounters = {CashRegisterStorage{}};
        Rebuild();

        ItemPackagingBox* restored = nullptr;
        for (ItemPackagingBox* b : Live(RestockDeliveryManager::GetItemBoxes()))
            if (b->GetItemType() == ItemType::Deodorant) restored = b;
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(restored->isStoredOnShelf, c.stored);
        // Both directions matter: a stored box must be kinematic to stay on its slot, and a box
        // that found no slot must not be, or it would hang in the air.
        EXPECT_EQ(restored->body->isKinematic(), c.stored) << "a loose box has its physics";
        if (c.stored) {
            EXPECT_EQ(restored->GetStoredShelfIndex(), 1);
            EXPECT_EQ(restored->GetStoredCompartmentIndex(), 3);
        }
    }
}

TEST_F(LayoutTest, CountersFromGenericRecordsTakeTheSwitchesByPositionAndEveryObjectItsOwnBoxedState) {
    InteractableObjectSaveData counter;
    counter.objectType = ObjectType::CashCounter;
    counter.position = V(3.0f, 0.0f, 7.0f);
    counter.rotation = Yaw(90.0f);
    InteractableObjectSaveData bin;
    bin.objectType = ObjectType::Trashbin;
    bin.position = V(-4.0f, 0.0f, 8.0f);
    bin.rotation = Yaw(0.0f);
    bin.isBoxed = true;
    bin.boxPosition = bin.position;
    bin.boxRotation = bin.rotation;
    // The counter is record 0 and unboxed, the bin record 1 and boxed, so a boxed state taken from
    // the wrong index would show on both objects.
    GameState::SavedInteractableObjects = {counter, bin};
    CashRegisterStorage first;
    // Neither counter record stands where the generic counter does, at (3, 0, 7). The pairing
    // therefore goes by place in the list, not by distance on the floor.
    first.position = V(-1.0f, 0.0f, 2.0f);
    first.unPay = true;
    CashRegisterStorage second;
    second.position = V(1.0f, 0.0f, 2.0f);
    // Set on the second record alone: if the counter took switches from it, card trading would be
    // off below.
    second.unDeal = true;
    GameState::SavedCashCounters = {first, second};
    Rebuild();

    auto counters = Live(Registry().cashCounters);
    ASSERT_EQ(counters.size(), 1u) << "the counter records spawn nothing when generic ones did";
    EXPECT_EQ(SerializableVector3(counters[0]->transform().position()), counter.position);
    EXPECT_FALSE(counters[0]->CanCheckout()) << "switches of the first counter record";
    EXPECT_TRUE(counters[0]->CanTradeCard());
    EXPECT_FALSE(counters[0]->IsBoxed());
    auto bins = Live(Registry().trashBins);
    ASSERT_EQ(bins.size(), 1u);
    EXPECT_TRUE(bins[0]->IsBoxed()) << "the bin keeps its own record's boxed state";
}

TEST_F(LayoutTest, AShopWithoutACounterGetsOneBoxedAtADeliveryPoint) {
    ItemShelfSaveData shelf;
    shelf.objectType = ObjectType::Shelf;
    shelf.rotation = Yaw(0.0f);
    // The store holds a shelf but no counter, either as a counter record or as a generic object.
    GameState::SavedItemShelves = {shelf};
    Rebuild();
    auto counters = Live(Registry().cashCounters);
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_TRUE(counters[0]->IsBoxed());
    // Its box came down at a delivery point.
    const Vector3 at = layout_records::ReadPoseGroup(*counters[0]).boxPosition.Info();
    // Height is left out by setting y to 0, since a box comes to rest on the floor. The smaller of
    // the two distances counts, so either delivery point will do.
    const float nearest = std::min(glm::length(Vector3(at.x - kPointA.x, 0.0f, at.z - kPointA.z)),
                                   glm::length(Vector3(at.x - kPointB.x, 0.0f, at.z - kPointB.z)));
    EXPECT_LT(nearest, 0.05f) << at.x << " " << at.z;
}

TEST_F(LayoutTest, ARecordThatCannotBeUsedIsLeftOutAndTheOthersKeepTheirOwnRecords) {
    ItemShelfSaveData wrongKind;
    wrongKind.objectType = ObjectType::CashCounter;
    // Contents the good shelf must not receive: if records were matched to the surviving shelves
    // by position, the first shelf would be filled with Deodorant.
    wrongKind.compartments = {{ItemType::Deodorant, 9}};
    ItemShelfSaveData noType = wrongKind;
    // A number that spawns nothing, in contrast to the record before it, which does name an object
    // but one of another kind.
    noType.objectType = static_cast<ObjectType>(77);
    ItemShelfSaveData good;
    good.objectType = ObjectType::Shelf;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Components that are not finite become 0 and the rest stay: (nan, 0.5, inf) is read as (0,
    // 0.5, 0). A rotation of four zeros has no direction and is read as the identity.
    good.position = {nan, 0.5f, inf};
    good.rotation = {0.0f, 0.0f, 0.0f, 0.0f};
    good.compartments = {{ItemType::BasicCardPack, 3}};
    good.isBoxed = true;
    GameState::SavedItemShelves = {wrongKind, noType, good};
    // One proper counter, so the count of 1 at the end shows that the counter named by the wrongly
    // typed shelf record was removed.
    GameState::SavedCashCounters = {CashRegisterStorage{}};
    ShopObjectManager::LoadLayout();
    {
        // The pose is read straight after LoadLayout, before the stages have run.
        auto shelves = Live(Registry().itemShelves);
        ASSERT_EQ(shelves.size(), 1u);
        EXPECT_EQ(shelves[0]->transform().position(), Vector3(0.0f, 0.5f, 0.0f));
        EXPECT_EQ(shelves[0]->transform().rotation(), QuaternionIdentity());
    }
    RunFor(0.7f);

    EXPECT_EQ(log().Count("item shelf record 0 names CashCounter, which is not of that kind"), 1);
    EXPECT_EQ(log().Count("item shelf record 1 spawns nothing"), 1);
    auto shelves = Live(Registry().itemShelves);
    ASSERT_EQ(shelves.size(), 1u);
    // The good shelf is record 2 but the only shelf left, so this holds just when shelf and record
    // are paired at spawning and not by index afterwards.
    EXPECT_EQ(CompartmentAt(*shelves[0], 0)->GetItemType(), ItemType::BasicCardPack);
    EXPECT_EQ(CompartmentAt(*shelves[0], 0)->GetItemCount(), 3);
    EXPECT_TRUE(shelves[0]->IsBoxed()) << "its own record's boxed state";
    EXPECT_EQ(Live(Registry().cashCounters).size(), 1u) << "the wrongly typed object is gone";
}

TEST_F(LayoutTest, TheWatchdogGivesUpOnAStalledRebuildAfterSevenGameSecondsOrThirtyRealOnes) {
    struct Case {
        bool timeStopped;  // at the start of the rebuild
        // The two waits straddle the limit: 6.9 + 0.2 = 7.1 s for the game clock, 29.9 + 0.2 =
        // 30.1 s for the real one. With time stopped the game clock does not advance, so just the
        // real limit can end the wait.
        float before, after;
    } cases[] = {{false, 6.9f, 0.2f}, {true, 29.9f, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeStopped ? "time stopped" : "time running");
        // Log and error flag carry over from the first case and would let the second one pass or
        // fail for the wrong reason.
        log().Clear();
        FormatUtility::hasLoadError = false;
        GameState::SavedCashCounters = {CashRegisterStorage{}};
        Time::set_timeScale(c.timeStopped ? 0.0f : 1.0f);
        // LoadLayout puts the time scale back to 1, so the case with stopped time has to set it to
        // 0 again afterwards to stall the stages.
        ShopObjectManager::LoadLayout();
        // The stages stall: their routine stops, or game time stands still.
        if (c.timeStopped)
            Time::set_timeScale(0.0f);
        else
            Registry().StopRoutine(Registry().stagedRestoreRoutine);
        RunFor(c.before);
        EXPECT_FALSE(log().Contains("Shelf data not loaded properly"));
        RunFor(c.after);
        EXPECT_EQ(log().Count("Shelf data not loaded properly"), 1);
        EXPECT_TRUE(FormatUtility::hasLoadError);
        // Giving up restores the time scale, so the game does not stay frozen after a failed load.
        EXPECT_EQ(Time::timeScale(), 1.0f);
        // The layout stays marked as not loaded, so an unforced save is still refused and cannot
        // write the half-built shop over the store. The loaded event is not sent either.
        EXPECT_FALSE(Registry().isLayoutLoaded);
        EXPECT_EQ(ears->loaded, 0);
    }
}
