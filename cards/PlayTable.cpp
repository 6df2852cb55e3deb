// The play table: seats and their bookkeeping, the game clock, paying the
// players at the end of a game, the stand-spot test, the day's events and
// restoring a saved table.
#include "cards/PlayTable.h"

#include <algorithm>
#include <cmath>

#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "core/CheckedList.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "phone_ui/TutorialManager.h"

// Seats customers, times their game and reports the result back to them. SeatCustomer fills the
// per-seat lists and raises takenCount; when the count reaches seatCount, StartGame draws a length
// and Update runs the clock until EndGame empties the table and tells the players. The lists are
// parallel, indexed by seat, and ClearSeats resizes them together, so it must run after a change
// of seatCount and before the lists are indexed. Moving the table and the start of a new day also
// lead to EndGame, while the end of the day shortens the game. LoadFromSaveData rebuilds the same
// state from a saved record.
PlayTable::PlayTable() { ClearSeats(); }

namespace {

bool Any(const std::vector<bool>& flags, bool value) {
    return std::find(flags.begin(), flags.end(), value) != flags.end();
}

// A saved per-seat list read into exactly `count` entries: missing entries
// read as the fallback.
template <class T>
std::vector<T> SeatList(const std::vector<T>& saved, int count, const char* name, T fallback) {
    // The result has count entries whatever the length of the saved list: four saved flags read
    // for a two-seat table give the first two. The size passed to reserve is clamped because a
    // negative count cast to size_t would become a huge request; the loop then adds nothing.
    std::vector<T> seats;
    seats.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) seats.push_back(checked::Get(saved, i, name, fallback));
    return seats;
}

// A saved time: finite and not negative, else 0 with a log line.
float SavedTime(float value, const char* name) {
    // NaN and infinity are refused as well as negative values. A NaN clock would make the test
    // playTime >= gameLength in Update false for good, and the game would never end.
    if (std::isfinite(value) && value >= 0.0f) return value;
    engine::Log::Warning(std::string("PlayTableSaveData.") + name + " " + std::to_string(value) +
                         " is not a time; read as 0");
    return 0.0f;
}

// Collects the matching indices first and then draws one of them, so each match is equally likely.
// With flags {true, false, false} and false wanted, the candidates are {1, 2} and the draw gives
// position 0 or 1, as the upper bound is exclusive. Without a match it returns -1 before the empty
// list can be indexed.
int RandomIndexOf(const std::vector<bool>& flags, bool wanted) {
    std::vector<int> candidates;
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i] == wanted) candidates.push_back(static_cast<int>(i));
    if (candidates.empty()) return -1;
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

bool SpotBlocked(const engine::Transform& spot, bool turned) {
    // The mask is looked up on the first call and kept for later ones.
    static const int mask = engine::LayerMask::GetMask({"PlayTableStandLocBlockedArea", "Glass"});
    // The offset is added along the world's up axis, so a rotated spot does not tilt it. With the
    // half size of 0.1 an unrotated box covers heights 0.9 to 1.1 above the spot.
    const engine::Vector3 centre = spot.position() + engine::Vector3(0.0f, 1.0f, 0.0f);
    // Collide makes trigger colliders count as hits too, so an area marked by a trigger blocks the
    // spot like a solid one.
    return engine::Physics::CheckBox(centre, engine::Vector3(0.1f),
                                     turned ? spot.rotation() : engine::QuaternionIdentity(), mask,
                                     engine::QueryTriggerInteraction::Collide);
}

}  // namespace

// --- life ----------------------------------------------------------------------------

void PlayTable::Awake() {
    // Sized again here because seatCount may have been set since the constructor ran with its
    // default of 2.
    ClearSeats();
    SetMarkersVisible(false);
    ShopObjectManager::AddPlayTable(this);
}

void PlayTable::OnEnable() {
    InteractableObject::OnEnable();
    // listening_ pairs the subscriptions with OnDisable: a second enable without a disable between
    // them would otherwise register the handlers twice and run each event twice.
    if (listening_) return;
    listening_ = true;
    EventBus::AddListener(EventDelegate<NewDayStartedEvent>(this, &PlayTable::OnNewDayStarted));
    EventBus::AddListener(EventDelegate<DayEndedEvent>(this, &PlayTable::OnDayEnded));
    EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &PlayTable::OnGameLoaded));
}

