// The shop-object registry: spawning by object type, registration by kind,
// renumbering, far-shelf culling and the currency refresh of the labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFloorFixture.h"
#include "cards/Card3dObject.h"
#include "cards/CardShelf.h"
#include "cards/PlayTable.h"
#include "checkout/CashCounter.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "player/PlayerController.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Checks the shop-object registry by spawning real furniture and reading the registry's lists,
// counters and picks. The registry is a single shared instance, so counts are compared with those
// before a spawn or rely on a registry that starts empty. Removal comes in two forms: OnDestroyed
// takes an object out at once, while a bare engine::Destroy leaves a dead entry that later walks
// must skip. Culling and label refresh show their results only after frames have run, so those
// tests change something, run frames and then look.
class RegistryTest : public ShopFloorTest {};

}  // namespace

TEST_F(RegistryTest, SpawnedObjectsAreNamedAfterTheirTypeAndARunningNumber) {
    GameObject* parent = GameObject::Create("Spawned");
    Registry().spawnParent = &parent->transform();
    std::vector<std::string> names;
    // The running number is shared by all types: after three shelves the card gets 3, not 0.
    for (ObjectType t : {ObjectType::Shelf, ObjectType::Shelf, ObjectType::Shelf, ObjectType::Card3d}) {
        InteractableObject* obj = ShopObjectManager::SpawnObject(t);
        ASSERT_NE(obj, nullptr);
        names.push_back(obj->gameObject().name());
        EXPECT_TRUE(obj->gameObject().activeSelf());
        EXPECT_EQ(obj->transform().parent(), &parent->transform());
        EXPECT_EQ(obj->transform().localPosition(), Vector3(0));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Shelf0", "Shelf1", "Shelf2", "Card3d3"}));

    // One value below the valid range and two beyond its end.
    for (int bad : {-1, 34, 99}) {
        // Cleared for each value, so the single error counted belongs to this spawn.
        log().Clear();
        EXPECT_EQ(ShopObjectManager::SpawnObject(static_cast<ObjectType>(bad)), nullptr);
        EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 1) << bad;
    }
    EXPECT_EQ(Registry().spawnCounter, 4) << "refused spawns use no number";

    // Clearing the shop also restarts the numbering, so the next object gets 0 again.
    ShopObjectManager::DestroyAllObjects();
    EXPECT_EQ(ShopObjectManager::SpawnObject(ObjectType::CashCounter)->gameObject().name(), "CashCounter0");
}

TEST_F(RegistryTest, EveryCatalogueTypeSpawnsItsKindAndJoinsTheMatchingList) {
    struct Expect {
        size_t itemShelves, cardShelves, playTables, counters;
    };
    for (int t = 0; t < static_cast<int>(ObjectType::MAX); ++t) {
        const auto type = static_cast<ObjectType>(t);
        // Taken before the spawn, so each check sees the growth caused by this one object. The
        // bools added below count as 0 or 1, which also proves that the other lists did not grow.
        const Expect before{Registry().itemShelves.size(), Registry().cardShelves.size(), Registry().playTables.size(),
                            Registry().cashCounters.size()};
        InteractableObject* obj = ShopObjectManager::SpawnObject(type);
        ASSERT_NE(obj, nullptr) << ObjectTypeName(type);
        EXPECT_EQ(obj->objectType, type) << ObjectTypeName(type);
        obj->Init();
        // Asks for the class rather than the type, because several object types share one: Shelf
        // and LongShelfA are both ItemShelf.
        const bool isItemShelf = dynamic_cast<ItemShelf*>(obj) != nullptr;
        const bool isCardShelf = dynamic_cast<CardShelf*>(obj) != nullptr;
        EXPECT_EQ(Registry().itemShelves.size(), before.itemShelves + isItemShelf) << ObjectTypeName(type);
        EXPECT_EQ(Registry().cardShelves.size(), before.cardShelves + isCardShelf) << ObjectTypeName(type);
        EXPECT_EQ(Registry().playTables.size(), before.playTables + (type == ObjectType::PlayTable));
        EXPECT_EQ(Registry().cashCounters.size(), before.counters + (type == ObjectType::CashCounter));
        if (type == ObjectType::Card3d) {
            EXPECT_NE(dynamic_cast<Card3dObject*>(obj), nullptr);
        }
    }
    EXPECT_EQ(Registry().itemShelves.size(), 14u);
    EXPECT_EQ(Registry().cardShelves.size(), 5u);
    EXPECT_EQ(ShopObjectManager::GetCashCounterCount(), 1);
    // Only the trash bin, which has no layout record of its own, is saved as
    // a generic object.
    ASSERT_EQ(Registry().objects.size(), 1u);
    EXPECT_EQ(Registry().objects[0]->objectType, ObjectType::Trashbin);
}

