// Moving furniture and setting boxes down: starting a move from the default
// interaction, the move target from the player's ray (the floor, nothing
// ahead, a wall), placing only on a valid spot, boxing up, turning by wheel
// and by steps of the rotate action, and the furniture package that a box-up
// hands the player: selling it and throwing it away, never the last cash
// counter's.
#include <cmath>
#include <string>
#include <vector>

#include "PlayerDispatchTestRig.h"
#include "checkout/CashCounter.h"
#include "core/ConfirmDialog.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfPackagingBox.h"
#include "shop/TrashBin.h"

using namespace engine;
using A = GameAction;

namespace {

class CoinListener : public Component {
    ENGINE_COMPONENT(CoinListener)
    void OnCoin(const AddCoinEvent& e) { coins.push_back(e.coinValue()); }
    std::vector<float> coins;
};

// The yaw in [0, 360), with a value a hair below 360 read as 0.
float Yaw(const Transform& t) {
    const float y = t.eulerAngles().y;
    return y > 359.99f ? y - 360.0f : y;
}

}  // namespace

class PlayerMoveTest : public PlayerRigTest {
protected:
    void SetUp() override {
        PlayerRigTest::SetUp();
        // The shop's floor region for furniture: x and z within [-4, 4].
        GameObject* area = GameObject::Create("Shop_ValidArea");
        area->set_layer(LayerMask::NameToLayer("MoveStateValidArea"));
        area->transform().set_localScale({8.0f, 0.1f, 8.0f});
        area->AddComponent<BoxCollider>()->set_isTrigger(true);
        shelf = Spawn<ItemShelf>(ObjectType::Shelf, {0.0f, 0.0f, 2.0f}, 180.0f);
        Frames(1);
    }

    // Aims at the shelf and starts moving it with the move action.
    void StartMovingShelf() {
        LookAt(CentreOf(*shelf));
        ASSERT_EQ(player->aimedObject.Get(), shelf);
        TapKey(KeyCode::Q);
        ASSERT_TRUE(shelf->IsMoving());
    }

    // A wall facing the player (normal -z) whose face is at z = faceZ.
    static GameObject* WallAt(float faceZ) {
        GameObject* wall = GameObject::Create("Wall");
        wall->set_layer(LayerMask::NameToLayer("ShopModel"));
        wall->transform().set_position({0.0f, 1.5f, faceZ + 0.1f});
        wall->AddComponent<BoxCollider>()->set_size({6.0f, 3.0f, 0.2f});
        return wall;
    }

    // Where the camera would put a target `distance` ahead with nothing hit.
    Vector3 InFront(float distance) const {
        const Transform& cam = player->playerCamera->transform();
        Vector3 p = cam.position() + cam.forward() * distance - cam.up() * 0.1f;
        if (p.y < 0.0f) p.y = 0.0f;
        return p;
    }

    // Carries a delivered box, with the given physics size, and sets it
    // down with PlaceBox.
    ItemPackagingBox* StartMovingBox(const Vector3& size) {
        ItemPackagingBox* box = PickUpNewBox(ItemType::BasicCardPack, 2);
        box->physicsDimension = size;
        TapKey(KeyCode::Q);
        EXPECT_TRUE(player->isMovingBox);
        return box;
    }

    // A spot in the shop clear of the shelf's old footprint (which blocks
    // while it is moved).
    static inline const Vector3 kFreeSpot{0.0f, 0.0f, 3.2f};

    ItemShelf* shelf = nullptr;
};

// --- furniture -------------------------------------------------------------------------------------------

