/*
 * Routes finger and mouse pointers to on-screen controls and answers queries by name across them.
 * Enabled controls sit in one shared registry, together with a map from pointer id to the control
 * that captured it. ProcessFrame feeds touches first, then the mouse, drops stale captures, and
 * only then calls ApplyFrame, so a control publishes state that includes this frame's input. A
 * control tracks its own pointer too, and ignores moves and releases that carry another id.
 */
#include "engine/input/TouchControls.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/input/Input.h"
#include "engine/input/TouchButton.h"

namespace engine {
namespace {

struct Registered {
    Ref<TouchControl> control;
    uint64_t order = 0;
};

struct Registry {
    std::vector<Registered> controls;
    std::map<int, Ref<TouchControl>> captures;  // pointer id -> control holding it
    uint64_t nextOrder = 1;
};

Registry& R() {
    static Registry registry;
    return registry;
}

const bool g_registered = StaticReset::Register([] { TouchControls::Reset(); });

void Compact() {
    std::erase_if(R().controls, [](const Registered& r) { return !r.control; });
}

// Candidates for a new pointer: by descending sortOrder, newest first.
std::vector<TouchControl*> HitOrder() {
    // Dead references must go first, because the sort reads sortOrder() through each one.
    Compact();
    std::vector<const Registered*> list;
    for (auto& r : R().controls) list.push_back(&r);
    std::stable_sort(list.begin(), list.end(), [](const Registered* a, const Registered* b) {
        const int sa = a->control->sortOrder(), sb = b->control->sortOrder();
        return sa != sb ? sa > sb : a->order > b->order;
    });
    std::vector<TouchControl*> out;
    for (auto* r : list) out.push_back(r->control.Get());
    return out;
}

void DispatchDown(int id, Vector2 pos) {
    for (TouchControl* c : HitOrder()) {
        if (!c->takesRawTouches() || !c->acceptsInput() || c->pressed() || !c->HitTest(pos)) continue;
        // A refusal lets the next control try. A press that no control takes leaves no capture, so
        // its later moves reach nobody.
        if (c->PointerDown(id, pos)) {
            R().captures[id] = c;
            return;
        }
    }
}

TouchControl* Captured(int id) {
    auto it = R().captures.find(id);
    return it == R().captures.end() ? nullptr : it->second.Get();
}

void DispatchMove(int id, Vector2 pos) {
    if (TouchControl* c = Captured(id)) c->PointerMove(id, pos);
}

void DispatchUp(int id, Vector2 pos, bool canceled) {
    if (TouchControl* c = Captured(id)) c->PointerUp(id, pos, canceled);
    R().captures.erase(id);
}

}  // namespace

// --- TouchControl --------------------------------------------------------------

void TouchControl::SetVisible(bool value) {
    // The early return keeps a repeated call from announcing the loss twice.
    if (visible_ == value) return;
    visible_ = value;
    if (!value) LoseAvailability();
}

void TouchControl::set_interactable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    if (!value) LoseAvailability();
}

bool TouchControl::acceptsInput() const { return visible_ && interactable_ && isActiveAndEnabled(); }

bool TouchControl::PointerDown(int pointerId, Vector2 position) {
    // Taking kNoPointer as an id would leave pressed() false after the press, so it is refused.
    if (pointerId == kNoPointer || pressed() || !acceptsInput()) return false;
    pointerId_ = pointerId;
    pointerPos_ = pressPos_ = position;
    OnPress(pointerId, position);
    return true;
}

void TouchControl::PointerMove(int pointerId, Vector2 position) {
    if (!pressed() || pointerId != pointerId_) return;
    const Vector2 delta = position - pointerPos_;
    pointerPos_ = position;
    if (delta.x != 0.0f || delta.y != 0.0f) OnDrag(pointerId, position, delta);
}

void TouchControl::PointerUp(int pointerId, Vector2 position, bool canceled) {
    if (!pressed() || pointerId != pointerId_) return;
    // Delivers the last stretch as a drag while the id still matches: last seen at x = 100 and
    // lifted at x = 110, the control gets a delta of 10, then the release.
    PointerMove(pointerId, position);
    pointerId_ = kNoPointer;
    pointerPos_ = position;
    OnRelease(pointerId, position, canceled);
}

void TouchControl::CancelPointer() {
    if (!pressed()) return;
    const int id = pointerId_;
    // Cleared before the callback, so a nested CancelPointer returns at once. The entry in
    // captures stays until ProcessFrame sweeps it.
    pointerId_ = kNoPointer;
    OnRelease(id, pointerPos_, true);
}

void TouchControl::LoseAvailability() {
    CancelPointer();
    OnBecameUnavailable();
}

void TouchControl::OnEnable() { TouchControls::Register(this); }

