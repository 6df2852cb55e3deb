/*
 * Runs the settings menu, from building its rows to copying the applied values into the live
 * options. Opening fills a working copy from the profile and the running display, and the rows
 * edit that copy. Applying writes it back to the profile, whose callback then refreshes the
 * options that the rest of the game reads. Slider rows talk to the screen and to each other
 * through one shared event keyed by preference name, while toggles and choice rows write to the
 * copy directly. The builder has to set every reference before it activates the root, because
 * Awake attaches the listeners from those references.
 */
#include "core/SettingsScreen.h"

#include <algorithm>

#include <fmt/format.h>

#include "cards/OpenPackEvent.h"
#include "core/AudioLoader.h"
#include "core/AutoQualitySettingsManager.h"
#include "core/DeviceManager.h"
#include "core/EventBus.h"
#include "core/GameBuilder.h"
#include "core/GameOptions.h"
#include "core/ThemeLook.h"
#include "core/UIScreen.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "phone_ui/AdsController.h"
#include "player/GameAction.h"
#include "player/InputManager.h"

using engine::Vector2;

namespace {

// The preference key under which the profile keeps custom float i.
std::string FloatKey(int index) { return "SettingsProfile.customFloat" + std::to_string(index); }

// The screen of the running scene (each registers itself when created),
// without making one: a screen that is not built shows nothing. Cheap, as the
// player controller asks every frame.
SettingsScreen* Existing() { return SettingsScreen::InstanceClone().Get(); }

std::string Term(const std::string& term) { return engine::Localization::Get(term); }

// The remainder in C++ takes the sign of the dividend, so count is added and the remainder taken
// again: Wrap(-1, 4) goes -1, 3, 3 and Wrap(4, 4) goes 0, 4, 0. The count must not be zero.
int Wrap(int value, int count) { return ((value % count) + count) % count; }

}  // namespace

// --- static surface -----------------------------------------------------------------

void SettingsScreen::OpenScreen() {
    SettingsScreen* screen = Existing();
    if (!screen) return;
    if (screen->IsOpen()) {
        screen->Close();
        return;
    }
    screen->Open();
}

void SettingsScreen::CloseScreen() {
    SettingsScreen* screen = Existing();
    if (screen && screen->IsOpen()) screen->Close();
}

bool SettingsScreen::IsActiveSelf() {
    SettingsScreen* screen = Existing();
    return screen && screen->IsOpen();
}

void SettingsScreen::HandleCloseInput() {
    SettingsScreen* screen = Existing();
    // The open state is tested before the input, so releasing the key while the screen is closed
    // has no effect here.
    if (!screen || !screen->IsOpen()) return;
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape) || InputManager::GetActionUp(GameAction::ClosePhone))
        screen->Close();
}

// --- life cycle -------------------------------------------------------------------------

void SettingsScreen::Awake() {
    // The newest screen is the one of the scene just loaded.
    InstanceClone() = this;
    canvasGroup = GetComponent<engine::CanvasGroup>();
    // Blocking raycasts doubles as the open flag that IsOpen reads, so it has to be cleared here
    // for the screen to start out closed.
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->set_alpha(0.0f);
        group->set_blocksRaycasts(false);
    }
    if (engine::Transform* p = panel.Get()) p->gameObject().SetActive(false);

    // The listeners below hold a Ref and test it on each call instead of capturing the raw
    // pointer, because a callback can outlast the screen.
    engine::Ref<SettingsScreen> self(this);
    if (engine::Button* button = closeBtn.Get())
        button->onClick.AddListener([self] {
            SettingsScreen* s = self.Get();
            if (s && s->IsOpen()) s->Close();
        });
    engine::BindClick(applyBtn, this, &SettingsScreen::ApplyMenu);
    // The position in qualityTogs is captured by value and becomes the quality index handed on by
    // OnQualityToggle, so the order of the vector matters.
    for (size_t i = 0; i < qualityTogs.size(); ++i)
        if (engine::Toggle* toggle = qualityTogs[i].Get())
            toggle->onValueChanged.AddListener([self, i](bool isOn) {
                if (SettingsScreen* s = self.Get()) s->OnQualityToggle(i, isOn);
            });
    ShowQualityToggles();

    // ValueCahanged is static and outlives the screen. The returned id is kept so that OnDestroy
    // can take this listener out again.
    floatListener_ = CustomFloatSlider::ValueCahanged.AddListener([self](const std::string& key, float value) {
        if (SettingsScreen* s = self.Get()) s->OnFloatValueChanged(key, value);
    });
}

