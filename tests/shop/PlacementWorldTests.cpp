// Moving furniture on the physics world: the ghost, the move blocker and the
// outlines of a move, the placement test against areas, blockers and
// customers, placing and refusing, snapping to a neighbour and turning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlacementTestFloor.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/testing/EngineTest.h"
#include "shop/DashLineOutline.h"
#include "shop/ItemShelf.h"
#include "shop/WarehouseShelf.h"

using engine::Vector3;

namespace {

// Each test spawns shop objects on the physics floor, picks one up with StartMoving, steers it
// with move targets over simulated frames, then ends the move with TryPlace or EndMoving. What a
// move borrows (ghost, move blocker, area outlines) is held by the one ShopObjectManager, so the
// tests read it there and check that it is handed back. Validity is worked out while frames run: a
// target set without running a frame changes nothing that could be checked. TryPlace ends a move
// only at a valid spot, whereas EndMoving ends it regardless.
class PlacementTest : public PlacementFloorTest {};

// Plain engine fixture without the placement floor, because its test builds its own registry and
// areas inside a scene.
class OutlineSceneTest : public engine::testing::EngineTest {};

}  // namespace

// Follows one shelf through a whole move and checks each borrowed or switched-off thing twice:
// once after StartMoving and once after TryPlace.
TEST_F(PlacementTest, AMoveShowsTheGhostBlockerAndOutlinesUntilTheObjectIsPlaced) {
    DashLineOutline* outline = DashLineOutline::CreateForArea(shopArea->transform(), nullptr);
    EXPECT_FALSE(outline->gameObject().activeSelf()) << "outlines wait for a move";
    auto* shelf = Spawn<ItemShelf>(ObjectType::Shelf, {1.0f, 0.0f, 1.0f}, 90.0f);
    RunFrames(1, kFrame);
    // Kept before the move because StartMoving swaps the layer for Ignore Raycast; placing has to
    // bring back exactly this one.
    const int shelfLayer = shelf->gameObject().layer();

    shelf->StartMoving();
    EXPECT_TRUE(shelf->IsMoving());
    // No frame has run since StartMoving, so this is the starting value and not a result of the
    // placement test.
    EXPECT_FALSE(shelf->isPlacementValid);
    EXPECT_EQ(shelf->gameObject().layer(), engine::LayerMask::NameToLayer("Ignore Raycast"));
    EXPECT_FALSE(shelf->mainCollider->enabled());
    EXPECT_FALSE(shelf->placementBox->gameObject().activeSelf());
    ASSERT_TRUE(GhostShown());
    EXPECT_EQ(Reg().ghostMeshFilter->transform().parent(), &shelf->transform()) << "the ghost rides on the object";
    EXPECT_EQ(Reg().ghostSource.Get(), shelf->ghostMesh.Get());
    EXPECT_EQ(Reg().ghostMeshFilter->sharedMesh(), shelf->ghostMesh->sharedMesh());
    const Vector3 meshScale = shelf->ghostMesh->transform().lossyScale();
    // The ghost is 0.001 larger in world scale than the mesh it copies. The tolerance is ten times
    // finer than that, so a ghost of equal size would fail here.
    EXPECT_NEAR(Reg().ghostMeshFilter->transform().lossyScale().x, meshScale.x + 0.001f, 1e-4f);
    EXPECT_NEAR(Reg().ghostMeshFilter->transform().lossyScale().y, meshScale.y + 0.001f, 1e-4f);
    EXPECT_EQ(GhostColor(), Reg().invalidColor) << "a move starts invalid";
    // Every material slot must carry the ghost material, or part of the mesh would keep its own
    // look. The loop would also pass on an empty list, which is why the slot count is checked
    // after it.
    for (size_t slot = 0; slot < Reg().ghostRenderer->sharedMaterials().size(); ++slot)
        EXPECT_EQ(Reg().ghostRenderer->sharedMaterials()[slot], Reg().ghostMaterial) << slot;
    EXPECT_EQ(Reg().ghostRenderer->sharedMaterials().size(), 5u);
    EXPECT_TRUE(outline->gameObject().activeSelf());
    ASSERT_TRUE(BlockerOn());
    const engine::Transform& blocker = Reg().moveBlocker->transform();
    EXPECT_LT(engine::Distance(blocker.position(), {1.0f, 0.0f, 1.0f}), 1e-4f) << "on the old pose";
    // The blocker keeps the pose the shelf was lifted from. Its sizes are measured along its own
    // axes, so the shelf's 90 degree yaw does not swap 2.1 and 0.7.
    EXPECT_NEAR(blocker.lossyScale().x, 2.1f, 1e-4f);
    EXPECT_NEAR(blocker.lossyScale().z, 0.7f, 1e-4f);

    // The object trails its target instead of jumping to it. The default 32 frames of 1/32 s give
    // it one second, enough to come within a centimetre.
    MoveTo(*shelf, {2.0f, 0.0f, 2.0f});
    EXPECT_TRUE(shelf->isPlacementValid);
    EXPECT_EQ(GhostColor(), Reg().validColor);
    EXPECT_LT(engine::Distance(shelf->transform().position(), {2.0f, 0.0f, 2.0f}), 0.01f);

    // Works only because the spot was just found valid; at an invalid one the shelf would still be
    // moving and each check below would fail.
    shelf->TryPlace();
    EXPECT_FALSE(shelf->IsMoving());
    EXPECT_EQ(shelf->gameObject().layer(), shelfLayer);
    EXPECT_TRUE(shelf->mainCollider->enabled());
    for (const auto& extra : shelf->extraColliders) EXPECT_TRUE(extra->enabled());
    EXPECT_TRUE(shelf->placementBox->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(shelf->transform().position().y, 0.0f);
    EXPECT_FALSE(GhostShown());
    EXPECT_EQ(Reg().ghostMeshFilter->transform().parent(), &Reg().transform()) << "back under the registry";
    EXPECT_FALSE(Reg().ghostSource);
    EXPECT_FALSE(BlockerOn());
    EXPECT_FALSE(outline->gameObject().activeSelf());
    ASSERT_TRUE(shelf->companionObject);
    // The companion is a separate transform, so it has to be brought along to the new position.
    EXPECT_LT(engine::Distance(shelf->companionObject->position(), shelf->transform().position()), 1e-4f);
}

TEST_F(PlacementTest, EveryPlacementAreaOfTheSceneGetsADashedBorderTheSameWidthWhateverItsSize) {
    // A 6 x 4 room besides the fixture's shop and warehouse areas; one more
    // that is switched off and the wall's blocked zone get none.
    engine::GameObject* room = Area("Room_ValidArea", {0.0f, 0.0f, 20.0f}, {6.0f, 0.1f, 4.0f}, "MoveStateValidArea");
    // Inactive areas are skipped, so this one must not add to the count below.
    Area("Sealed_ValidArea", {0.0f, 0.0f, 30.0f}, {2.0f, 0.1f, 2.0f}, "MoveStateValidArea")->SetActive(false);
    const std::vector<DashLineOutline*> outlines =
        DashLineOutline::CreateForPlacementAreas(engine::SceneManager::GetActiveScene());
    // Shop, warehouse and room make three. An outline for the sealed area or for the back wall
    // would raise the count.
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_EQ(Reg().placementOutlines.size(), 3u);
    DashLineOutline* outline = nullptr;
    for (DashLineOutline* o : outlines) {
        EXPECT_FALSE(o->gameObject().activeSelf()) << "hidden until something is moved";
        if (o->gameObject().name() == "Room_ValidArea_Outline") outline = o;
    }
    ASSERT_NE(outline, nullptr);

    // Eight dashes per metre along each side, one material per direction.
    EXPECT_EQ(outline->materialX->mainTextureScale(), engine::Vector2(48.0f, 1.0f));
    // The dash count follows the side's length: 6 m x 8 = 48 along x and 4 m x 8 = 32 along z.
    // That keeps a dash equally long on areas of different size.
    EXPECT_EQ(outline->materialZ->mainTextureScale(), engine::Vector2(32.0f, 1.0f));
    EXPECT_EQ(outline->lineX2->sharedMaterial(), outline->materialX);
    EXPECT_EQ(outline->lineZ2->sharedMaterial(), outline->materialZ);
    // Each side runs the length of its edge, 0.1 wide, on the area's border.
    auto extent = [](const engine::MeshRenderer& line, const Vector3& axis) {
        // Measures between the line's two local ends in world space, so rotation and any parent's
        // scale are included in the length.
        const engine::Transform& t = line.transform();
        return engine::Distance(t.TransformPoint(axis * 0.5f), t.TransformPoint(axis * -0.5f));
    };
    const Vector3 along{1.0f, 0.0f, 0.0f}, across{0.0f, 0.0f, 1.0f};
    for (const engine::MeshRenderer* line : {outline->lineX1.Get(), outline->lineX2.Get()}) {
        EXPECT_NEAR(extent(*line, along), 6.0f, 1e-4f);
        EXPECT_NEAR(extent(*line, across), 0.1f, 1e-5f);
        // The room is centred on z = 20 and 4 deep, so the two x lines lie at z = 18 and z = 22,
        // both 2 from the centre. The absolute value accepts them in either order.
        EXPECT_NEAR(std::abs(line->transform().position().z - 20.0f), 2.0f, 1e-4f);
    }
    for (const engine::MeshRenderer* line : {outline->lineZ1.Get(), outline->lineZ2.Get()}) {
        EXPECT_NEAR(extent(*line, along), 4.0f, 1e-4f);
        EXPECT_NEAR(extent(*line, across), 0.1f, 1e-5f);
        // Centred on x = 0 and 6 wide, so the z lines stand at -3 and 3.
        EXPECT_NEAR(std::abs(line->transform().position().x), 3.0f, 1e-4f);
    }
    // The outline is a sibling of its area, not a child. As a child it would inherit the area's
    // scale of 6 x 0.1 x 4, and the line widths would be stretched with it.
    EXPECT_EQ(outline->transform().parent(), room->transform().parent());

    // All of them show while a shelf is moved.
    InteractableObject* shelf = Spawn(ObjectType::Shelf, {1.0f, 0.0f, 1.0f});
    RunFrames(1, kFrame);
    shelf->StartMoving();
    for (DashLineOutline* o : outlines) EXPECT_TRUE(o->gameObject().activeSelf());
    // Ends the move without placing; the outlines must hide on this path too, not just after
    // TryPlace.
    shelf->EndMoving();
    for (DashLineOutline* o : outlines) EXPECT_FALSE(o->gameObject().activeSelf());
}

TEST_F(OutlineSceneTest, OutlinesMadeWhileTheSceneIsBuiltJoinTheRegistryAndHideOnceItStands) {
    // Hooks wait while a scene is built: the outlines must not miss theirs.
    engine::SceneManager::RegisterScene("OutlineScene", [](engine::Scene& scene) {
        // The registry is created in the same build as the outlines, so neither has had its
        // start-up hooks run when the other is made.
        engine::GameObject::Create("ShopObjectManager")->AddComponent<ShopObjectManager>();
        engine::GameObject* room = engine::GameObject::Create("Room");
        for (const char* layer : {"MoveStateValidArea", "MoveStateValidWarehouseArea"}) {
            engine::GameObject* area = engine::GameObject::Create(std::string(layer) + "_Area", &room->transform());
            area->set_layer(engine::LayerMask::NameToLayer(layer));
            area->transform().set_localScale({4.0f, 0.1f, 3.0f});
            area->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
        }
        // Runs inside the scene builder, that is during LoadScene below, and counts what was
        // created before any hook has run.
        EXPECT_EQ(DashLineOutline::CreateForPlacementAreas(scene).size(), 2u);
    });
    engine::SceneManager::LoadScene("OutlineScene");
    ShopObjectManager* registry = ShopObjectManager::Instance();
    ASSERT_NE(registry, nullptr);
    // Two entries, one per area: an outline neither misses its registration nor is entered twice.
    ASSERT_EQ(registry->placementOutlines.size(), 2u);
    for (const engine::Ref<DashLineOutline>& outline : registry->placementOutlines) {
        ASSERT_TRUE(outline);
        EXPECT_FALSE(outline->gameObject().activeSelf());
        // The areas are 4 wide, so 4 x 8 = 32 dashes; the materials are set up even though
        // creation happened during the build.
        EXPECT_EQ(outline->materialX->mainTextureScale(), engine::Vector2(32.0f, 1.0f));
    }
    ShopObjectManager::SetPlacementOutlinesVisible(true);
    for (const engine::Ref<DashLineOutline>& outline : registry->placementOutlines)
        EXPECT_TRUE(outline->gameObject().activeInHierarchy());
}

TEST_F(PlacementTest, ThePlacementTestReadsAreasBlockersCustomersAndTheHeight) {
    struct Case {
        const char* what;
        ObjectType type;
        Vector3 target;
        bool withCustomer;
        bool withShelfThere;
        bool valid;
    };
    // The shelf's footprint is about 2 m wide. At x = 4.5 it spans 3.5 to 5.5 across the area's
    // edge at 5 and is still valid, so touching the area is enough. At z = -3.8 the centre is 0.1
    // outside the blocked zone, yet the footprint's depth reaches in and refuses it. Height counts
    // one way only: 0.5 above the floor is refused, while a target 1 below is lifted to the floor
    // first.
    const Case cases[] = {
        {"shop floor", ObjectType::Shelf, {2.0f, 0.0f, 1.0f}, false, false, true},
        {"into the wall's zone", ObjectType::Shelf, {0.0f, 0.0f, -3.8f}, false, false, false},
        {"off every area", ObjectType::Shelf, {8.0f, 0.0f, 0.0f}, false, false, false},
        {"half off the area", ObjectType::Shelf, {4.5f, 0.0f, 0.0f}, false, false, true},
        {"raised 0.5 up", ObjectType::Shelf, {2.0f, 0.5f, 1.0f}, false, false, false},
        {"a customer in the footprint", ObjectType::Shelf, {2.0f, 0.0f, 1.0f}, true, false, false},
        // Half a metre along: no snap points meet, the footprints overlap.
        {"onto another shelf", ObjectType::Shelf, {2.5f, 0.0f, 1.0f}, false, true, false},
        {"warehouse shelf in the warehouse", ObjectType::WarehouseShelf, kWarehouseCentre, false, false, true},
        {"warehouse shelf on the shop floor", ObjectType::WarehouseShelf, {2.0f, 0.0f, 1.0f}, false, false, false},
        {"shop shelf in the warehouse", ObjectType::Shelf, kWarehouseCentre, false, false, false},
        {"below the floor is raised to it", ObjectType::Shelf, {2.0f, -1.0f, 1.0f}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<engine::GameObject*> extras;
        // The customer stands 0.3 and 0.1 off the target, well inside the footprint.
        if (c.withCustomer) extras.push_back(Customer({2.3f, 0.0f, 1.1f}));
        if (c.withShelfThere) extras.push_back(&Spawn(ObjectType::Shelf, {2.0f, 0.0f, 1.0f})->gameObject());
        // Picked up where it is to go, so that it meets nothing on its way.
        InteractableObject* obj = Spawn(c.type, {c.target.x, 0.0f, c.target.z});
        RunFrames(1, kFrame);
        obj->StartMoving();
        MoveTo(*obj, c.target);
        EXPECT_EQ(obj->isPlacementValid, c.valid);
        EXPECT_EQ(GhostColor(), c.valid ? Reg().validColor : Reg().invalidColor);
        obj->TryPlace();
        // A refused TryPlace leaves the object in the player's hands: still moving, neither
        // dropped nor sent back.
        EXPECT_EQ(obj->IsMoving(), !c.valid) << "placed only when valid";
        if (c.valid) {
            // Compared with y = 0 and not with the target's height, since the case below the floor
            // ends on the floor as well.
            EXPECT_LT(engine::Distance(obj->transform().position(), Vector3(c.target.x, 0.0f, c.target.z)), 0.01f);
        }
        // Refused objects are still moving here. Ending the move first hands the shared ghost and
        // blocker back before the object goes.
        obj->EndMoving();
        obj->OnDestroyed();
        // Shop objects leave through OnDestroyed, while the customer has no such component and is
        // destroyed directly.
        for (engine::GameObject* g : extras)
            if (auto* other = g->GetComponent<InteractableObject>())
                other->OnDestroyed();
            else
                engine::Destroy(g);
        // Several cases use the same spot at (2, 0, 1), so leftovers of one case would turn the
        // next valid one invalid. A frame passes before the next spawn.
        RunFrames(1, kFrame);
    }
}

TEST_F(PlacementTest, AnObjectWithoutAreaFlagsMayStandAnywhereThatIsNotBlocked) {
    InteractableObject* obj = Spawn(ObjectType::Shelf, {0.0f, 0.0f, 2.0f});
    // With both flags off no area is demanded: (8, 0, 8) lies outside the shop area, which ends at
    // 5, and the warehouse area, which starts at x = 17, and is still valid.
    obj->needsShopArea = false;
    obj->needsWarehouseArea = false;
    RunFrames(1, kFrame);
    obj->StartMoving();
    MoveTo(*obj, {8.0f, 0.0f, 8.0f});
    EXPECT_TRUE(obj->isPlacementValid);
    MoveTo(*obj, {3.0f, 0.0f, -4.0f});
    EXPECT_FALSE(obj->isPlacementValid) << "a wall still blocks";
}

TEST_F(PlacementTest, AShelfSnapsBesideItsNeighbourAndLetsGoOnlyWhenTheTargetMovesAway) {
    auto* placed = Spawn<ItemShelf>(ObjectType::Shelf, {0.0f, 0.0f, 1.0f});
    auto* moved = Spawn<ItemShelf>(ObjectType::Shelf, {3.0f, 0.0f, 1.0f});
    RunFrames(1, kFrame);
    moved->StartMoving();
    // A little into the neighbour: the footprints meet 5 cm deep.
    MoveTo(*moved, {1.95f, 0.0f, 1.0f});
    // The neighbour's right edge is at x = 1 and the moved shelf's left edge at 1.95 - 1 = 0.95.
    // Snapping pushes it out to just over 2, so the 5 cm overlap becomes a gap of less than 6 mm.
    ASSERT_TRUE(moved->isSnapped);
    const Vector3 p = moved->transform().position();
    EXPECT_NEAR(p.x, 2.0f, 0.006f);
    EXPECT_GT(p.x, 2.0f) << "a gap stays between the two";
    EXPECT_NEAR(p.z, 1.0f, 0.006f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_TRUE(moved->isPlacementValid) << "snapped side by side, nothing overlaps";

    // Within half a metre of the snapped spot it stays put.
    MoveTo(*moved, {1.6f, 0.0f, 1.2f});
    // The new target is 0.4 and 0.2 away from the snapped spot, about 0.45 in all and so under the
    // half metre that holds it.
    EXPECT_TRUE(moved->isSnapped);
    EXPECT_LT(engine::Distance(moved->transform().position(), p), 1e-5f);

    // Farther away it jumps to the target at once.
    moved->SetMoveTarget({1.3f, 0.0f, 1.0f});
    // The target is now 0.7 away, which breaks the snap. A single frame is enough because a
    // released object does not trail its target but lands on it.
    RunFrames(1, kFrame);
    EXPECT_FALSE(moved->isSnapped);
    EXPECT_NEAR(moved->transform().position().x, 1.3f, 1e-4f);
    EXPECT_FALSE(moved->isPlacementValid) << "now deep in the neighbour";

    // A neighbour whose snap area is off is not snapped to.
    placed->snapArea->set_enabled(false);
    // Moves clear of the neighbour first, so that the second approach starts without a snap and
    // without contact.
    MoveTo(*moved, {3.0f, 0.0f, 1.0f});
    MoveTo(*moved, {1.95f, 0.0f, 1.0f});
    EXPECT_FALSE(moved->isSnapped);
    // Without the snap the 5 cm overlap stays, and that alone makes the spot invalid.
    EXPECT_FALSE(moved->isPlacementValid);

    placed->snapArea->set_enabled(true);
    // A neighbour more than 5 away from the move target is not snapped to,
    // even while the object still lags beside it.
    MoveTo(*moved, {3.0f, 0.0f, 1.0f});
    moved->transform().set_position({1.95f, 0.0f, 1.0f});
    moved->SetMoveTarget({1.95f, 0.0f, 7.0f});
    // The frame is so short that the shelf hardly leaves the neighbour's side. The snap can then
    // fail only because of the target, which is about 6.3 from the neighbour.
    RunFrames(1, 1e-4f);
    EXPECT_FALSE(moved->isSnapped);
    moved->transform().set_position({1.95f, 0.0f, 1.0f});
    moved->SetMoveTarget({1.95f, 0.0f, 5.3f});
    RunFrames(1, 1e-4f);
    EXPECT_TRUE(moved->isSnapped) << "4.8 away still counts";

    MoveTo(*moved, {3.0f, 0.0f, 1.0f});
    MoveTo(*moved, {1.95f, 0.0f, 1.0f});
    ASSERT_TRUE(moved->isSnapped);
    moved->TryPlace();
    EXPECT_FALSE(moved->IsMoving());
    // Placing keeps the snapped position, not the move target, and a second approach finds the
    // same spot as the first.
    EXPECT_LT(engine::Distance(moved->transform().position(), p), 1e-5f);
}

TEST_F(PlacementTest, TurningSnapsTheYawAfterTheTurn) {
    InteractableObject* obj = Spawn(ObjectType::Shelf, {0.0f, 0.0f, 2.0f});
    struct Case {
        float startYaw, turn, snap, expected;
    };
    // The turn is added first, then the sum goes to the nearest multiple of the snap step, halves
    // to the even multiple: 7.5 + 15 = 22.5 is 1.5 steps and gives 30, and 22.5 + 15 = 37.5 is 2.5
    // steps and gives 30 too. A step of 0 means no snapping, so 352 + 15 = 367 stays as it is and
    // reads 7.
    const Case cases[] = {
        {0.0f, 15.0f, 15.0f, 15.0f},  {7.5f, 15.0f, 15.0f, 30.0f},  {22.5f, 15.0f, 15.0f, 30.0f},
        {345.0f, 15.0f, 15.0f, 0.0f}, {350.0f, 15.0f, 15.0f, 0.0f}, {10.0f, 12.5f, 0.0f, 22.5f},
        {352.0f, 15.0f, 0.0f, 7.0f},
    };
    for (const Case& c : cases) {
        obj->transform().set_rotation(engine::Euler(0.0f, c.startYaw, 0.0f));
        obj->RotateY(c.turn, c.snap);
        float yaw = Yaw(*obj);
        // A yaw of 0 may come back as 359.9999 after the trip through a quaternion; this reads it
        // as just below 0.
        if (yaw > 359.99f) yaw -= 360.0f;
        EXPECT_NEAR(yaw, c.expected, 1e-3f) << c.startYaw << " + " << c.turn;
        const Vector3 e = obj->transform().eulerAngles();
        // Same wrap for the tilt: 359.9999 + 1 wraps to 0.9999, and taking 1 off gives -0.0001,
        // which passes as level.
        EXPECT_NEAR(std::fmod(e.x + 1.0f, 360.0f) - 1.0f, 0.0f, 1e-3f) << "stays level";
        EXPECT_NEAR(std::fmod(e.z + 1.0f, 360.0f) - 1.0f, 0.0f, 1e-3f);
    }
}

TEST_F(PlacementTest, BoxingUpAnObjectAtRestLeavesAnotherMoveAlone) {
    auto* moved = Spawn<ItemShelf>(ObjectType::Shelf, {0.0f, 0.0f, 2.0f});
    auto* other = Spawn<ItemShelf>(ObjectType::ShelfSmall, {3.0f, 0.0f, -2.0f});
    RunFrames(1, kFrame);
    moved->StartMoving();
    MoveTo(*moved, {1.0f, 0.0f, 1.0f});
    // The ghost and the blocker exist once for the whole shop. Clearing up after an object that is
    // not being moved must not take them from the one that is.
    other->BoxUp(false);
    EXPECT_TRUE(other->IsBoxed());
    EXPECT_TRUE(GhostShown()) << "the moved shelf keeps its ghost";
    EXPECT_TRUE(BlockerOn());
    EXPECT_TRUE(moved->IsMoving());
    moved->TryPlace();
    EXPECT_FALSE(moved->IsMoving());
    // The first move still ends normally, so boxing the other object did not upset its state
    // either.
    EXPECT_FALSE(GhostShown());
}
