/*
 * Keeps a number inside a range and mirrors it in the anchors of two optional rectangles. Value
 * changes, whether from code, a range setter or the pointer, go through Set(), which clamps,
 * refreshes the anchors and then notifies. Presses and drags reach it by way of UpdateDrag(),
 * which turns a screen position into a fraction of the track and that fraction into a value.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Canvas.h"

namespace engine {

float Slider::ClampValue(float v) const {
    float out = Clamp(v, min_, max_);
    if (wholeNumbers_) out = RoundToEven(out);
    return out;
}

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    // The anchors are refreshed even when the value holds, because the range may have moved: with
    // value 0.5, raising max from 1 to 2 takes the fraction from 0.5 to 0.25.
    if (next == value_) {
        UpdateVisuals();
        return;
    }
    value_ = next;
    UpdateVisuals();
    // Listeners run last, so they find the new value and anchors in place.
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::set_minValue(float v) {
    min_ = v;
    Set(value_, true);
}

void Slider::set_maxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::set_wholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

void Slider::set_direction(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.0f;
    return InverseLerp(min_, max_, value_);
}

void Slider::set_normalizedValue(float v) { set_value(Lerp(min_, max_, v)); }

void Slider::set_fillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::set_handleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 lo(0.0f), hi(1.0f);
        if (reversed())
            lo[a] = 1.0f - n;
        else
            hi[a] = n;
        fill->set_anchorMin(lo);
        fill->set_anchorMax(hi);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 lo(0.0f), hi(1.0f);
        lo[a] = hi[a] = reversed() ? 1.0f - n : n;
        handle->set_anchorMin(lo);
        handle->set_anchorMax(hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect_.Get()) track = h->parentRect();
    if (!track) track = &rectTransform();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, e.position, local)) return;
    const Rect r = track->rect();
    const int a = axis();
    const float size = r.size()[a];
    if (size <= 0.0f) return;
    // On a track that starts at -100 and is 200 long, local -50 gives 0.25; a reversed direction
    // turns that into 0.75.
    float t = Clamp01((local[a] - r.position()[a]) / size);
    if (reversed()) t = 1.0f - t;
    set_normalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

}  // namespace engine
