#include "agents/CustomerManager.h"

#include <algorithm>

#include "agents/Shopper.h"
#include "core/GameState.h"

void CustomerManager::SaveCustomers() {
    CustomerManager* manager = Instance();
    if (!manager) return;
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

void CustomerManager::AddSmellyCustomer(Shopper* customer) {
    CustomerManager* manager = Instance();
    if (!manager || !customer) return;
    engine::Ref<Shopper> ref(customer);
    if (std::find(manager->smellyCustomers.begin(), manager->smellyCustomers.end(), ref) ==
        manager->smellyCustomers.end())
        manager->smellyCustomers.push_back(ref);
}

void CustomerManager::RemoveSmellyCustomer(Shopper* customer) {
    CustomerManager* manager = Instance();
    if (!manager || !customer) return;
    engine::Ref<Shopper> ref(customer);
    auto& list = manager->smellyCustomers;
    list.erase(std::remove(list.begin(), list.end(), ref), list.end());
}

std::vector<engine::Ref<Shopper>> CustomerManager::GetActiveCustomers() const {
    std::vector<engine::Ref<Shopper>> active;
    for (const engine::Ref<Shopper>& ref : customers)
        if (const Shopper* customer = ref.Get(); customer && customer->isActive) active.push_back(ref);
    return active;
}
