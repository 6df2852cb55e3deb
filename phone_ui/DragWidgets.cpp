/*
 * Turns pointer movement and navigation calls into motion of interface objects. The pager and the
 * scroll panel note the pointer when the press arrives and then apply frame-to-frame differences,
 * so the press has to be handled before the movement. The pager works out currentPage while
 * dragging and passes it to a separate mover on release, whereas the scroll panel shifts a target
 * that its position eases towards. The slider maps the pointer's x between two end transforms to a
 * fraction, and the remaining components answer bus events or back and confirm calls.
 */
#include "phone_ui/DragWidgets.h"

#include <cmath>
#include <cstdio>

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "phone_ui/SmallVisuals.h"
#include "player/GameAction.h"
#include "player/InputManager.h"

using engine::Vector2;
using engine::Vector3;

namespace {
Vector2 Pointer() {
    const Vector3 m = engine::Input::mousePosition();
    return Vector2(m.x, m.y);
}

// Runs on each enable. Clearing dragging both before and after the wait means that a press from
// before or during the delay cannot carry on as a drag once input opens.
engine::Routine EnableInputLater(SwipePager* pager, bool* flag) {
    *flag = false;
    pager->dragging = false;
    co_await engine::Wait(0.1);
    *flag = true;
    pager->dragging = false;
}
}  // namespace

// --- SwipePager ----------------------------------------------------------------------------

void SwipePager::Awake() {
    if (engine::GameObject* c = content.Get()) mover = c->GetComponent<SmoothLocalMover>();
    lastPage = currentPage;
}

void SwipePager::OnEnable() { StartRoutine(EnableInputLater(this, &inputEnabled_)); }

// Checks just the size along the paging axis, so a vertical pager may have a zero width. Update
// divides by that size and relies on this test to rule out a division by zero.
bool SwipePager::CanPage() const { return pageCount >= 1 && (vertical ? pageHeight > 0.0f : pageWidth > 0.0f); }

void SwipePager::Start() {
    if (engine::GameObject* c = content.Get()) contentStart = c->transform().localPosition();
    if (!CanPage())
        engine::Log::Warningf("{}: pages of size {} and a count of {} cannot be paged; drags are ignored",
                              gameObject().name(), vertical ? pageHeight : pageWidth, pageCount);
    SnapToPage();
}

// Rows lie at positive y and columns at negative x: page 2 is y = 1600 with a height of 800, or x
// = -3600 with a width of 1800.
void SwipePager::SnapToPage() {
    SmoothLocalMover* m = mover.Get();
    if (!m || !CanPage()) return;
    if (vertical)
        m->MoveToY(pageHeight * static_cast<float>(currentPage));
    else
        m->MoveToX(-pageWidth * static_cast<float>(currentPage));
}

void SwipePager::Update() {
    engine::GameObject* c = content.Get();
    if (!c || !c->activeInHierarchy() || !inputEnabled_ || !CanPage()) return;
    const Vector2 pointer = Pointer();
    // Storing the pointer at the press makes the first difference zero, so the content does not
    // jump by the distance from an earlier drag.
    if (InputManager::GetActionDown(GameAction::InteractLeft)) {
        lastPointer = pointer;
        dragging = true;
    }
    // Dragging ends before the movement code below, so the release frame moves nothing and the
    // snap uses the page chosen in the last dragged frame.
    if (engine::Input::GetMouseButtonUp(0)) {
        dragging = false;
        SnapToPage();
    }
    if (!dragging) return;
    engine::Transform& t = c->transform();
    SmoothLocalMover* m = mover.Get();
    if (vertical) {
        const float limit = pageHeight * static_cast<float>(pageCount - 1);
        const float dy = pointer.y - lastPointer.y;
        // The lower bound is minY, which lets the first page be pulled slightly past its rest
        // position (-50 by default). The upper bound is the last page exactly.
        const float y = engine::Clamp(t.localPosition().y + dy * 1.5f, minY, limit);
        t.set_localPosition(Vector3(contentStart.x, y, 0.0f));
        // The mover receives the dragged position as well, so its target is no longer the page it
        // last snapped to.
        if (m) m->MoveToY(y);
        lastPointer = pointer;
        // The rounding depends on direction. With a height of 800 and page 2 at 1600, moving up to
        // 1700 gives ceil(1620 / 800) = 3, and moving down to 1500 gives ceil(780 / 800) = 1. A
        // frame without vertical movement uses the second formula.
        currentPage = static_cast<int>(dy > 0.0f ? std::ceil((y - 0.1f * pageHeight) / pageHeight)
                                                 : std::ceil((y - 0.9f * pageHeight) / pageHeight));
    } else {
        const float limit = -pageWidth * static_cast<float>(pageCount - 1);
        const float dx = pointer.x - lastPointer.x;
        const float x = engine::Clamp(t.localPosition().x + dx * 1.5f, limit, 0.0f);
        t.set_localPosition(Vector3(x, contentStart.y, 0.0f));
        if (m) m->MoveToX(x);
        lastPointer = pointer;
        // Same rounding on negative positions, negated to give the page. With a width of 1800,
        // dragging left from page 2 to x = -3800 gives ceil(-5420 / 1800) = -3, so page 3.
        currentPage = -static_cast<int>(dx > 0.0f ? std::ceil((x - 0.1f * pageWidth) / pageWidth)
                                                  : std::ceil((x - 0.9f * pageWidth) / pageWidth));
    }
}

