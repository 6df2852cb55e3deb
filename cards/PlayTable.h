#pragma once
// PlayTable: a placed play table whose seats customers fill for a fee; the
// game starts when every seat is taken and runs 15 to 179 s. When it ends
// every seated customer is told the play time and its seat's fee (per 60 s
// of play) and pays for it. All per-seat lists have seatCount entries.
//
// Booking a seat records nothing (BookSeat is a no-op), so two customers may
// head for the same seat: the second to arrive re-picks or queues.
// A queue mark belongs to the customer that set it: it is cleared when that
// customer stops queueing or despawns (ClearSeatQueuedBy), and by the end of
// a game.
//
// Stand spots: a box of half size 0.1 one unit above each spot is tested
// against "PlayTableStandLocBlockedArea" and "Glass" (the first spots turned
// like the spot, the second ones unrotated); a spot is free when nothing
// overlaps. GetStandSpotA falls back to the second spot.
#include <vector>

#include "engine/core/GameObject.h"
#include "shop/InteractableObject.h"
#include "shop/LayoutSaveData.h"
#include "shop/ShopObjectManager.h"

class Shopper;
class DayEndedEvent;
class GameLoadedEvent;
class NewDayStartedEvent;

class PlayTable : public InteractableObject {
    ENGINE_COMPONENT(PlayTable)

    static constexpr int kMinGameLength = 15;
    static constexpr int kMaxGameLengthExclusive = 180;

    PlayTable();
    // Every seat free, every marker hidden; joins the shop-object registry.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Leaves the registry, then the base destruction.
    void OnDestroyed() override;
    // With seats taken the move attempt ends the game instead and the table
    // stays put.
    void StartMoving() override;
    // Stand spots re-tested; tutorial progress for placing a play table.
    void EndMoving() override;
    // Position in the registry's play-table list.
    void SetRegistryIndex(int value) { registryIndex = value; }
    int GetRegistryIndex() const { return registryIndex; }

    // True when some but not all seats are taken and some seat is not
    // booked; with the flag false also when nobody sits yet, a seat is booked
    // and another is not.
    bool HasOpenSeat(bool findTableWithPlayerWaiting) const;
    bool HasUnbookedSeat() const;
    bool HasSeatWithoutQueue() const;
    // Seat queries; an index outside the seats answers false.
    bool IsSeatFree(int index) const;
    bool IsSeatQueueFree(int index) const;
    // A uniformly random seat not booked (not taken); -1 when none.
    int PickRandomUnbookedSeat() const;
    int PickRandomFreeSeat() const;
    void BookSeat(int bookedSeatIndex);
    void UnbookSeat(int bookedSeatIndex);
    // The queue mark of a seat, set for a customer.
    void SetSeatQueued(int bookedSeatIndex, Shopper* byCustomer = nullptr);
    void ClearSeatQueued(int bookedSeatIndex);
    // Clears every mark that customer set.
    void ClearSeatQueuedBy(const Shopper* customer);
    // The seat's first (second) stand spot when it is free; otherwise none
    // when canReturnNull, else the other spot (or none).
    engine::Transform* GetStandSpotA(int index, bool canReturnNull) const;
    engine::Transform* GetStandSpotB(int index, bool canReturnNull) const;
    engine::Transform* GetSeatTransform(int index) const;
    // Seats the customer: the fee it accepted, its smell; the last seat
    // starts the game.
    void SeatCustomer(Shopper* customer, int seatIndex);
    // Removes a customer from its seat without paying (it despawns).
    void RemoveCustomer(const Shopper* customer);

    // Refreshed from the seated customers first.
    const std::vector<bool>& GetSeatSmellyFlags();
    // Restores the table from its record (see the .cpp for the mending of
    // damaged records) and seats pooled customers on the taken seats.
    void LoadFromSaveData(PlayTableSaveData& playTableSaveData);
    // Ends the game at once; players are paid for the time played.
    void EndGameNow();
    // Both stand spots of every seat tested again.
    void CheckStandSpots();

    bool IsGameRunning() const { return isPlaying; }
    const std::vector<bool>& GetSeatTakenFlags() const { return seatTaken; }
    const std::vector<float>& GetSeatFees() const { return seatFees; }
    int GetTakenCount() const { return takenCount; }
    float GetPlayTime() const { return playTime; }
    float GetGameLength() const { return gameLength; }

    std::vector<engine::Ref<engine::Transform>> standSpotsA;
    std::vector<engine::Ref<engine::Transform>> standSpotsB;
    std::vector<engine::Ref<engine::Transform>> seatPoints;
    std::vector<engine::Ref<engine::GameObject>> seatMarkers;  // each with a PlayTableSeatMarker
    int seatCount = 2;
    bool isPlaying = false;
    std::vector<bool> seatBooked;
    std::vector<bool> seatTaken;
    std::vector<bool> seatQueued;
    std::vector<engine::Ref<Shopper>> seatQueuedBy;
    std::vector<bool> seatSmelly;
    std::vector<bool> standSpotAFree;
    std::vector<bool> standSpotBFree;
    std::vector<float> seatFees;
    std::vector<engine::Ref<Shopper>> seatedCustomers;
    int takenCount = 0;
    float playTime = 0.0f;
    float gameLength = 0.0f;
    int registryIndex = 0;

private:
    void EndGame();
    void StartGame();
    // Every per-seat list back to seatCount free entries.
    void ClearSeats();
    void SetMarkersVisible(bool visible);
    bool ValidSeat(int index) const { return index >= 0 && index < seatCount; }
    void OnNewDayStarted(const NewDayStartedEvent&);
    void OnDayEnded(const DayEndedEvent&);
    void OnGameLoaded(const GameLoadedEvent&);
    bool listening_ = false;
};
