// Trash bins: boxes and items thrown in by the player fly into the lid, shrink
// and go (boxes destroyed, items back to the pool); a worker's box goes at
// once; the registry finds the nearest usable bin.
#include <gtest/gtest.h>

#include "BoxTestFloor.h"
#include "engine/anim/Animation.h"
#include "player/PlayerController.h"
#include "shop/ShopItemPool.h"
#include "shop/TrashBin.h"

namespace {

// At 0.02 s a frame, the 0.6 s flight takes 30 steps.
constexpr float kFrame = 0.02f;

// Every test gets one bin at (2, 0, 5) and the position of its lid, which is where thrown things
// fly to.
class TrashBinTest : public BoxFloorTest {
protected:
    void SetUp() override {
        BoxFloorTest::SetUp();
        EnableSounds({"SFX_Dispose"});
        bin = Spawn<TrashBin>(ObjectType::Trashbin, {2.0f, 0.0f, 5.0f});
        ASSERT_NE(bin, nullptr);
        lid = bin->m_DumpsterCap->transform().position();
        // A throw already advances by the last frame's time when it starts. Without this frame
        // that first step would not be 0.02 s and the positions computed below would be off.
        RunFrames(1, kFrame);  // the frame time the throws start with
    }
    // Pooled means still alive, inactive and parented to the pool's root. The pool's own transform
    // serves as root when no separate one is set, and a destroyed item yields false.
    bool InPool(const engine::Ref<ShopItem>& item) const {
        ShopItemPool* pool = ShopItemPool::Instance();
        engine::Transform* root = pool->poolRoot ? pool->poolRoot.Get() : &pool->transform();
        return item && !item->gameObject().activeSelf() && item->transform().parent() == root;
    }

    TrashBin* bin = nullptr;
    engine::Vector3 lid;
};

}  // namespace

// No frame runs between the disposal and the first checks, so the box, its list entry and its
// items must all be dealt with inside the call.
TEST_F(TrashBinTest, AWorkersBoxGoesAtOnceSilentlyAndTakesItsItemsToThePool) {
    ItemPackagingBox* box = NewBox(ItemType::BasicCardPack, 4);
    const engine::Ref<ItemPackagingBox> ref(box);
    // Taken beforehand, because the box can no longer be asked once it is gone.
    const engine::Ref<ShopItem> item = box->itemCompartment->GetFirstItem();
    bin->DisposeBox(box, false);
    EXPECT_FALSE(ref) << "gone at once";
    EXPECT_TRUE(InPool(item));
    EXPECT_TRUE(RestockDeliveryManager::GetItemBoxes().empty());
    EXPECT_FALSE(bin->m_DumpsterCap->isPlaying());
    // Two more frames would reveal a sound that was merely delayed.
    RunFrames(2, kFrame);
    EXPECT_EQ(PlayedCount("SFX_Dispose"), 0);
}

TEST_F(TrashBinTest, AThrownBoxReachesTheLidAtHalfTimeShrinksToTheEndAndGoesTheFrameAfter) {
    ItemPackagingBox* box = NewBox(ItemType::None, 0);
    // The reference turns false when the box is destroyed, so the end of the flight can be checked
    // without touching the raw pointer.
    const engine::Ref<ItemPackagingBox> ref(box);
    const engine::Vector3 start = box->transform().position();
    const float startScale = box->transform().localScale().x;
    bin->DisposeBox(box, true);
    EXPECT_TRUE(bin->m_DumpsterCap->IsPlaying("DumpsterCapDone"));

    // 0.02 s at the throw, then 0.02 s a frame: 0.16 s after 7 frames.
    RunFrames(7, kFrame);
    // Movement runs at twice the pace of the shrinking. At 0.16 s the box has covered 0.533 of the
    // way but lost only 0.267 of its size; it arrives at 0.3 s and shrinks until 0.6 s.
    const float t = 2.0f * 0.16f / 0.6f;
    EXPECT_LT(engine::Distance(box->transform().position(), start + (lid - start) * t), 2e-3f);
    EXPECT_NEAR(box->transform().localScale().x, startScale * (1.0f - 0.16f / 0.6f), 2e-3f);

    RunFrames(8, kFrame);  // 0.32 s: at the lid, still shrinking
    EXPECT_LT(engine::Distance(box->transform().position(), lid), 1e-4f);
    EXPECT_NEAR(box->transform().localScale().x, startScale * (1.0f - 0.32f / 0.6f), 2e-3f);

    RunFor(0.25f, kFrame);  // 0.57 s
    ASSERT_TRUE(ref);
    EXPECT_EQ(PlayedCount("SFX_Dispose"), 0);
    RunFor(0.1f, kFrame);  // past 0.6 s and one frame more
    EXPECT_FALSE(ref);
    EXPECT_EQ(PlayedCount("SFX_Dispose"), 1);
}

