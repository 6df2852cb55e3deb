#pragma once
// Canvas: the root of a UI tree, drawn and raycast as one unit.
//
// - ScreenSpaceOverlay: the canvas covers the screen. Its rectangle is the
//   screen size divided by scaleFactor, its Transform is kept at the screen
//   centre with scale (scaleFactor, scaleFactor, 1), so world units of the tree
//   are screen pixels (origin bottom-left). Overlay canvases are drawn after
//   the 3D scene and above every world-space canvas.
// - WorldSpace: the canvas is a rectangle (its sizeDelta) placed by its own
//   Transform in the 3D world; pointers reach it through worldCamera (or
//   Camera::main() when unset).
// Canvases are drawn by ascending sortingOrder (ties: the one enabled first
// below) and raycast in the opposite order. A canvas inside another canvas is
// part of the outer one unless overrideSorting is set: then it is drawn and
// raycast as a canvas of its own with its own sortingOrder.
//
// CanvasScaler (on the canvas object of a screen-overlay root canvas) sets
// scaleFactor every layout pass: ConstantPixelSize keeps its own scaleFactor;
// ScaleWithScreenSize uses 2^lerp(log2(w / refW), log2(h / refH), match).
//
// CanvasGroup: alpha, interactable and blocksRaycasts for an object and
// everything below it. Enabled groups on the object and its parents combine:
// alphas multiply, the flags AND together; a group with ignoreParentGroups
// ends the walk. A group that does not block raycasts lets pointers through
// to whatever is below; a non-interactable group still catches pointers but
// its selectables do not react.
//
// GraphicRaycaster: optional. A canvas is raycast unless its object carries a
// GraphicRaycaster that is disabled (a switch for pointer input of a canvas).
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public UIBehaviour {
public:
    ENGINE_COMPONENT(Canvas)

    RenderMode renderMode() const { return renderMode_; }
    void set_renderMode(RenderMode mode);
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void set_overrideSorting(bool value);
    float scaleFactor() const { return scaleFactor_; }
    void set_scaleFactor(float value);
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void set_worldCamera(Camera* camera) { worldCamera_ = camera; }

    // No enabled canvas above this one.
    bool isRootCanvas() const;
    // The outermost enabled canvas of this tree (this one when it is a root).
    Canvas* rootCanvas() const;
    // The canvas that draws this one: itself when it is a root or overrides
    // sorting, else the one that draws its parent canvas.
    Canvas* sortingCanvas() const;
    // The render mode of the root canvas.
    RenderMode effectiveRenderMode() const { return rootCanvas()->renderMode_; }
    // The camera through which pointers reach a world-space canvas.
    Camera* eventCamera() const;
    uint64_t enableOrder() const { return enableOrder_; }

    // Runs the layout of every canvas now (UISystem does it every frame).
    static void ForceUpdateCanvases();
    // Enabled canvases on active objects, in the order they were enabled.
    static std::vector<Canvas*> AllCanvases();
    // The nearest enabled canvas of an object (itself included), or null.
    static Canvas* Of(const GameObject& object);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Places a screen-overlay root canvas on the screen (when enabled, when
    // its mode or scale changes, and at every layout pass).
    void ApplyScreen(Vector2 screenSize);

    // What the UI system derived from the tree of this canvas while it is a
    // root, with the tree version it was derived at (UISystem.cpp).
    struct SystemData;
    std::shared_ptr<SystemData> systemData;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    Ref<Camera> worldCamera_;
    uint64_t enableOrder_ = 0;
    // isRootCanvas and rootCanvas as found while the hierarchy, the enabled
    // flags and the components were as the stamp says.
    mutable uint64_t rootStamp_[3] = {0, 0, 0};
    mutable bool rootKnown_ = false;
    mutable Canvas* root_ = nullptr;
    void FindRoot() const;
};

class CanvasScaler : public UIBehaviour {
public:
    ENGINE_COMPONENT(CanvasScaler)
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode() const { return mode_; }
    void set_uiScaleMode(ScaleMode mode) { mode_ = mode; }
    float scaleFactor() const { return scaleFactor_; }
    void set_scaleFactor(float value) { scaleFactor_ = value; }
    const Vector2& referenceResolution() const { return reference_; }
    void set_referenceResolution(const Vector2& v) { reference_ = v; }
    float matchWidthOrHeight() const { return match_; }
    void set_matchWidthOrHeight(float v) { match_ = Clamp01(v); }

    // The canvas scale factor for a screen of this size.
    float ScaleFor(Vector2 screenSize) const;

private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 reference_{800.0f, 600.0f};
    float match_ = 0.0f;
};

class CanvasGroup : public Component {
public:
    ENGINE_COMPONENT(CanvasGroup)

    float alpha() const { return alpha_; }
    void set_alpha(float v) { alpha_ = Clamp01(v); }
    bool interactable() const { return interactable_; }
    void set_interactable(bool v) { SetFlag(interactable_, v); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void set_blocksRaycasts(bool v) { SetFlag(blocksRaycasts_, v); }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void set_ignoreParentGroups(bool v) { SetFlag(ignoreParentGroups_, v); }
    // Counts every change of any group's interactable, blocksRaycasts or
    // ignoreParentGroups flag, run wide (alpha is not counted). With the
    // hierarchy, component and enabled-flag counts it tells a reader whether
    // the flags Evaluate gives may have changed.
    static uint64_t flagChangeCount() { return flagChangeCount_; }

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined state of the groups on the object and its parents.
    static State Evaluate(const GameObject& object);

private:
    static void SetFlag(bool& flag, bool v) {
        if (flag == v) return;
        flag = v;
        ++flagChangeCount_;
    }
    static inline uint64_t flagChangeCount_ = 0;
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

class GraphicRaycaster : public Component {
public:
    ENGINE_COMPONENT(GraphicRaycaster)
};

// Screen points and UI elements. A screen point reaches a screen-overlay
// element straight along +z; a world-space element through its canvas's
// event camera.
class RectTransformUtility {
public:
    static bool ScreenPointToRay(const RectTransform& element, Vector2 screenPoint, Ray& ray);
    // The point of the element's plane under the screen point, in its local
    // space (relative to the pivot); false when the plane is not hit (edge-on,
    // behind the camera, a zero scale, no camera). distance: along the ray.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& element, Vector2 screenPoint, Vector2& local,
                                                   float* distance = nullptr);
    static bool RectangleContainsScreenPoint(const RectTransform& element, Vector2 screenPoint);
};

}  // namespace engine
