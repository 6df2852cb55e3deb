#pragma once
// UISystem: the UI module in the frame loop.
//
// - Input step (after InputSystem): runs the layout of every canvas, then
//   the current EventSystem's pointer processing, so UI events happen before
//   any Update of the frame.
// - Render step: runs the layout again (picking up what Update, LateUpdate
//   and tweens changed) and builds the draw list (UIDrawList.h) for the
//   renderer.
//
// Drawing order: world-space canvases, then screen-overlay canvases; each
// group by ascending sortingOrder, ties by the order in which the canvases
// were enabled; inside a canvas, depth-first in hierarchy order (a parent
// before its children, earlier siblings first), so later siblings are drawn
// on top. Raycasts walk the same order backwards.
//
// A Canvas or EventSystem installs the system when it wakes; the input
// system is installed first when missing (with no backend), so input is
// always sampled before the UI reads it.
//
// Screen size: Screen::width() x Screen::height().
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class UISystem : public EngineSystem {
public:
    static UISystem& Install();
    static UISystem* Get();
    // Installs the system when a runtime exists and has none.
    static void Ensure();
    static Vector2 ScreenSize();

    // Layout of every canvas now.
    void RunLayout();
    // Hits at a screen point, topmost first.
    std::vector<RaycastResult> Raycast(Vector2 screenPosition) const;
    // Builds the draw list from the current state.
    void BuildDrawList();
    const UIDrawList& drawList() const { return drawList_; }
    // Root-canvas trees placed (or laid out) and walked for their graphics so
    // far: a tree in which nothing changed since it was last placed or
    // walked is neither.
    uint64_t treesPlaced() const { return treesPlaced_; }
    uint64_t treesCollected() const;
    // Canvas batches of the draw list built so far: a batch in whose canvas
    // nothing drawn changed since it was last built is kept as it was.
    uint64_t batchesBuilt() const { return batchesBuilt_; }

    void SampleInput() override;
    void Render() override;
    void Shutdown() override;

private:
    UIDrawList drawList_;
    uint64_t treesPlaced_ = 0;
    uint64_t batchesBuilt_ = 0;
};

}  // namespace engine
