// Path requests: when callbacks run, superseded and dropped requests, the
// per-frame budget, errors, partial paths, start and end adjustment, claims.
#include <cmath>
#include <limits>
#include <stdexcept>

#include "NavTestUtil.h"

using namespace engine;
using namespace nav_test;

namespace {

// The fixture lays the floor but does not bake it, so a test can first add its own boxes, or leave
// the mesh out altogether, as the "no mesh" case does.
class PathAgentTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The floor reaches from -5 to 5 on x and z. Baking takes the 0.3 m agent radius off, so
        // end points have to stay within about 4.7 to lie on the mesh.
        Floor(10, 10);
    }
};

// Requests a path in its first Update (and again from the callback, once).
class Requester : public Component {
public:
    ENGINE_COMPONENT(Requester)
    PathAgent* agent = nullptr;
    // -1 means nothing has been asked yet. Update uses it as a latch, so later frames make no
    // further request.
    int64_t requestFrame = -1;
    std::vector<int64_t> resultFrames;
    std::vector<bool> idleInCallback;
    // True just while RequestPath is on the stack. The callback ORs it into calledInsideRequest,
    // so a single synchronous call stays recorded.
    bool insideRequest = false;
    bool calledInsideRequest = false;

    void Update() override {
        if (requestFrame >= 0) return;
        requestFrame = Time::frameCount();
        Ask();
    }
    void Ask() {
        insideRequest = true;
        // The callback captures this, so the component has to stay alive as long as its request
        // can still be answered.
        agent->RequestPath({-3, 0, 0}, {3, 0, 0}, [this](const std::shared_ptr<Path>&) {
            calledInsideRequest |= insideRequest;
            resultFrames.push_back(Time::frameCount());
            // Read before the follow-up Ask, since a new request would make the agent busy again
            // and hide its state at the time of the callback.
            idleInCallback.push_back(agent->IsIdle());
            // The result was pushed above, so the size is 1 in the first callback and 2 in the
            // second. Without this check each answer would ask again without end.
            if (resultFrames.size() == 1) Ask();
        });
        insideRequest = false;
    }
};

}  // namespace

TEST_F(PathAgentTest, CallbackRunsInALaterFrameNeverInsideTheRequest) {
    Bake();
    GameObject* g = GameObject::Create("Customer");
    auto* r = g->AddComponent<Requester>();
    // The agent has to be set before the first frame runs, because Update uses the pointer
    // unchecked.
    r->agent = g->AddComponent<PathAgent>();
    RunFrames(1);  // Start, then the request in Update
    ASSERT_EQ(r->requestFrame, Time::frameCount());
    EXPECT_TRUE(r->resultFrames.empty());
    EXPECT_FALSE(r->agent->IsIdle());
    // Enough frames for both answers: the second request is made in the first callback and needs a
    // later frame of its own.
    RunFrames(3);
    ASSERT_EQ(r->resultFrames.size(), 2u);
    EXPECT_FALSE(r->calledInsideRequest);
    EXPECT_GT(r->resultFrames[0], r->requestFrame);
    EXPECT_GT(r->resultFrames[1], r->resultFrames[0]);  // asked from inside the first callback
    EXPECT_EQ(r->idleInCallback, (std::vector<bool>{true, true}));
    EXPECT_TRUE(r->agent->IsIdle());

    // A request made between frames comes with the next one.
    auto w = Walker::Make();
    const int64_t frame = Time::frameCount();
    w->Request({-3, 0, 1}, {3, 0, 1});
    EXPECT_TRUE(w->results.empty());
    RunFrames(1);
    ASSERT_EQ(w->frames.size(), 1u);
    EXPECT_EQ(w->frames[0], frame + 1);
}

TEST_F(PathAgentTest, ANewRequestSupersedesThePendingOne) {
    Bake();
    auto w = Walker::Make();
    int firstCalls = 0;
    w->agent->RequestPath({-3, 0, 0}, {3, 0, 0}, [&](const std::shared_ptr<Path>&) { ++firstCalls; });
    // Goes to the same agent as the request above. The two differ in their end, z = 0 against z =
    // 4, so the last point below tells which one was answered.
    w->Request({-3, 0, 0}, {0, 0, 4});
    EXPECT_EQ(NavSystem::Get().pendingRequestCount(), 1u);
    RunFrames(3);
    EXPECT_EQ(firstCalls, 0);
    ASSERT_EQ(w->results.size(), 1u);
    EXPECT_NEAR(w->results[0]->points.back().z, 4.0f, 0.02f);
}