void PlayTable::OnDisable() {
    InteractableObject::OnDisable();
    if (!listening_) return;
    listening_ = false;
    // The bus may be gone already, for instance while the program shuts down; then there is
    // nothing to leave. listening_ is cleared before this test, so a later OnEnable subscribes
    // afresh.
    if (!EventBus::InstanceClone().Get()) return;
    // The delegates are built anew, so they must name the same object and methods as those in
    // OnEnable to be matched.
    EventBus::RemoveListener(EventDelegate<NewDayStartedEvent>(this, &PlayTable::OnNewDayStarted));
    EventBus::RemoveListener(EventDelegate<DayEndedEvent>(this, &PlayTable::OnDayEnded));
    EventBus::RemoveListener(EventDelegate<GameLoadedEvent>(this, &PlayTable::OnGameLoaded));
}

void PlayTable::OnDestroyed() {
    // Guards against a second pass, which would take the table out of the registry again.
    if (IsDestroyHandled()) return;
    ShopObjectManager::RemovePlayTable(this);
    InteractableObject::OnDestroyed();
}

void PlayTable::Update() {
    InteractableObject::Update();
    if (!isPlaying) return;
    playTime += engine::Time::deltaTime();
    // The clock may pass gameLength by part of a frame, and EndGame reports the time really
    // reached, not the planned length.
    if (playTime >= gameLength) EndGame();
}

void PlayTable::StartMoving() {
    // Players are paid for the time played and the table stays where it is.
    if (takenCount > 0) {
        EndGame();
        return;
    }
    InteractableObject::StartMoving();
}

void PlayTable::EndMoving() {
    InteractableObject::EndMoving();
    // The spots' surroundings change with the table's place, so the flags from before the move no
    // longer hold.
    CheckStandSpots();
    TutorialManager::AddTaskProgress(TutorialTaskCondition::BuyPlayTable, 1.0f);
}

// --- seats ---------------------------------------------------------------------------

void PlayTable::ClearSeats() {
    const size_t n = static_cast<size_t>(std::max(seatCount, 0));
    seatBooked.assign(n, false);
    seatTaken.assign(n, false);
    seatQueued.assign(n, false);
    seatQueuedBy.assign(n, engine::Ref<Shopper>());
    seatSmelly.assign(n, false);
    seatFees.assign(n, 0.0f);
    seatedCustomers.assign(n, engine::Ref<Shopper>());
    // The stand-spot flags describe the surroundings, not the players, so they outlast a game and
    // are refilled here only when the number of seats has changed. CheckStandSpots gives them
    // their real values.
    if (standSpotAFree.size() != n) standSpotAFree.assign(n, true);
    if (standSpotBFree.size() != n) standSpotBFree.assign(n, true);
}

void PlayTable::SetMarkersVisible(bool visible) {
    for (const engine::Ref<engine::GameObject>& marker : seatMarkers)
        if (engine::GameObject* m = marker.Get()) m->SetActive(visible);
}

bool PlayTable::HasOpenSeat(bool findTableWithPlayerWaiting) const {
    const long taken = std::count(seatTaken.begin(), seatTaken.end(), true);
    const bool unbooked = Any(seatBooked, false);
    // A started but unfilled table: with two seats, one taken and none booked, this is true; with
    // both taken it is false.
    if (taken > 0 && taken < static_cast<long>(seatTaken.size()) && unbooked) return true;
    if (!findTableWithPlayerWaiting && taken == 0 && Any(seatBooked, true) && unbooked) return true;
    return false;
}

bool PlayTable::HasUnbookedSeat() const { return Any(seatBooked, false); }

bool PlayTable::HasSeatWithoutQueue() const { return Any(seatQueued, false); }

bool PlayTable::IsSeatFree(int index) const { return ValidSeat(index) && !seatTaken[static_cast<size_t>(index)]; }

bool PlayTable::IsSeatQueueFree(int index) const { return ValidSeat(index) && !seatQueued[static_cast<size_t>(index)]; }

int PlayTable::PickRandomUnbookedSeat() const { return RandomIndexOf(seatBooked, false); }

int PlayTable::PickRandomFreeSeat() const {
    // A full table is answered from the count, without building the candidate list.
    if (takenCount >= seatCount) return -1;
    return RandomIndexOf(seatTaken, false);
}

// Booking records nothing: the seat stays open to every customer, and the
// second one to arrive finds it taken.
void PlayTable::BookSeat(int bookedSeatIndex) { (void)bookedSeatIndex; }

