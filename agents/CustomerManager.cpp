/*
 * Runs the life of the customer pool: a frame timer and the start of a day switch pooled customers
 * on, and the pool grows from templates when it runs short. Game events drive the rest,
 * recomputing the limits on progress and either restoring saved customers or filling the shop
 * after a load. customerCount is kept by hand beside each customer's isActive flag, so code that
 * activates someone must also raise the count. The static functions reach the manager through a
 * lookup and do nothing, or return null or false, when there is none.
 */
#include "agents/CustomerManager.h"

#include <algorithm>
#include <cmath>

#include "agents/Shopper.h"
#include "core/DayTimeManager.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "core/MoneyMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "player/PlayerController.h"

namespace {

// A uniform integer a..b, both ends included.
int RandInt(int a, int b) { return engine::Random::Range(a, b + 1); }

// Null for an empty list and also when the drawn reference no longer resolves, so callers must
// check the result.
engine::Transform* RandomPoint(const std::vector<engine::Ref<engine::Transform>>& points) {
    if (points.empty()) return nullptr;
    return points[static_cast<size_t>(RandInt(0, static_cast<int>(points.size()) - 1))].Get();
}

bool Near(const engine::Vector3& a, const engine::Vector3& b, float distance) {
    return engine::Distance(a, b) < distance;
}

}  // namespace

// The cached instance is returned even while quitting; only the scene search is skipped then. A
// manager found by the search is cached for later calls.
CustomerManager* CustomerManager::Existing() {
    if (CustomerManager* m = InstanceClone().Get()) return m;
    if (IsQuitting()) return nullptr;
    CustomerManager* found = engine::FindObjectOfType<CustomerManager>();
    if (found) InstanceClone() = found;
    return found;
}

// --- lifecycle -----------------------------------------------------------------------

void CustomerManager::Start() {
    // A manager set up in a scene takes its pool from poolRoot's children;
    // one made at run time (no scene content) keeps what it was given.
    if (engine::Transform* root = poolRoot.Get()) {
        customers.clear();
        for (engine::Transform* child : root->children())
            if (Shopper* customer = child->gameObject().GetComponent<Shopper>()) customers.emplace_back(customer);
        for (const engine::Ref<Shopper>& ref : customers) {
            Shopper* customer = ref.Get();
            customer->gameObject().SetActive(false);
            customer->PickLook();
            customer->Park();
        }
        ValidateSetup();
    }
    // Runs for a manager made at run time too, so the limits follow the shop's progress from the
    // start and not the field defaults.
    RecomputeLimits(1.0f);
}

// Every entry is checked before returning, so one run logs all the faults. Start ignores the
// result: the errors are reported and the manager carries on.
bool CustomerManager::ValidateSetup() const {
    bool ok = true;
    const char* where = gameObject().name().c_str();
    auto require = [&](bool condition, const char* entry) {
        if (condition) return;
        engine::Log::Errorf("CustomerManager '{}': {} is missing or empty; customers cannot visit", where, entry);
        ok = false;
    };
    require(doorPoint.Get() != nullptr, "doorPoint");
    require(!exitPoints.empty(), "exitPoints");
    require(!insideWanderPoints.empty(), "insideWanderPoints");
    require(!outsideWaitPoints.empty(), "outsideWaitPoints");
    require(poolRoot.Get() != nullptr, "poolRoot");
    // Both templates are needed, because GrowPool picks the sex by chance and cannot fall back on
    // the other one.
    require(maleTemplate.valid() && femaleTemplate.valid(), "maleTemplate/femaleTemplate");
    require(!customers.empty(), "the customer pool");
    return ok;
}

void CustomerManager::OnEnable() {
    EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &CustomerManager::OnGameLoaded));
    EventBus::AddListener(EventDelegate<NewDayStartedEvent>(this, &CustomerManager::OnNewDayStarted));
    EventBus::AddListener(EventDelegate<DayEndedEvent>(this, &CustomerManager::OnDayEnded));
    EventBus::AddListener(EventDelegate<ShopLevelUpEvent>(this, &CustomerManager::OnShopLevelUp));
    EventBus::AddListener(EventDelegate<RoomExpansionUnlockedEvent>(this, &CustomerManager::OnRoomExpansionUnlocked));
}

