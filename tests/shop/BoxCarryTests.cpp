// Carrying boxes: picking up onto a hold point, throwing and dropping back
// into the world, setting a box down by moving it, and the labels that follow
// the box; plus the item box's lid.
#include <gtest/gtest.h>

#include <functional>

#include "BoxTestFloor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"

namespace {

// At this length one frame is one physics step, which the throw test relies on when it works out
// the speed gained in a single frame.
constexpr float kFrame = 0.02f;

// BoxFloorTest supplies the boxes; this adds the hands that carry them. A hold point is a bare
// transform, so most tests here need no player.
class BoxCarryTest : public BoxFloorTest {
protected:
    engine::Transform* HoldPoint(const engine::Vector3& at, float yaw = 0.0f,
                                 const engine::Vector3& scale = engine::Vector3One()) {
        // Each call makes a new object, so a test can have two hold points at once and tell by the
        // box's parent which one has it.
        engine::Transform& t = engine::GameObject::Create("HoldPoint")->transform();
        t.SetPositionAndRotation(at, engine::Euler(0.0f, yaw, 0.0f));
        t.set_localScale(scale);
        return &t;
    }
    // The part of the vector that runs along the axis, which must have length one: (3, 0, 4) along
    // (0, 0, 1) is 4.
    static float Along(const engine::Vector3& v, const engine::Vector3& axis) { return glm::dot(v, axis); }
};

}  // namespace

TEST_F(BoxCarryTest, APickedUpBoxFliesOntoTheHoldPointAndIsNotTakenTwice) {
    ItemPackagingBox* box = NewBox(ItemType::BasicCardPack, 6);
    RunFor(1.0f, kFrame);  // resting on the floor
    engine::Transform* hands = HoldPoint({5.0f, 1.2f, 4.0f}, 30.0f);
    // The pick-up takes hold at once and the flight follows: the box is busy, off physics and a
    // child of the hands before a frame has run, while its position arrives later.
    box->PickUp(false, hands);
    EXPECT_TRUE(box->isBusy);
    EXPECT_FALSE(box->physicsCollider->enabled());
    EXPECT_TRUE(box->body->isKinematic());
    EXPECT_EQ(box->transform().parent(), hands);
    // Seventeen frames, long enough for the whole flight.
    RunFor(0.34f, kFrame);
    EXPECT_LT(engine::Distance(box->transform().position(), hands->position()), 1e-4f);

    // A box someone carries is not picked up by another, nor by a click.
    engine::Transform* other = HoldPoint({0.0f, 1.0f, 0.0f});
    box->PickUp(false, other);
    box->OnMouseButtonUp();
    // Longer than a flight, so a second pick-up that had wrongly begun would have carried the box
    // off to the other point by now.
    RunFor(0.5f, kFrame);
    EXPECT_EQ(box->transform().parent(), hands);
    EXPECT_LT(engine::Distance(box->transform().position(), hands->position()), 1e-4f);
}

