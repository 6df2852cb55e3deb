// One ordinary frame of a full-size shop: the full-size save of FullSizeSave.h
// (300 placed objects, 60 item shelves) is loaded through the title into the
// shop scene as a player would ("Continue"), the shop is left to settle (five
// seconds of play, then on until every loose body is asleep: the lost boxes
// the delivery sends back land in a heap that tumbles for a few seconds), and
// then each iteration is one frame of 1/60 s: input,
// the fixed steps it owes (the real 0.02 s physics step, so five frames in six
// take one), updates, routines, late updates, the UI and the end of the frame.
//
// - BM_EmptyShopFrame: the same layout with every item shelf emptied (no
//   items anywhere on the shelves), nothing moving.
// - BM_StockedShopFrame: the save as it is, 3,840 items on the shelves,
//   nothing moving. Goal: at most 1.0 ms, and at most 1.5 times the empty
//   shop of the same run.
// - BM_StockedShopFrameWithMotion: the stocked shop while 20 loose boxes are
//   picked up, carried round, thrown or set down again and 200 items go from
//   their shelves into moving hands and back, over 600 frames. Goal: at most
//   2.0 ms per frame on average.
// Each prints the scene it measured as its label.
//
// The game's random draws (where the delivery sends the lost boxes back, so
// the shape of the heap they land in) come from a fixed seed, so every run
// measures the same shop doing the same things. Under callgrind
// (`valgrind --tool=callgrind --instr-atstart=no build/cardshop_bench
// --benchmark_filter=...`) only the measured frames are counted: the
// instruction count of a run is the same from run to run, which the time on a
// shared machine is not.
//
// Counters: items, the shop items in the scene; colliders and bodies, what
// the physics world holds; physics_steps, fixed steps per frame on average;
// settle_s, the play before the first measured frame, and settled, 1 when
// every loose body was asleep then (0: the shop was measured still moving
// after the longest wait, and a line says so).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "FullSizeSave.h"
#include "ShopFlowState.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "core/TitleScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Paths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "player/CharacterMover.h"
#include "scenes/SceneRegistry.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopItem.h"
#include "shop/ShopObjectManager.h"