void SettingsScreen::Start() {
    if (startedCopy_) return;
    startedCopy_ = true;
    engine::SettingsProfile* profile = GameOptions::EnsureProfile();
    if (!profile) return;
    engine::Ref<SettingsScreen> self(this);
    // The callback is registered first and passes true, so each later apply also re-applies the
    // audio volumes. The first copy below passes false and leaves the audio player alone.
    profile->SetApplyCallback([self] {
        if (SettingsScreen* s = self.Get()) s->CopyCustomValues(true);
    });
    CopyCustomValues(false);
}

void SettingsScreen::OnDestroy() { CustomFloatSlider::ValueCahanged.RemoveListener(floatListener_); }

// --- open and close ----------------------------------------------------------------------

bool SettingsScreen::IsOpen() const {
    // There is no separate open flag. Code that changes blocksRaycasts on this group also changes
    // what the static operations take for open.
    const engine::CanvasGroup* group = canvasGroup.Get();
    return group && group->blocksRaycasts();
}

void SettingsScreen::Open() {
    // Remembered only when the screen really opens: a toggle that closes it
    // must compare with the currency it was opened with.
    openedCurrency = GameBuilder::currency;
    // Drawn and clicked above every other screen of its canvas: the phone,
    // built after it, stays up under it when its settings button opens it.
    transform().SetAsLastSibling();
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->set_blocksRaycasts(true);
        group->set_alpha(1.0f);
    }
    // The panel must be active before ShowMenuValues runs, since a slider row broadcasts its
    // change only while it is active in the hierarchy. The scale is reset to zero so that each
    // opening pops in from nothing.
    if (engine::Transform* p = panel.Get()) {
        p->gameObject().SetActive(true);
        p->set_localScale(engine::Vector3(0.0f));
        engine::Tweens::Scale(p, 1.0f, kPopInSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    // Read before show: the rows display menuValues, so the reverse order would show the edits
    // left over from the previous opening.
    ReadMenuValues();
    ShowMenuValues();
    ShowQualityToggles();
    AudioLoader::PlayOpenScreenSound();
    if (AdsController* ads = AdsController::Existing()) ads->ShowAd();
}

void SettingsScreen::Close() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->set_alpha(0.0f);
        group->set_blocksRaycasts(false);
    }
    if (engine::Transform* p = panel.Get()) p->gameObject().SetActive(false);
    AudioLoader::PlayCloseScreenSound();
    // GameBuilder::currency changes when the profile is copied in, not when the currency row is
    // stepped. Stepping the row and closing without Apply therefore raises nothing. The remembered
    // value is updated before the event, so listeners already find the two equal.
    if (GameBuilder::currency != openedCurrency) {
        openedCurrency = GameBuilder::currency;
        EventBus::Raise<CurrencyChangedEvent>();
    }
}

// --- the copy into the live options -------------------------------------------------------

