#pragma once
// Clipping of the elements below an object to its rectangle, for drawing
// (the draw list's clip rectangle) and for pointers (a point outside is not
// a hit for anything below).
//
// - Mask: needs a Graphic on the same object, whose rectangle is the clip;
//   with showMaskGraphic off that graphic itself is not drawn (it still
//   shapes the clip and catches pointers).
// - RectMask2D: clips to its own rectangle; no graphic needed.
// The clip is rectangular in both cases (a rotated mask clips to the box
// around it when drawing).
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Mask : public UIBehaviour {
public:
    ENGINE_COMPONENT(Mask)
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void set_showMaskGraphic(bool v);
    // Enabled with an enabled graphic on the object.
    bool MaskEnabled() const;

private:
    bool showMaskGraphic_ = true;
};

class RectMask2D : public UIBehaviour {
public:
    ENGINE_COMPONENT(RectMask2D)
};

}  // namespace engine