TEST_F(BoxCarryTest, AThrowGivesOneForwardPushADropNoneAndBothRestoreTheBoxsOwnParentAndScale) {
    for (const bool thrown : {true, false}) {
        SCOPED_TRACE(thrown ? "thrown" : "dropped");
        ItemPackagingBox* box = NewBox(ItemType::BasicCardPack, 6);
        // Parent and scale are noted before the pick-up, because being carried changes both.
        engine::Transform* homeParent = box->transform().parent();
        const engine::Vector3 homeScale = box->transform().localScale();
        // The hands are scaled to 2 on purpose: the carried box takes on that scale, so a release
        // that forgot to restore the box's own would show.
        engine::Transform* hands = HoldPoint({5.0f, 1.5f, 4.0f}, 90.0f, {2.0f, 2.0f, 2.0f});
        box->PickUp(false, hands);
        RunFor(0.4f, kFrame);
        ASSERT_EQ(box->transform().localScale(), hands->localScale());

        if (thrown)
            box->Throw(false);
        else
            box->Drop(false);
        EXPECT_FALSE(box->isBusy);
        EXPECT_EQ(box->transform().parent(), homeParent);
        EXPECT_EQ(box->transform().localScale(), homeScale);
        EXPECT_TRUE(box->physicsCollider->enabled());
        EXPECT_FALSE(box->body->isKinematic());

        const engine::Vector3 forward = box->transform().forward();
        // A force acting for one step changes the speed by force / mass * step: 10 on a mass of 2
        // over 0.02 s gives 0.1. A drop adds nothing.
        const float push = thrown ? CarriableBoxBase::kThrowForce / box->body->mass() * 0.02f : 0.0f;
        RunFrames(1, kFrame);  // one physics step
        // Speed is measured along the box's level forward, so the fall that gravity adds in the
        // same step does not count.
        EXPECT_NEAR(Along(box->body->velocity(), forward), push, 1e-3f);
        // After four steps the speed must still be that of one. A force applied again in each step
        // would have made it four times as large.
        RunFrames(3, kFrame);  // still in the air: no further push
        EXPECT_NEAR(Along(box->body->velocity(), forward), push, 1e-3f);
        // The first box is taken away before the second round, so the dropped box starts with the
        // floor as the thrown one found it.
        box->OnDestroyed();
    }
}

TEST_F(BoxCarryTest, ABoxThrownWhileStillFlyingOntoTheHoldPointDoesNotFlyOn) {
    ItemPackagingBox* box = NewBox(ItemType::BasicCardPack, 6);
    RunFor(1.0f, kFrame);
    // The hold point is three units to the side, far enough that arriving there and falling short
    // of it cannot be confused.
    engine::Transform* hands = HoldPoint(box->transform().position() + engine::Vector3(3.0f, 1.2f, 0.0f));
    box->PickUp(false, hands);
    RunFor(0.1f, kFrame);
    box->Throw(false);
    // Together with the 0.1 s before the throw this makes 0.34 s, the time in which an undisturbed
    // pick-up arrives. A flight left running would have put the box on the hands.
    RunFor(0.24f, kFrame);  // the flight would have ended by now
    EXPECT_GT(engine::Distance(box->transform().position(), hands->position()), 0.5f);
}

TEST_F(BoxCarryTest, AMovedBoxTurnsLevelTowardTheLookFollowsTheTargetAndEndsOnPhysics) {
    engine::GameObject* playerObject = engine::GameObject::Create("Player");
    auto* player = playerObject->AddComponent<PlayerController>();
    engine::GameObject* camera = engine::GameObject::Create("Camera", &playerObject->transform());
    // The moved box takes its heading from the player's look camera, so this reference has to be
    // set before StartMoving.
    player->lookCamera = camera->AddComponent<LookCameraController>();
    ItemPackagingBox* box = NewBox(ItemType::BasicCardPack, 6);
    RunFrames(1, kFrame);
    // Moving puts the box on another layer, so its own is kept here to check that EndMoving gives
    // it back.
    const int layer = box->gameObject().layer();
    camera->transform().set_rotation(engine::Euler(40.0f, 70.0f, 0.0f));  // looking down

    box->StartMoving();
    // The camera is pitched 40 and turned 70; the box must take the 70 and leave the pitch, or it
    // would be set down tilted.
    const engine::Vector3 euler = box->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f) << "level however far the player looks down";
    EXPECT_NEAR(euler.y, 70.0f, 1e-3f);
    EXPECT_TRUE(box->isMoving);
    EXPECT_EQ(box->gameObject().layer(), engine::LayerMask::NameToLayer("Ignore Raycast"));
    EXPECT_FALSE(box->mainCollider->enabled());
    EXPECT_TRUE(box->body->isKinematic());

    // The target floats 0.2 above the floor, which leaves the box something to fall once it is
    // released.
    box->moveTarget = {5.0f, 0.2f, 4.0f};
    RunFor(1.0f, kFrame);
    EXPECT_LT(engine::Distance(box->transform().position(), box->moveTarget), 0.01f);
    EXPECT_TRUE(box->isPlacementValid) << "nothing stands in its way";

    // Ending the move undoes what starting it did: the layer, the main collider and the body's
    // physics come back, and the box then drops from 0.2 to the floor.
    box->EndMoving();
    EXPECT_FALSE(box->isMoving);
    EXPECT_EQ(box->gameObject().layer(), layer);
    EXPECT_TRUE(box->mainCollider->enabled());
    EXPECT_FALSE(box->body->isKinematic());
    RunFor(1.0f, kFrame);
    EXPECT_NEAR(box->transform().position().y, 0.0f, 0.02f) << "it falls and rests";
}

