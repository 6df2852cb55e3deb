#pragma once
// Interface components that turn pointer drags into paging, scrolling or a
// value, or give feedback while the player drags. The pointer is the
// engine's mouse position (a touch reports its position the same way).
//
// SwipePager: drags its content strip (1.5x the pointer) and snaps it to the
//   page the drag reached; a drag past 10 % of a page in its direction selects
//   the next page. Input is ignored for 0.1 s after it is enabled. A page size
//   of 0 or fewer than one page cannot page: it says so once at start and
//   ignores drags.
// DragScrollPanel: drags a panel up and down between minY and maxY, eased,
//   with an optional position indicator.
// DragIndicator: markers shown at the pointer while a drag gesture lasts.
// PanelNavigationHelper: back and confirm for a panel with sub-panels and
//   buttons (keyboard or gamepad).
// ValueDragSlider: a horizontal slider reporting 0..1 and a label of
//   value x maxValue; with its two ends at one x it reports 0.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Listeners.h"
#include "engine/math/Math.h"
#include "phone_ui/SmallVisuals.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class DragReleasedEvent;
class DragStartedEvent;

class SwipePager : public engine::Component {
    ENGINE_COMPONENT(SwipePager)

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void SnapToPage();
    bool inputEnabled() const { return inputEnabled_; }

    bool vertical = true;
    float pageWidth = 1800.0f;
    float pageHeight = 800.0f;
    float minY = -50.0f;
    int currentPage = 0;
    int lastPage = 0;
    bool dragging = false;
    engine::Vector2 lastPointer{0.0f, 0.0f};
    engine::Ref<engine::GameObject> content;
    engine::Ref<SmoothLocalMover> mover;
    engine::Vector3 contentStart{0.0f, 0.0f, 0.0f};
    int pageCount = 12;

private:
    bool CanPage() const;
    bool inputEnabled_ = false;
};

class DragScrollPanel : public engine::Component {
    ENGINE_COMPONENT(DragScrollPanel)

    void OnEnable() override { ResetDrag(); }
    void Start() override;
    void Update() override;
    void ResetDrag();
    void ScrollTo(float posY) { target = engine::Vector3(0.0f, posY, 0.0f); }
    void SetInverted() { followPointer = false; }
    void SetNormal() { followPointer = true; }

    float maxY = 150.0f;
    float minY = 0.0f;
    float smoothSpeed = 5.0f;
    float dragFactor = 0.4f;
    engine::Ref<engine::Transform> indicator, indicatorEnd;
    engine::Vector3 indicatorStart{0.0f}, indicatorEndPosition{0.0f};
    float scrollFraction = 0.0f;
    bool followPointer = true;
    engine::Ref<engine::Transform> panel;
    engine::Vector3 target{0.0f};
    bool dragging = false;
    float dragTime = 0.0f;
    engine::Vector2 lastPointer{0.0f, 0.0f};
};

class DragIndicator : public engine::Component {
    ENGINE_COMPONENT(DragIndicator)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDragStarted(const DragStartedEvent& e);
    void OnDragReleased(const DragReleasedEvent& e);

    engine::Ref<engine::GameObject> markers[3];

private:
    void Show(bool shown);
};

class PopupFrameAnimator;

class PanelNavigationHelper : public engine::Component {
    ENGINE_COMPONENT(PanelNavigationHelper)

    void Awake() override;
    void Back();
    void Confirm();
    bool HasActiveButton() const;

    engine::Ref<engine::Button> defaultButton;
    engine::Ref<PopupFrameAnimator> popupFrame;
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<engine::Ref<engine::GameObject>> subPanels;
    bool noDefaultButton = false;
};

class ValueDragSlider : public engine::Component {
    ENGINE_COMPONENT(ValueDragSlider)

    void OnPressHandle(int index) { (void)index, UpdateFromPointer(); }
    void OnDragHandle(int index) { (void)index, UpdateFromPointer(); }
    void OnRelease() { releaseEvent.Invoke(); }
    void SetValue(float percent);
    void UpdateFromPointer();
    // The label's text for the current value.
    std::string LabelText() const;

    engine::Ref<engine::Text> valueLabel;
    float maxValue = 255.0f;
    float decimals = 0.0f;
    engine::Ref<engine::Transform> handle, leftEnd, rightEnd;
    float value = 0.0f;
    FloatValueEvent valueChanged;
    engine::Listeners<> releaseEvent;

private:
    void RefreshLabel();
};