TEST_F(RegistryTest, CardShelvesAndTablesAreRenumberedAfterEveryChange) {
    std::vector<CardShelf*> shelves;
    std::vector<PlayTable*> tables;
    // Shelves and tables are spawned in turn, yet each kind is numbered from 0 on its own.
    for (int n = 0; n < 3; ++n) {
        shelves.push_back(Spawn<CardShelf>(ObjectType::CardShelf));
        tables.push_back(Spawn<PlayTable>(ObjectType::PlayTable));
    }
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(shelves[size_t(n)]->registryIndex, n);
        EXPECT_EQ(tables[size_t(n)]->GetRegistryIndex(), n);
    }
    // Removing an entry closes the gap: shelf 2 moves to index 1, and with table 0 gone, tables 1
    // and 2 become 0 and 1.
    shelves[1]->OnDestroyed();
    tables[0]->OnDestroyed();
    EXPECT_EQ(shelves[0]->registryIndex, 0);
    EXPECT_EQ(shelves[2]->registryIndex, 1);
    EXPECT_EQ(tables[1]->GetRegistryIndex(), 0);
    EXPECT_EQ(tables[2]->GetRegistryIndex(), 1);

    // A shelf destroyed without its own removal is dropped at the next renumbering.
    engine::Destroy(&shelves[0]->gameObject());
    // Registering this shelf triggers the renumbering. The dead first shelf drops out, the
    // surviving one moves from 1 to 0, and the new one gets 1.
    CardShelf* late = Spawn<CardShelf>(ObjectType::CardShelf);
    EXPECT_EQ(shelves[2]->registryIndex, 0);
    EXPECT_EQ(late->registryIndex, 1);
    // The shelf is already registered from its spawn, so adding it again must leave the list at
    // two entries.
    ShopObjectManager::AddCardShelf(late);
    EXPECT_EQ(Registry().cardShelves.size(), 2u) << "added once";
}

TEST_F(RegistryTest, DestroyedEntriesAreSkippedByEveryWalk) {
    CashCounter* a = Spawn<CashCounter>(ObjectType::CashCounter);
    CashCounter* b = Spawn<CashCounter>(ObjectType::CashCounter, {3, 0, 0});
    // The manned counter is the one destroyed below, so a pick that looked at dead entries could
    // choose it over a.
    b->isPlayerManning = true;
    ItemShelf* shelf = Spawn<ItemShelf>(ObjectType::Shelf, {0, 0, 3});
    // Stocked with the type looked up below, so the empty result comes from skipping the dead
    // shelf and not from missing stock.
    Fill(*CompartmentAt(*shelf, 0), ItemType::BasicCardPack, 2);
    engine::Destroy(&b->gameObject());
    engine::Destroy(&shelf->gameObject());  // no OnDestroyed: the entries stay, dead
    // The raw list still holds both entries; only the count leaves out the dead one.
    EXPECT_EQ(Registry().cashCounters.size(), 2u);
    EXPECT_EQ(ShopObjectManager::GetCashCounterCount(), 1);
    EXPECT_EQ(ShopObjectManager::PickCounterForPayment(), a);
    EXPECT_EQ(ShopObjectManager::PickShelfForCustomer({}, 0, false), nullptr);
    EXPECT_TRUE(ShopObjectManager::GetShelvesForItem(ItemType::BasicCardPack, false).empty());
    // Nothing is checked right after this: the refresh walk just has to get past the dead shelf
    // without failing.
    EventBus::Raise<CurrencyChangedEvent>();
    RunFrames(2);
    ShopObjectManager::DestroyAllObjects();
    RunFrames(1);
    EXPECT_EQ(ShopObjectManager::GetCashCounterCount(), 0);
}

// --- culling --------------------------------------------------------------------------------

namespace {

class CullingTest : public ShopFloorTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because it loads the data and resets the game before any
        // object is made.
        ShopFloorTest::SetUp();
        GameObject* cam = GameObject::Create("PlayerCamera");
        cam->set_tag("MainCamera");
        cam->AddComponent<engine::Camera>();
        camera = &cam->transform();
        // The player stays at the origin until a test moves it, so a shelf's position also gives
        // its distance.
        player = GameObject::Create("Player")->AddComponent<PlayerController>();
    }
    // A shelf with 12 items in its first compartment, facing along yaw.
    ShelfCompartment* ShelfAt(const Vector3& at, float yaw) {
        ItemShelf* shelf = Spawn<ItemShelf>(ObjectType::Shelf, at, yaw);
        ShelfCompartment* c = CompartmentAt(*shelf, 0);
        Fill(*c, ItemType::BasicCardPack, 12);
        return c;
    }
    static int Shown(const ShelfCompartment& c) {
        int n = 0;
        // Culling switches renderers off and leaves the items in their compartment, so the
        // renderer flag is what tells shown from hidden.
        for (const auto& item : c.items) n += item->meshRenderer->enabled() ? 1 : 0;
        return n;
    }
    engine::Transform* camera = nullptr;
    PlayerController* player = nullptr;
};

}  // namespace

