/*
 * Describes each option once in a table that drives both the settings menu and the defaults of a
 * new profile, and turns sensitivity settings into turning speeds. EnsureProfile ties the table to
 * the engine's profile: it creates one when needed, fills it through SetDefaults and then loads
 * the stored values.
 */
#include "core/GameOptions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SettingsProfile.h"

namespace GameOptions {

const std::vector<OptionSlot>& Slots() {
    // Row order is menu order, while the index picks the stored slot, so rows can move freely but
    // a changed index reads another value. Each kind counts its own slots: float 1, boolean 1 and
    // integer 1 are three options. A choice's position is its stored value, so "Currency_Yen" is 2
    // and new choices belong at the end.
    static const std::vector<OptionSlot> slots = {
        {SlotKind::Integer,
         kShadowQuality,
         "Settings_ShadowQuality",
         0.0f,
         {"Settings_High", "Settings_Medium", "Settings_Low"}},
        {SlotKind::Float, kMusicVolume, "Settings_MusicVolume", 1.0f, {}},
        {SlotKind::Float, kSfxVolume, "Settings_SfxVolume", 1.0f, {}},
        {SlotKind::Float, kLookSensitivity, "Settings_LookSensitivity", 0.5f, {}},
        {SlotKind::Float, kFieldOfView, "Settings_FieldOfView", 0.5f, {}},
        {SlotKind::Float, kPackOpenSpeed, "Settings_PackOpenSpeed", 0.0f, {}},
        {SlotKind::Boolean, kShowActionButtons, "Settings_ShowActionButtons", 1.0f, {}},
        {SlotKind::Boolean, kInvertLook, "Settings_InvertLook", 0.0f, {}},
        {SlotKind::Boolean, kKeepCounterOnMove, "Settings_KeepCounterOnMove", 0.0f, {}},
        {SlotKind::Boolean, kStopAtNewCards, "Settings_StopAtNewCards", 0.0f, {}},
        {SlotKind::Boolean, kAutoOpenPack, "Settings_AutoOpenPack", 0.0f, {}},
        {SlotKind::Boolean, kQuickPackOpen, "Settings_QuickPackOpen", 0.0f, {}},
        {SlotKind::Boolean, kGamepadDisabled, "Settings_GamepadDisabled", 0.0f, {}},
        {SlotKind::Integer, kKeyboardLayout, "Settings_KeyboardLayout", 0.0f, {"Settings_Qwerty", "Settings_Azerty"}},
        {SlotKind::Integer,
         kCurrency,
         "Settings_Currency",
         0.0f,
         {"Currency_USD", "Currency_Euro", "Currency_Yen", "Currency_GBP", "Currency_CNY", "Currency_CAD",
          "Currency_AUD", "Currency_MYR"}},
    };
    return slots;
}

void SetDefaults(engine::SettingsProfile& profile) {
    for (const OptionSlot& slot : Slots()) {
        switch (slot.kind) {
            case SlotKind::Float: profile.SetCustomFloat(slot.index, slot.defaultValue); break;
            case SlotKind::Boolean: profile.SetCustomBoolean(slot.index, slot.defaultValue != 0.0f); break;
            case SlotKind::Integer: profile.SetCustomInteger(slot.index, static_cast<int>(slot.defaultValue)); break;
        }
    }
}

engine::SettingsProfile* EnsureProfile() {
    if (engine::SettingsProfile* profile = engine::SettingsProfile::Instance()) return profile;
    // Without a runtime there is nowhere to put the object, so callers must be ready for null.
    if (!engine::Runtime::Exists()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create("SettingsProfile");
    engine::DontDestroyOnLoad(object);
    auto* profile = object->AddComponent<engine::SettingsProfile>();
    // Defaults go in before Load; the other way round they would overwrite the values just read
    // back.
    SetDefaults(*profile);
    profile->Load();
    return profile;
}

float LookSensitivityFactor(float setting) {
    // The two branches meet at 0, where both give 0.2; a setting of 0.5 gives about 1.0, and 1 or
    // more gives about 1.8.
    if (setting < 0.0f) return 0.2f;
    return std::min(setting, 1.0f) * 1.5999999f + 0.2f;
}

float MouseDegreesPerPixel(float setting) {
    // Even steps of the setting multiply the speed by the same factor: a
    // mouse's comfortable speeds span a ratio, not a difference.
    const float s = std::clamp(setting, 0.0f, 1.0f);
    // The exponent runs from -1 to 1, so each step of 0.25 multiplies the speed by the square root
    // of 3, about 1.73: 0.5 gives 0.1 and 0.75 gives about 0.173.
    return 0.1f * std::pow(3.0f, 2.0f * s - 1.0f);
}

}  // namespace GameOptions
