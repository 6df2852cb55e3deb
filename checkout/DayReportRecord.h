#pragma once
// The one way the day report's figures are collected: every writer adds the
// same amount to today's record and to the lifetime record of the store
// (GameState::TodayReport, GameState::LifetimeReport), and the day report
// archives today's record when the day closes.
//
// Counters sum in two's complement like the saved 32-bit fields, so a figure
// from a damaged save cannot overflow into undefined behaviour. Header only:
// the store's own experience handler uses it, and the save code links without
// anything of the checkout.
#include <cstddef>
#include <cstdint>

#include "checkout/DayReportData.h"
#include "core/GameState.h"

struct DayReportRecord {
    // The history keeps the newest this many days.
    static constexpr size_t kHistoryDays = 30;

    static void Add(int DayReportData::*field, int amount) {
        AddWrapping(GameState::TodayReport.*field, amount);
        AddWrapping(GameState::LifetimeReport.*field, amount);
    }
    static void Add(float DayReportData::*field, float amount) {
        GameState::TodayReport.*field += amount;
        GameState::LifetimeReport.*field += amount;
    }

    // A copy of today's record joins the history (oldest first; only the
    // newest kHistoryDays stay, a longer saved history is cut too), then
    // today's record starts again from zero.
    static void ArchiveToday() {
        auto& history = GameState::DayReportHistory;
        history.push_back(GameState::TodayReport);
        if (history.size() > kHistoryDays)
            history.erase(history.begin(),
                          history.begin() + static_cast<std::ptrdiff_t>(history.size() - kHistoryDays));
        GameState::TodayReport.Reset();
    }

private:
    static void AddWrapping(int& value, int amount) {
        value = static_cast<int>(static_cast<uint32_t>(value) + static_cast<uint32_t>(amount));
    }
};
