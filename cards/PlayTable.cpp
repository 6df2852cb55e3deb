#include "cards/PlayTable.h"

#include <algorithm>

#include "agents/Shopper.h"
#include "core/CheckedList.h"

PlayTable::PlayTable() { ClearSeats(); }

void PlayTable::Awake() {
    ClearSeats();
    SetMarkersVisible(false);
    ShopObjectManager::AddPlayTable(this);
}

namespace {

bool Any(const std::vector<bool>& flags, bool value) {
    return std::find(flags.begin(), flags.end(), value) != flags.end();
}

// A saved per-seat list read into exactly `count` entries: missing entries
// read as the fallback.
template <class T>
std::vector<T> SeatList(const std::vector<T>& saved, int count, const char* name, T fallback) {
    std::vector<T> seats;
    seats.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) seats.push_back(checked::Get(saved, i, name, fallback));
    return seats;
}

}  // namespace

void PlayTable::ClearSeats() {
    const size_t n = static_cast<size_t>(std::max(seatCount, 0));
    seatBooked.assign(n, false);
    seatTaken.assign(n, false);
    seatQueued.assign(n, false);
    seatSmelly.assign(n, false);
    seatFees.assign(n, 0.0f);
    seatedCustomers.assign(n, engine::Ref<Shopper>());
}

void PlayTable::SetMarkersVisible(bool visible) {
    for (const engine::Ref<engine::GameObject>& marker : seatMarkers)
        if (engine::GameObject* m = marker.Get()) m->SetActive(visible);
}

bool PlayTable::HasOpenSeat(bool findTableWithPlayerWaiting) const {
    const long taken = std::count(seatTaken.begin(), seatTaken.end(), true);
    const bool unbooked = Any(seatBooked, false);
    if (taken > 0 && taken < static_cast<long>(seatTaken.size()) && unbooked) return true;
    if (!findTableWithPlayerWaiting && taken == 0 && Any(seatBooked, true) && unbooked) return true;
    return false;
}

bool PlayTable::HasUnbookedSeat() const { return Any(seatBooked, false); }

bool PlayTable::HasSeatWithoutQueue() const { return Any(seatQueued, false); }

const std::vector<bool>& PlayTable::GetSeatSmellyFlags() {
    for (size_t i = 0; i < seatSmelly.size() && i < seatedCustomers.size(); ++i)
        if (const Shopper* customer = seatedCustomers[i].Get()) seatSmelly[i] = customer->isSmelly;
    return seatSmelly;
}

void PlayTable::LoadFromSaveData(PlayTableSaveData& playTableSaveData) {
    ClearSeats();
    isPlaying = playTableSaveData.isRunning;
    // Saved lists may not match this table's seats; they are read per seat.
    seatTaken = SeatList(playTableSaveData.seatTaken, seatCount, "PlayTableSaveData.seatTaken", false);
    takenCount = playTableSaveData.seatsTakenCount;
    playTime = playTableSaveData.playTime;
    gameLength = playTableSaveData.gameLength;
    if (!playTableSaveData.seatSmelly.empty())
        seatSmelly = SeatList(playTableSaveData.seatSmelly, seatCount, "PlayTableSaveData.seatSmelly", false);
    if (static_cast<int>(playTableSaveData.seatFees.size()) < seatCount)
        playTableSaveData.seatFees.assign(static_cast<size_t>(std::max(seatCount, 0)), 0.0f);
    seatFees = SeatList(playTableSaveData.seatFees, seatCount, "PlayTableSaveData.seatFees", 0.0f);
    if (isPlaying) SetMarkersVisible(true);
}

void PlayTable::EndGameNow() {
    if (!isPlaying) playTime = 0.0f;
    SetMarkersVisible(false);
    isPlaying = false;
    takenCount = 0;
    playTime = 0.0f;
    ClearSeats();
}
