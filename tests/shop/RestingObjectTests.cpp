// Shop objects at rest leave the frame passes, and every way of giving one work
// again brings it back in the frame it is given: a price tag or a shelf
// flying to a target, a shelf being moved (its price-tag holder follows it),
// and a card visual sent on a flight.
#include <gtest/gtest.h>

#include "ShopFloorFixture.h"
#include "cards/Card3dUI.h"
#include "engine/core/Time.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RestingObjectTest : public ShopFloorTest {
protected:
    // The object flies to a target: the lerp ends on it after exactly a third
    // of a second, as for an object that never rested, and then it rests again.
    void ExpectLerpEndsOnTarget(InteractableObject& obj, const char* what) {
        SCOPED_TRACE(what);
        GameObject* target = GameObject::Create("Target");
        target->transform().SetPositionAndRotation(obj.transform().position() + Vector3(1, 2, 3),
                                                   engine::Euler(0, 120, 0));
        ASSERT_TRUE(obj.updatesPaused()) << "at rest it is out of the frame passes";
        obj.LerpToTarget(&target->transform(), obj.transform().parent());
        EXPECT_FALSE(obj.updatesPaused());
        int frames = 0;
        while (!obj.IsLerpFinished() && frames < 60) {
            RunFrames(1, kFrame);
            ++frames;
        }
        EXPECT_EQ(frames, 20);
        EXPECT_NEAR(engine::Distance(obj.transform().position(), target->transform().position()), 0.0f, 1e-4f);
        RunFrames(1, kFrame);
        EXPECT_TRUE(obj.updatesPaused()) << "it rests again once the lerp is over";
        engine::Destroy(target);
    }
};

}  // namespace

TEST_F(RestingObjectTest, ShelvesTagsAndSlotsRestAndFlyAgainWhenSentToATarget) {
    ItemShelf* shelf = Spawn<ItemShelf>(ObjectType::Shelf, {0.0f, 0.0f, 2.0f});
    ShelfCompartment* c = CompartmentAt(*shelf, 0);
    Fill(*c, ItemType::BasicCardPack, 3);
    RunFrames(3, kFrame);
    ASSERT_FALSE(c->priceTags.empty());
    ShelfPriceTag* tag = c->priceTags.front().Get();
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(shelf->updatesPaused());
    ExpectLerpEndsOnTarget(*tag, "a price tag");
    ExpectLerpEndsOnTarget(*shelf, "an item shelf");
}

TEST_F(RestingObjectTest, AShelfPickedUpAtRestCarriesItsPriceTagHolderInTheSameFrame) {
    ItemShelf* shelf = Spawn<ItemShelf>(ObjectType::Shelf, {0.0f, 0.0f, 2.0f});
    RunFrames(3, kFrame);
    ASSERT_TRUE(shelf->updatesPaused());
    Transform* holder = shelf->companionObject.Get();
    ASSERT_NE(holder, nullptr);

    shelf->StartMoving();
    EXPECT_FALSE(shelf->updatesPaused());
    const Vector3 to{1.5f, 0.0f, 2.5f};
    shelf->transform().SetPositionAndRotation(to, engine::Euler(0.0f, 30.0f, 0.0f));
    RunFrames(1, kFrame);
    EXPECT_NEAR(engine::Distance(holder->position(), shelf->transform().position()), 0.0f, 1e-5f)
        << "the holder follows the shelf in the frame the move began";
    EXPECT_NEAR(std::abs(glm::dot(holder->rotation(), shelf->transform().rotation())), 1.0f, 1e-5f);

    shelf->EndMoving();
    RunFrames(1, kFrame);
    EXPECT_TRUE(shelf->updatesPaused()) << "set down, it rests again";
}

TEST_F(RestingObjectTest, ACardVisualAtRestFliesWhenSentToATarget) {
    GameObject* g = GameObject::Create("CardVisual");
    auto* visual = g->AddComponent<Card3dUI>();
    RunFrames(2, kFrame);
    ASSERT_TRUE(visual->updatesPaused());

    GameObject* target = GameObject::Create("Hand");
    target->transform().set_position({0.0f, 1.0f, 2.0f});
    visual->SmoothLerpToTransform(&target->transform(), nullptr, true);
    EXPECT_FALSE(visual->updatesPaused());
    RunFrames(1, kFrame);
    EXPECT_GT(visual->transform().position().z, 0.0f) << "it moved in the first frame of its flight";
    RunFrames(120, kFrame);
    EXPECT_NEAR(engine::Distance(visual->transform().position(), target->transform().position()), 0.0f, 1e-3f);

    visual->ResetState();
    RunFrames(1, kFrame);
    EXPECT_TRUE(visual->updatesPaused()) << "back at rest once the flight is reset";
}