TEST_F(CullingTest, FarShelvesFacingTheViewHideEverySecondRow) {
    // The camera looks along +z; a shelf turned by yaw has |dot| = |cos(yaw)|.
    const float yawAt069 = glm::degrees(std::acos(0.69f));
    // About 44.8 degrees, against 46.4 for 0.69. The two shelves lie just either side of the
    // facing limit.
    const float yawAt071 = glm::degrees(std::acos(0.71f));
    struct Case {
        const char* what;
        Vector3 at;
        float yaw;
        bool culled;
    };
    // Culling needs both a distance above 6 m and a large enough |dot|. The shelf at 6.5 m with
    // yaw 180 has |cos| = 1 and is culled; the one at exactly 6 m is not, and the side-on one
    // stays whole even at 20 m. The sign of the dot is ignored, so facing away counts like facing
    // the view.
    const std::vector<Case> cases = {
        {"facing the view, far", {0, 0, 6.5f}, 180.0f, true}, {"facing away, far", {0, 0, -6.5f}, 0.0f, true},
        {"exactly 6 m away", {0, 0, 6.0f}, 180.0f, false},    {"near", {0, 0, 3.0f}, 180.0f, false},
        {"side on, far", {20, 0, 0}, 90.0f, false},           {"|d| 0.71 at 6.5 m", {-6.5f, 0, 0}, yawAt071, true},
        {"|d| 0.69 far", {0, 0, -12.0f}, yawAt069, false},
    };
    std::vector<ShelfCompartment*> compartments;
    for (const Case& k : cases) compartments.push_back(ShelfAt(k.at, k.yaw));
    RunFrames(1);
    // A culled shelf hides 4 of its 12 items and shows 8.
    for (size_t n = 0; n < cases.size(); ++n)
        EXPECT_EQ(Shown(*compartments[n]), cases[n].culled ? 8 : 12) << cases[n].what;

    // Turning the view side on shows everything again.
    camera->set_rotation(engine::Euler(0, 90, 0));
    RunFrames(1);
    // Only shelves at yaw 0 or 180 are side on to the turned camera. The others now face it more
    // or less: the one at yaw 90 reaches |dot| = 1.
    for (size_t n = 0; n < cases.size(); ++n)
        if (cases[n].yaw == 180.0f || cases[n].yaw == 0.0f) {
            EXPECT_EQ(Shown(*compartments[n]), 12) << cases[n].what;
        }
    // Moving the player closer does too.
    camera->set_rotation(engine::QuaternionIdentity());
    // With the camera turned back, only distance can explain the change. It is measured from the
    // player: from z = 5 the first shelf is 1.5 m away, though the camera has not moved.
    player->transform().set_position({0, 0, 5});
    RunFrames(1);
    EXPECT_EQ(Shown(*compartments[0]), 12);
}

// --- currency ------------------------------------------------------------------------------------

TEST_F(RegistryTest, ACurrencyChangeRefreshesTheLabelsOfEveryShelf) {
    GameState::SetItemPrice(ItemType::BasicCardPack, 3.0f);
    std::vector<PriceTagDisplay*> displays;
    for (int n = 0; n < 3; ++n) {
        ItemShelf* shelf = Spawn<ItemShelf>(n == 2 ? ObjectType::LongShelfA : ObjectType::Shelf, {0, 0, 2.0f * n});
        // Every compartment gets a type and one item, so each has a label to watch, and a refresh
        // that reached only the first compartment or shelf would fail.
        for (const auto& c : shelf->GetCompartments()) {
            Fill(*c, ItemType::BasicCardPack, 1);
            displays.push_back(Display(*c));
        }
    }
    // Labels whose shown state went stale are put right by the refresh only.
    for (PriceTagDisplay* d : displays) d->hasNoPrice = true;
    // Frames alone must not repair the labels, or the check after the event would prove nothing.
    RunFrames(2);
    for (PriceTagDisplay* d : displays) ASSERT_TRUE(d->hasNoPrice);
    EventBus::Raise<CurrencyChangedEvent>();
    RunFrames(2);
    for (PriceTagDisplay* d : displays) {
        EXPECT_FALSE(d->hasNoPrice);
        EXPECT_FLOAT_EQ(d->price, 3.0f);
    }

    // A disabled registry does not listen.
    for (PriceTagDisplay* d : displays) d->hasNoPrice = true;
    Registry().set_enabled(false);
    EventBus::Raise<CurrencyChangedEvent>();
    // The same wait as in the enabled case, so labels that stay stale cannot be put down to too
    // few frames.
    RunFrames(2);
    for (PriceTagDisplay* d : displays) EXPECT_TRUE(d->hasNoPrice);
}