TEST_F(PlayerMoveTest, TheMoveActionCarriesTheAimedObjectToWhereTheRayMeetsTheFloor) {
    StartMovingShelf();
    EXPECT_TRUE(player->isMovingObject);
    EXPECT_EQ(player->state, PlayerState::MovingObjectState);
    EXPECT_FALSE(player->CanJump());
    EXPECT_TRUE(UsesButton("LeftMouseClick", A::PlaceMoveObject));

    const Vector3 spot{1.0f, 0.0f, 3.0f};
    LookAt(spot);
    EXPECT_LT(Distance(shelf->moveTarget, spot), 0.02f) << "the ray's floor hit";
    Frames(40);
    EXPECT_LT(Distance(shelf->transform().position(), spot), 0.05f);
    ASSERT_TRUE(shelf->isPlacementValid);

    Click(0);
    EXPECT_FALSE(shelf->IsMoving());
    EXPECT_FALSE(player->isMovingObject);
    EXPECT_EQ(player->state, PlayerState::DefaultState);
    EXPECT_FLOAT_EQ(shelf->transform().position().y, 0.0f);
}

TEST_F(PlayerMoveTest, PlacingOnAnInvalidSpotDoesNothingAndTheMoveGoesOn) {
    StartMovingShelf();
    // Beyond the shop's floor region, still within reach of the long ray.
    const Vector3 outside{0.0f, 0.0f, 6.0f};
    LookAt(outside);
    EXPECT_LT(Distance(shelf->moveTarget, outside), 0.02f) << "the move ray reaches 1.5 x the interact distance";
    Frames(40);
    ASSERT_FALSE(shelf->isPlacementValid);
    Click(0);
    EXPECT_TRUE(shelf->IsMoving());
    EXPECT_TRUE(player->isMovingObject);
    EXPECT_EQ(player->state, PlayerState::MovingObjectState);

    LookAt(kFreeSpot);
    Frames(40);
    Click(0);
    EXPECT_FALSE(shelf->IsMoving());
    EXPECT_EQ(player->state, PlayerState::DefaultState);
}

TEST_F(PlayerMoveTest, WithNothingAheadTheTargetIsThreeMetresOutAndABoxOneMetre) {
    StartMovingShelf();
    player->lookCamera->SetAngles(-10.0f, 90.0f);  // a little up, across the empty hall
    Frames(1);
    EXPECT_LT(Distance(shelf->moveTarget, InFront(3.0f)), 1e-3f);
    LookAt(kFreeSpot);
    Frames(40);
    Click(0);
    ASSERT_FALSE(shelf->IsMoving());

    player->lookCamera->SetAngles(0.0f, 0.0f);
    Frames(1);
    ItemPackagingBox* box = StartMovingBox({0.3f, 0.2f, 0.3f});
    player->lookCamera->SetAngles(-10.0f, 90.0f);
    Frames(1);
    EXPECT_LT(Distance(box->moveTarget, InFront(1.0f)), 1e-3f);
}

TEST_F(PlayerMoveTest, BoxUpPacksAMovableObjectThatMayBeBoxedAndOnlyThat) {
    StartMovingShelf();
    shelf->canBoxUp = false;
    TapKey(KeyCode::E);
    EXPECT_TRUE(shelf->IsMoving()) << "an object that may not be boxed stays in the move";
    EXPECT_FALSE(shelf->IsBoxed());

    shelf->canBoxUp = true;
    TapKey(KeyCode::E);
    EXPECT_TRUE(shelf->IsBoxed());
    EXPECT_FALSE(player->isMovingObject);
    ASSERT_TRUE(player->isHoldingBox) << "the player carries the package";
    EXPECT_EQ(player->state, PlayerState::HoldingBoxState);
    ShelfPackagingBox* package = player->carriedFurnitureBox.Get();
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->GetPackedObject(), shelf);
    EXPECT_EQ(player->carriedBox.Get(), package);
}

