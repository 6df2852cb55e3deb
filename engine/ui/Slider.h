#pragma once
// Slider: a value between minValue and maxValue.
//
// set_value clamps (and rounds to a whole number with wholeNumbers, halves
// to even) and runs onValueChanged(new value) when the value changed;
// SetValueWithoutNotify does the same silently. Changing min, max or
// wholeNumbers re-clamps the value (notifying).
//
// Pointer: a left press (interactable) sets the value from where it lands
// along the slider's track and dragging keeps setting it; there is no drag
// threshold. The track is the parent rectangle of handleRect when set, else
// the slider's own rectangle. direction chooses the axis and which end is
// the minimum.
//
// fillRect / handleRect (optional) follow the value: the fill's anchors span
// the track from the minimum end to the value, the handle's anchors sit at
// the value.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    ENGINE_COMPONENT(Slider)

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return min_; }
    void set_minValue(float v);
    float maxValue() const { return max_; }
    void set_maxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void set_wholeNumbers(bool v);
    Direction direction() const { return direction_; }
    void set_direction(Direction d);

    float value() const { return value_; }
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void set_normalizedValue(float v);

    RectTransform* fillRect() const { return fillRect_.Get(); }
    void set_fillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void set_handleRect(RectTransform* r);

    UIEvent<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace engine