// Each removal builds a new delegate, which has to name the same object and method as the one
// added in OnEnable. An event added there needs its partner here.
void CustomerManager::OnDisable() {
    EventBus::RemoveListener(EventDelegate<GameLoadedEvent>(this, &CustomerManager::OnGameLoaded));
    EventBus::RemoveListener(EventDelegate<NewDayStartedEvent>(this, &CustomerManager::OnNewDayStarted));
    EventBus::RemoveListener(EventDelegate<DayEndedEvent>(this, &CustomerManager::OnDayEnded));
    EventBus::RemoveListener(EventDelegate<ShopLevelUpEvent>(this, &CustomerManager::OnShopLevelUp));
    EventBus::RemoveListener(
        EventDelegate<RoomExpansionUnlockedEvent>(this, &CustomerManager::OnRoomExpansionUnlocked));
}

void CustomerManager::Update() {
    if (spawningDisabled || dayEnded) return;
    spawnTimer += engine::Time::deltaTime();
    if (spawnInterval <= spawnTimer) {
        // The timer restarts from zero and drops any overshoot, so a long frame brings at most one
        // customer. It also restarts when SpawnCustomer finds the shop full, which means a whole
        // interval passes before the next try.
        spawnTimer = 0.0f;
        SpawnCustomer();
    }
}

// --- limits --------------------------------------------------------------------------

int CustomerManager::LimitSteps(int x) {
    // Counts triangular numbers up to x, so each further step needs more progress than the last.
    // For x = 5, the values 0, 1 and 3 fit and 6 does not, giving 3; x = 0 gives 1 and a negative
    // x gives 0. The product is taken in long long so that it cannot overflow int.
    int k = 0;
    while (static_cast<long long>(k) * (k + 1) / 2 <= x) ++k;
    return k;
}

void CustomerManager::RecomputeLimits(float mult) {
    const int R = GameState::ShopRoomCount;
    const int L = GameState::ShopLevel;
    const int W = GameState::WarehouseRoomCount;
    // Worked example with 6 rooms, level 10, 3 seated, levelOffset 1 and mult 1: LimitSteps(6) = 4
    // makes a = 5, LimitSteps(10) = 5, and the seated term is ceil(1.5) = 2. The sum is 2 + 5 + 1
    // + 5 - 1 = 12 customers, and the interval is 8 - 0.3 - 0.5 = 7.2 seconds.
    const float a = 1.25f * static_cast<float>(LimitSteps(R));
    const int n = LimitSteps(L);
    const float seatedTerm = std::ceil(static_cast<float>(seatedCount) * 0.5f) * mult;
    const float sum = seatedTerm + static_cast<float>(n + levelOffset + money::RoundToInt(a) - 1);
    maxCustomers = std::clamp(static_cast<int>(std::trunc(sum)), 3, 28);
    spawnInterval = std::clamp(8.0f - 0.05f * static_cast<float>(R) - 0.05f * static_cast<float>(L), 4.0f, 10.0f);
    const float cap = 100.0f * static_cast<float>(L) + 400.0f * static_cast<float>(W) + 250.0f * static_cast<float>(R) +
                      (GameState::WarehouseUnlocked ? 600.0f : 100.0f);
    // The floor of 100 also keeps the ranges in RollBudget the right way round: its rarest roll
    // starts at 300 and ends at four times the cap, which is then at least 400.
    budgetCap = std::clamp(cap, 100.0f, 30000.0f);
}

void CustomerManager::AddSeatedCustomers(int count) {
    seatedCount += count;
    RecomputeLimits(1.0f);
}