void SettingsScreen::CopyCustomValues(bool fromApplyCallback) {
    // Moves the custom slots into the live options. The slot constants come from GameOptions, and
    // the profile stays the source: nothing is written back to it here.
    engine::SettingsProfile* profile = GameOptions::EnsureProfile();
    if (!profile) return;
    using namespace GameOptions;
    GameBuilder::showActionButtons = profile->GetCustomBoolean(kShowActionButtons);
    GameBuilder::invertLook = profile->GetCustomBoolean(kInvertLook);
    GameBuilder::keepCounterOnMove = profile->GetCustomBoolean(kKeepCounterOnMove);
    GameBuilder::keyboardLayout = profile->GetCustomInteger(kKeyboardLayout);
    InputManager::SetKeyboardLayout(GameBuilder::keyboardLayout);
    GameBuilder::shadowQuality = profile->GetCustomInteger(kShadowQuality);
    GameBuilder::lookSensitivitySetting = profile->GetCustomFloat(kLookSensitivity);
    AudioLoader::musicVolume = profile->GetCustomFloat(kMusicVolume);
    AudioLoader::sfxVolume = profile->GetCustomFloat(kSfxVolume);
    GameBuilder::fovSetting = profile->GetCustomFloat(kFieldOfView);
    GameBuilder::packOpenSpeed = profile->GetCustomFloat(kPackOpenSpeed);
    GameBuilder::currency = static_cast<CurrencyType>(profile->GetCustomInteger(kCurrency));
    GameBuilder::stopAtNewCards = profile->GetCustomBoolean(kStopAtNewCards);
    GameBuilder::autoOpenPack = profile->GetCustomBoolean(kAutoOpenPack);
    GameBuilder::gamepadDisabled = profile->GetCustomBoolean(kGamepadDisabled);
    GameBuilder::quickPackOpen = profile->GetCustomBoolean(kQuickPackOpen);
    // The option is stored in GameBuilder in any case. The input manager is told only if one
    // exists at this moment.
    if (InputManager* input = InputManager::Current()) input->SetGamepadDisabled(GameBuilder::gamepadDisabled);
    // Has to follow the two volume assignments above, so that the audio player picks up the new
    // values.
    if (fromApplyCallback)
        if (AudioLoader* audio = AudioLoader::Instance()) audio->ApplyVolumes();
    // Derived from the setting copied above, so it must be recomputed whenever that setting
    // changes. The raw setting and the factor are kept side by side.
    GameBuilder::lookSensitivity = LookSensitivityFactor(GameBuilder::lookSensitivitySetting);
    // Raised last, so that a listener finds all the options and the look factor already updated.
    EventBus::Raise<SettingsAppliedEvent>();
}

// --- the menu --------------------------------------------------------------------------------

void SettingsScreen::ReadMenuValues() {
    engine::SettingsProfile* profile = GameOptions::EnsureProfile();
    if (!profile) return;
    menuValues.resolutionIndex = profile->resolutionIndex;
    menuValues.fullScreen = engine::Screen::fullScreen();
    menuValues.targetFrameRate = engine::Application::targetFrameRate();
    // The arrays are taken over whole, including slots that have no row in the menu. Such slots
    // then go back with the same values when ApplyMenu writes the arrays out.
    menuValues.customFloats = profile->customFloats;
    menuValues.customBools = profile->customBools;
    menuValues.customInts = profile->customInts;
}

void SettingsScreen::ApplyMenu() {
    engine::SettingsProfile* profile = GameOptions::EnsureProfile();
    if (!profile) return;
    // The whole working copy replaces the profile's values before Save and Apply, so both work on
    // the same set. The screen stays open, and the copy remains valid for further edits.
    profile->resolutionIndex = menuValues.resolutionIndex;
    profile->fullScreen = menuValues.fullScreen;
    profile->targetFrameRate = menuValues.targetFrameRate;
    profile->customFloats = menuValues.customFloats;
    profile->customBools = menuValues.customBools;
    profile->customInts = menuValues.customInts;
    profile->Save();
    profile->Apply();
}

void SettingsScreen::ShowMenuValues() {
    for (Row& row : rows) ShowRow(row);
}

void SettingsScreen::ShowRow(Row& row) {
    // Only Float, Boolean and Integer rows use the slot. The other kinds carry index 0 as a
    // filler, and the clamp keeps the array access in range.
    const auto slot = static_cast<size_t>(std::clamp(row.index, 0, engine::SettingsProfile::kCustomCount - 1));
    engine::Text* text = row.valueText.Get();
    switch (row.kind) {
        case Row::Kind::Float:
            // Through the slider's change, so every row of the key and its label follow.
            if (engine::Slider* slider = row.slider.Get()) slider->set_value(menuValues.customFloats[slot]);
            break;
        case Row::Kind::Boolean:
            // Set without notifying, because the toggle's listener writes to menuValues and
            // showing a value should not count as an edit.
            if (engine::Toggle* toggle = row.toggle.Get()) toggle->SetIsOnWithoutNotify(menuValues.customBools[slot]);
            break;
        case Row::Kind::FullScreen:
            if (engine::Toggle* toggle = row.toggle.Get()) toggle->SetIsOnWithoutNotify(menuValues.fullScreen);
            break;
        case Row::Kind::Integer: {
            const int value = menuValues.customInts[slot];
            // A stored value with no matching term is shown as its plain number. With three terms,
            // 2 shows the third term and 3 shows "3".
            const bool named = value >= 0 && value < static_cast<int>(row.choiceTerms.size());
            if (text) text->set_text(named ? Term(row.choiceTerms[static_cast<size_t>(value)]) : std::to_string(value));
            break;
        }
        case Row::Kind::Resolution: {
            const auto& modes = engine::Screen::resolutions();
            const int i = menuValues.resolutionIndex;
            // An index of -1, or one past the modes this display offers, shows the text for
            // keeping the current size.
            if (text)
                text->set_text(i >= 0 && i < static_cast<int>(modes.size())
                                   ? fmt::format("{} x {}", modes[static_cast<size_t>(i)].width,
                                                 modes[static_cast<size_t>(i)].height)
                                   : Term("Settings_ResolutionKeep"));
            break;
        }
        case Row::Kind::FrameRate:
            if (text)
                text->set_text(menuValues.targetFrameRate < 0 ? Term("Settings_FrameRateUnlimited")
                                                              : std::to_string(menuValues.targetFrameRate));
            break;
    }
}

