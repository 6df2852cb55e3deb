// The queue of a cash counter: handing out the visible queue spots (the
// first at queueStartPoint, each further one behind, right or left of the
// last where the floor is free), moving the queue up and the queue queries.
#include <algorithm>
#include <vector>

#include "agents/Shopper.h"
#include "checkout/CashCounter.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace {

constexpr float kSpotBoxHalfExtent = 0.25f;

int QueueBlockMask() { return engine::LayerMask::GetMask({"ShopModel", "Glass", "Customer", "QueueBlocker"}); }

// Both boxes of a candidate spot touch nothing (triggers count too).
bool IsCandidateFree(const engine::Vector3& far, const engine::Vector3& near, const engine::Quaternion& rotation) {
    const engine::Vector3 up = engine::Vector3Up();
    const engine::Vector3 half(kSpotBoxHalfExtent);
    const int mask = QueueBlockMask();
    return engine::Physics::OverlapBox(far + up, half, rotation, mask, engine::QueryTriggerInteraction::Collide)
               .empty() &&
           engine::Physics::OverlapBox(near + up, half, rotation, mask, engine::QueryTriggerInteraction::Collide)
               .empty();
}

}  // namespace

engine::Transform* CashCounter::AddQueueSpot() {
    auto freeMarker = [this]() -> engine::Transform* {
        for (const engine::Ref<engine::Transform>& ref : queueSpotMarkers) {
            engine::Transform* marker = ref.Get();
            if (!marker || marker->gameObject().activeSelf()) continue;
            const bool inUse =
                std::any_of(queueSpots.begin(), queueSpots.end(),
                            [marker](const engine::Ref<engine::Transform>& s) { return s.Get() == marker; });
            if (!inUse) return marker;
        }
        return nullptr;
    };

    engine::Transform* marker = nullptr;
    if (queueSpots.empty()) {
        engine::Transform* start = queueStartPoint.Get();
        if (!start) {
            engine::Log::Errorf("CashCounter '{}': queueStartPoint is not set on the template", gameObject().name());
            return nullptr;
        }
        marker = freeMarker();
        if (!marker) return nullptr;
        marker->set_position(start->position());
        marker->set_rotation(start->rotation());
    } else {
        engine::Transform* last = queueSpots.back().Get();
        if (!last) return nullptr;
        const engine::Vector3 p = last->position();
        const engine::Quaternion q = last->rotation();
        const engine::Vector3 forward = last->forward();
        const engine::Vector3 right = last->right();
        // Behind, right, left of the last spot.
        const engine::Vector3 offsets[3] = {-forward, right, -right};
        std::vector<engine::Vector3> free;
        for (const engine::Vector3& o : offsets)
            if (IsCandidateFree(p + o, p + 0.5f * o, q)) free.push_back(p + o);
        if (free.empty()) return nullptr;
        const engine::Vector3 centre = free[size_t(engine::Random::Range(0, static_cast<int>(free.size())))];
        marker = freeMarker();
        if (!marker) return nullptr;
        marker->set_position(centre);
        marker->LookAt(p, engine::Vector3Up());
    }
    marker->gameObject().SetActive(true);
    queueSpots.emplace_back(marker);
    queueSpotCount += 1;
    return marker;
}

void CashCounter::AddQueuedCustomer(Shopper* customer) {
    if (customer) queuedCustomers.emplace_back(customer);
}

void CashCounter::RemoveQueuedCustomer(Shopper* customer) {
    queuedCustomers.erase(std::remove_if(queuedCustomers.begin(), queuedCustomers.end(),
                                         [customer](const engine::Ref<Shopper>& s) { return s.Get() == customer; }),
                          queuedCustomers.end());
}

void CashCounter::AdvanceQueue() {
    if (queueSpotCount <= 0 || queueSpots.empty()) return;
    for (size_t i = queueSpots.size() - 1; i >= 1; --i) {
        engine::Transform* spot = queueSpots[i].Get();
        const engine::Transform* ahead = queueSpots[i - 1].Get();
        if (spot && ahead) {
            spot->set_position(ahead->position());
            spot->set_rotation(ahead->rotation());
        }
    }
    // Each marker now stands where the one ahead of it stood; the front
    // marker (the customer who left held it) goes back to the pool.
    if (engine::Transform* front = queueSpots.front().Get()) front->gameObject().SetActive(false);
    queueSpots.erase(queueSpots.begin());
    queueSpotCount -= 1;
    // A queued customer's target is its marker, which has just moved one
    // place up: each walks after it, the front one first.
    for (size_t i = 0; i < queuedCustomers.size(); ++i)
        if (Shopper* customer = queuedCustomers[i].Get()) customer->RepathAfterDelay(static_cast<int>(i));
}

void CashCounter::RemoveLastQueueSpot() {
    if (queueSpotCount <= 0 || queueSpots.empty()) return;
    if (engine::Transform* last = queueSpots.back().Get()) last->gameObject().SetActive(false);
    queueSpots.pop_back();
    queueSpotCount -= 1;
}

bool CashCounter::IsAtQueueStart(const engine::Vector3& customerTargetPos) const {
    const engine::Transform* start = queueStartPoint.Get();
    if (!start) return false;
    const engine::Vector3 d = customerTargetPos - start->position();
    return engine::Dot(d, d) < 1e-10f;
}

bool CashCounter::IsFirstInQueue(const Shopper* customer) const {
    return !queuedCustomers.empty() && queuedCustomers.front().Get() == customer;
}

bool CashCounter::IsLastInQueue(const Shopper* customer) const {
    return !queuedCustomers.empty() && queuedCustomers.back().Get() == customer;
}
