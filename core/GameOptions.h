#pragma once
// The game's own options inside the settings profile's custom values: which
// custom slot holds which option, the value a fresh profile gives it, and
// how the settings menu shows it. GameBuilder keeps the live copies; the
// settings screen copies the slots into them (SettingsScreen.h).
//
//   slot      option                                   live copy                      fresh profile
//   float 0   look sensitivity                         GameBuilder::lookSensitivitySetting   0.5
//   float 1   music volume                             AudioLoader::musicVolume       1
//   float 2   effect volume                            AudioLoader::sfxVolume         1
//   float 3   field of view                            GameBuilder::fovSetting        0.5
//   float 5   pack-opening speed                       GameBuilder::packOpenSpeed     0
//   bool 0    on-screen action buttons                 GameBuilder::showActionButtons true
//   bool 1    invert vertical look                     GameBuilder::invertLook        false
//   bool 2    stay at the cash counter when moving     GameBuilder::keepCounterOnMove false
//   bool 4    pack opening stops at new cards          GameBuilder::stopAtNewCards    false
//   bool 5    open packs automatically                 GameBuilder::autoOpenPack      false
//   bool 6    gamepad disabled                         GameBuilder::gamepadDisabled   false
//   bool 8    quick pack opening                       GameBuilder::quickPackOpen     false
//   int 1     keyboard layout (0 QWERTY, 1 AZERTY)     GameBuilder::keyboardLayout    0
//   int 2     shadow quality (0 high, 1 medium, 2 low) GameBuilder::shadowQuality     0
//   int 5     display currency (CurrencyType value)    GameBuilder::currency          0 (USD)
// The other slots carry no option and stay 0 / false.
#include <string>
#include <vector>

namespace engine {
class SettingsProfile;
}

namespace GameOptions {

// Custom floats.
inline constexpr int kLookSensitivity = 0;
inline constexpr int kMusicVolume = 1;
inline constexpr int kSfxVolume = 2;
inline constexpr int kFieldOfView = 3;
inline constexpr int kPackOpenSpeed = 5;
// Custom booleans.
inline constexpr int kShowActionButtons = 0;
inline constexpr int kInvertLook = 1;
inline constexpr int kKeepCounterOnMove = 2;
inline constexpr int kStopAtNewCards = 4;
inline constexpr int kAutoOpenPack = 5;
inline constexpr int kGamepadDisabled = 6;
inline constexpr int kQuickPackOpen = 8;
// Custom integers.
inline constexpr int kKeyboardLayout = 1;
inline constexpr int kShadowQuality = 2;
inline constexpr int kCurrency = 5;

enum class SlotKind { Float, Boolean, Integer };

// One option of the table, in the order the settings menu lists them.
struct OptionSlot {
    SlotKind kind;
    int index;
    std::string labelTerm;                 // localisation term of the menu label
    float defaultValue;                    // booleans 0 / 1, integers as a whole number
    std::vector<std::string> choiceTerms;  // integers: the term of each value 0, 1, ...
};

// Every option slot, the menu's order.
const std::vector<OptionSlot>& Slots();

// A fresh profile's values of every option slot (the others stay as they are).
void SetDefaults(engine::SettingsProfile& profile);

// The profile the game talks to: the settings profile in use, else a new
// persistent one with the defaults above, read back from the preferences.
engine::SettingsProfile* EnsureProfile();

// The look camera's factor of a sensitivity setting: 0.2 below 0, else
// min(setting, 1) x 1.5999999 + 0.2.
float LookSensitivityFactor(float setting);

// How far a desktop mouse turns the view, in degrees per pixel of motion, at
// a sensitivity setting: 0.1 x 3^(2 x setting - 1) with the setting held to
// 0..1, so 1/30 at 0, 0.1 at the default 0.5 and 0.3 at 1. The mouse's own
// curve: the touch look area and the gamepad stick turn by the factor above.
float MouseDegreesPerPixel(float setting);

}  // namespace GameOptions