void SettingsScreen::StepChoice(size_t rowIndex, int step) {
    if (rowIndex >= rows.size()) return;
    Row& row = rows[rowIndex];
    switch (row.kind) {
        case Row::Kind::Integer: {
            const int count = static_cast<int>(row.choiceTerms.size());
            // An empty list has nothing to step through, and a count of zero must not reach the
            // remainder in Wrap.
            if (count == 0) return;
            int& value = menuValues.customInts[static_cast<size_t>(std::clamp(row.index, 0, 9))];
            // With three choices, stepping 2 by +1 gives Wrap(3, 3) = 0 and stepping 0 by -1 gives
            // 2. A value outside the list goes to 0 in either direction.
            value = value >= 0 && value < count ? Wrap(value + step, count) : 0;
            break;
        }
        case Row::Kind::Resolution: {
            // -1 (keep the current size), then every mode the display offers.
            const int count = static_cast<int>(engine::Screen::resolutions().size()) + 1;
            // A saved index can exceed the list of the present display, so it is first pulled back
            // to the last mode.
            const int current = std::clamp(menuValues.resolutionIndex, -1, count - 2);
            // Shifted by one so that -1 becomes position 0 for the wrap, then shifted back. With
            // five modes count is 6: index 4 stepped by +1 gives Wrap(6, 6) - 1 = -1, and -1
            // stepped by -1 gives Wrap(-1, 6) - 1 = 4.
            menuValues.resolutionIndex = Wrap(current + 1 + step, count) - 1;
            break;
        }
        case Row::Kind::FrameRate: {
            const int count = static_cast<int>(kFrameRates.size());
            auto it = std::find(kFrameRates.begin(), kFrameRates.end(), menuValues.targetFrameRate);
            // A rate that is not in the list, say 144, enters it from the matching end: +1 starts
            // from -1 and lands on the first entry, 30, while -1 starts from 0 and wraps to the
            // last entry, no cap.
            const int current =
                it == kFrameRates.end() ? (step > 0 ? -1 : 0) : static_cast<int>(it - kFrameRates.begin());
            menuValues.targetFrameRate = kFrameRates[static_cast<size_t>(Wrap(current + step, count))];
            break;
        }
        // Floats and toggles are edited through their own controls, so they return without a
        // redraw.
        default: return;
    }
    ShowRow(row);
}

void SettingsScreen::OnFloatValueChanged(const std::string& key, float value) {
    // Finds the slot by rebuilding each slot's key, so a slider row must take its key from
    // FloatKey to be heard. A key that matches no slot leaves the working copy as it was.
    for (int i = 0; i < engine::SettingsProfile::kCustomCount; ++i)
        if (key == FloatKey(i)) menuValues.customFloats[static_cast<size_t>(i)] = value;
}

// --- quality toggles ----------------------------------------------------------------------------

void SettingsScreen::ShowQualityToggles() {
    const int level = engine::Prefs::GetInt(kQualityPref, 1);
    const DeviceManager* device = DeviceManager::Instance.Get();
    // Without a device manager the device counts as an ordinary one.
    const bool oldDevice = device && device->isOldAndCheapDevice;
    for (size_t i = 0; i < qualityTogs.size(); ++i)
        if (engine::Toggle* toggle = qualityTogs[i].Get())
            toggle->SetIsOnWithoutNotify(level == (oldDevice ? static_cast<int>(i) : static_cast<int>(i) + 1));
}

