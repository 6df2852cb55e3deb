// Auto cleansers: spraying on an interval or at smelly customers in range,
// the cans (least content first, empty ones back to the pool, refills),
// inserting from boxes, the switch, the layout record and the info panel.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "BoxTestFloor.h"
#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "engine/ui/Image.h"
#include "player/PlayerController.h"
#include "shop/AutoCleanser.h"
#include "shop/ShopItemPool.h"

namespace {

// A power of two: three seconds are exactly 24 frames.
constexpr float kFrame = 0.125f;

class CleanserTest : public BoxFloorTest {
protected:
    // The base set-up runs first, since the sounds are switched on upon the floor it builds. Both
    // names are listed because the tests below compare PlayedCount for them.
    void SetUp() override {
        BoxFloorTest::SetUp();
        EnableSounds({"SFX_ButtonLightTap", "SFX_Popup_Low"});
    }

    // The type decides more than the look: the tests below rely on AutoCleanser1 having
    // dispenseMethod 0 and two slots, and on AutoCleanser2 having dispenseMethod 1 and four slots.
    AutoCleanser* NewCleanser(ObjectType type = ObjectType::AutoCleanser1,
                              const engine::Vector3& at = {0.0f, 0.0f, 0.0f}) {
        return Spawn<AutoCleanser>(type, at);
    }

    // Returns a bare pointer. A test that reads the can after the machine has let go of it wraps
    // it in an engine::Ref first.
    static ShopItem* Can(float content) {
        ShopItem* can = LooseItem(ItemType::Deodorant);
        can->SetContentFill(content);
        return can;
    }

    // The customer goes straight into the manager's list whatever its flags are, and its game
    // object is not switched off. An inactive one is therefore still found in the list, so a
    // cleanser has to look at isActive to pass it over.
    static Shopper* Customer(const engine::Vector3& at, bool active, bool inside, bool smelly) {
        engine::GameObject* g = engine::GameObject::Create("Customer");
        g->transform().set_position(at);
        auto* customer = g->AddComponent<Shopper>();
        customer->isActive = active;
        customer->isInside = inside;
        if (smelly) customer->MakeSmelly();
        CustomerManager::Instance()->customers.push_back(customer);
        return customer;
    }

    // Keeps the order of the machine's list, which the tests compare index by index. A dead
    // reference reads as -1, a value no can here has, so a lost can shows up as a mismatch instead
    // of a crash.
    static std::vector<float> Contents(const AutoCleanser& c) {
        std::vector<float> out;
        for (const engine::Ref<ShopItem>& can : c.GetCans()) out.push_back(can ? can->GetContentFill() : -1.0f);
        return out;
    }

    // A can counts as pooled only if it is still alive, inactive and parented to the pool's root.
    // Without a poolRoot the pool's own transform is the parent to expect. The null check comes
    // first so that a dead reference gives false.
    static bool InPool(const engine::Ref<ShopItem>& item) {
        ShopItemPool* pool = ShopItemPool::Instance();
        engine::Transform* root = pool->poolRoot ? pool->poolRoot.Get() : &pool->transform();
        return item && !item->gameObject().activeSelf() && item->transform().parent() == root;
    }
};

// The size check must come first and be fatal, because the loop indexes actual by the length of
// expected. It ends only this helper, so the calling test runs on. The tolerance absorbs the
// rounding of repeated 0.05 steps.
void ExpectContents(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "can " << i;
}

}  // namespace