TEST_F(PathAgentTest, DisablingDeactivatingOrDestroyingDropsThePendingRequest) {
    Bake();
    enum class How { DisableAgent, DeactivateObject, DestroyObject };
    // Each way of dropping gets a new walker, since the agent of the previous round is disabled,
    // inactive or destroyed.
    for (How how : {How::DisableAgent, How::DeactivateObject, How::DestroyObject}) {
        auto w = Walker::Make();
        w->Request({-3, 0, 0}, {3, 0, 0});
        switch (how) {
            case How::DisableAgent: w->agent->set_enabled(false); break;
            case How::DeactivateObject: w->agent->gameObject().SetActive(false); break;
            case How::DestroyObject: Destroy(&w->agent->gameObject()); break;
        }
        RunFrames(2);
        EXPECT_TRUE(w->results.empty()) << static_cast<int>(how);
        EXPECT_EQ(NavSystem::Get().pendingRequestCount(), 0u);
        // The agent is looked at again in this case alone. After DestroyObject the frames above
        // have run and w->agent may point to a destroyed component.
        if (how == How::DisableAgent) {
            EXPECT_TRUE(w->agent->IsIdle());
            // A disabled agent refuses requests.
            EXPECT_FALSE(w->Request({-3, 0, 0}, {3, 0, 0}));
            EXPECT_TRUE(log().Contains("the path request is refused"));
            EXPECT_TRUE(w->agent->IsIdle());
            RunFrames(1);
            EXPECT_TRUE(w->results.empty());
        }
    }
}

TEST_F(PathAgentTest, AtMostTheBudgetIsAnsweredPerFrameOldestFirst) {
    Bake();
    // With five requests and two answers a frame, the frames deliver 0 and 1, then 2 and 3, then
    // 4.
    NavSystem::Get().set_maxPathsPerFrame(2);
    std::vector<std::unique_ptr<Walker>> walkers;
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        walkers.push_back(Walker::Make());
        // i is captured by value, so each callback records its own number, and order by reference,
        // so all write to one list.
        walkers.back()->agent->RequestPath({-3, 0, 0}, {3, 0, static_cast<float>(i)},
                                           [&order, i](const std::shared_ptr<Path>&) { order.push_back(i); });
    }
    RunFrames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    RunFrames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    RunFrames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(PathAgentTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    Bake();
    auto a = Walker::Make("Thrower");
    auto b = Walker::Make();
    // Asked before b's request, so with the oldest answered first the exception is thrown before
    // b's turn in the same frame.
    a->agent->RequestPath({-3, 0, 0}, {3, 0, 0},
                          [](const std::shared_ptr<Path>&) { throw std::runtime_error("boom"); });
    b->Request({-3, 0, 0}, {3, 0, 1});
    RunFrames(1);
    EXPECT_EQ(b->results.size(), 1u);
    EXPECT_TRUE(log().Contains("Exception in a path callback of PathAgent on 'Thrower': boom"));
    // The throw must not leave the request pending, or the agent would stay busy.
    EXPECT_TRUE(a->agent->IsIdle());
}

TEST_F(PathAgentTest, StartOrEndOffTheMeshIsAnError) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        bool bake;
        Vector3 start, end;
        const char* message;
    } cases[] = {
        {"start off the floor", true, {12, 0, 0}, {3, 0, 0}, "the start is not on the navigation mesh"},
        {"end off the floor", true, {0, 0, 0}, {0, 0, -11.5f}, "the end is not on the navigation mesh"},
        {"start far above", true, {0, 4, 0}, {3, 0, 0}, "the start is not on the navigation mesh"},
        {"not a number", true, {nan, 0, 0}, {3, 0, 0}, "the start or the end is not a finite point"},
        {"no mesh", false, {0, 0, 0}, {3, 0, 0}, "there is no navigation mesh"},
    };
    NavMeshSurface* surface = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case that needs a mesh bakes it and the following ones share it.
        if (c.bake && !surface) surface = Bake();
        if (!c.bake && surface) {
            // The frame after Destroy lets the surface really go before the next request is made.
            Destroy(&surface->gameObject());
            RunFrames(1);
            surface = nullptr;
        }
        auto w = Walker::Make();
        w->Request(c.start, c.end);
        RunFrames(1);
        ASSERT_EQ(w->results.size(), 1u);
        EXPECT_TRUE(w->results[0]->error);
        // A failed request still reaches the callback, with a Path that has the error set and no
        // points.
        EXPECT_TRUE(w->results[0]->points.empty());
        EXPECT_EQ(w->results[0]->errorMessage, c.message);
    }
}