// The throws overlap, so the bin has to time each item separately.
TEST_F(TrashBinTest, TwoItemsThrownInQuickSuccessionEachReturnToThePoolAfterTheirOwnFlight) {
    ShopItem* first = LooseItem(ItemType::BasicCardPack);
    ShopItem* second = LooseItem(ItemType::BasicCardPack);
    first->transform().set_position({1.0f, 1.5f, 4.0f});
    second->transform().set_position({3.0f, 1.5f, 4.0f});
    const engine::Ref<ShopItem> a(first), b(second);

    bin->DisposeItem(first);
    RunFor(0.3f, kFrame);
    // Thrown when the first item is 0.32 s into its flight: that one is already at the lid, while
    // this one has made just its first small step.
    bin->DisposeItem(second);
    EXPECT_LT(engine::Distance(first->transform().position(), lid), 1e-3f) << "the first is at the lid";
    EXPECT_GT(engine::Distance(second->transform().position(), lid), 0.5f);

    // The first item is now at about 0.68 s and the second at about 0.38 s, so exactly one of them
    // is pooled.
    RunFor(0.36f, kFrame);  // the first's 0.6 s are over, the second's not
    EXPECT_TRUE(InPool(a));
    EXPECT_FALSE(InPool(b));
    // The flight shrinks the item, so its scale has to be restored for its next use from the pool.
    EXPECT_EQ(first->transform().localScale(), engine::Vector3One()) << "pooled at full size";
    RunFor(0.4f, kFrame);
    EXPECT_TRUE(InPool(b));
    EXPECT_EQ(PlayedCount("SFX_Dispose"), 2);
}

// The player's state changes inside DisposeBox itself, before any frame runs, so the hands are
// free while the box is still flying.
TEST_F(TrashBinTest, AThrownBoxFreesThePlayersHandsAThrownItemLeavesThePlayerAsItWas) {
    auto* player = engine::GameObject::Create("Player")->AddComponent<PlayerController>();
    player->boxHoldPoint = &engine::GameObject::Create("BoxHoldPoint")->transform();
    ItemPackagingBox* box = NewBox(ItemType::None, 0);
    box->PickUp(true, player->boxHoldPoint.Get());
    ASSERT_EQ(player->state, PlayerState::HoldingBoxState);
    bin->DisposeBox(box, true);
    EXPECT_EQ(player->state, PlayerState::DefaultState);
    EXPECT_FALSE(player->carriedBox);

    // Throwing one of several items in hand: the hand logic decides the state.
    player->state = PlayerState::HoldingItemState;
    ShopItem* item = LooseItem(ItemType::BasicCardPack);
    bin->DisposeItem(item);
    // Covers the whole 0.6 s flight, so a change of state on arrival would show as well as one at
    // the throw.
    RunFor(0.7f, kFrame);
    EXPECT_EQ(player->state, PlayerState::HoldingItemState);
}

// The search takes the smallest distance below 10000, skips bins being moved and keeps the earlier
// bin when two are equally near.
TEST_F(TrashBinTest, TheNearestUsableBinIsFoundStrictlyWithinTenThousand) {
    TrashBin* near = bin;
    TrashBin* far = Spawn<TrashBin>(ObjectType::Trashbin, {12.0f, 0.0f, 5.0f});
    const engine::Vector3 between{7.0f, 0.0f, 5.0f};  // equally far from both
    EXPECT_EQ(ShopObjectManager::FindNearestTrashBin(between), near) << "the earlier one on a tie";
    EXPECT_EQ(ShopObjectManager::FindNearestTrashBin({11.0f, 0.0f, 5.0f}), far);
    near->isMoving = true;
    // The bin being moved is 1 away and the other 9, so distance alone would have picked the wrong
    // one.
    EXPECT_EQ(ShopObjectManager::FindNearestTrashBin({3.0f, 0.0f, 5.0f}), far) << "a bin being moved is skipped";
    near->isMoving = false;

    // The second bin is exactly 10000 away and the first slightly more, so neither is within the
    // limit. One unit closer, on the next line, both are.
    EXPECT_EQ(ShopObjectManager::FindNearestTrashBin({12.0f, 0.0f, 10005.0f}), nullptr) << "exactly 10000 away";
    EXPECT_NE(ShopObjectManager::FindNearestTrashBin({12.0f, 0.0f, 10004.0f}), nullptr);

    // The bin leaves the registry within the call, with no frame needed, and the search falls back
    // to the remaining one 10 away.
    far->OnDestroyed();
    EXPECT_EQ(Registry().trashBins.size(), 1u);
    EXPECT_EQ(ShopObjectManager::FindNearestTrashBin({12.0f, 0.0f, 5.0f}), near);
}
