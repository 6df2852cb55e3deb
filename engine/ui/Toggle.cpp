/*
 * Switch values change through Set, which writes the new value first and then lets an active group
 * correct it. The group turns the other toggles off by writing their state directly, so Set does
 * not run again for them. Toggles enter the group's list when enabled and leave it when disabled,
 * and the group's rules look only at that list.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void Toggle::set_group(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = group;
    // A toggle that is not active is left out here; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::set_graphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) g->canvasRenderer().SetAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    isOn_ = value;
    ToggleGroup* g = group_.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The value is already written, so AnyTogglesOn does not count this toggle when it goes
        // off. With A alone on and switching off disallowed, A.Set(false) finds none on, puts A
        // back to true and returns without an event.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            const bool wasRefused = !isOn_;
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
            if (wasRefused) {
                ShowGraphic();
                return;  // the last one on stays on: no change to report
            }
        }
    }
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get()) g->RegisterToggle(this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& t : toggles_)
        if (t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (t && t->isOn()) out.push_back(t.Get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff_;
    // Without this, Set would turn the last toggle straight back on.
    allowSwitchOff_ = true;
    for (auto& t : std::vector<Ref<Toggle>>(toggles_))
        if (t) t->Set(false, notify);
    allowSwitchOff_ = old;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Walks a copy, since a listener may register or unregister toggles and invalidate the
    // iteration.
    for (auto& t : std::vector<Ref<Toggle>>(toggles_)) {
        Toggle* x = t.Get();
        if (!x || x == on || !x->isOn()) continue;
        x->isOn_ = false;
        x->ShowGraphic();
        if (notify) x->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::EnsureValidState() {
    // Dead references go first, because front() is dereferenced below.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->set_isOn(true);
        NotifyToggleOn(toggles_.front().Get());
    }
    auto on = ActiveToggles();
    if (on.size() > 1) NotifyToggleOn(on.front());
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& x : toggles_)
        if (x == t) return;
    toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& x) { return !x || x.Get() == t; });
}

}  // namespace engine
