/*
 * Chooses a quality level and a reduced rendering size at start-up, and again on each quality
 * toggle. Both paths go through ApplyLevel, which also rewrites the HighEndModels flag that the
 * tier checks read, so SetResolution has to run after it to see the tier of the level in force.
 * Without a DeviceManager every tier check answers false.
 */
#include "core/AutoQualitySettingsManager.h"

#include <algorithm>
#include <cmath>

#include "core/DeviceManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "engine/io/Prefs.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

engine::Ref<AutoQualitySettingsManager> AutoQualitySettingsManager::Instance;

namespace {

[[maybe_unused]] const bool g_resetRegistered =
    engine::StaticReset::Register([] { AutoQualitySettingsManager::ResetStatics(); });

constexpr int kHighestLevel = 3;

bool HighTier() {
    DeviceManager* d = DeviceManager::Instance.Get();
    return d && d->HighEndModels;
}
bool LowTier() {
    DeviceManager* d = DeviceManager::Instance.Get();
    return d && d->isOldAndCheapDevice;
}
bool MiddleTier() {
    DeviceManager* d = DeviceManager::Instance.Get();
    return d && d->MidEndModels;
}

int TierLevel() {
    if (HighTier()) return 3;
    if (LowTier()) return engine::SystemInfo::supportsInstancing() ? 1 : 0;
    if (MiddleTier()) return 2;
    return 1;
}

}  // namespace

void AutoQualitySettingsManager::ResetStatics() { Instance.Reset(); }

void AutoQualitySettingsManager::Awake() {
    AutoQualitySettingsManager* first = Instance.Get();
    if (!first) {
        Instance = this;
    } else if (first != this) {
        engine::Destroy(&gameObject());
        return;
    }
    engine::DontDestroyOnLoad(&gameObject());
}

void AutoQualitySettingsManager::Start() {
    // A stored level of another kind than a whole number counts as absent.
    ApplyLevel(engine::Prefs::GetInt(kQualityPref, TierLevel()), true);
    SetResolution();
    engine::Screen::set_sleepTimeout(engine::SleepTimeout::NeverSleep);
    // Loaded last, once level and size are settled; DontDestroyOnLoad in Awake lets this manager
    // survive the change of scene.
    engine::SceneManager::LoadScene(kTitleScene);
}

// Toggle index 2 asks for level 2 on a low-tier device and for level 3 elsewhere.
void AutoQualitySettingsManager::OncChangeQualitySetting(int quality) {
    // The toggles of a low-tier device start at level 0, the others at 1.
    ApplyLevel(LowTier() ? quality : quality + 1, true);
    SetResolution();
}

int AutoQualitySettingsManager::ApplyLevel(int level, bool applyExpensiveChanges) {
    // Kept at 0 or above, because std::clamp requires an upper bound that is not less than the
    // lower one.
    const int top = std::max(0, engine::QualitySettings::levelCount() - 1);
    engine::QualitySettings::SetQualityLevel(std::clamp(level, 0, top), applyExpensiveChanges);
    // Read back so that the preference and the flag record the level the engine reports, not the
    // one asked for.
    const int inForce = engine::QualitySettings::GetQualityLevel();
    engine::Prefs::SetInt(kQualityPref, inForce);
    if (DeviceManager* d = DeviceManager::Instance.Get()) d->HighEndModels = inForce == kHighestLevel;
    return inForce;
}

void AutoQualitySettingsManager::SetResolution() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    float designWidth;
    float designHeight;
    if (HighTier()) {
        // The caps are 0.75 of 1920 x 1080, so the design size does not jump at the thresholds.
        designWidth = w >= 1920 ? 1440.0f : static_cast<float>(w) * 0.75f;
        designHeight = h >= 1080 ? 810.0f : static_cast<float>(h) * 0.75f;
    } else {
        const float factor = LowTier() ? 0.7f : 0.75f;
        designWidth = static_cast<float>(std::min(w, 1280)) * factor;
        designHeight = static_cast<float>(std::min(h, 720)) * factor;
    }
    setDesignContentScale(static_cast<int>(std::floor(designWidth)), static_cast<int>(std::floor(designHeight)));
}

void AutoQualitySettingsManager::setDesignContentScale(int _designWidth, int _designHeight) {
    if (scaleWidth == 0 && scaleHeight == 0) {
        const engine::Resolution display = engine::Screen::currentResolution();
        // An unknown display size (or an empty design) gives no ratio to fit.
        if (display.width > 0 && display.height > 0 && _designWidth > 0 && _designHeight > 0) {
            const float ratio = static_cast<float>(display.width) / static_cast<float>(display.height);
            const float designRatio = static_cast<float>(_designWidth) / static_cast<float>(_designHeight);
            // On a 2160 x 1080 display a 960 x 540 design (1.78) is narrower than the ratio of 2,
            // so the width grows to 1080 and the height stays.
            if (designRatio < ratio)
                _designWidth = static_cast<int>(std::floor(ratio * static_cast<float>(_designHeight)));
            else if (designRatio > ratio)
                _designHeight = static_cast<int>(std::floor(static_cast<float>(_designWidth) / ratio));
            // When the fitted width is not smaller, both fields stay 0, no resolution is set and
            // the next call measures the display again.
            if (_designWidth < display.width) {
                scaleWidth = _designWidth;
                scaleHeight = _designHeight;
            }
        }
    }
    if (scaleWidth >= 1 && scaleHeight >= 1) {
        // A stored width of 1080 is applied as 1081 and on the next call as 1080 again, so it does
        // not drift.
        scaleWidth += (scaleWidth % 2 != 0) ? -1 : 1;
        engine::Screen::SetResolution(scaleWidth, scaleHeight, true);
    }
}