void PlayTable::UnbookSeat(int bookedSeatIndex) {
    if (ValidSeat(bookedSeatIndex)) seatBooked[static_cast<size_t>(bookedSeatIndex)] = false;
}

// A seat holds one mark, so a later call replaces the customer kept with it. Without a customer
// the mark has no owner, and ClearSeatQueuedBy cannot find it.
void PlayTable::SetSeatQueued(int bookedSeatIndex, Shopper* byCustomer) {
    if (!ValidSeat(bookedSeatIndex)) return;
    seatQueued[static_cast<size_t>(bookedSeatIndex)] = true;
    seatQueuedBy[static_cast<size_t>(bookedSeatIndex)] = byCustomer;
}

void PlayTable::ClearSeatQueued(int bookedSeatIndex) {
    if (!ValidSeat(bookedSeatIndex)) return;
    seatQueued[static_cast<size_t>(bookedSeatIndex)] = false;
    seatQueuedBy[static_cast<size_t>(bookedSeatIndex)].Reset();
}

void PlayTable::ClearSeatQueuedBy(const Shopper* customer) {
    // Null must stop here: a seat without a queueing customer also yields null from Get() and
    // would match.
    if (!customer) return;
    for (int i = 0; i < seatCount && i < static_cast<int>(seatQueuedBy.size()); ++i)
        if (seatQueuedBy[static_cast<size_t>(i)].Get() == customer) ClearSeatQueued(i);
}

engine::Transform* PlayTable::GetStandSpotA(int index, bool canReturnNull) const {
    if (!ValidSeat(index)) return nullptr;
    const size_t i = static_cast<size_t>(index);
    // The flag list is tested for length before it is indexed, as it is public and can differ in
    // size from the spot list.
    if (i < standSpotAFree.size() && standSpotAFree[i] && i < standSpotsA.size()) return standSpotsA[i].Get();
    // The other spot is asked with canReturnNull set, which keeps the two methods from calling
    // each other endlessly. If A is blocked and B free the caller gets B; if both are blocked it
    // gets null.
    return canReturnNull ? nullptr : GetStandSpotB(index, true);
}

engine::Transform* PlayTable::GetStandSpotB(int index, bool canReturnNull) const {
    if (!ValidSeat(index)) return nullptr;
    const size_t i = static_cast<size_t>(index);
    if (i < standSpotBFree.size() && standSpotBFree[i] && i < standSpotsB.size()) return standSpotsB[i].Get();
    return canReturnNull ? nullptr : GetStandSpotA(index, true);
}

engine::Transform* PlayTable::GetSeatTransform(int index) const {
    if (!ValidSeat(index) || static_cast<size_t>(index) >= seatPoints.size()) return nullptr;
    return seatPoints[static_cast<size_t>(index)].Get();
}

void PlayTable::SeatCustomer(Shopper* customer, int seatIndex) {
    if (!customer || !ValidSeat(seatIndex)) {
        engine::Log::Warningf("{}: no customer or no seat {} to seat", gameObject().name(), seatIndex);
        return;
    }
    const size_t i = static_cast<size_t>(seatIndex);
    // Seating a second customer here would count the seat twice: on a two-seat table takenCount
    // would reach 2 and start the game with one seat empty.
    if (seatTaken[i]) {
        engine::Log::Warningf("{}: seat {} is taken already", gameObject().name(), seatIndex);
        return;
    }
    seatedCustomers[i] = customer;
    seatBooked[i] = false;
    seatTaken[i] = true;
    // The fee is fixed at the moment of sitting down, and EndGame hands this stored value back to
    // the customer.
    seatFees[i] = customer->GetPlayTableFee();
    seatSmelly[i] = customer->IsSmelly();
    takenCount += 1;
    // Comes last, since StartGame informs everyone in seatedCustomers and the new player must be
    // among them.
    if (takenCount >= seatCount) StartGame();
}

void PlayTable::StartGame() {
    isPlaying = true;
    playTime = 0.0f;
    gameLength = static_cast<float>(engine::Random::Range(kMinGameLength, kMaxGameLengthExclusive));
    // A copy is walked because a customer told of the start may call back into the table and
    // change the seats. State and clock are set before the calls, so such a call sees a running
    // game.
    const std::vector<engine::Ref<Shopper>> players = seatedCustomers;
    for (const engine::Ref<Shopper>& ref : players)
        if (Shopper* customer = ref.Get()) customer->OnPlayTableGameStarted();
    SetMarkersVisible(true);
}