// Follows one can through its whole life: each spray costs 0.05, so 1.0 of content gives 20
// sprays, one per 3 seconds. The run lengths are chosen to stop between sprays, and changing one
// shifts all the counts after it.
TEST_F(CleanserTest, OnAnIntervalOneFullCanLastsTwentySpraysForActiveCustomersThenTheMachineAsksForARefill) {
    AutoCleanser* cleanser = NewCleanser();
    ASSERT_EQ(cleanser->dispenseMethod, 0);
    ASSERT_FLOAT_EQ(cleanser->cooldownTime, 3.0f);
    Shopper* near = Customer({1.0f, 0.0f, 0.0f}, true, true, false);
    // Stands closer to the machine than the other customer and is inside as well, so distance
    // cannot be what spares it; only isActive differs.
    Shopper* asleep = Customer({0.5f, 0.0f, 0.0f}, false, true, false);  // back in the pool
    const engine::Ref<ShopItem> can(Can(1.0f));
    ASSERT_TRUE(cleanser->AddCan(can.Get(), true));
    EXPECT_FALSE(cleanser->NeedsRefill());
    cleanser->OnMouseButtonUp();
    ASSERT_TRUE(cleanser->IsOn());
    EXPECT_EQ(TakeWarning(), WarningType::None) << "a machine with content switches on without a warning";
    EXPECT_EQ(PlayedCount("SFX_ButtonLightTap"), 1);

    // 2.75 s are 22 frames, two short of the spray. The half second after it ends at 3.25 s, a
    // quarter second past the spray, and later runs keep that margin.
    RunFor(2.75f, kFrame);
    EXPECT_FLOAT_EQ(can->GetContentFill(), 1.0f);
    EXPECT_FALSE(near->isBeingSprayed);
    RunFor(0.5f, kFrame);
    EXPECT_NEAR(can->GetContentFill(), 0.95f, 1e-5f);
    EXPECT_TRUE(near->isBeingSprayed);
    EXPECT_FALSE(asleep->isBeingSprayed) << "only active customers are sprayed";

    // 18 more intervals of 24 frames: 1 + 18 sprays at 0.05 each leave 1.0 - 0.95 = 0.05, which is
    // exactly one more spray.
    RunFor(18.0f * 3.0f, kFrame);  // 19 sprays in all
    EXPECT_NEAR(can->GetContentFill(), 0.05f, 1e-5f);
    EXPECT_EQ(cleanser->GetCanCount(), 1);
    RunFor(3.0f, kFrame);  // the 20th empties the can
    EXPECT_TRUE(InPool(can));
    EXPECT_EQ(cleanser->GetCanCount(), 0);
    EXPECT_TRUE(cleanser->NeedsRefill());
    EXPECT_TRUE(cleanser->isCoolingDown);
    // Running dry does not flip the switch: after more than three further intervals the machine is
    // still on and merely waits.
    RunFor(10.0f, kFrame);
    EXPECT_TRUE(cleanser->IsOn());
    EXPECT_FALSE(asleep->isBeingSprayed);
    // Cleared by hand because the earlier sprays set it. Only then can the next ten seconds show
    // that no new spray happens.
    near->isBeingSprayed = false;
    RunFor(10.0f, kFrame);
    EXPECT_FALSE(near->isBeingSprayed) << "an empty machine sprays nobody";

    // Refilled from a box, it sprays again a full interval later.
    ItemPackagingBox* refill = NewBox(ItemType::Deodorant, 3);
    cleanser->InsertCanFromBox(refill, true);
    EXPECT_EQ(TakeWarning(), WarningType::None);
    ASSERT_EQ(cleanser->GetCanCount(), 1);
    EXPECT_FALSE(cleanser->NeedsRefill());
    const engine::Ref<ShopItem> fresh = cleanser->GetCans().front();
    // The 20 idle seconds must not count towards the cooldown. If they did, the new can would be
    // used within these 22 frames.
    RunFor(2.75f, kFrame);
    EXPECT_FLOAT_EQ(fresh->GetContentFill(), 1.0f);
    RunFor(0.5f, kFrame);
    EXPECT_NEAR(fresh->GetContentFill(), 0.95f, 1e-5f);
    EXPECT_TRUE(near->isBeingSprayed);
}