void SettingsScreen::OnQualityToggle(size_t index, bool isOn) {
    // Pressing the toggle that is already on arrives here as a switch-off. It is turned back on
    // silently, which avoids a second call with isOn true and a needless quality change.
    if (!isOn) {
        // One level is always chosen: the toggle in force stays on.
        if (engine::Toggle* toggle = qualityTogs[index].Get()) toggle->SetIsOnWithoutNotify(true);
        return;
    }
    // The toggles exclude each other by hand. Notifying here would send every other toggle into
    // the branch above, which would switch it on again.
    for (size_t i = 0; i < qualityTogs.size(); ++i)
        if (i != index)
            if (engine::Toggle* other = qualityTogs[i].Get()) other->SetIsOnWithoutNotify(false);
    if (AutoQualitySettingsManager* quality = AutoQualitySettingsManager::Instance.Get())
        quality->OncChangeQualitySetting(static_cast<int>(index));
}

// --- slider rows ------------------------------------------------------------------------------------

void CustomFloatSlider::Start() {
    // A slider set beforehand is kept; the search on the same object is the fallback.
    if (!slider) slider = GetComponent<engine::Slider>();
    const float value = engine::Prefs::GetFloat(key, defaultValue);
    engine::Ref<CustomFloatSlider> self(this);
    if (engine::Slider* s = slider.Get()) {
        // Set before the listeners are attached, so the starting value is not broadcast as a
        // change.
        s->set_value(value);
        // Two links make the round trip: the slider's change goes out on the shared event, and the
        // event comes back to every subscribed row, this one included. Rows with the same key stay
        // in step that way.
        s->onValueChanged.AddListener([self](float changed) {
            CustomFloatSlider* row = self.Get();
            // A row inside a hidden panel keeps its change to itself, so sliders moved while the
            // menu is closed do not alter the working copy.
            if (row && row->gameObject().activeInHierarchy()) ValueCahanged.Invoke(row->key, changed);
        });
        listener_ = ValueCahanged.AddListener([self](const std::string& changedKey, float changed) {
            if (CustomFloatSlider* row = self.Get()) row->OnValueChanged(changedKey, changed);
        });
        subscribed_ = true;
    }
    if (engine::Text* label = text.Get()) label->set_text(fmt::format("{:.0f}", value * 100.0f));
}

void CustomFloatSlider::OnValueChanged(const std::string& changedKey, float value) {
    // The event carries the changes of all rows, so those for other keys are dropped first.
    if (changedKey != key) return;
    // Setting the slider only when its value differs ends the round trip. The row that sent the
    // change already holds the value, and the others settle after one step.
    if (engine::Slider* s = slider.Get())
        if (s->value() != value) s->set_value(value);
    if (engine::Text* label = text.Get()) label->set_text(fmt::format("{:.0f}", value * 100.0f));
}

void CustomFloatSlider::OnDestroy() {
    // A row without a slider never subscribed, so its listener_ is not a valid id to remove.
    // Clearing the flag makes a second call harmless.
    if (subscribed_) ValueCahanged.RemoveListener(listener_);
    subscribed_ = false;
}

void SliderValue::Awake() {
    // A label assigned beforehand wins over the one on the same object.
    if (!m_Txt) m_Txt = GetComponent<engine::Text>();
}

void SliderValue::Start() {
    if (engine::Slider* slider = m_Slider.Get()) {
        engine::Ref<SliderValue> self(this);
        listener_ = slider->onValueChanged.AddListener([self](float) {
            if (SliderValue* label = self.Get()) label->Refresh();
        });
        // Remembers the slider that was subscribed to. m_Slider is public and may point elsewhere
        // by the time OnDestroy runs, and the id belongs to this slider's list.
        subscribedTo_ = slider;
    }
    // Shows the starting value, as the listener reacts only to later changes.
    Refresh();
}

void SliderValue::OnEnable() {
    Refresh();
    if (OpenPackEvent* option = openPackEvent.Get()) option->Init();
}

void SliderValue::OnDestroy() {
    if (engine::Slider* slider = subscribedTo_.Get()) slider->onValueChanged.RemoveListener(listener_);
}