TEST_F(BoxCarryTest, TheLabelsFollowTheBoxAndGrowAndShrinkWithIt) {
    ItemPackagingBox* box = NewBox(ItemType::BasicCardPack, 6);
    // With physics off nothing but the test moves the box, so the labels are compared with a known
    // pose.
    box->SetPhysicsEnabled(false);
    engine::Transform* holder = box->companionObject.Get();
    ASSERT_NE(holder, nullptr);
    // The holder's base scale is multiplied by the box's: at 0.5 the holder must come out at half
    // its base, not at 0.5 itself.
    const engine::Vector3 holderScale = box->holderScale;
    box->transform().SetPositionAndRotation({7.0f, 1.0f, 2.0f}, engine::Euler(0.0f, 45.0f, 0.0f));
    box->transform().set_localScale(engine::Vector3(0.5f));
    RunFrames(1, kFrame);
    EXPECT_LT(engine::Distance(holder->position(), box->transform().position()), 1e-5f);
    EXPECT_LT(engine::Angle(holder->rotation(), box->transform().rotation()), 1e-2f);
    EXPECT_LT(engine::Distance(holder->localScale(), holderScale * 0.5f), 1e-5f);
}

// The holder is written only when something moved, and then follows at once:
// a box that stands leaves its labels' tree as it is.
TEST_F(BoxCarryTest, TheLabelsFollowEveryMoveAndAreLeftAloneWhileTheBoxStands) {
    ItemPackagingBox* box = NewBox(ItemType::BasicCardPack, 6);
    box->SetPhysicsEnabled(false);
    engine::Transform* holder = box->companionObject.Get();
    ASSERT_NE(holder, nullptr);
    engine::GameObject* stand = engine::GameObject::Create("Stand");
    RunFrames(1, kFrame);
    // One scale factor is enough because the boxes here are scaled evenly. It is the world scale,
    // so growing the stand counts although the box's own scale stays the same.
    auto follows = [&] {
        const engine::Transform& t = box->transform();
        return engine::Distance(holder->position(), t.position()) < 1e-5f &&
               engine::Angle(holder->rotation(), t.rotation()) < 1e-2f &&
               engine::Distance(holder->localScale(), box->holderScale * t.lossyScale().x) < 1e-5f;
    };
    // One change and whether the holder should be written in the frame after it.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool written;
    } steps[] = {
        {"the box stands", [] {}, false},
        {"it is moved",
         [&] {
             box->transform().set_position({3.0f, 0.5f, 1.0f});
         },
         true},
        {"it stands again", [] {}, false},
        {"it is turned", [&] { box->transform().set_rotation(engine::Euler(0.0f, 30.0f, 0.0f)); }, true},
        {"it is put on a stand", [&] { box->transform().SetParent(&stand->transform()); }, true},
        {"the stand moves",
         [&] {
             stand->transform().set_position({0.0f, 1.0f, 0.0f});
         },
         true},
        {"the stand grows", [&] { stand->transform().set_localScale(engine::Vector3(2.0f)); }, true},
        {"the holder is moved away by hand",
         [&] {
             // The box has not moved here. The holder must still be brought back, so watching the
             // box alone for changes would not do.
             holder->set_position({-5.0f, 0.0f, 0.0f});
         },
         true},
        {"the holder scale is changed", [&] { box->holderScale = engine::Vector3(0.5f); }, true},
        {"all stands", [] {}, false},
    };
    // The steps build on one another: moving or growing the stand matters only because an earlier
    // step put the box on it. Changing their order changes what is expected.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        holder->settledWorldStamp();
        // The version is read after the step's change and just before the frame, so the comparison
        // below shows what the frame itself wrote.
        const uint64_t tree = holder->treeVersion();
        RunFrames(1, kFrame);
        EXPECT_TRUE(follows());
        // This fails both ways: when a change is not followed by a write, and when the holder is
        // written although everything stood still.
        EXPECT_EQ(holder->treeVersion() != tree, step.written);
    }
}