void TouchControl::OnDisable() {
    LoseAvailability();
    TouchControls::Unregister(this);
}

// --- TouchControls -------------------------------------------------------------

void TouchControls::Register(TouchControl* control) {
    Compact();
    // A second registration keeps the old place; disabling and enabling again gives a new, higher
    // order, which puts the control ahead of others with the same sortOrder.
    for (auto& r : R().controls)
        if (r.control == control) return;
    R().controls.push_back({Ref<TouchControl>(control), R().nextOrder++});
}

void TouchControls::Unregister(TouchControl* control) {
    std::erase_if(R().controls, [&](const Registered& r) { return !r.control || r.control.Get() == control; });
}

std::vector<TouchControl*> TouchControls::Controls() {
    Compact();
    std::vector<TouchControl*> out;
    for (auto& r : R().controls) out.push_back(r.control.Get());
    return out;
}

TouchButton* TouchControls::FindButton(const std::string& name) {
    for (auto& r : R().controls)
        if (auto* b = dynamic_cast<TouchButton*>(r.control.Get()))
            if (b->buttonName() == name) return b;
    return nullptr;
}

bool TouchControls::GetButton(const std::string& name) {
    // Goes on past a button that is not held, so any of several with the same name can answer.
    for (auto& r : R().controls)
        if (auto* b = dynamic_cast<TouchButton*>(r.control.Get()))
            if (b->buttonName() == name && b->GetButton()) return true;
    return false;
}

bool TouchControls::GetButtonDown(const std::string& name) {
    for (auto& r : R().controls)
        if (auto* b = dynamic_cast<TouchButton*>(r.control.Get()))
            if (b->buttonName() == name && b->GetButtonDown()) return true;
    return false;
}

bool TouchControls::GetButtonUp(const std::string& name) {
    for (auto& r : R().controls)
        if (auto* b = dynamic_cast<TouchButton*>(r.control.Get()))
            if (b->buttonName() == name && b->GetButtonUp()) return true;
    return false;
}

float TouchControls::GetAxis(const std::string& name) {
    // Not clamped: two controls at 0.8 each give 1.6.
    float sum = 0.0f;
    for (auto& r : R().controls) {
        float v = 0.0f;
        if (TouchControl* c = r.control.Get(); c && c->ReadAxis(name, v)) sum += v;
    }
    return sum;
}

bool TouchControls::HasAxis(const std::string& name) {
    for (auto& r : R().controls) {
        float v = 0.0f;
        // Tests whether the axis is published, not its value, so a stick at rest counts.
        if (TouchControl* c = r.control.Get(); c && c->ReadAxis(name, v)) return true;
    }
    return false;
}

void TouchControls::ProcessFrame() {
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began: DispatchDown(t.fingerId, t.position); break;
            case TouchPhase::Moved: DispatchMove(t.fingerId, t.position); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: DispatchUp(t.fingerId, t.position, false); break;
            case TouchPhase::Canceled: DispatchUp(t.fingerId, t.position, true); break;
        }
    }

    // A captured mouse is served even after mouseActsAsTouch_ is turned off or a finger lands, so
    // the control still gets its release.
    const bool mouseCaptured = R().captures.count(kMousePointerId) > 0;
    if (mouseCaptured || (mouseActsAsTouch_ && Input::touchCount() == 0 && !Input::mouseFromTouch())) {
        const Vector2 pos(Input::mousePosition());
        if (mouseCaptured) {
            if (!Input::GetMouseButton(0))
                DispatchUp(kMousePointerId, pos, false);
            else
                DispatchMove(kMousePointerId, pos);
        } else if (Input::GetMouseButtonDown(0)) {
            DispatchDown(kMousePointerId, pos);
        }
    }

    // Drop captures whose control is gone or let the pointer go.
    std::erase_if(R().captures, [](const auto& kv) {
        TouchControl* c = kv.second.Get();
        // A cancelled control no longer holds the id, e.g. kNoPointer against finger 2, so the
        // entry goes and finger 2 drives nothing until it goes down again.
        return !c || c->pointerId() != kv.first;
    });

    Compact();
    // ApplyFrame can run code that enables, disables or destroys controls; the copy keeps the loop
    // valid, and a control destroyed meanwhile reads as null.
    std::vector<Ref<TouchControl>> snapshot;
    for (auto& r : R().controls) snapshot.push_back(r.control);
    for (auto& ref : snapshot)
        if (TouchControl* c = ref.Get()) c->ApplyFrame();
}

void TouchControls::Reset() {
    (void)g_registered;
    // Drops captures without any OnRelease, and controls still enabled stay unlisted until
    // Register is called for them again.
    R() = Registry{};
    mouseActsAsTouch_ = true;
}

}  // namespace engine