TEST_F(PlayerMoveTest, HeldRotateTurnsAtOnceAfterAFifthAndThenEveryTenthOfASecond) {
    struct Case {
        const char* what;
        bool box;
        float startYaw;
        std::vector<float> yaws;  // after each turn
    };
    const Case cases[] = {
        {"furniture snaps onto multiples of 15", false, 5.0f, {15.0f, 30.0f, 45.0f}},
        {"a box turns by 15 without snapping", true, 5.0f, {20.0f, 35.0f, 50.0f}},
    };
    for (const Case& c : cases) {
        InteractableObject* moved = nullptr;
        if (c.box) {
            player->lookCamera->SetAngles(0.0f, 0.0f);
            Frames(1);
            moved = StartMovingBox({0.3f, 0.2f, 0.3f});
        } else {
            StartMovingShelf();
            moved = shelf;
        }
        ASSERT_NE(moved, nullptr) << c.what;
        moved->transform().set_rotation(Euler(0.0f, c.startYaw, 0.0f));

        // Frames of 1/32 s: turns on the press, then at 0.219 s and 0.344 s.
        std::vector<float> seen;
        float last = Yaw(moved->transform());
        in->PressKey(KeyCode::R);
        for (int f = 0; f < 12; ++f) {  // held 0.35 s
            Frames(1);
            const float now = Yaw(moved->transform());
            if (std::abs(now - last) > 1e-3f) {
                seen.push_back(now);
                last = now;
                EXPECT_TRUE(f == 0 || f == 7 || f == 11) << c.what << ": a turn in frame " << f;
            }
        }
        in->ReleaseKey(KeyCode::R);
        Frames(1);
        ASSERT_EQ(seen.size(), c.yaws.size()) << c.what;
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.yaws[i], 1e-3f) << c.what << " turn " << i;

        // The wheel turns by 5 degrees a notch, never snapped.
        in->Scroll(1.5f);
        Frames(1);
        EXPECT_NEAR(Yaw(moved->transform()), c.yaws.back() + 7.5f, 1e-3f) << c.what;

        LookAt(c.box ? Vector3(1.0f, 0.0f, 1.0f) : kFreeSpot);
        Frames(40);
        Click(0);
        Frames(1);
        ASSERT_FALSE(moved->IsMoving()) << c.what;
        ASSERT_EQ(player->state, PlayerState::DefaultState) << c.what;
    }
}

// --- a box being set down ----------------------------------------------------------------------------------

TEST_F(PlayerMoveTest, ABoxSitsItsHeightAboveAFloorAndItsWidthOffAWall) {
    const Vector3 size{0.3f, 0.2f, 0.3f};
    WallAt(3.0f);
    ItemPackagingBox* box = StartMovingBox(size);
    EXPECT_EQ(player->movingBoxSize, size);
    EXPECT_EQ(player->state, PlayerState::MovingBoxState);

    struct Case {
        const char* what;
        Vector3 aim;
        Vector3 target;
    };
    const Case cases[] = {
        {"floor: its height above", {0.5f, 0.0f, 1.5f}, {0.5f, 0.2f, 1.5f}},
        {"wall: its width off", {2.5f, 1.2f, 3.0f}, {2.5f, 1.2f, 2.7f}},
    };
    for (const Case& c : cases) {
        LookAt(c.aim);
        EXPECT_LT(Distance(box->moveTarget, c.target), 0.02f) << c.what;
    }

    // Set down on a clear spot, the player's hands are free.
    LookAt({0.5f, 0.0f, 1.5f});
    Frames(20);
    Click(0);
    EXPECT_FALSE(box->IsMoving());
    EXPECT_FALSE(player->isMovingBox);
    EXPECT_EQ(player->state, PlayerState::DefaultState);
}

TEST_F(PlayerMoveTest, AMovedObjectThatGoesAwayEndsTheMove) {
    StartMovingShelf();
    shelf->OnDestroyed();
    Frames(2);
    EXPECT_FALSE(player->isMovingObject);
    EXPECT_EQ(player->state, PlayerState::DefaultState);
    const MeshFilter* ghost = ShopObjectManager::Instance()->ghostMeshFilter.Get();
    EXPECT_TRUE(!ghost || !ghost->gameObject().activeInHierarchy()) << "the ghost is put away";
}

// --- the furniture package ------------------------------------------------------------------------------------

