#pragma once
// SettingsProfile: the player's engine options plus ten custom floats, ten
// custom booleans and ten custom integers that the game uses for its own
// options, kept in Prefs, and one callback run whenever the options are
// applied. The settings menu edits a profile and calls Save() and Apply().
//
// Load() reads every value from Prefs; a missing key keeps the value the
// field has, so a builder sets the defaults first and then calls Load().
// Save() writes every value to Prefs (Prefs writes its file at the end of the
// frame). Keys: "SettingsProfile." + field name ("SettingsProfile.brightness",
// ...), and "SettingsProfile.customFloat0" .. "customFloat9", "customBool0"
// .., "customInt0" ..; booleans are stored as ints 0 / 1.
//
// Apply(), in this order: the quality level (when qualityLevel >= 0), then
// the profile's shadows and texture quality over that level's (when >= 0),
// the resolution (when resolutionIndex names one of Screen::resolutions(),
// with fullScreen; otherwise only fullScreen), the target frame rate, and
// last the apply callback. brightness and the three volumes are values for
// the renderer and the sound code to read: the engine core reaches neither.
//
// Instance() is the profile the game talks to: the first one created that is
// still alive, else the first live one found.
#include <array>
#include <functional>

#include "engine/core/Component.h"

namespace engine {

class SettingsProfile : public Component {
    ENGINE_COMPONENT(SettingsProfile)

    static constexpr int kCustomCount = 10;

    float brightness = 1.0f;
    int targetFrameRate = 60;  // -1: no cap
    int resolutionIndex = -1;  // index into Screen::resolutions(); -1 keeps the size
    bool fullScreen = true;
    int qualityLevel = -1;    // -1 keeps the current level
    int shadows = -1;         // -1: the level's own; else a ShadowQuality value (0 off, 1 hard, 2 all)
    int textureQuality = -1;  // -1: the level's own; else 0 (full) .. 3
    float masterVolume = 1.0f;
    float musicVolume = 1.0f;
    float sfxVolume = 1.0f;

    std::array<float, kCustomCount> customFloats{};
    std::array<bool, kCustomCount> customBools{};
    std::array<int, kCustomCount> customInts{};

    // An index outside 0..9 logs a warning; getters then return 0 / false.
    float GetCustomFloat(int index) const;
    bool GetCustomBoolean(int index) const;
    int GetCustomInteger(int index) const;
    void SetCustomFloat(int index, float value);
    void SetCustomBoolean(int index, bool value);
    void SetCustomInteger(int index, int value);

    // The one apply callback; registering again replaces it (null removes it).
    void SetApplyCallback(std::function<void()> callback) { applyCallback_ = std::move(callback); }

    void Load();
    void Save() const;
    void Apply();

    static SettingsProfile* Instance();

    void Awake() override;

private:
    bool CheckIndex(int index, const char* what) const;
    std::function<void()> applyCallback_;
};

}  // namespace engine