void PlayTable::RemoveCustomer(const Shopper* customer) {
    // An empty seat yields null too, so a null customer would match each of them and lower
    // takenCount for nobody.
    if (!customer) return;
    // The search does not stop at the first match, so no seat still refers to the customer
    // afterwards. isPlaying and the clock are not touched.
    for (size_t i = 0; i < seatedCustomers.size(); ++i) {
        if (seatedCustomers[i].Get() != customer) continue;
        seatedCustomers[i].Reset();
        seatTaken[i] = false;
        seatSmelly[i] = false;
        seatFees[i] = 0.0f;
        takenCount = std::max(0, takenCount - 1);
    }
    ClearSeatQueuedBy(customer);
}

const std::vector<bool>& PlayTable::GetSeatSmellyFlags() {
    // Only occupied seats are refreshed; an empty one keeps its stored flag. The caller gets a
    // reference to the member, so its contents change with the table.
    for (size_t i = 0; i < seatSmelly.size() && i < seatedCustomers.size(); ++i)
        if (const Shopper* customer = seatedCustomers[i].Get()) seatSmelly[i] = customer->IsSmelly();
    return seatSmelly;
}

// --- ending a game ---------------------------------------------------------------------

void PlayTable::EndGameNow() { EndGame(); }

void PlayTable::EndGame() {
    // Before a game starts the clock may still hold an old value; zeroing it keeps waiting
    // customers from being told of time they did not play.
    if (!isPlaying) playTime = 0.0f;
    // The customers stand up (and may leave) while being told: work on a copy.
    const std::vector<engine::Ref<Shopper>> players = seatedCustomers;
    const std::vector<float> fees = seatFees;
    const float played = playTime;
    // The table is fully reset before anyone is told, so a customer that calls back finds free
    // seats and no running game. ClearSeats would also wipe the players, fees and time, hence the
    // copies above.
    SetMarkersVisible(false);
    isPlaying = false;
    takenCount = 0;
    playTime = 0.0f;
    ClearSeats();
    for (size_t i = 0; i < players.size(); ++i)
        if (Shopper* customer = players[i].Get())
            customer->OnPlayTableGameEnded(played, i < fees.size() ? fees[i] : 0.0f);
}

// --- stand spots -------------------------------------------------------------------------

void PlayTable::CheckStandSpots() {
    const size_t n = static_cast<size_t>(std::max(seatCount, 0));
    // A seat without a spot keeps true here; GetStandSpotA and GetStandSpotB test the spot lists
    // themselves and do not hand out a missing one.
    standSpotAFree.assign(n, true);
    standSpotBFree.assign(n, true);
    for (size_t i = 0; i < n; ++i) {
        if (i < standSpotsA.size())
            if (const engine::Transform* spot = standSpotsA[i].Get()) standSpotAFree[i] = !SpotBlocked(*spot, true);
        if (i < standSpotsB.size())
            if (const engine::Transform* spot = standSpotsB[i].Get()) standSpotBFree[i] = !SpotBlocked(*spot, false);
    }
}

// --- the day's events ------------------------------------------------------------------

void PlayTable::OnNewDayStarted(const NewDayStartedEvent&) {
    // The players of last night leave at once without paying.
    const std::vector<engine::Ref<Shopper>> players = seatedCustomers;
    for (const engine::Ref<Shopper>& ref : players)
        if (Shopper* customer = ref.Get()) {
            // Must precede Despawn and EndGame: with the seat emptied, EndGame finds nobody to
            // charge.
            RemoveCustomer(customer);
            customer->Despawn();
        }
    // Called for its reset alone: clock, markers, queue marks and isPlaying.
    EndGame();
}

void PlayTable::OnDayEnded(const DayEndedEvent&) {
    const float left = gameLength - playTime;
    // An empty (or overrun) range shrinks nothing.
    if (!(left > 0.0f)) return;
    // Brings the end forward by a random part of the time left and never before the present
    // moment. With a length of 120 and 30 played, 90 are left; a draw of 50 makes the length 70,
    // so 40 remain.
    gameLength -= engine::Random::Range(0.0f, left);
}

void PlayTable::OnGameLoaded(const GameLoadedEvent&) { CheckStandSpots(); }

// --- restoring ---------------------------------------------------------------------------