TEST_F(BoxCarryTest, TheLidIgnoresRequestsWhileItMovesAndTheFirstOpeningLaysTheItemsOutAgain) {
    ItemPackagingBox* box = NewBox(ItemType::BasicCardPack, 6);
    box->SetPhysicsEnabled(false);
    ShelfCompartment* c = box->itemCompartment.Get();
    // Six items fill the far end of the grid.
    EXPECT_EQ(c->GetFirstItem()->transform().position(), c->slots[c->GetCapacity() - 6]->position());
    box->SetOpen(true, false);
    // The field isOpen holds the state asked for and changes at once, while IsOpen() also waits
    // for the lid to come to rest.
    EXPECT_TRUE(box->isOpen);
    EXPECT_FALSE(box->IsOpen()) << "not ready while the lid moves";
    EXPECT_TRUE(c->gameObject().activeSelf()) << "the items show as the lid opens";
    EXPECT_TRUE(box->animatedModel->activeSelf());
    EXPECT_FALSE(box->staticModel->activeSelf());
    // A request made while the lid moves is dropped, not queued: the box stays open afterwards
    // until it is asked again.
    box->SetOpen(false, false);
    EXPECT_TRUE(box->isOpen) << "dropped while toggling";
    RunFor(0.9f, kFrame);
    EXPECT_TRUE(box->IsOpen());
    // The animated model stands in just for the movement; at rest the static one is back, with its
    // open or closed parts showing.
    EXPECT_TRUE(box->staticModel->activeSelf());
    EXPECT_FALSE(box->animatedModel->activeSelf());
    EXPECT_TRUE(box->openObjectA->activeSelf());
    EXPECT_FALSE(box->closedObjectA->activeSelf());
    // The first opening lays the items out anew, and the first of them must come back to the slot
    // it had before.
    EXPECT_EQ(c->GetFirstItem()->transform().position(), c->slots[c->GetCapacity() - 6]->position());

    box->SetOpen(false, false);
    RunFor(0.9f, kFrame);
    EXPECT_FALSE(c->gameObject().activeSelf()) << "a closed box hides its items";
    EXPECT_TRUE(Display(*c)->gameObject().activeSelf()) << "and shows its labels again";
    EXPECT_TRUE(box->closedObjectA->activeSelf());

    // A lid cut short by the box being switched off (its shelf boxed up, say)
    // does not leave the box refusing every later request.
    box->SetOpen(true, false);
    // Switched off right after the request, the lid gets no time to finish its movement.
    box->gameObject().SetActive(false);
    RunFor(1.0f, kFrame);
    box->gameObject().SetActive(true);
    // The interrupted opening counts as finished: the box is open and no longer toggling, although
    // its lid never ran to the end.
    EXPECT_FALSE(box->isToggling);
    EXPECT_TRUE(box->IsOpen());
    box->SetOpen(false, false);
    // The closing request is taken at once, which shows that the box is not still waiting for the
    // lid that was cut short.
    EXPECT_FALSE(box->isOpen);
}
