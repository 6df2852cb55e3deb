#pragma once
// PlayTable: a placed play table whose seats customers fill for a fee; the
// game starts when every seat is taken. All per-seat lists have seatCount
// entries.
#include <vector>

#include "engine/core/GameObject.h"
#include "shop/InteractableObject.h"
#include "shop/LayoutSaveData.h"
#include "shop/ShopObjectManager.h"

class Shopper;

class PlayTable : public InteractableObject {
    ENGINE_COMPONENT(PlayTable)

    PlayTable();
    // Every seat free, every marker hidden; joins the shop-object registry.
    void Awake() override;
    // Leaves the registry, then the base destruction.
    void OnDestroyed() override {
        if (IsDestroyHandled()) return;
        ShopObjectManager::RemovePlayTable(this);
        InteractableObject::OnDestroyed();
    }
    // Position in the registry's play-table list.
    void SetRegistryIndex(int value) { registryIndex = value; }
    int GetRegistryIndex() const { return registryIndex; }

    // True when some but not all seats are taken and some seat is not
    // booked; with the flag false also when nobody sits yet, a seat is booked
    // and another is not.
    bool HasOpenSeat(bool findTableWithPlayerWaiting) const;
    bool HasUnbookedSeat() const;
    bool HasSeatWithoutQueue() const;
    // Refreshed from the seated customers first.
    const std::vector<bool>& GetSeatSmellyFlags();
    // Restores the running flag, seats, play time, game length, smelly flags
    // and fees from the record. A missing or short fee list in the record is
    // replaced by seatCount zeros, and the table keeps using the record's list.
    void LoadFromSaveData(PlayTableSaveData& playTableSaveData);
    // Ends the game at once; seats, markers and timers reset.
    void EndGameNow();

    bool IsGameRunning() const { return isPlaying; }
    const std::vector<bool>& GetSeatTakenFlags() const { return seatTaken; }
    const std::vector<float>& GetSeatFees() const { return seatFees; }
    int GetTakenCount() const { return takenCount; }
    float GetPlayTime() const { return playTime; }
    float GetGameLength() const { return gameLength; }

    std::vector<engine::Ref<engine::GameObject>> seatMarkers;
    int seatCount = 2;
    bool isPlaying = false;
    std::vector<bool> seatBooked;
    std::vector<bool> seatTaken;
    std::vector<bool> seatQueued;
    std::vector<bool> seatSmelly;
    std::vector<float> seatFees;
    std::vector<engine::Ref<Shopper>> seatedCustomers;
    int takenCount = 0;
    float playTime = 0.0f;
    float gameLength = 0.0f;
    int registryIndex = 0;

private:
    // Every per-seat list back to seatCount free entries.
    void ClearSeats();
    void SetMarkersVisible(bool visible);
};