void PlayTable::LoadFromSaveData(PlayTableSaveData& playTableSaveData) {
    // Gives every list its seatCount entries first, including those the record does not fill, such
    // as bookings and queue marks.
    ClearSeats();
    isPlaying = playTableSaveData.isRunning;
    // Saved lists may not match this table's seats; they are read per seat.
    seatTaken = SeatList(playTableSaveData.seatTaken, seatCount, "PlayTableSaveData.seatTaken", false);
    // The count follows the seats themselves, whatever the record says.
    takenCount = static_cast<int>(std::count(seatTaken.begin(), seatTaken.end(), true));
    if (takenCount != playTableSaveData.seatsTakenCount)
        engine::Log::Warningf("{}: saved taken count {} does not match {} taken seats; the seats count",
                              gameObject().name(), playTableSaveData.seatsTakenCount, takenCount);
    playTime = SavedTime(playTableSaveData.playTime, "playTime");
    gameLength = SavedTime(playTableSaveData.gameLength, "gameLength");
    // A record without smell flags keeps the all-false list from ClearSeats.
    if (!playTableSaveData.seatSmelly.empty())
        seatSmelly = SeatList(playTableSaveData.seatSmelly, seatCount, "PlayTableSaveData.seatSmelly", false);
    // A list that is too short is dropped as a whole: one saved fee of 5 for two seats becomes {0,
    // 0}. The caller's record is changed by this and by the loop below.
    if (static_cast<int>(playTableSaveData.seatFees.size()) < seatCount)
        playTableSaveData.seatFees.assign(static_cast<size_t>(std::max(seatCount, 0)), 0.0f);
    for (float& fee : playTableSaveData.seatFees)
        if (!std::isfinite(fee) || fee < 0.0f) {
            engine::Log::Warningf("{}: saved seat fee {} read as 0", gameObject().name(), fee);
            fee = 0.0f;
        }
    seatFees = SeatList(playTableSaveData.seatFees, seatCount, "PlayTableSaveData.seatFees", 0.0f);
    // A game runs only at a full table, the same condition under which SeatCustomer starts one.
    if (isPlaying && takenCount < seatCount) {
        engine::Log::Warningf("{}: saved as playing with {} of {} seats taken; not playing", gameObject().name(),
                              takenCount, seatCount);
        isPlaying = false;
    }

    CustomerManager* manager = CustomerManager::Existing();
    if (!manager && takenCount > 0)
        engine::Log::Errorf("{}: no customer manager; the players of the taken seats are not restored",
                            gameObject().name());
    for (int i = 0; manager && i < seatCount; ++i) {
        if (!seatTaken[static_cast<size_t>(i)]) continue;
        Shopper* customer = manager ? manager->ActivatePooledCustomer(false) : nullptr;
        if (!customer) {
            engine::Log::Warningf("{}: no customer to restore on seat {}; the seat is freed", gameObject().name(), i);
            // Flag, fee and count change together so that takenCount still equals the number of
            // taken seats. The lower count also rules out the restart further down.
            seatTaken[static_cast<size_t>(i)] = false;
            seatFees[static_cast<size_t>(i)] = 0.0f;
            takenCount -= 1;
            isPlaying = false;
            continue;
        }
        // Entered in the list before the customer is told, so the table already knows it if it
        // calls back.
        seatedCustomers[static_cast<size_t>(i)] = customer;
        customer->RestoreSeatAtPlayTable(this, i, isPlaying);
        if (seatSmelly[static_cast<size_t>(i)]) customer->MakeSmelly();
    }
    if (isPlaying) {
        SetMarkersVisible(true);
    } else if (manager && takenCount >= seatCount && seatCount > 0) {
        // Every seat taken but no game running: the game starts again with a
        // fresh length, each player keeping its saved fee.
        const std::vector<engine::Ref<Shopper>> players = seatedCustomers;
        const std::vector<float> fees = seatFees;
        // Both resets are needed before seating again: SeatCustomer refuses a taken seat, and with
        // a count left at 2 of 2 the first customer would make it 3 and start the game alone.
        takenCount = 0;
        ClearSeats();
        for (int i = 0; i < seatCount; ++i)
            if (Shopper* customer = players[static_cast<size_t>(i)].Get()) {
                SeatCustomer(customer, i);
                // SeatCustomer has just stored the fee the customer reports; the saved one
                // replaces it.
                seatFees[static_cast<size_t>(i)] = fees[static_cast<size_t>(i)];
            }
    }
    // Saved data holds no stand-spot flags, so they are measured at the table's present place.
    CheckStandSpots();
}
