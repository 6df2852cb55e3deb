#pragma once
// Image: draws a sprite (or, without one, a plain quad of its colour).
//
// - Simple: the sprite stretched over the rectangle.
// - Sliced: nine-sliced by the sprite's border; borders are sprite pixels /
//   (pixelsPerUnit / 100) units and shrink evenly when the rectangle is too
//   small for them; fillCenter off leaves the middle out.
// - Filled: only fillAmount (0..1) of the image is drawn, by fillMethod:
//   Horizontal (origin 0 left, 1 right), Vertical (0 bottom, 1 top), Radial90
//   around a corner (0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right),
//   Radial180 around an edge's midpoint (0 bottom, 1 left, 2 top, 3 right),
//   Radial360 around the centre starting at an edge (0 bottom, 1 right,
//   2 top, 3 left); radial fills turn clockwise when fillClockwise.
// - preserveAspect (Simple and Filled): the sprite keeps its aspect ratio,
//   fitted inside the rectangle and placed by the pivot.
// Preferred size (layout): the sprite's size in units; none without a sprite.
//
// RawImage: draws a texture (any, e.g. a render texture) with a uvRect.
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    ENGINE_COMPONENT(Image)

    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<Sprite> s) { SetLayoutInput(sprite_, std::move(s)); }
    Type type() const { return type_; }
    void set_type(Type t) { SetDrawInput(type_, t); }
    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float v) { SetDrawInput(fillAmount_, Clamp01(v)); }
    FillMethod fillMethod() const { return fillMethod_; }
    void set_fillMethod(FillMethod m) { SetDrawInput(fillMethod_, m); }
    int fillOrigin() const { return fillOrigin_; }
    void set_fillOrigin(int o) { SetDrawInput(fillOrigin_, o); }
    bool fillClockwise() const { return fillClockwise_; }
    void set_fillClockwise(bool v) { SetDrawInput(fillClockwise_, v); }
    bool fillCenter() const { return fillCenter_; }
    void set_fillCenter(bool v) { SetDrawInput(fillCenter_, v); }
    bool preserveAspect() const { return preserveAspect_; }
    void set_preserveAspect(bool v) { SetDrawInput(preserveAspect_, v); }

    // The sprite's size in units (0 without a sprite).
    Vector2 nativeSize() const;
    // sizeDelta = the native size.
    void SetNativeSize();

    // The rectangle actually covered (preserveAspect applied), local space.
    Rect drawRect() const;

    void BuildDraw(UIDrawItem& item, const Matrix4x4& toBatch, float alpha) const override;

    float preferredWidth() const override { return sprite_ ? nativeSize().x : -1.0f; }
    float preferredHeight() const override { return sprite_ ? nativeSize().y : -1.0f; }

private:
    Rect UvRect() const;
    void BuildSliced(UIDrawItem& item, const Matrix4x4& toBatch, const Color& tint) const;
    void BuildFilled(UIDrawItem& item, const Matrix4x4& toBatch, const Color& tint) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
};

class RawImage : public Graphic, public ILayoutElement {
public:
    ENGINE_COMPONENT(RawImage)

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void set_texture(std::shared_ptr<Texture> t) { SetLayoutInput(texture_, std::move(t)); }
    const Rect& uvRect() const { return uvRect_; }
    void set_uvRect(const Rect& r) { SetDrawInput(uvRect_, r); }

    void BuildDraw(UIDrawItem& item, const Matrix4x4& toBatch, float alpha) const override;

    float preferredWidth() const override { return texture_ ? static_cast<float>(texture_->width()) : -1.0f; }
    float preferredHeight() const override { return texture_ ? static_cast<float>(texture_->height()) : -1.0f; }

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

// The points of the part of `rect` swept from startDegrees by sweepDegrees
// (negative: clockwise) around `center` (inside or on the rectangle): the
// centre, then the boundary points in sweep order, to be drawn as a fan
// around the centre. Angles: 0 is +x, 90 is +y.
std::vector<Vector2> RadialFillPolygon(const Rect& rect, Vector2 center, float startDegrees, float sweepDegrees);

}  // namespace engine