// Three rolls in 1000 give a very rich customer, the next 47 a well-off one and the other 950 an
// ordinary one. With a cap of 200 the ranges are 300 to 800, 40 to 400 and 20 to 200.
float CustomerManager::RollBudget() const {
    const int r = RandInt(0, 999);
    if (r < 3) return engine::Random::Range(300.0f, 4.0f * budgetCap);
    if (r < 50) return engine::Random::Range(40.0f, 2.0f * budgetCap);
    return engine::Random::Range(20.0f, budgetCap);
}

int CustomerManager::GetBuyChance(float currentPrice, float marketPrice) {
    // A market price of 0 or less has no percentage: anything above nothing
    // is judged dearest-but-acceptable (100), nothing at all as at market.
    if (!(marketPrice > 0.0f)) return currentPrice > 0.0f ? 100 : 90;
    float pct = (currentPrice - marketPrice) / marketPrice * 100.0f;
    // An overflowing quotient or a NaN is replaced by a large finite number, and the clamp below
    // bounds the rest, so the rounding to int stays in range. A NaN becomes the high value and
    // ends as chance 0.
    if (!std::isfinite(pct)) pct = pct < 0.0f ? -1.0e6f : 1.0e6f;
    pct = std::clamp(pct, -1.0e6f, 1.0e6f);
    const int p = money::RoundToInt(pct);
    // Cheap goods are judged more mildly: the percentage is divided by a factor that is 1 from a
    // market price of 2 upwards and nears 10 towards 0. At market 0.50 and price 1.00 the markup
    // is 100 percent, v = 0.75, the factor is 7.75 and g = 13, so the chance is 60. At market 10
    // and price 20 nothing is softened and the chance is 0.
    const float v = std::clamp((2.0f - marketPrice) / 2.0f, 0.0f, 1.0f);
    const float factor = 1.0f + 9.0f * v;
    const int g = money::RoundToInt(static_cast<float>(p) / factor);
    // The first matching band wins, so the bounds must stay in ascending order. A price equal to
    // the market price gives g = 0 and thus 90.
    if (g <= -20) return 100;
    if (g <= -10) return 95;
    if (g <= 0) return 90;
    if (g <= 10) return 75;
    if (g <= 20) return 60;
    if (g <= 30) return 45;
    if (g <= 40) return 15;
    if (g <= 50) return 5;
    if (g <= 60) return 1;
    return 0;
}

// Draws without putting back, so each index from 0 to the maximum, both included, comes up once
// before the bag is refilled. A repeat can only happen across a refill.
int CustomerManager::TakeLookIndex(bool isMale) {
    std::vector<int>& bag = isMale ? maleLookBag : femaleLookBag;
    if (bag.empty()) {
        const int last = isMale ? maleLookMax : femaleLookMax;
        for (int i = 0; i <= last; ++i) bag.push_back(i);
    }
    // Still empty after the refill only when the maximum is negative; index 0 is then returned
    // instead of drawing from nothing.
    if (bag.empty()) return 0;
    const size_t k = static_cast<size_t>(RandInt(0, static_cast<int>(bag.size()) - 1));
    const int index = bag[k];
    bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(k));
    return index;
}

// --- spawning ------------------------------------------------------------------------

void CustomerManager::Activate(Shopper& customer, bool canSpawnSmelly) {
    customer.gameObject().SetActive(true);
    customer.BeginVisit(canSpawnSmelly);
}

// A coin toss decides between a random inactive customer and the first one in pool order. If the
// random branch finds nobody inactive, control falls through to the loop, which then finds nobody
// either.
void CustomerManager::SpawnCustomer() {
    if (customerCount >= maxCustomers) return;
    if (RandInt(0, 1) == 0) {
        std::vector<Shopper*> inactive;
        for (const engine::Ref<Shopper>& ref : customers)
            if (Shopper* c = ref.Get(); c && !c->isActive) inactive.push_back(c);
        if (!inactive.empty()) {
            customerCount += 1;
            Activate(*inactive[static_cast<size_t>(RandInt(0, static_cast<int>(inactive.size()) - 1))], true);
            return;
        }
    }
    for (const engine::Ref<Shopper>& ref : customers) {
        Shopper* c = ref.Get();
        if (!c || c->isActive) continue;
        customerCount += 1;
        Activate(*c, true);
        // Adds a spare once the count reaches the pool size: with 5 pooled and the fifth just
        // counted, a sixth is made. GrowPool appends to the vector this loop walks and may move
        // its storage, so the return must follow at once.
        if (customerCount >= static_cast<int>(customers.size())) GrowPool();
        return;
    }
    // Every pooled customer is active: nothing changes.
}

