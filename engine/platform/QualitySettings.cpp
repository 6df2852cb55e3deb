/*
 * Holds a table of quality levels and a separate live copy of the chosen one. The setters for
 * single values change only the live copy, so the table keeps its own values and choosing a level
 * again restores them. Changing the level and replacing the table both go through Refresh, which
 * rebuilds the names, clamps the index and overwrites the live copy.
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StaticReset.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

std::vector<QualityLevel> DefaultLevels() {
    return {
        {"Low", ShadowQuality::Disable, 15.0f, ShadowResolution::Low, 0, 1},
        {"Medium", ShadowQuality::HardOnly, 30.0f, ShadowResolution::Medium, 1, 0},
        {"High", ShadowQuality::All, 60.0f, ShadowResolution::High, 1, 0},
        {"Ultra", ShadowQuality::All, 120.0f, ShadowResolution::VeryHigh, 1, 0},
    };
}

struct QualityState {
    std::vector<QualityLevel> levels = DefaultLevels();
    std::vector<std::string> names;
    int current = 2;
    QualityLevel live;  // the values in force

    QualityState() { Refresh(); }
    // Needs at least one level: with an empty table the clamp's upper bound would be -1 and there
    // would be no entry to copy.
    void Refresh() {
        names.clear();
        for (auto& l : levels) names.push_back(l.name);
        current = std::clamp(current, 0, static_cast<int>(levels.size()) - 1);
        live = levels[static_cast<size_t>(current)];
    }
};

QualityState& State() {
    static QualityState state;
    // Registered once, on first use of the state; the reset assigns a fresh QualityState, whose
    // constructor applies level 2 again.
    static bool registered = StaticReset::Register([] { State() = QualityState{}; });
    (void)registered;
    return state;
}

}  // namespace

const std::vector<std::string>& QualitySettings::names() { return State().names; }
int QualitySettings::levelCount() { return static_cast<int>(State().levels.size()); }

const QualityLevel& QualitySettings::GetLevel(int index) {
    QualityState& s = State();
    // With four levels, 9 reads entry 3 and -1 reads entry 0. The reference holds until the table
    // is replaced.
    return s.levels[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(s.levels.size()) - 1))];
}

int QualitySettings::GetQualityLevel() { return State().current; }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    (void)applyExpensiveChanges;
    QualityState& s = State();
    // Stored as given; Refresh brings it into range before it is used.
    s.current = index;
    s.Refresh();
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels) {
    if (levels.empty()) {
        Log::Warning("QualitySettings.SetLevels refused an empty table");
        return;
    }
    QualityState& s = State();
    s.levels = std::move(levels);
    // Going from four levels to two moves a current level of 3 to 1, and live values set on their
    // own are overwritten.
    s.Refresh();
}

ShadowQuality QualitySettings::shadows() { return State().live.shadows; }
void QualitySettings::set_shadows(ShadowQuality shadows) { State().live.shadows = shadows; }
float QualitySettings::shadowDistance() { return State().live.shadowDistance; }
void QualitySettings::set_shadowDistance(float distance) {
    // NaN and infinity also become 0, so the stored distance is finite and not negative.
    State().live.shadowDistance = std::isfinite(distance) && distance > 0.0f ? distance : 0.0f;
}
ShadowResolution QualitySettings::shadowResolution() { return State().live.shadowResolution; }
void QualitySettings::set_shadowResolution(ShadowResolution resolution) { State().live.shadowResolution = resolution; }
int QualitySettings::vSyncCount() { return State().live.vSyncCount; }
void QualitySettings::set_vSyncCount(int count) { State().live.vSyncCount = std::clamp(count, 0, 4); }
int QualitySettings::textureQuality() { return State().live.textureQuality; }
void QualitySettings::set_textureQuality(int quality) { State().live.textureQuality = std::clamp(quality, 0, 3); }

}  // namespace engine
