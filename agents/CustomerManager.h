#pragma once
// CustomerManager: owns the pool of customer agents, the smelly list and the
// customers' part of the save.
#include <vector>

#include "agents/CustomerSaveData.h"
#include "core/NewSingleton.h"

class Shopper;

class CustomerManager : public NewSingleton<CustomerManager> {
    ENGINE_COMPONENT(CustomerManager)

    // Rebuilds the manager's records from the active customers (skipping
    // those leaving the shop or playing at a table) and hands them to the store.
    static void SaveCustomers();
    static void AddSmellyCustomer(Shopper* customer);
    static void RemoveSmellyCustomer(Shopper* customer);

    const std::vector<engine::Ref<Shopper>>& GetCustomers() const { return customers; }
    const std::vector<engine::Ref<Shopper>>& GetSmellyCustomers() const { return smellyCustomers; }
    // The customers now in play (taken from the pool), in pool order.
    std::vector<engine::Ref<Shopper>> GetActiveCustomers() const;

    std::vector<engine::Ref<Shopper>> customers;        // the pool, in creation order
    std::vector<engine::Ref<Shopper>> smellyCustomers;  // no duplicates
    std::vector<CustomerSaveData> savedRecords;
};