Shopper* CustomerManager::GrowPool() {
    const bool male = RandInt(0, 2) != 0;
    const engine::Template& source = male ? maleTemplate : femaleTemplate;
    if (!source.valid()) {
        engine::Log::Errorf("CustomerManager '{}': no {} customer template; the pool cannot grow", gameObject().name(),
                            male ? "male" : "female");
        return nullptr;
    }
    engine::GameObject* made =
        engine::Instantiate(source, engine::Vector3Zero(), engine::QuaternionIdentity(), poolRoot.Get());
    Shopper* customer = made ? made->GetComponent<Shopper>() : nullptr;
    if (!customer) {
        engine::Log::Errorf("CustomerManager '{}': the customer template '{}' carries no Shopper", gameObject().name(),
                            source.name());
        // The object was already created under poolRoot, so it is destroyed here and does not
        // linger there outside the pool.
        if (made) engine::Destroy(made);
        return nullptr;
    }
    made->set_name((male ? "Customer" : "FemaleCustomer") + std::to_string(nameCounter));
    // The newcomer is switched off and parked like the rest of the pool; it is the caller's job to
    // activate and count it.
    made->SetActive(false);
    customer->Park();
    customers.emplace_back(customer);
    nameCounter += 1;
    return customer;
}

// Unlike SpawnCustomer this does not look at maxCustomers, so the shop may go over its limit. Null
// comes back only when the pool had to grow and could not, and the count is then unchanged.
Shopper* CustomerManager::ActivatePooledCustomer(bool canSpawnSmelly) {
    Shopper* chosen = nullptr;
    for (const engine::Ref<Shopper>& ref : customers)
        if (Shopper* c = ref.Get(); c && !c->isActive) {
            chosen = c;
            break;
        }
    if (!chosen) chosen = GrowPool();
    if (!chosen) return nullptr;
    customerCount += 1;
    Activate(*chosen, canSpawnSmelly);
    return chosen;
}

void CustomerManager::AddCustomerCount(int addAmount) {
    if (CustomerManager* m = Existing()) m->customerCount += addAmount;
}

void CustomerManager::StartDay() {
    if (DayTimeManager::IsDayEnded()) return;
    for (const engine::Ref<Shopper>& ref : customers)
        if (Shopper* c = ref.Get(); c && c->isActive) c->Despawn();
    // Set after the loop, so whatever despawning did to the count is overwritten and the new day
    // counts from zero.
    customerCount = 0;
    // A little over half the limit arrives at once: a limit of 12 gives 7 calls. As the limit is
    // at least 3, the calls do not exceed it.
    const int calls = maxCustomers / 2 + 1;
    for (int i = 0; i < calls; ++i) SpawnCustomer();
    bool first = true;
    for (const engine::Ref<Shopper>& ref : customers) {
        Shopper* c = ref.Get();
        if (!c || !c->isActive) continue;
        // The first active customer in pool order gets a far higher multiplier than the others,
        // 200 to 399 against 5 to 199, and so is the quickest. The boost lasts until the routine
        // below resets it a second later.
        c->SetExtraSpeedMultiplier(static_cast<float>(first ? RandInt(200, 399) : RandInt(5, 199)));
        first = false;
    }
    StartRoutine(ResetSpeedsAfter(1.0f));
}