namespace {

using bench::Settled;
using bench::ShopPlayable;

constexpr float kFrame = 1.0f / 60.0f;
// Frames at most to reach the title or the playable shop (the flow's own
// waits come to about four seconds).
constexpr int kFlowFrameLimit = 60 * 30;
// Play before measuring: items that were put on shelves come to rest, the
// loading screen's fade and the first routines are over (the lost boxes are
// sent back to the delivery point then; they land in a heap).
constexpr int kSettleFrames = 60 * 5;
// Then play on until nothing moves (the heap of boxes has fallen asleep), at
// most this long; a shop that does not get there says so in the output.
constexpr int kRestFrameLimit = 60 * 40;
constexpr int kMeasuredFrames = 600;
constexpr uint32_t kSeed = 1;

// Whether every body that can fall asleep sleeps: kinematic ones rest by not
// being moved, and the player's body is kept awake by its mover.
bool NothingMoving() {
    for (const engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>())
        if (body->isActiveAndEnabled() && !body->isKinematic() && !body->GetComponent<CharacterMover>() &&
            !body->IsSleeping())
            return false;
    return true;
}

template <class Done>
bool StepUntil(Done done) {
    for (int frame = 0; frame < kFlowFrameLimit; ++frame) {
        engine::Runtime::Get().Step(kFrame);
        if (done()) return true;
    }
    return false;
}

enum class Shelves { Stocked, Emptied };

// A fresh run of the game with the full-size save in slot 0, loaded from the
// title into a playable shop.
class FullSizeShop {
public:
    explicit FullSizeShop(Shelves shelves) {
        engine::Log::SetConsoleEnabled(false);
        engine::Runtime::Shutdown();
        engine::StaticReset::ResetAll();
        engine::Runtime::Create();
        engine::Random::Seed(kSeed);
        folder_ = std::filesystem::temp_directory_path() / ("cardshop-frame-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        engine::Paths::SetPersistentDataOverride(folder_.string());

        bench::FillFullSizeStore();
        bench::PlaceFullSizeLayoutOnShopFloor();
        if (shelves == Shelves::Emptied)
            for (ItemShelfSaveData& shelf : GameState::SavedItemShelves)
                for (auto& compartment : shelf.compartments) compartment.amount = 0;
        if (!GameInfo::Ins->StoreGameInfo(0)) return;
        scenes::RegisterAll();
        engine::SceneManager::LoadScene(scenes::kBootScene);
        if (!StepUntil([] { return Settled(GameBuilder::kTitleScene); })) return;
        TitleScreen::Instance->OnPressLoadGame();
        if (!StepUntil(ShopPlayable)) return;
        for (int frame = 0; frame < kSettleFrames; ++frame) engine::Runtime::Get().Step(kFrame);
        int restFrames = 0;
        while (!NothingMoving() && restFrames < kRestFrameLimit) {
            engine::Runtime::Get().Step(kFrame);
            ++restFrames;
        }
        settleSeconds_ = static_cast<double>(kSettleFrames + restFrames) * kFrame;
        still_ = NothingMoving();
        if (!still_)
            std::fprintf(stderr, "the full-size shop was still moving after %.0f s of play; measuring it as it is\n",
                         settleSeconds_);
        ready_ = ShopPlayable();
    }
    ~FullSizeShop() {
        engine::Runtime::Shutdown();
        engine::StaticReset::ResetAll();
        engine::Paths::SetPersistentDataOverride("");
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    bool ready() const { return ready_; }
    // Play before measuring, and whether every loose body was asleep then.
    double settleSeconds() const { return settleSeconds_; }
    bool still() const { return still_; }

private:
    std::filesystem::path folder_;
    bool ready_ = false;
    double settleSeconds_ = 0.0;
    bool still_ = false;
};

// Measures one frame per iteration; before each frame `script(frame)` runs.
template <class Script>
void MeasureFrames(benchmark::State& state, const FullSizeShop& shop, Script script) {
    const double fixedBefore = engine::Time::fixedTime();
    int frame = 0;
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state) {
        script(frame++);
        engine::Runtime::Get().Step(kFrame);
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    const double steps = (engine::Time::fixedTime() - fixedBefore) / engine::Time::fixedDeltaTime();
    state.counters["items"] = static_cast<double>(engine::FindObjectsOfType<ShopItem>().size());
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
    state.counters["colliders"] = world ? static_cast<double>(world->colliderCount()) : 0.0;
    state.counters["bodies"] = world ? static_cast<double>(world->bodyCount()) : 0.0;
    state.counters["physics_steps"] = steps / static_cast<double>(state.iterations());
    state.counters["settle_s"] = shop.settleSeconds();
    state.counters["settled"] = shop.still() ? 1.0 : 0.0;
}

void Still(int) {}

void BM_EmptyShopFrame(benchmark::State& state) {
    FullSizeShop shop(Shelves::Emptied);
    if (!shop.ready()) {
        state.SkipWithError("the full-size save did not load into a playable shop");
        return;
    }
    state.SetLabel("full-size save, every item shelf emptied, nothing moving");
    MeasureFrames(state, shop, Still);
}
BENCHMARK(BM_EmptyShopFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kMeasuredFrames);

void BM_StockedShopFrame(benchmark::State& state) {
    FullSizeShop shop(Shelves::Stocked);
    if (!shop.ready()) {
        state.SkipWithError("the full-size save did not load into a playable shop");
        return;
    }
    state.SetLabel("full-size save, 3,840 items on the shelves, nothing moving");
    MeasureFrames(state, shop, Still);
}
BENCHMARK(BM_StockedShopFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kMeasuredFrames);

// --- motion ----------------------------------------------------------------------------

// A point that walks a circle at hand height, as a person carrying something.
engine::Transform* MakeWalker(const engine::Vector3& centre) {
    engine::GameObject* g = engine::GameObject::Create("BenchHand");
    g->transform().set_position(centre + engine::Vector3(0.0f, 1.2f, 0.0f));
    return &g->transform();
}

void Walk(engine::Transform& hand, const engine::Vector3& centre, float radius, float phase, int frame) {
    const float a = phase + static_cast<float>(frame) * 0.02f;
    const engine::Vector3 p = centre + engine::Vector3(std::sin(a) * radius, 1.2f, std::cos(a) * radius);
    // Facing along the walk, so a throw goes forward.
    hand.SetPositionAndRotation(p, engine::Euler(0.0f, a * engine::Rad2Deg + 90.0f, 0.0f));
}

// 20 boxes: each is picked up onto a walking hand, carried round, then
// thrown (even cycles) or set down (odd ones) and left to land, again and
// again. 200 items: each is taken from its shelf into a walking hand, carried
// and put back into the same compartment, again and again.
class Motion {
public:
    static constexpr int kBoxes = 20;
    static constexpr int kItems = 200;
    static constexpr int kBoxCycle = 150;  // frames: carried for 70, then free for 80
    static constexpr int kBoxCarried = 70;
    static constexpr int kItemCycle = 120;  // frames: in hand for 60, then on its shelf for 60
    static constexpr int kItemInHand = 60;

    bool SetUp() {
        for (ItemPackagingBox* box : engine::FindObjectsOfType<ItemPackagingBox>()) {
            if (static_cast<int>(boxes_.size()) == kBoxes) break;
            if (box->isStoredOnShelf || box->isBusy) continue;
            Carried c;
            c.box = box;
            c.centre = box->transform().position();
            c.hand = MakeWalker(c.centre);
            boxes_.push_back(c);
        }
        std::vector<ShelfCompartment*> compartments;
        for (ItemShelf* shelf : engine::FindObjectsOfType<ItemShelf>())
            for (const engine::Ref<ShelfCompartment>& ref : shelf->GetCompartments())
                if (ShelfCompartment* c = ref.Get(); c && c->holdsItems && c->GetItemCount() > 0)
                    compartments.push_back(c);
        if (compartments.empty()) return false;
        // One hand per ten items, walking by the shelves the items come from.
        for (int i = 0; i < kItems; ++i) {
            ShelfCompartment* c = compartments[static_cast<size_t>(i * 7) % compartments.size()];
            if (i % 10 == 0) {
                Hand h;
                h.centre = c->transform().position() * engine::Vector3(1.0f, 0.0f, 1.0f);
                h.hand = MakeWalker(h.centre);
                hands_.push_back(h);
            }
            items_.push_back(Moved{c, {}, static_cast<int>(hands_.size()) - 1, (i * 13) % kItemCycle});
        }
        return static_cast<int>(boxes_.size()) == kBoxes;
    }

    void Frame(int frame) {
        for (size_t i = 0; i < boxes_.size(); ++i) {
            Carried& c = boxes_[i];
            Walk(*c.hand, c.centre, 1.0f, static_cast<float>(i), frame);
            CarriableBoxBase* box = c.box.Get();
            if (!box) continue;
            const int t = (frame + static_cast<int>(i) * 7) % kBoxCycle;
            const int cycle = (frame + static_cast<int>(i) * 7) / kBoxCycle;
            if (t == 0 && !box->isBusy) {
                box->PickUp(false, c.hand);
                ++pickUps;
            } else if (t == kBoxCarried && box->isBusy) {
                if (cycle % 2 == 0)
                    box->Throw(false);
                else
                    box->Drop(false);
                ++releases;
            }
        }
        for (size_t h = 0; h < hands_.size(); ++h)
            Walk(*hands_[h].hand, hands_[h].centre, 0.8f, static_cast<float>(h) * 0.7f, frame);
        for (Moved& m : items_) {
            const int t = (frame + m.offset) % kItemCycle;
            ShelfCompartment* c = m.compartment.Get();
            if (!c) continue;
            if (t == 0 && !m.item && c->GetItemCount() > 0) {
                if (ShopItem* item = c->TakeItem(true)) {
                    ++takes;
                    m.item = item;
                    engine::Transform* hand = hands_[static_cast<size_t>(m.hand)].hand;
                    item->FollowTarget(hand, hand, false);
                }
            } else if (t == kItemInHand) {
                ShopItem* item = m.item.Get();
                if (!item || !c->HasFreeSlot()) continue;
                item->MoveIntoSlot(c->GetNextFreeSlot(), c->GetItemParent(), false);
                c->AddItem(item, false);
                ++puts;
                m.item.Reset();
            }
        }
    }

    // What the script did: boxes picked up and let go, items taken and put back.
    int pickUps = 0, releases = 0, takes = 0, puts = 0;

private:
    struct Carried {
        engine::Ref<CarriableBoxBase> box;
        engine::Transform* hand = nullptr;
        engine::Vector3 centre{0.0f};
    };
    struct Hand {
        engine::Transform* hand = nullptr;
        engine::Vector3 centre{0.0f};
    };
    struct Moved {
        engine::Ref<ShelfCompartment> compartment;
        engine::Ref<ShopItem> item;
        int hand = 0;
        int offset = 0;
    };
    std::vector<Carried> boxes_;
    std::vector<Hand> hands_;
    std::vector<Moved> items_;
};

void BM_StockedShopFrameWithMotion(benchmark::State& state) {
    FullSizeShop shop(Shelves::Stocked);
    Motion motion;
    if (!shop.ready() || !motion.SetUp()) {
        state.SkipWithError("the full-size save did not load into a playable shop with 20 loose boxes");
        return;
    }
    state.SetLabel("full-size save, 3,840 items; 20 boxes carried, thrown and set down, 200 items shelf to hand");
    MeasureFrames(state, shop, [&](int frame) { motion.Frame(frame); });
    state.counters["box_pickups"] = motion.pickUps;
    state.counters["box_releases"] = motion.releases;
    state.counters["item_takes"] = motion.takes;
    state.counters["item_puts"] = motion.puts;
}
BENCHMARK(BM_StockedShopFrameWithMotion)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kMeasuredFrames);

}  // namespace
