#pragma once
// Graphic: base of everything a canvas draws (Image, RawImage, Text).
//
// - color tints the graphic; the drawn colour is color x (alpha of the canvas
//   groups above, see CanvasGroup) x canvasRenderer().alpha.
// - raycastTarget: the graphic catches pointers inside its rectangle
//   (EventSystem.h). Transparent graphics still catch them.
// - material: optional, handed to the renderer as is.
// - A graphic draws and catches pointers only while it is enabled, its
//   object is active and it lies under an enabled canvas.
//
// ILayoutElement: sizes an element offers to layout groups and fitters; a
// negative value means "no opinion" (LayoutGroup.h).
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/math/Geometry.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;
class Material;
struct UIDrawItem;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    // Among several elements on one object the highest priority wins.
    virtual int layoutPriority() const { return 0; }
};

// Per-graphic alpha set by code (fades) on top of the colour.
struct CanvasRenderer {
    float alpha = 1.0f;
    void SetAlpha(float a) { alpha = a; }
    float GetAlpha() const { return alpha; }
};

class Graphic : public UIBehaviour {
public:
    ENGINE_COMPONENT(Graphic)

    const Color& color() const { return color_; }
    void set_color(const Color& c) { SetDrawInput(color_, c); }
    bool raycastTarget() const { return raycastTarget_; }
    void set_raycastTarget(bool v) { raycastTarget_ = v; }
    const std::shared_ptr<Material>& material() const { return material_; }
    void set_material(std::shared_ptr<Material> m) { SetDrawInput(material_, std::move(m)); }
    // Writable access counts as a change of what is drawn.
    CanvasRenderer& canvasRenderer() {
        DrawChanged();
        return canvasRenderer_;
    }
    const CanvasRenderer& canvasRenderer() const { return canvasRenderer_; }

    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;

    // Whether a point of the element's local rectangle space counts as a hit
    // (the rectangle test is done by the caller). Default: every point.
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const {
        (void)localPoint;
        return true;
    }

    // Fills the draw item's geometry in batch space (toBatch maps the
    // element's local space into the batch); alpha is the product of the
    // canvas group and canvas-renderer alphas.
    virtual void BuildDraw(UIDrawItem& item, const Matrix4x4& toBatch, float alpha) const;

    void Awake() override { rectTransform(); }

    // The colour with the alpha factor applied.
    Color Tinted(float alpha) const { return color_.WithAlpha(color_.a * alpha); }

protected:
    Color color_ = Color::white;
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
    CanvasRenderer canvasRenderer_;
};

// Geometry helpers for graphics.
namespace uigeom {
Vector2 ToBatch(const Matrix4x4& m, Vector2 local);
// Adds a quad of a local rectangle with the given texture coordinates.
void AddQuad(UIDrawItem& item, const Matrix4x4& toBatch, const Rect& local, const Rect& uv, const Color& color);
// Adds a convex polygon (fan from its first point); uv from the position
// inside `local` mapped onto `uv`.
void AddFan(UIDrawItem& item, const Matrix4x4& toBatch, const std::vector<Vector2>& points, const Rect& local,
            const Rect& uv, const Color& color);
}  // namespace uigeom

}  // namespace engine