// --- DragScrollPanel --------------------------------------------------------------------------

void DragScrollPanel::ResetDrag() {
    dragTime = 0.0f;
    target = Vector3(0.0f);
    dragging = false;
}

// The indicator's start is captured once because Update moves the indicator itself and needs a
// fixed origin to interpolate from.
void DragScrollPanel::Start() {
    panel = &transform();
    if (indicator && indicatorEnd) {
        indicatorStart = indicator->position();
        indicatorEndPosition = indicatorEnd->position();
    }
}

void DragScrollPanel::Update() {
    engine::Transform* p = panel.Get();
    if (!p) return;
    const float dt = engine::Time::deltaTime();
    // The clamp keeps a long frame from overshooting the target. At the default speed of 5, a
    // frame of 0.02 s covers a tenth of the remaining distance.
    p->set_localPosition(engine::Lerp(p->localPosition(), target, engine::Clamp(dt * smoothSpeed, 0.0f, 1.0f)));
    const Vector2 pointer = Pointer();
    if (InputManager::GetActionDown(GameAction::InteractLeft)) {
        lastPointer = pointer;
        dragging = true;
        dragTime += dt;
    } else if (dragging) {
        dragTime += dt;
    }
    const float y = p->localPosition().y;
    // dragTime is above zero only during a drag, so it also serves as the drag test. On very short
    // frames the movement since the press is kept in lastPointer and applied once the threshold is
    // passed. While the panel is outside its limits, no step is taken.
    if (dragTime > 0.01f && y >= minY && y <= maxY) {
        const float step = (pointer.y - lastPointer.y) * dragFactor;
        // With the default factor of 0.4, a pointer rise of 100 moves the target by 40, or by -40
        // when inverted.
        target.y += followPointer ? step : -step;
        lastPointer = pointer;
        if (target.y > maxY) target = Vector3(0.0f, maxY, 0.0f);
        if (target.y < minY) target = Vector3(0.0f, minY, 0.0f);
        const float py = p->localPosition().y;
        if (py > maxY) p->set_localPosition(Vector3(0.0f, maxY, 0.0f));
        if (py < minY) p->set_localPosition(Vector3(0.0f, minY, 0.0f));
    }
    // Release leaves the target alone, so the panel goes on easing to where the drag left it.
    // ResetDrag, by contrast, sends it back to zero.
    if (engine::Input::GetMouseButtonUp(0) && dragging) {
        dragging = false;
        dragTime = 0.0f;
    }
    if (engine::Transform* ind = indicator.Get(); ind && indicatorEnd) {
        // The fraction is measured from 0, not from minY: y = 75 with maxY = 150 gives 0.5. A maxY
        // of zero would divide by zero, so it yields 0.
        scrollFraction = maxY != 0.0f ? engine::Clamp01(p->localPosition().y / maxY) : 0.0f;
        ind->set_position(indicatorStart + (indicatorEndPosition - indicatorStart) * scrollFraction);
    }
}

// --- DragIndicator ------------------------------------------------------------------------------

void DragIndicator::Show(bool shown) {
    for (const auto& m : markers)
        if (engine::GameObject* g = m.Get()) g->SetActive(shown);
}

void DragIndicator::Awake() { Show(false); }

void DragIndicator::OnEnable() {
    EventBus::AddListener<DragStartedEvent>({this, &DragIndicator::OnDragStarted});
    EventBus::AddListener<DragReleasedEvent>({this, &DragIndicator::OnDragReleased});
}

// Removal names the same object and method pairs as OnEnable, so the two lists must change
// together.
void DragIndicator::OnDisable() {
    EventBus::RemoveListener<DragStartedEvent>({this, &DragIndicator::OnDragStarted});
    EventBus::RemoveListener<DragReleasedEvent>({this, &DragIndicator::OnDragReleased});
}

