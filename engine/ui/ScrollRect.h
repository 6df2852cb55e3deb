#pragma once
// ScrollRect: moves `content` inside `viewport` (its own rectangle when no
// viewport is set) by dragging and by the mouse wheel.
//
// - horizontal / vertical choose the axes that move.
// - movementType Clamped keeps the content covering the viewport (a
//   content smaller than the viewport stays where its pivot puts it);
//   Unrestricted lets it go anywhere. There is no elastic bounce and no
//   inertia: the content stops when the pointer stops.
// - normalizedPosition: x 0 shows the content's left edge, 1 its right
//   edge; y 0 the bottom, 1 the top. Setting it moves the content.
// - A wheel step moves the content by scrollSensitivity units (wheel up
//   shows what is above).
// - onValueChanged(normalizedPosition) runs whenever this component moved
//   the content. Clamping is re-applied every frame after layout.
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ScrollRect : public UIBehaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ENGINE_COMPONENT(ScrollRect)

    enum class MovementType { Unrestricted, Clamped };

    RectTransform* content() const { return content_.Get(); }
    void set_content(RectTransform* r) { content_ = r; }
    RectTransform* viewport() const { return viewport_.Get(); }
    void set_viewport(RectTransform* r) { viewport_ = r; }
    bool horizontal() const { return horizontal_; }
    void set_horizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void set_vertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void set_movementType(MovementType m) { movementType_ = m; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void set_scrollSensitivity(float v) { scrollSensitivity_ = v; }

    Vector2 normalizedPosition() const;
    void set_normalizedPosition(const Vector2& v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void set_horizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void set_verticalNormalizedPosition(float v) { SetNormalized(1, v); }
    bool dragging() const { return dragging_; }

    UIEvent<Vector2> onValueChanged;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override { dragging_ = false; }

private:
    struct Box {
        Vector2 min{0.0f}, max{0.0f};
        Vector2 size() const { return max - min; }
    };
    RectTransform& View() const;
    Box ViewBounds() const;
    Box ContentBounds() const;
    // The offset that brings the content back inside after moving it by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 anchored);
    void SetNormalized(int axis, float value);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Clamped;
    float scrollSensitivity_ = 1.0f;
    bool dragging_ = false;
    // What the last LateUpdate found in bounds: the content and view, the
    // object trees holding them with their tree versions (any pose, size,
    // placement or active change inside a tree moves its version) and the
    // component count. While all hold, the content is still in bounds.
    struct InBounds {
        bool known = false;
        const RectTransform* content = nullptr;
        const RectTransform* view = nullptr;
        const Transform* roots[2] = {nullptr, nullptr};
        uint64_t versions[2] = {0, 0};
        uint64_t components = 0;
        bool horizontal = false, vertical = false;
        bool operator==(const InBounds&) const = default;
    };
    InBounds InBoundsNow(const RectTransform& content) const;
    InBounds inBounds_;
    Vector2 pointerStart_{0.0f};
    Vector2 contentStart_{0.0f};
};

}  // namespace engine