void SliderValue::Refresh() {
    engine::Slider* slider = m_Slider.Get();
    engine::Text* label = m_Txt.Get();
    // Either reference may be missing when this runs, for instance if the object is enabled before
    // it is fully set up, and the label is then left as it is.
    if (!slider || !label) return;
    // Shows the position within the range, not the raw value: on a slider from 40 to 80, 60 gives
    // 20 / 40 x 100 = 50. An empty range would divide by zero, so it shows 0.
    const float range = slider->maxValue() - slider->minValue();
    const float shown =
        range == 0.0f ? 0.0f : std::clamp((slider->value() - slider->minValue()) / range * 100.0f, 0.0f, 100.0f);
    label->set_text(fmt::format("{:.0f}", shown));
}

// --- builder ---------------------------------------------------------------------------------------------

namespace {

constexpr float kPanelWidth = 1600.0f;
constexpr float kPanelHeight = 980.0f;
constexpr float kColumnX = 400.0f;
constexpr float kRowHeight = 58.0f;
constexpr float kFirstRowY = 350.0f;
constexpr float kLabelX = -170.0f;
constexpr float kControlX = 200.0f;
constexpr Vector2 kLabelSize{360.0f, 48.0f};

engine::Toggle* BuildToggleBox(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size) {
    engine::GameObject* obj = BuildElement(name, parent, position, size);
    auto* box = obj->AddComponent<engine::Image>();
    theme_look::StyleRow(*box);
    auto* toggle = obj->AddComponent<engine::Toggle>();
    toggle->set_targetGraphic(box);
    // The mark takes 60 percent of the box, 26.4 units in a box of 44. It ignores raycasts so that
    // a click on it reaches the box underneath.
    engine::GameObject* check = BuildElement("Checkmark", &obj->transform(), {0.0f, 0.0f}, size * 0.6f);
    auto* mark = check->AddComponent<engine::Image>();
    mark->set_color(theme_look::Colour("accent"));
    mark->set_raycastTarget(false);
    toggle->set_graphic(mark);
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

engine::Slider* BuildSliderBar(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size) {
    engine::GameObject* obj = BuildElement(name, parent, position, size);
    auto* track = obj->AddComponent<engine::Image>();
    track->set_color(theme_look::Colour("loadingBarBack"));
    auto* slider = obj->AddComponent<engine::Slider>();
    slider->set_targetGraphic(track);
    engine::GameObject* fill = BuildElement("Fill", &obj->transform(), {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->set_color(theme_look::Colour("loadingBar"));
    // The fill lies over the track and must not catch the pointer, since the track is the slider's
    // target graphic.
    fillImage->set_raycastTarget(false);
    slider->set_fillRect(&engine::EnsureRectTransform(*fill));
    return slider;
}

// The place of one line: columnX is the centre of the column and y the centre of the line. The row
// builders add their own offsets to it.
struct RowPlace {
    engine::Transform* panel;
    float columnX;
    float y;
};

void BuildRowLabel(const RowPlace& at, const std::string& term) {
    // The term serves both as the object's name and as the key of the displayed text.
    engine::Text* label = BuildLabel(term, at.panel, Term(term), 26, {at.columnX + kLabelX, at.y}, kLabelSize);
    label->set_alignment(engine::TextAnchor::MiddleLeft);
}

void BuildHeader(const RowPlace& at, const std::string& term) {
    engine::Text* header = BuildLabel(term, at.panel, Term(term), 32, {at.columnX, at.y}, {700.0f, 50.0f});
    header->set_fontStyle(engine::FontStyle::Bold);
}

constexpr engine::Color kButtonColor{0.82f, 0.84f, 0.88f, 1.0f};

engine::Button* BuildMenuButton(const std::string& name, engine::Transform* parent, const std::string& label,
                                Vector2 position, Vector2 size) {
    engine::Button* button = BuildButton(name, parent, label, position, size);
    if (engine::Graphic* image = button->targetGraphic()) image->set_color(kButtonColor);
    return button;
}

// A "<" value ">" row; the buttons step the row's choice.
void BuildChoiceRow(SettingsScreen* screen, const RowPlace& at, const std::string& term, SettingsScreen::Row row) {
    BuildRowLabel(at, term);
    // The listeners keep the row's index rather than its address, because rows grows while the
    // screen is built and may move its elements. The index is right only if nothing is added to
    // rows before the push_back at the end, and if rows is not reordered later.
    const size_t rowIndex = screen->rows.size();
    const Vector2 centre{at.columnX + kControlX, at.y};
    row.valueText = BuildLabel(term + "_Value", at.panel, "", 26, centre, {220.0f, 44.0f});
    engine::Ref<SettingsScreen> self(screen);
    // The step also sets the side: "<" sits 140 units left of the value and ">" 140 right. The
    // value is 220 wide and the buttons 44, which leaves 8 units between them.
    for (int step : {-1, 1}) {
        engine::Button* button =
            BuildMenuButton(term + (step < 0 ? "_Previous" : "_Next"), at.panel, step < 0 ? "<" : ">",
                            {centre.x + 140.0f * static_cast<float>(step), at.y}, {44.0f, 44.0f});
        button->onClick.AddListener([self, rowIndex, step] {
            if (SettingsScreen* s = self.Get()) s->StepChoice(rowIndex, step);
        });
    }
    screen->rows.push_back(std::move(row));
}

void BuildToggleRow(SettingsScreen* screen, const RowPlace& at, const std::string& term, SettingsScreen::Row row) {
    BuildRowLabel(at, term);
    engine::Toggle* toggle = BuildToggleBox(term + "_Toggle", at.panel, {at.columnX + kControlX, at.y}, {44.0f, 44.0f});
    row.toggle = toggle;
    engine::Ref<SettingsScreen> self(screen);
    // Kind and slot are copied out for the listener, as the row itself is moved into the screen's
    // list below.
    const SettingsScreen::Row::Kind kind = row.kind;
    const auto slot = static_cast<size_t>(std::clamp(row.index, 0, engine::SettingsProfile::kCustomCount - 1));
    // Writes to the working copy only. The option itself changes when the menu is applied.
    toggle->onValueChanged.AddListener([self, kind, slot](bool isOn) {
        SettingsScreen* s = self.Get();
        if (!s) return;
        if (kind == SettingsScreen::Row::Kind::FullScreen)
            s->menuValues.fullScreen = isOn;
        else
            s->menuValues.customBools[slot] = isOn;
    });
    screen->rows.push_back(std::move(row));
}

void BuildSliderRow(SettingsScreen* screen, const RowPlace& at, const GameOptions::OptionSlot& option) {
    BuildRowLabel(at, option.labelTerm);
    // Relative to the column's centre the bar runs from 40 to 300 and the number label from 300 to
    // 370, so widening one means moving the other.
    engine::Slider* slider =
        BuildSliderBar(option.labelTerm + "_Slider", at.panel, {at.columnX + kControlX - 30.0f, at.y}, {260.0f, 28.0f});
    auto* row = slider->gameObject().AddComponent<CustomFloatSlider>();
    // The same key ties the row to the preference it starts from and to the slot that
    // OnFloatValueChanged fills.
    row->key = FloatKey(option.index);
    row->defaultValue = option.defaultValue;
    row->slider = slider;
    engine::Text* value = BuildLabel(option.labelTerm + "_Value", at.panel, "", 24,
                                     {at.columnX + kControlX + 135.0f, at.y}, {70.0f, 44.0f});
    // The number is written by this component from the slider's position. The text of the
    // CustomFloatSlider stays unset, so the two do not write to the same label.
    auto* label = value->gameObject().AddComponent<SliderValue>();
    label->m_Slider = slider;
    label->m_Txt = value;
    // The members are given in declaration order: kind, index, slider, toggle, value text, choice
    // terms. The builders below use the same order, so a new member of Row affects all of these
    // lists.
    SettingsScreen::Row entry{SettingsScreen::Row::Kind::Float, option.index, slider, {}, value, {}};
    screen->rows.push_back(std::move(entry));
}

void BuildOptionRow(SettingsScreen* screen, const RowPlace& at, const GameOptions::OptionSlot& option) {
    using Kind = SettingsScreen::Row::Kind;
    switch (option.kind) {
        case GameOptions::SlotKind::Float: BuildSliderRow(screen, at, option); break;
        case GameOptions::SlotKind::Boolean:
            BuildToggleRow(screen, at, option.labelTerm, {Kind::Boolean, option.index, {}, {}, {}, {}});
            break;
        case GameOptions::SlotKind::Integer:
            BuildChoiceRow(screen, at, option.labelTerm, {Kind::Integer, option.index, {}, {}, {}, option.choiceTerms});
            break;
    }
}

}  // namespace

SettingsScreen* BuildSettingsScreen(engine::Transform* canvas) {
    using Kind = SettingsScreen::Row::Kind;
    ScreenFrame frame = BuildScreenFrame("SettingsScreen", canvas, kPanelWidth, kPanelHeight);
    auto* screen = frame.root->AddComponent<SettingsScreen>();
    screen->panel = frame.panel;
    BuildLabel("Title", frame.panel, Term("Settings_Title"), 40, {0.0f, kPanelHeight * 0.5f - 50.0f}, {600.0f, 60.0f})
        ->set_fontStyle(engine::FontStyle::Bold);

    // Left: graphics, then the first option slots (shadow quality and the two
    // volumes) under a sound header.
    RowPlace left{frame.panel, -kColumnX, kFirstRowY};
    // Hands out the current line and moves the cursor one row down: the first call gives y 350,
    // the second 292. Each call uses up a line, so the order of the calls below is the order on
    // screen.
    auto next = [](RowPlace& at) {
        RowPlace here = at;
        at.y -= kRowHeight;
        return here;
    };
    BuildHeader(next(left), "Settings_Graphics");
    {
        RowPlace at = next(left);
        BuildRowLabel(at, "Settings_Quality");
        const char* levels[] = {"Settings_Low", "Settings_Medium", "Settings_High"};
        // Low has to be added first, since the position in qualityTogs is the quality index. These
        // toggles are not put into rows, so neither ShowMenuValues nor ApplyMenu deals with them.
        for (int i = 0; i < 3; ++i) {
            // The centres lie 125 units apart, at 75, 200 and 325 from the column's centre, with
            // the box 42 left of each and its text 18 right.
            const float x = at.columnX + kControlX - 125.0f + 125.0f * static_cast<float>(i);
            engine::Toggle* toggle = BuildToggleBox(std::string("QualityToggle") + std::to_string(i), frame.panel,
                                                    {x - 42.0f, at.y}, {36.0f, 36.0f});
            BuildLabel(std::string(levels[i]) + "_Label", frame.panel, Term(levels[i]), 20, {x + 18.0f, at.y},
                       {84.0f, 40.0f});
            screen->qualityTogs.push_back(toggle);
        }
    }
    // The index 0 in this row and the next two is a filler, as these values have fields of their
    // own in MenuValues.
    BuildChoiceRow(screen, next(left), "Settings_Resolution", {Kind::Resolution, 0, {}, {}, {}, {}});
    BuildToggleRow(screen, next(left), "Settings_FullScreen", {Kind::FullScreen, 0, {}, {}, {}, {}});
    BuildChoiceRow(screen, next(left), "Settings_FrameRate", {Kind::FrameRate, 0, {}, {}, {}, {}});

    const auto& options = GameOptions::Slots();
    const size_t leftOptions = std::min<size_t>(3, options.size());
    // Relies on Slots() holding at least one entry. The first goes above the sound header, the
    // second and third below it and the rest into the right column, so reordering the slots moves
    // rows between the sections.
    BuildOptionRow(screen, next(left), options[0]);
    BuildHeader(next(left), "Settings_Sound");
    for (size_t i = 1; i < leftOptions; ++i) BuildOptionRow(screen, next(left), options[i]);

    // Right: the game's options.
    RowPlace right{frame.panel, kColumnX, kFirstRowY};
    BuildHeader(next(right), "Settings_Game");
    for (size_t i = leftOptions; i < options.size(); ++i) BuildOptionRow(screen, next(right), options[i]);

    const float buttonsY = -kPanelHeight * 0.5f + 60.0f;
    screen->applyBtn =
        BuildMenuButton("ApplyBtn", frame.panel, Term("Settings_Apply"), {-170.0f, buttonsY}, {280.0f, 72.0f});
    screen->closeBtn =
        BuildMenuButton("CloseBtn", frame.panel, Term("Settings_Close"), {170.0f, buttonsY}, {280.0f, 72.0f});

    // Comes after all the assignments: Awake attaches listeners to the close, apply and quality
    // controls it finds, and a control set later would stay unconnected.
    frame.root->SetActive(true);
    return screen;
}
