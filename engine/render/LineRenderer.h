#pragma once
// LineRenderer: a polyline through a list of points, drawn as a flat strip
// whose width and colour run from the start values at the first point to the
// end values at the last. Points are world positions when useWorldSpace is
// true (the default), else in the object's own space. Drawn when enabled, on
// an active object, with at least two points and its layer in the camera's
// culling mask.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {

class Material;

class LineRenderer final : public Component {
public:
    ENGINE_COMPONENT(LineRenderer)

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing adds points at the origin.
    void set_positionCount(int count);
    // Outside [0, positionCount): ignored / the origin.
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }
    // The points in world space.
    std::vector<Vector3> WorldPositions() const;

    bool useWorldSpace() const { return useWorldSpace_; }
    void set_useWorldSpace(bool v) { useWorldSpace_ = v; }
    float startWidth() const { return startWidth_; }
    void set_startWidth(float w) { startWidth_ = w > 0 ? w : 0.0f; }
    float endWidth() const { return endWidth_; }
    void set_endWidth(float w) { endWidth_ = w > 0 ? w : 0.0f; }
    const Color& startColor() const { return startColor_; }
    void set_startColor(const Color& c) { startColor_ = c; }
    const Color& endColor() const { return endColor_; }
    void set_endColor(const Color& c) { endColor_ = c; }
    // The line's material (its main texture scale and offset tile the strip);
    // none: plain colours.
    const std::shared_ptr<Material>& material() const { return material_; }
    void set_material(std::shared_ptr<Material> m) { material_ = std::move(m); }

    void OnEnable() override;
    void OnDisable() override;

    template <class F>
    static void ForEachEnabled(F&& f);

private:
    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    Color startColor_ = Color::white;
    Color endColor_ = Color::white;
    std::shared_ptr<Material> material_;
    int registryIndex_ = -1;
};

namespace detail {
ComponentRegistry<LineRenderer>& LineRendererRegistry();
}  // namespace detail

template <class F>
void LineRenderer::ForEachEnabled(F&& f) {
    detail::LineRendererRegistry().ForEach(std::forward<F>(f));
}

}  // namespace engine
