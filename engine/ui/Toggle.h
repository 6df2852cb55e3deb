#pragma once
// Toggle: an on/off switch. A left click (interactable) flips isOn.
//
// set_isOn changes the value and runs onValueChanged(new value) when it
// changed; SetIsOnWithoutNotify changes it silently. `graphic` (the check
// mark) is shown (canvas-renderer alpha 1) while on and hidden (0) while off.
//
// ToggleGroup: of its enabled toggles at most one is on; turning one on
// turns the others off (each notified, or silently with
// SetIsOnWithoutNotify). Without allowSwitchOff the last one on cannot be
// turned off (the value stays on and nothing is notified), and when the group
// starts with none on its first toggle is turned on; with several on, the
// first stays on.
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    ENGINE_COMPONENT(Toggle)

    bool isOn() const { return isOn_; }
    void set_isOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.Get(); }
    void set_group(ToggleGroup* group);

    Graphic* graphic() const { return graphic_.Get(); }
    void set_graphic(Graphic* g);

    UIEvent<bool> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

class ToggleGroup : public UIBehaviour {
public:
    ENGINE_COMPONENT(ToggleGroup)

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void set_allowSwitchOff(bool v) { allowSwitchOff_ = v; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    // Turns every toggle but `on` off.
    void NotifyToggleOn(Toggle* on, bool notify = true);
    void EnsureValidState();

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

    void Start() override { EnsureValidState(); }

private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
