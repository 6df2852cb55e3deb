#pragma once
// What the UI system needs of the layout pass beyond LayoutRebuilder: the
// pass sizes elements only where a layout group or a content size fitter is
// (on an object of the tree, active or not), so a tree without any needs
// only the placement step. Only the UI module's sources include this header.
#include <unordered_set>

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace engine::ui_internal {

// Every transform that has a layout group or a content size fitter on its
// object or on an object below it; kept until the hierarchy or the
// components change.
const std::unordered_set<const Transform*>& TransformsAboveLayoutComponents();
// LayoutRebuilder::Rebuild for a tree that has no layout group or fitter:
// its sizing steps would do nothing, so only the elements are placed.
void PlaceTree(RectTransform& root);

}  // namespace engine::ui_internal