TEST_F(PathAgentTest, UnreachableEndGivesAPartialPathToTheNearestReachablePoint) {
    // An island 2 m beyond the floor's edge at x = 5.
    Box("Island", {8, -0.1f, 0}, {2, 0.2f, 2}, GroundLayer());
    Bake();
    // Exact must not append the requested end here: with either mode the path stops at the floor's
    // edge, near x = 4.7, and not at x = 8 on the island.
    for (PathAdjust endMode : {PathAdjust::SnapToMesh, PathAdjust::Exact}) {
        auto w = Walker::Make();
        w->agent->set_endModifier({PathAdjust::SnapToMesh, endMode});
        w->Request({-3, 0, 1}, {8, 0, 0.5f});
        RunFrames(1);
        ASSERT_EQ(w->results.size(), 1u);
        const Path& p = *w->results[0];
        SCOPED_TRACE(Describe(p));
        EXPECT_FALSE(p.error);
        ASSERT_GE(p.points.size(), 2u);
        // The floor ends 0.3 m (the agent radius) inside its edge.
        EXPECT_NEAR(p.points.back().x, 4.7f, 0.11f);
        EXPECT_NEAR(p.points.back().z, 0.5f, 0.11f);
    }
}

TEST_F(PathAgentTest, StartAndEndAdjustmentSnapOrKeepThePoint) {
    // The wall is 0.2 m thick, so its near face is at z = 2.9, and 0.3 m less gives the mesh edge
    // at 2.6. It spans the floor's whole width.
    Box("Wall", {0, 1.5f, 3}, {10, 3, 0.2f}, WallLayer());
    Bake();
    // Both points lie between the wall and the edge of the mesh 0.3 m off it
    // (at z = 2.6).
    const Vector3 start(-2, 0, 2.8f), end(2, 0, 2.8f);
    for (PathAdjust s : {PathAdjust::SnapToMesh, PathAdjust::Exact})
        for (PathAdjust e : {PathAdjust::SnapToMesh, PathAdjust::Exact}) {
            auto w = Walker::Make();
            w->agent->set_endModifier({s, e});
            w->Request(start, end);
            w->agent->set_endModifier({});  // read at the request, not later
            RunFrames(1);
            ASSERT_EQ(w->results.size(), 1u);
            const Path& p = *w->results[0];
            SCOPED_TRACE(Describe(p));
            ASSERT_FALSE(p.error);
            // Each comparison counts as 0 or 1. Snapping both ends gives 2 points, one exact end
            // 3, two exact ends 4, as the exact point is added beside the snapped one.
            const size_t expected = 2 + (s == PathAdjust::Exact) + (e == PathAdjust::Exact);
            ASSERT_EQ(p.points.size(), expected);
            if (s == PathAdjust::Exact) {
                EXPECT_EQ(p.points.front(), start);
                EXPECT_NEAR(p.points[1].z, 2.6f, 0.06f);
            } else {
                EXPECT_NEAR(p.points.front().x, -2.0f, 0.02f);
                EXPECT_NEAR(p.points.front().z, 2.6f, 0.06f);
            }
            if (e == PathAdjust::Exact) {
                EXPECT_EQ(p.points.back(), end);
                EXPECT_NEAR(p.points[p.points.size() - 2].z, 2.6f, 0.06f);
            } else {
                EXPECT_NEAR(p.points.back().z, 2.6f, 0.06f);
            }
        }
    // A point on the mesh is kept as it is, not doubled.
    auto w = Walker::Make();
    w->agent->set_endModifier({PathAdjust::Exact, PathAdjust::Exact});
    // The end lies 2 cm above the floor, so the exact comparison below also shows that its height
    // is not replaced by the mesh's.
    w->Request({-2, 0, 0}, {2, 0.02f, 0});
    RunFrames(1);
    ASSERT_EQ(w->results.size(), 1u);
    EXPECT_EQ(w->results[0]->points, (std::vector<Vector3>{{-2, 0, 0}, {2, 0.02f, 0}}));
}

TEST_F(PathAgentTest, ClaimsAreCountedAndOverReleaseIsAnError) {
    Path p;
    p.Claim();
    p.Claim();
    EXPECT_EQ(p.claimCount(), 2);
    p.Release();
    p.Release();
    EXPECT_EQ(p.claimCount(), 0);
    // Checked before the extra Release, so the balanced pairs are known to log no error.
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 0);
    p.Release();
    // The count stops at 0 and does not become -1.
    EXPECT_EQ(p.claimCount(), 0);
    EXPECT_TRUE(log().Contains("released more often than it was claimed"));
}
