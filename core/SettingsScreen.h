#pragma once
// SettingsScreen: the game's settings panel, opened from the title screen
// and the phone's home screen, and the place where the settings profile's
// custom values become the live options (GameOptions.h).
//
// The menu: quality toggles, window size, full screen, frame rate and shadow
// quality; music and effect volumes; the game's options (look, field of
// view, pack opening, controls, currency). Its rows edit a working copy of
// the profile taken when the screen opens; Apply writes the copy into the
// profile, saves it to the preferences and applies it (the profile's apply
// callback then copies the options in). Closing drops what was not applied.
// Full screen and the frame rate start from what is in force when the screen
// opens, so applying never changes them unasked. The quality toggles act at
// once: a toggle switched on sets the quality through
// AutoQualitySettingsManager (the toggle on shows the preference
// "QualityLevel", default 1, minus 1; on an old and cheap device the level
// itself).
//
// Copy of the custom values (at the screen's first start in a scene, then in
// the apply callback each time): booleans 0, 1, 2; integer 1 (also to the
// input manager's keyboard layout); integer 2; floats 0, 1, 2, 3, 5;
// integer 5; booleans 4, 5, 6, 8 (the gamepad switch also to the input
// manager); in the apply callback only the audio player's volumes are
// re-applied; the look factor from the sensitivity; SettingsAppliedEvent.
//
// Open (OpenScreen) toggles: an open screen closes. Opening remembers the
// currency, shows the screen (canvas group opaque and blocking, the panel
// popping in over 0.3 s on unscaled time), plays the open sound and asks
// the advertising controller, when there is one, for an ad. Every way of
// closing (the close button, OpenScreen on the open screen, CloseScreen, the
// Escape key or the ClosePhone action through HandleCloseInput) hides it,
// plays the close sound and raises CurrencyChangedEvent when the currency
// differs from the one it opened with. Closing a closed screen does nothing.
//
// The static operations reach the screen of the running scene (the newest
// one created) and never make one.
#include <array>
#include <string>
#include <vector>

#include "core/CurrencyType.h"
#include "core/NewSingleton.h"
#include "engine/core/Object.h"
#include "engine/input/Listeners.h"
#include "engine/platform/SettingsProfile.h"

namespace engine {
class Button;
class CanvasGroup;
class Slider;
class Text;
class Toggle;
class Transform;
}  // namespace engine
class OpenPackEvent;

class SettingsScreen : public NewSingleton<SettingsScreen> {
    ENGINE_COMPONENT(SettingsScreen)

    // --- scene values ---------------------------------------------------------
    engine::Ref<engine::Transform> panel;
    engine::Ref<engine::Button> closeBtn;
    std::vector<engine::Ref<engine::Toggle>> qualityTogs;
    engine::Ref<engine::CanvasGroup> canvasGroup;  // found on the same object when created
    CurrencyType openedCurrency = CurrencyType::USD;

    static constexpr float kPopInSeconds = 0.3f;
    static constexpr const char* kQualityPref = "QualityLevel";

    // --- static surface ---------------------------------------------------------
    static void OpenScreen();
    static void CloseScreen();
    // The screen is open (its canvas group blocks raycasts).
    static bool IsActiveSelf();
    // Polled by the player controller each frame: closes an open screen when
    // Escape or the ClosePhone action was released this frame.
    static void HandleCloseInput();

    // --- the menu's working copy ------------------------------------------------
    struct MenuValues {
        int resolutionIndex = -1;
        bool fullScreen = true;
        int targetFrameRate = -1;
        std::array<float, engine::SettingsProfile::kCustomCount> customFloats{};
        std::array<bool, engine::SettingsProfile::kCustomCount> customBools{};
        std::array<int, engine::SettingsProfile::kCustomCount> customInts{};
    };
    MenuValues menuValues;
    // The rows that show the working copy (set by the builder).
    struct Row {
        enum class Kind { Float, Boolean, Integer, Resolution, FullScreen, FrameRate } kind;
        int index = 0;  // custom slot of Float, Boolean and Integer rows
        engine::Ref<engine::Slider> slider;
        engine::Ref<engine::Toggle> toggle;
        engine::Ref<engine::Text> valueText;
        std::vector<std::string> choiceTerms;
    };
    std::vector<Row> rows;
    engine::Ref<engine::Button> applyBtn;

    // Writes the working copy into the profile, saves and applies it.
    void ApplyMenu();
    // Steps the choice of a row (Integer, Resolution, FrameRate) by +1 / -1, wrapping.
    void StepChoice(size_t rowIndex, int step);
    // Frame rates the menu offers; -1 is no cap.
    static constexpr std::array<int, 4> kFrameRates = {30, 60, 120, -1};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool IsOpen() const;
    void Open();
    void Close();
    void CopyCustomValues(bool fromApplyCallback);
    void ReadMenuValues();
    void ShowMenuValues();
    void ShowRow(Row& row);
    void ShowQualityToggles();
    void OnQualityToggle(size_t index, bool isOn);
    void OnFloatValueChanged(const std::string& key, float value);

    int floatListener_ = 0;
    bool startedCopy_ = false;
};

// A slider row bound to a float preference key: it starts from the
// preference (defaultValue when there is none) and tells every row of the
// same key about a change through the shared ValueCahanged event; it writes
// nothing to the preferences itself.
class CustomFloatSlider : public engine::Component {
    ENGINE_COMPONENT(CustomFloatSlider)

    std::string key;
    float defaultValue = 0.0f;
    engine::Ref<engine::Text> text;      // optional: value x 100, no decimals
    engine::Ref<engine::Slider> slider;  // the slider on the same object, found at start

    // (key, value) of every change of any row.
    static inline engine::Listeners<const std::string&, float> ValueCahanged;

    void Start() override;
    void OnDestroy() override;

private:
    void OnValueChanged(const std::string& changedKey, float value);
    int listener_ = 0;
    bool subscribed_ = false;
};

// The label of a slider: its value within its range as 0..100, no decimals
// (0 for an empty range), at start, on every change and when enabled. When
// enabled it also re-applies the linked one-click pack option.
class SliderValue : public engine::Component {
    ENGINE_COMPONENT(SliderValue)

    engine::Ref<OpenPackEvent> openPackEvent;  // optional
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::Text> m_Txt;  // the label on the same object, found when created

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Refresh();

private:
    int listener_ = 0;
    engine::Ref<engine::Slider> subscribedTo_;
};

// Builds the settings screen (inactive root, panel, rows, buttons) under a
// canvas and activates it.
SettingsScreen* BuildSettingsScreen(engine::Transform* canvas);
