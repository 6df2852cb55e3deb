/*
 * Moves a profile's option fields between memory, Prefs and the engine. Load and Save walk the
 * same keys, built by the Key helpers, so a field added to one has to be added to the other;
 * neither changes a live engine setting. Apply pushes the fields into QualitySettings, Screen and
 * Application without reading or writing Prefs, then runs the game's callback. Awake and Instance
 * share g_instance: the first claims it, the second searches for a profile when it is empty.
 */
#include "engine/platform/SettingsProfile.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

Ref<SettingsProfile> g_instance;

const std::string kPrefix = "SettingsProfile.";

std::string Key(const char* field) { return kPrefix + field; }
// The index follows the name with no separator: ("customInt", 3) gives
// "SettingsProfile.customInt3". Changing a name here or in a caller leaves values saved under the
// old key unread.
std::string Key(const char* field, int index) { return kPrefix + field + std::to_string(index); }

// The field's current value is passed as the fallback, which is how a missing key leaves the
// default in place.
void LoadFloat(const std::string& key, float& value) { value = Prefs::GetFloat(key, value); }
void LoadInt(const std::string& key, int& value) { value = Prefs::GetInt(key, value); }
// Any stored non-zero int reads as true, so 2 loads as true and is saved back as 1.
void LoadBool(const std::string& key, bool& value) { value = Prefs::GetInt(key, value ? 1 : 0) != 0; }

}  // namespace

void SettingsProfile::Awake() {
    // A later profile does not displace the one already held.
    if (!g_instance) g_instance = this;
}

SettingsProfile* SettingsProfile::Instance() {
    // The search runs only while a runtime exists, and its result is kept for later calls. Callers
    // must be ready for null.
    if (!g_instance && Runtime::Exists()) g_instance = FindObjectOfType<SettingsProfile>();
    return g_instance.Get();
}

// Guards the custom accessors, since operator[] on std::array does no bounds check. For index 10
// it logs "index 10 is outside 0..9" and the caller skips the array; a setter then drops its
// value.
bool SettingsProfile::CheckIndex(int index, const char* what) const {
    if (index >= 0 && index < kCustomCount) return true;
    Log::Warningf("SettingsProfile.{}: index {} is outside 0..{}", what, index, kCustomCount - 1);
    return false;
}

float SettingsProfile::GetCustomFloat(int index) const {
    return CheckIndex(index, "GetCustomFloat") ? customFloats[static_cast<size_t>(index)] : 0.0f;
}
bool SettingsProfile::GetCustomBoolean(int index) const {
    // The && stops before the array is read when the index is bad.
    return CheckIndex(index, "GetCustomBoolean") && customBools[static_cast<size_t>(index)];
}
int SettingsProfile::GetCustomInteger(int index) const {
    return CheckIndex(index, "GetCustomInteger") ? customInts[static_cast<size_t>(index)] : 0;
}
void SettingsProfile::SetCustomFloat(int index, float value) {
    if (CheckIndex(index, "SetCustomFloat")) customFloats[static_cast<size_t>(index)] = value;
}
void SettingsProfile::SetCustomBoolean(int index, bool value) {
    if (CheckIndex(index, "SetCustomBoolean")) customBools[static_cast<size_t>(index)] = value;
}
void SettingsProfile::SetCustomInteger(int index, int value) {
    if (CheckIndex(index, "SetCustomInteger")) customInts[static_cast<size_t>(index)] = value;
}

// Values enter the fields as stored. The range tests on shadows and resolutionIndex happen in
// Apply, and nothing takes effect in the engine until that is called.
void SettingsProfile::Load() {
    LoadFloat(Key("brightness"), brightness);
    LoadInt(Key("targetFrameRate"), targetFrameRate);
    LoadInt(Key("resolutionIndex"), resolutionIndex);
    LoadBool(Key("fullScreen"), fullScreen);
    LoadInt(Key("qualityLevel"), qualityLevel);
    LoadInt(Key("shadows"), shadows);
    LoadInt(Key("textureQuality"), textureQuality);
    LoadFloat(Key("masterVolume"), masterVolume);
    LoadFloat(Key("musicVolume"), musicVolume);
    LoadFloat(Key("sfxVolume"), sfxVolume);
    for (int i = 0; i < kCustomCount; ++i) {
        auto k = static_cast<size_t>(i);
        LoadFloat(Key("customFloat", i), customFloats[k]);
        LoadBool(Key("customBool", i), customBools[k]);
        LoadInt(Key("customInt", i), customInts[k]);
    }
}

void SettingsProfile::Save() const {
    Prefs::SetFloat(Key("brightness"), brightness);
    Prefs::SetInt(Key("targetFrameRate"), targetFrameRate);
    Prefs::SetInt(Key("resolutionIndex"), resolutionIndex);
    Prefs::SetInt(Key("fullScreen"), fullScreen ? 1 : 0);
    Prefs::SetInt(Key("qualityLevel"), qualityLevel);
    Prefs::SetInt(Key("shadows"), shadows);
    Prefs::SetInt(Key("textureQuality"), textureQuality);
    Prefs::SetFloat(Key("masterVolume"), masterVolume);
    Prefs::SetFloat(Key("musicVolume"), musicVolume);
    Prefs::SetFloat(Key("sfxVolume"), sfxVolume);
    for (int i = 0; i < kCustomCount; ++i) {
        auto k = static_cast<size_t>(i);
        Prefs::SetFloat(Key("customFloat", i), customFloats[k]);
        Prefs::SetInt(Key("customBool", i), customBools[k] ? 1 : 0);
        Prefs::SetInt(Key("customInt", i), customInts[k]);
    }
}

void SettingsProfile::Apply() {
    // Goes first because a level carries its own shadows and texture quality; set later, it would
    // replace the profile's choices made below.
    if (qualityLevel >= 0) QualitySettings::SetQualityLevel(qualityLevel, true);
    // Both bounds matter because the cast accepts any int: -1 and 3 are skipped and the level's
    // shadows stay.
    if (shadows >= 0 && shadows <= static_cast<int>(ShadowQuality::All))
        QualitySettings::set_shadows(static_cast<ShadowQuality>(shadows));
    if (textureQuality >= 0) QualitySettings::set_textureQuality(textureQuality);

    const auto& modes = Screen::resolutions();
    // The saved index is checked against the modes available now, as the list can differ between
    // displays. Index 5 with four modes takes the else branch, as does an empty list.
    if (resolutionIndex >= 0 && resolutionIndex < static_cast<int>(modes.size())) {
        const Resolution& r = modes[static_cast<size_t>(resolutionIndex)];
        Screen::SetResolution(r.width, r.height, fullScreen);
        Screen::RequestWindow(r.width, r.height, fullScreen);
    } else {
        Screen::set_fullScreen(fullScreen);
        Screen::RequestWindow(0, 0, fullScreen);
    }
    Application::set_targetFrameRate(targetFrameRate);

    // Calling an empty std::function would throw. The return also means that any step added below
    // the callback is skipped when none is set.
    if (!applyCallback_) return;
    // Exceptions from game code end here, so Apply still returns normally with the engine settings
    // already made. The second handler catches thrown types not derived from std::exception, which
    // offer no what().
    try {
        applyCallback_();
    } catch (const std::exception& e) {
        Log::Errorf("Exception in the settings apply callback: {}", e.what());
    } catch (...) {
        Log::Error("Exception in the settings apply callback: unknown exception");
    }
}

}  // namespace engine