// Each case builds a list of cans, sprays a number of times and compares what is left, in list
// order. A can that reaches zero leaves the list, so the expected list may be shorter than the
// initial one.
TEST_F(CleanserTest, ASprayTakesFromTheCanWithTheLeastContentAndReturnsEmptiedCans) {
    struct Case {
        std::vector<float> contents;  // in list order
        int sprays;
        std::vector<float> left;
    };
    // With {0.30, 0.10} and three sprays, the second can goes 0.10, 0.05, 0 and is removed, then
    // the third spray takes 0.30 to 0.25. With {0.0, 0.50}, a single call drops the empty can and
    // still sprays from the next one, leaving 0.45.
    const std::vector<Case> cases = {
        {{0.30f, 0.10f}, 1, {0.30f, 0.05f}}, {{0.30f, 0.10f}, 2, {0.30f}},
        {{0.30f, 0.10f}, 3, {0.25f}},        {{0.20f, 0.20f}, 1, {0.15f, 0.20f}},  // the first on a tie
        {{0.0f, 0.50f}, 1, {0.45f}},                                               // an empty can goes first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.contents) + " x" + std::to_string(c.sprays));
        AutoCleanser* cleanser = NewCleanser(ObjectType::AutoCleanser2);
        // Added with false, the cans are listed in the order they were added, and the expected
        // lists depend on that. A can with no content is accepted too.
        for (float content : c.contents) ASSERT_TRUE(cleanser->AddCan(Can(content), false));
        for (int i = 0; i < c.sprays; ++i) EXPECT_TRUE(cleanser->UseCanContent(true));
        ExpectContents(Contents(*cleanser), c.left);
        EXPECT_EQ(cleanser->GetCanCount(), static_cast<int>(c.left.size()));
        // With false the call only answers whether there is content to spray. The contents are
        // compared again to show that asking costs nothing.
        EXPECT_TRUE(cleanser->UseCanContent(false));
        ExpectContents(Contents(*cleanser), c.left);
        cleanser->OnDestroyed();
    }

    AutoCleanser* empty = NewCleanser();
    EXPECT_FALSE(empty->UseCanContent(false));
    // AddCan succeeds for a can without content, yet the refill flag stays set. The spray attempt
    // then fails and also clears the useless can out, which frees its slot.
    ASSERT_TRUE(empty->AddCan(Can(0.0f), true));
    EXPECT_TRUE(empty->NeedsRefill()) << "an empty can is no refill";
    EXPECT_FALSE(empty->UseCanContent(true));
    EXPECT_EQ(empty->GetCanCount(), 0);
}

// The customers are placed so that each one left out fails a single condition: inactive, outside,
// or beyond the range. Dropping any one check would change the number of sprays and so the content
// left.
TEST_F(CleanserTest, InRangeModeEverySmellyActiveCustomerInsideAndInRangeCausesASprayOnceTheCooldownIsOver) {
    AutoCleanser* cleanser = NewCleanser(ObjectType::AutoCleanser2, {0.0f, 0.0f, 0.0f});
    ASSERT_EQ(cleanser->dispenseMethod, 1);
    // Set explicitly so that the distances below mean something: 3.4 is just inside, while the
    // customer at (2, 3, 0) is sqrt(13), about 3.6, away and would count as 2 if height were
    // ignored.
    cleanser->cleanserRange = 3.5f;
    Shopper* a = Customer({2.0f, 0.0f, 0.0f}, true, true, true);
    Shopper* b = Customer({0.0f, 0.0f, -3.4f}, true, true, true);
    Shopper* pooled = Customer({1.0f, 0.0f, 0.0f}, false, true, true);
    Customer({1.0f, 0.0f, 1.0f}, true, false, true);  // outside the shop
    Customer({2.0f, 3.0f, 0.0f}, true, true, true);   // 3.6 away in 3-D
    Customer({0.0f, 0.0f, 6.0f}, true, true, true);   // too far
    const engine::Ref<ShopItem> can(Can(1.0f));
    ASSERT_TRUE(cleanser->AddCan(can.Get(), true));
    cleanser->OnMouseButtonUp();

    // The smelly customers are in range from the start, so an untouched can here shows that being
    // in range does not cut the first cooldown short.
    RunFor(2.75f, kFrame);
    EXPECT_FLOAT_EQ(can->GetContentFill(), 1.0f) << "the cooldown runs first";
    RunFor(0.5f, kFrame);
    // Each of the two customers triggers a spray of its own, so 2 x 0.05 is gone. One spray lowers
    // a smell of 10 to 5, as the late customer shows further down, so two in one frame fit both
    // customers being clean.
    EXPECT_NEAR(can->GetContentFill(), 0.9f, 1e-5f) << "two customers in range: two sprays in one frame";
    EXPECT_FALSE(a->isSmelly);
    EXPECT_FALSE(b->isSmelly);
    EXPECT_EQ(pooled->smellLevel, 10) << "a customer back in the pool is never sprayed";
    EXPECT_FALSE(pooled->isBeingSprayed);
    EXPECT_TRUE(cleanser->isCoolingDown);

    // Somebody smelly in range again: only after the next cooldown.
    Shopper* late = Customer({1.0f, 0.0f, 1.0f}, true, true, true);
    // The last spray came at 3.0 s and the clock stands at 3.25 s, so this run ends at 5.75 s,
    // just before the next cooldown is over at 6.0 s.
    RunFor(2.5f, kFrame);
    EXPECT_NEAR(can->GetContentFill(), 0.9f, 1e-5f);
    EXPECT_EQ(late->smellLevel, 10);
    RunFor(0.7f, kFrame);
    // Only one spray this time: the first two customers are still in range but no longer smell, so
    // the late one alone triggers it.
    EXPECT_NEAR(can->GetContentFill(), 0.85f, 1e-5f);
    EXPECT_EQ(late->smellLevel, 5);
}