class PlayerPackageTest : public PlayerMoveTest {
protected:
    void SetUp() override {
        PlayerMoveTest::SetUp();
        GameObject::Create("EventBus")->AddComponent<EventBus>();
        coins = GameObject::Create("Coins")->AddComponent<CoinListener>();
        EventBus::AddListener(EventDelegate<AddCoinEvent>(coins, &CoinListener::OnCoin));
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        dialog = BuildConfirmDialog(&canvas->transform());
        player->confirmDialog = dialog;
        Frames(1);
    }

    // Moves the object and boxes it up into the player's hands.
    void BoxUpIntoHands(InteractableObject& obj) {
        LookAt(CentreOf(obj));
        ASSERT_EQ(player->aimedObject.Get(), &obj);
        TapKey(KeyCode::Q);
        ASSERT_TRUE(obj.IsMoving());
        TapKey(KeyCode::E);
        ASSERT_NE(player->carriedFurnitureBox.Get(), nullptr);
        Frames(12);
    }

    CoinListener* coins = nullptr;
    ConfirmDialog* dialog = nullptr;
};

TEST_F(PlayerPackageTest, SellingABoxedShelfAsksFirstAndPaysHalfItsPrice) {
    BoxUpIntoHands(*shelf);
    TapKey(KeyCode::C);
    ASSERT_TRUE(dialog->IsShow());
    EXPECT_EQ(dialog->WarnType(), 2);
    EXPECT_TRUE(player->isHoldingBox) << "nothing is sold before the answer";
    Frames(2);
    EXPECT_TRUE(coins->coins.empty());

    const Ref<ShelfPackagingBox> package = player->carriedFurnitureBox.Get();
    const Ref<ItemShelf> sold = shelf;
    dialog->OnConfirm();
    Frames(2);
    ASSERT_EQ(coins->coins.size(), 1u);
    EXPECT_FLOAT_EQ(coins->coins[0], 60.0f) << "half the catalogue price of 120";
    EXPECT_FALSE(player->isHoldingBox);
    EXPECT_EQ(player->carriedFurnitureBox.Get(), nullptr);
    EXPECT_EQ(player->state, PlayerState::DefaultState);
    EXPECT_FALSE(package.IsAlive());
    EXPECT_FALSE(sold.IsAlive()) << "the furniture goes with its package";
}

TEST_F(PlayerPackageTest, TheLastCashCounterIsNeitherSoldNorThrownAway) {
    auto* counter = Spawn<CashCounter>(ObjectType::CashCounter, {2.5f, 0.0f, 2.5f}, 180.0f);
    auto* bin = Spawn<TrashBin>(ObjectType::Trashbin, {-1.2f, 0.0f, 1.0f});
    Frames(2);
    BoxUpIntoHands(*counter);
    ASSERT_EQ(player->carriedFurnitureBox->GetPackedObject(), counter);

    TakeWarning();
    TapKey(KeyCode::C);
    EXPECT_EQ(TakeWarning(), WarningType::CantSellLastCashierCounter);
    EXPECT_FALSE(dialog->IsShow());
    // Even when asked directly (a confirm screen), nothing is sold.
    player->SellCarriedFurnitureBox();
    Frames(2);
    EXPECT_TRUE(coins->coins.empty());
    EXPECT_TRUE(player->isHoldingBox);

    LookAt(CentreOf(*bin));
    ASSERT_EQ(player->aimedTrashBin.Get(), bin);
    Click(0);
    EXPECT_EQ(TakeWarning(), WarningType::NeedAtLeastOneCashierCounter);
    EXPECT_TRUE(player->isHoldingBox);
    RunFor(0.7f, kDt);
    EXPECT_TRUE(counter->IsBoxed());
    ASSERT_NE(player->carriedFurnitureBox.Get(), nullptr) << "still carried";

    // With a second counter in the shop the package may go.
    Spawn<CashCounter>(ObjectType::CashCounter, {-3.0f, 0.0f, -3.0f});
    const Ref<ShelfPackagingBox> package = player->carriedFurnitureBox.Get();
    Click(0);
    EXPECT_FALSE(player->isHoldingBox);
    RunFor(0.7f, kDt);
    EXPECT_FALSE(package.IsAlive());
}