engine::Routine CustomerManager::ResetSpeedsAfter(float delay) {
    co_await engine::Wait(delay);
    // Walks the whole pool as it stands after the wait, so customers that joined or went inactive
    // in the meantime are reset as well.
    for (const engine::Ref<Shopper>& ref : customers)
        if (Shopper* c = ref.Get()) c->ResetExtraSpeedMultiplier();
}

engine::Routine CustomerManager::StartDayAfter(float delay) {
    co_await engine::Wait(delay);
    StartDay();
}

// --- events --------------------------------------------------------------------------

void CustomerManager::OnNewDayStarted(const NewDayStartedEvent&) {
    dayEnded = false;
    // StartDay runs only after the wait, by which time the smelly list and the seat count below
    // have been cleared.
    StartRoutine(StartDayAfter(0.01f));
    smellyCustomers.clear();
    seatedCount = 0;
}

void CustomerManager::OnDayEnded(const DayEndedEvent&) { dayEnded = true; }

void CustomerManager::OnShopLevelUp(const ShopLevelUpEvent&) { RecomputeLimits(1.0f); }

void CustomerManager::OnRoomExpansionUnlocked(const RoomExpansionUnlockedEvent&) { RecomputeLimits(1.0f); }

void CustomerManager::OnGameLoaded(const GameLoadedEvent&) {
    // Only the first load event counts; a repeated one would otherwise bring the saved customers
    // in a second time.
    if (hasRestored) return;
    hasRestored = true;
    RecomputeLimits(1.0f);
    savedRecords = GameState::SavedCustomers;
    // The two paths exclude each other because StartDay sends everybody active home, which would
    // undo a restore.
    if (savedRecords.empty())
        StartRoutine(StartDayAfter(0.01f));
    else
        StartRoutine(RestoreAfter(0.02f));
}

engine::Routine CustomerManager::RestoreAfter(float delay) {
    co_await engine::Wait(delay);
    RestoreCustomers();
}

void CustomerManager::RestoreCustomers() {
    // A copy, because SaveCustomers clears and refills savedRecords and would spoil the loop if it
    // ran during a restore.
    const std::vector<CustomerSaveData> records = savedRecords;
    for (const CustomerSaveData& record : records) {
        Shopper* chosen = nullptr;
        for (const engine::Ref<Shopper>& ref : customers)
            if (Shopper* c = ref.Get(); c && !c->isActive) {
                chosen = c;
                break;
            }
        // More records than the pool holds: the pool grows, nobody is lost.
        if (!chosen) chosen = GrowPool();
        if (!chosen) continue;
        // A customer already counted out (leaving) does not hold a place.
        if (!record.countedOut) customerCount += 1;
        // The visit must begin before the record is loaded, so that the saved state is laid over
        // the fresh one and not the other way round. The search above relies on the customer being
        // active afterwards; otherwise the next record would pick the same one.
        Activate(*chosen, true);
        chosen->LoadFromSaveData(record);
    }
}

// --- spatial questions ---------------------------------------------------------------

engine::Transform* CustomerManager::GetRandomInsidePoint() {
    CustomerManager* m = Existing();
    return m ? RandomPoint(m->insideWanderPoints) : nullptr;
}

engine::Transform* CustomerManager::GetRandomExitPoint() {
    CustomerManager* m = Existing();
    return m ? RandomPoint(m->exitPoints) : nullptr;
}

engine::Transform* CustomerManager::GetRandomOutsideWaitPoint() {
    CustomerManager* m = Existing();
    return m ? RandomPoint(m->outsideWaitPoints) : nullptr;
}

bool CustomerManager::IsAtShopDoor(const engine::Vector3& customerPos) {
    CustomerManager* m = Existing();
    if (!m) return false;
    // A missing door point is passed over and the extra points are still tried. The distance must
    // be strictly below 0.2.
    if (engine::Transform* door = m->doorPoint.Get(); door && Near(customerPos, door->position(), 0.2f)) return true;
    for (const engine::Ref<engine::Transform>& ref : m->extraDoorPoints)
        if (engine::Transform* p = ref.Get(); p && Near(customerPos, p->position(), 0.2f)) return true;
    return false;
}