// Being on and being able to spray are separate states here: an empty machine accepts the switch,
// warns, and holds its timer at zero until there is something to spray.
TEST_F(CleanserTest, SwitchingOnAnEmptyMachineWarnsAndItWaitsOnUntilACanArrives) {
    AutoCleanser* cleanser = NewCleanser();
    Shopper* customer = Customer({1.0f, 0.0f, 0.0f}, true, true, false);
    cleanser->OnMouseButtonUp();
    EXPECT_TRUE(cleanser->IsOn());
    EXPECT_EQ(TakeWarning(), WarningType::AutoCleanserRefill);
    RunFor(8.0f, kFrame);
    EXPECT_FALSE(customer->isBeingSprayed);
    // Eight seconds would cover more than two intervals. With the timer held at zero, a can added
    // now still has to wait out a full cooldown.
    EXPECT_NEAR(cleanser->GetTimer(), 0.0f, 1e-6f);

    const engine::Ref<ShopItem> can(Can(1.0f));
    ASSERT_TRUE(cleanser->AddCan(can.Get(), true));
    RunFor(3.2f, kFrame);
    EXPECT_TRUE(customer->isBeingSprayed);
    EXPECT_NEAR(can->GetContentFill(), 0.95f, 1e-5f);

    // The second click switches off and puts the cooldown back to its start, so the next time the
    // machine is switched on it begins a whole interval. Switching off gives no warning.
    cleanser->OnMouseButtonUp();
    EXPECT_FALSE(cleanser->IsOn());
    EXPECT_TRUE(cleanser->isCoolingDown);
    EXPECT_EQ(cleanser->GetTimer(), 0.0f);
    EXPECT_EQ(TakeWarning(), WarningType::None);
    RunFor(6.0f, kFrame);
    EXPECT_NEAR(can->GetContentFill(), 0.95f, 1e-5f);
    // Both clicks made the sound, including the first one, which met an empty machine.
    EXPECT_EQ(PlayedCount("SFX_ButtonLightTap"), 2);
}