// All markers are shown, but just the first is placed at the pointer, once, when the drag starts.
void DragIndicator::OnDragStarted(const DragStartedEvent&) {
    Show(true);
    engine::Camera* camera = engine::Camera::main();
    engine::GameObject* first = markers[0].Get();
    if (camera && first) {
        Vector3 p = engine::Input::mousePosition();
        p.z = 2.0f;
        first->transform().set_position(camera->ScreenToWorldPoint(p));
    }
}

void DragIndicator::OnDragReleased(const DragReleasedEvent&) { Show(false); }

// --- PanelNavigationHelper --------------------------------------------------------------------------

void PanelNavigationHelper::Awake() {
    if (PopupFrameAnimator* frame = popupFrame.Get()) frame->SetActive(false);
    for (const auto& ref : subPanels)
        if (engine::GameObject* g = ref.Get()) g->SetActive(false);
}

// Closes one level per call: the first active sub-panel in list order, and the popup frame only
// when no sub-panel is active.
void PanelNavigationHelper::Back() {
    for (const auto& ref : subPanels)
        if (engine::GameObject* g = ref.Get(); g && g->activeInHierarchy()) {
            g->SetActive(false);
            return;
        }
    if (PopupFrameAnimator* frame = popupFrame.Get()) frame->SetActive(false);
}

// List order decides which button wins when several are active. The default button is a fallback
// and is invoked without a check that it is active.
void PanelNavigationHelper::Confirm() {
    for (const auto& ref : buttons)
        if (engine::Button* b = ref.Get(); b && b->gameObject().activeInHierarchy()) {
            b->onClick.Invoke();
            return;
        }
    if (!noDefaultButton)
        if (engine::Button* b = defaultButton.Get()) b->onClick.Invoke();
}

bool PanelNavigationHelper::HasActiveButton() const {
    for (const auto& ref : buttons)
        if (engine::Button* b = ref.Get(); b && b->gameObject().activeInHierarchy()) return true;
    // Without a default button, the answer is whether this helper's own object is active.
    if (noDefaultButton) return gameObject().activeInHierarchy();
    engine::Button* b = defaultButton.Get();
    return b && b->gameObject().activeInHierarchy();
}

// --- ValueDragSlider ----------------------------------------------------------------------------------

void ValueDragSlider::UpdateFromPointer() {
    engine::Transform* left = leftEnd.Get();
    engine::Transform* right = rightEnd.Get();
    if (!left || !right) return;
    const float lx = left->position().x, rx = right->position().x;
    // The end positions are compared directly with the mouse position, so both must use the same
    // coordinate space. Taking min and max allows swapped ends: with left at 500 and right at 100,
    // a pointer at 200 gives -300 / -400 = 0.75.
    const float x = engine::Clamp(engine::Input::mousePosition().x, std::min(lx, rx), std::max(lx, rx));
    // Ends at one x leave no range to read a value from.
    value = rx != lx ? (x - lx) / (rx - lx) : 0.0f;
    if (engine::Transform* h = handle.Get()) h->set_position(Vector3(x, h->position().y, 0.0f));
    valueChanged.Invoke(value);
    RefreshLabel();
}

// Does not invoke valueChanged, so a listener may call it without triggering itself. The value is
// stored as given; just the handle is held between the ends.
void ValueDragSlider::SetValue(float percent) {
    value = percent;
    engine::Transform* left = leftEnd.Get();
    engine::Transform* right = rightEnd.Get();
    if (left && right)
        if (engine::Transform* h = handle.Get()) {
            const float lx = left->position().x, rx = right->position().x;
            const float x =
                engine::Clamp(lx + engine::Clamp(percent, 0.0f, 1.0f) * (rx - lx), std::min(lx, rx), std::max(lx, rx));
            h->set_position(Vector3(x, h->position().y, 0.0f));
        }
    RefreshLabel();
}

std::string ValueDragSlider::LabelText() const {
    // Rounds down to a whole number: 0.5 with a maxValue of 255 shows 127.
    if (decimals <= 0.0f) return std::to_string(static_cast<long long>(std::floor(value * 100.0f * maxValue / 100.0f)));
    const float scale = std::pow(10.0f, decimals);
    // Cuts off digits beyond the wanted decimals: 0.5 of 255 with one decimal is floor(1275) / 10
    // = 127.5. The %g format then drops trailing zeros, so a full 255 prints without a decimal
    // point.
    const float shown = std::floor(value * scale * maxValue) / scale;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(shown));
    return buffer;
}

void ValueDragSlider::RefreshLabel() {
    if (engine::Text* label = valueLabel.Get()) label->set_text(LabelText());
}