// --- smell, packs, unpaid ------------------------------------------------------------

void CustomerManager::AddSmellyCustomer(Shopper* customer) {
    CustomerManager* manager = IsQuitting() ? nullptr : Instance();
    if (!manager || !customer) return;
    engine::Ref<Shopper> ref(customer);
    // Adding the same customer twice leaves one entry, so CountSmellyCustomersInside does not
    // count anybody double.
    if (std::find(manager->smellyCustomers.begin(), manager->smellyCustomers.end(), ref) ==
        manager->smellyCustomers.end())
        manager->smellyCustomers.push_back(ref);
}

void CustomerManager::RemoveSmellyCustomer(Shopper* customer) {
    CustomerManager* manager = Existing();
    if (!manager || !customer) return;
    engine::Ref<Shopper> ref(customer);
    auto& list = manager->smellyCustomers;
    list.erase(std::remove(list.begin(), list.end(), ref), list.end());
}

int CustomerManager::CountSmellyCustomersInside() const {
    int n = 0;
    // Being on the list is not enough: an entry may have left, be outside or no longer smell, so
    // the flags are read afresh on each call.
    for (const engine::Ref<Shopper>& ref : smellyCustomers)
        if (const Shopper* c = ref.Get(); c && c->isActive && c->isInside && c->isSmelly) ++n;
    return n;
}

bool CustomerManager::IsSmellyCustomerNear(const engine::Vector3& currentPos) const {
    for (const engine::Ref<Shopper>& ref : smellyCustomers)
        if (const Shopper* c = ref.Get(); c && c->isActive && c->isInside && c->isSmelly &&
                                          engine::Distance(c->transform().position(), currentPos) < 3.0f)
            return true;
    return false;
}

void CustomerManager::NotifyCustomersNearPackOpening() {
    CustomerManager* m = Existing();
    PlayerController* player = engine::FindObjectOfType<PlayerController>();
    if (!m || !player) return;
    const engine::Vector3 at = player->transform().position();
    for (const engine::Ref<Shopper>& ref : m->customers)
        if (Shopper* c = ref.Get();
            c && c->isActive && c->isInside && engine::Distance(c->transform().position(), at) < 3.0f)
            c->OnOwnerOpenedPack();
}

bool CustomerManager::HasUnpaidCustomerInside() const {
    for (const engine::Ref<Shopper>& ref : customers)
        if (const Shopper* c = ref.Get(); c && c->isActive && c->isInside && !c->hasPaid) return true;
    return false;
}

// Adds 5 to 14 per call, and the raises pile up until ResetExactCashChance sets the value back to
// 0.
void CustomerManager::RaiseExactCashChance() { exactCashChance += RandInt(5, 14); }

// --- save ----------------------------------------------------------------------------

void CustomerManager::SaveCustomers() {
    CustomerManager* manager = Existing();
    if (!manager) return;
    // The records are rebuilt from scratch on each save, so customers who have left since the last
    // one drop out. Without a manager the function has already returned and the stored list stays
    // as it was.
    manager->savedRecords.clear();
    for (const engine::Ref<Shopper>& ref : manager->customers) {
        const Shopper* customer = ref.Get();
        if (!customer || !customer->isActive) continue;
        CustomerSaveData record = customer->CreateSaveData();
        if (record.state == CustomerState::ExitingShop || record.state == CustomerState::PlayingAtTable) continue;
        manager->savedRecords.push_back(std::move(record));
    }
    GameState::SavedCustomers = manager->savedRecords;
}

// Returns a separate list of references, so a caller can keep looping over it while the pool
// grows.
std::vector<engine::Ref<Shopper>> CustomerManager::GetActiveCustomers() const {
    std::vector<engine::Ref<Shopper>> active;
    for (const engine::Ref<Shopper>& ref : customers)
        if (const Shopper* customer = ref.Get(); customer && customer->isActive) active.push_back(ref);
    return active;
}
