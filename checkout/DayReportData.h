#pragma once
// The day report's counters: today's record, the lifetime record and the
// archived days all have this shape. Money is base money; every cost is
// stored as a negative amount. Every writer adds the same amount to today's
// and to the lifetime record.
#include <cstdint>

struct DayReportData {
    int customersVisited = 0;
    int customersBought = 0;
    int customersLeftEmpty = 0;
    int itemCustomers = 0;
    int cardCustomers = 0;
    int playTableGames = 0;
    int shopExpGained = 0;
    int levelsGained = 0;
    int itemsSold = 0;
    int cardsSold = 0;
    float playTime = 0.0f;  // real seconds (game minutes)
    float itemSales = 0.0f;
    float cardSales = 0.0f;
    float playTableFees = 0.0f;
    float purchaseCosts = 0.0f;
    float upgradeCosts = 0.0f;
    float workerCosts = 0.0f;
    float rentPaid = 0.0f;
    float electricityPaid = 0.0f;
    int packsOpened = 0;
    int smellyCustomersCleaned = 0;
    int checkouts = 0;

    // All 22 counters to 0.
    void Reset() { *this = DayReportData{}; }
    // All 22 counters from another record.
    void CopyFrom(const DayReportData& data) { *this = data; }

    bool operator==(const DayReportData&) const = default;
};