// Each row states the box, the cans already inside and who inserts. One call moves at most one
// can, and a refused call moves nothing, so the can count, the box count and the sound all follow
// from cansAfter - cansBefore.
TEST_F(CleanserTest, InsertingFromABoxTakesDeodorantOnlyIntoFreeSlotsAndWarnsOnlyThePlayer) {
    struct Case {
        const char* what;
        ItemType boxType;
        int boxAmount;
        int cansBefore;  // of the machine's 2 slots
        bool isPlayer;
        WarningType warning;
        int cansAfter;
    };
    // The refusals come in pairs: a full machine and a box of card packs are each tried by the
    // player, who gets the warning, and by a worker, who is refused in silence.
    const std::vector<Case> cases = {
        {"a can goes in", ItemType::Deodorant, 5, 0, true, WarningType::None, 1},
        {"a worker's can", ItemType::Deodorant, 5, 1, false, WarningType::None, 2},
        {"card packs", ItemType::BasicCardPack, 5, 0, true, WarningType::AutoCleanserOnlyAllowCleanser, 0},
        {"an empty deodorant box", ItemType::Deodorant, 0, 0, true, WarningType::BoxNoItem, 0},
        {"a full machine", ItemType::Deodorant, 5, 2, true, WarningType::AutoCleanserNoSlot, 2},
        {"a worker at a full machine", ItemType::Deodorant, 5, 2, false, WarningType::None, 2},
        {"a worker with card packs", ItemType::BasicCardPack, 5, 0, false, WarningType::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutoCleanser* cleanser = NewCleanser();
        // Fills the slots directly instead of through a box, so that the insertion under test is
        // the only one that touches the box.
        for (int i = 0; i < c.cansBefore; ++i) ASSERT_TRUE(cleanser->AddCan(Can(1.0f), true));
        ItemPackagingBox* box = NewBox(c.boxType, c.boxAmount);
        // The sound counter runs on over all cases, so each case compares the difference from this
        // starting value.
        const int popups = PlayedCount("SFX_Popup_Low");
        cleanser->InsertCanFromBox(box, c.isPlayer);
        EXPECT_EQ(TakeWarning(), c.warning);
        EXPECT_EQ(cleanser->GetCanCount(), c.cansAfter);
        const int moved = c.cansAfter - c.cansBefore;
        EXPECT_EQ(Count(box), std::max(0, c.boxAmount - moved));
        // The popup sound belongs to the player's successful insertion only; a worker's can goes
        // in without it.
        EXPECT_EQ(PlayedCount("SFX_Popup_Low") - popups, moved > 0 && c.isPlayer ? 1 : 0);
        if (moved > 0) {
            EXPECT_FALSE(cleanser->NeedsRefill());
            EXPECT_EQ(cleanser->GetCans().front()->GetItemType(), ItemType::Deodorant);
        }
        cleanser->OnDestroyed();
        box->OnDestroyed();
    }
}

// Saves a machine with two different fills and loads the record into a second one. Distinct
// values, 0.8 and 0.25, make the order visible at each step, which equal cans would hide.
TEST_F(CleanserTest, TheLayoutRecordCarriesTheSwitchAndTheCansAndALoadPutsThemBackReversed) {
    AutoCleanser* saved = NewCleanser(ObjectType::AutoCleanser2);
    ASSERT_TRUE(saved->AddCan(Can(0.8f), true));
    ASSERT_TRUE(saved->AddCan(Can(0.25f), true));
    saved->isOn = true;
    const AutoCleanserSaveData record = saved->CreateSaveData();
    EXPECT_FALSE(record.needsRefill);
    EXPECT_TRUE(record.isOn);
    EXPECT_EQ(record.canCount, 2);
    // The can added last stands first in the record.
    ExpectContents(record.canContents, {0.25f, 0.8f});

    AutoCleanser* loaded = NewCleanser(ObjectType::AutoCleanser2, {3.0f, 0.0f, 0.0f});
    // Puts the target into a half-run state on purpose. The load has to restart the cooldown from
    // zero, and a fresh machine could pass that check without the load doing anything.
    loaded->timer = 2.0f;
    loaded->isCoolingDown = false;
    loaded->LoadFromSave(record);
    EXPECT_TRUE(loaded->IsOn());
    EXPECT_FALSE(loaded->NeedsRefill());
    EXPECT_TRUE(loaded->isCoolingDown);
    EXPECT_EQ(loaded->GetTimer(), 0.0f);
    // The load goes through the record from the front and lists each can ahead of the one before:
    // 0.25 goes in first, then 0.8, which gives {0.8, 0.25}.
    ExpectContents(Contents(*loaded), {0.8f, 0.25f});
    for (const engine::Ref<ShopItem>& can : loaded->GetCans()) {
        EXPECT_EQ(can->GetItemType(), ItemType::Deodorant);
        EXPECT_TRUE(can->gameObject().activeSelf());
    }
    // The cans travel to their slots over time, so their positions are compared only after a
    // second.
    RunFor(1.0f, kFrame);
    EXPECT_LT(engine::Distance(loaded->GetCans()[0]->transform().position(), loaded->canSlots[1]->position()), 1e-3f)
        << "the last inserted flew into the last used slot";
}

// The count and the list of contents in a record may disagree with each other and with the slots.
// The number of cans loaded is bounded by all three, and a bad value must not spoil the rest.
TEST_F(CleanserTest, ARecordThatDoesNotAddUpLoadsWhatFitsAndNothingElse) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int canCount;
        std::vector<float> contents;
        std::vector<float> loaded;  // list order after the load
    };
    // Five cans for two slots keep the first two, 0.5 and 0.6, listed in reverse. A count of 3
    // with one content gives one can, NaN and 3.0 together leave a single can of 1.0, and a
    // negative count loads nothing although a content is present.
    const std::vector<Case> cases = {
        {"more cans than slots", 5, {0.5f, 0.6f, 0.7f, 0.8f, 0.9f}, {0.6f, 0.5f}},
        {"fewer contents than cans", 3, {0.4f}, {0.4f}},
        {"unreadable and outside 0..1", 2, {nan, 3.0f}, {1.0f}},
        {"a negative count", -2, {0.5f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutoCleanser* cleanser = NewCleanser(ObjectType::AutoCleanser1);  // 2 slots
        AutoCleanserSaveData record;
        record.isOn = true;
        record.needsRefill = false;
        record.canCount = c.canCount;
        record.canContents = c.contents;
        cleanser->LoadFromSave(record);
        ExpectContents(Contents(*cleanser), c.loaded);
        EXPECT_EQ(cleanser->GetCanCount(), static_cast<int>(c.loaded.size()));
        // Saving again writes the number of cans really held, so a wrong count such as 5 or -2
        // does not live on in the next record.
        EXPECT_EQ(cleanser->CreateSaveData().canCount, static_cast<int>(c.loaded.size()));
        cleanser->OnDestroyed();
    }

    // Saved on without any can: the first spray finds nothing and asks for a refill.
    AutoCleanser* bare = NewCleanser();
    AutoCleanserSaveData record;
    record.isOn = true;
    bare->LoadFromSave(record);
    // After this load the machine holds no can but does not ask for a refill yet. The flag changes
    // only when the first interval ends and the spray fails, which the 3.2 s run covers.
    EXPECT_FALSE(bare->NeedsRefill());
    RunFor(3.2f, kFrame);
    EXPECT_TRUE(bare->NeedsRefill());
    EXPECT_TRUE(log().Contains("Ran out of spray content, need refill"));
}

// A second machine stays in the registry so that the test can tell removing the right entry from
// clearing the list.
TEST_F(CleanserTest, ADestroyedMachineLeavesTheRegistryAndGivesItsCansBackToThePool) {
    AutoCleanser* keep = NewCleanser();
    AutoCleanser* gone = NewCleanser(ObjectType::AutoCleanser3, {2.0f, 0.0f, 0.0f});
    ASSERT_EQ(Registry().autoCleansers.size(), 2u);
    const engine::Ref<ShopItem> can(Can(0.5f));
    ASSERT_TRUE(gone->AddCan(can.Get(), true));
    gone->OnDestroyed();
    RunFrames(1);
    EXPECT_TRUE(InPool(can));
    ASSERT_EQ(Registry().autoCleansers.size(), 1u);
    EXPECT_EQ(Registry().autoCleansers[0].Get(), keep);
}

// Walks one panel through its states in sequence: aimed at, working, out of content, hidden by the
// phone, aimed at again, and carried. Each part starts from the state the one before left behind,
// so the order matters.
TEST_F(CleanserTest, ThePanelShowsTheAimedMachinesCansAndStatusAndHidesWhileThePlayerIsBusy) {
    auto* player = engine::GameObject::Create("Player")->AddComponent<PlayerController>();
    AutoCleanserInfoPanel* panel = BuildAutoCleanserInfoPanel(nullptr, nullptr, 8);
    EXPECT_FALSE(panel->panelDisplay->activeSelf());
    AutoCleanser* cleanser = NewCleanser(ObjectType::AutoCleanser2, {1.0f, 0.0f, 2.0f});
    ASSERT_TRUE(cleanser->AddCan(Can(0.2f), true));

    cleanser->OnRaycasted();
    RunFrames(1, kFrame);
    EXPECT_TRUE(panel->panelDisplay->activeSelf());
    EXPECT_TRUE(panel->rangeDisplay->activeSelf());
    // The range display is scaled by the range itself, equally on all axes, so a changed
    // cleanserRange shows up directly.
    EXPECT_EQ(panel->rangeTransform->localScale(), engine::Vector3(cleanser->cleanserRange));
    int shownSlots = 0;
    // Counts the visible slots instead of the built ones: the panel shows just the four that this
    // machine has.
    for (const auto& slot : panel->slotObjects) shownSlots += slot->activeSelf() ? 1 : 0;
    EXPECT_EQ(shownSlots, 4);
    EXPECT_TRUE(panel->canFills[0]->gameObject().activeSelf());
    EXPECT_FALSE(panel->canFills[1]->gameObject().activeSelf());
    EXPECT_TRUE(panel->emptySlotImages[1]->activeSelf());
    EXPECT_NEAR(panel->canFills[0]->fillAmount(), 0.2f, 1e-5f);
    EXPECT_TRUE(panel->offIcon->activeSelf());
    EXPECT_NEAR(panel->transform().position().y, cleanser->posYOffset, 1e-5f);

    // There is no customer in this test, and range mode sprays only at smelly ones. Interval mode
    // makes the machine use up its cans alone.
    cleanser->dispenseMethod = 0;
    cleanser->OnMouseButtonUp();
    ASSERT_TRUE(cleanser->AddCan(Can(0.1f), true));
    RunFrames(1, kFrame);
    EXPECT_TRUE(panel->canFills[1]->gameObject().activeSelf()) << "a new can shows while aimed at";
    EXPECT_TRUE(panel->workingIcon->activeSelf());
    EXPECT_FALSE(panel->offIcon->activeSelf());
    // Stops in the middle of a cooldown, where the timer is neither zero nor full, so the fill has
    // a real fraction to match.
    RunFor(1.5f, kFrame);
    EXPECT_NEAR(panel->cooldownFill->fillAmount(), cleanser->GetTimer() / cleanser->cooldownTime, 1e-5f);
    // Six sprays take 18 s, and a leftover from rounding could cost one interval more, 21 s. 25 s
    // covers both.
    RunFor(25.0f, kFrame);  // 0.3 of content: six sprays (and float residue)
    EXPECT_TRUE(cleanser->NeedsRefill());
    EXPECT_TRUE(panel->refillIcon->activeSelf());
    EXPECT_FALSE(panel->workingIcon->activeSelf());

    // The phone comes up: the panel hides and stays hidden until the aim changes.
    player->state = PlayerState::PhoneState;
    RunFrames(1, kFrame);
    EXPECT_FALSE(panel->panelDisplay->activeSelf());
    player->state = PlayerState::DefaultState;
    RunFrames(2, kFrame);
    EXPECT_FALSE(panel->panelDisplay->activeSelf());
    // Ending the aim clears what the panel follows. Aiming again then shows it at once, without a
    // frame in between.
    cleanser->OnRaycastEnded();
    EXPECT_FALSE(panel->followTransform);
    cleanser->OnRaycasted();
    EXPECT_TRUE(panel->panelDisplay->activeSelf());

    // Carried, the machine keeps its panel over it until it is set down.
    cleanser->OnRaycastEnded();
    // Carrying sets the panel's target without any aim, since the aim was ended just before.
    // EndMoving has to clear it again, or the panel would stay up.
    cleanser->StartMoving();
    EXPECT_EQ(panel->target.Get(), cleanser);
    EXPECT_TRUE(panel->panelDisplay->activeSelf());
    cleanser->SetMoveTarget({2.0f, 0.0f, 2.0f});
    RunFor(1.0f, kFrame);
    EXPECT_TRUE(panel->panelDisplay->activeSelf()) << "moving an object keeps it shown";
    EXPECT_NEAR(panel->transform().position().x, cleanser->transform().position().x, 1e-5f) << "it follows";
    cleanser->EndMoving();
    EXPECT_FALSE(panel->target);
    EXPECT_FALSE(panel->panelDisplay->activeSelf());
}
