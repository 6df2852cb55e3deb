/*
 * Stores a polyline's points and hands them out in world space, while a shared registry tracks the
 * enabled lines that ForEachEnabled visits.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"

namespace engine {

namespace detail {
// Not file-local, because the ForEachEnabled template in the header calls it. The static is built
// on first use, whatever the order of static initialisation.
ComponentRegistry<LineRenderer>& LineRendererRegistry() {
    static ComponentRegistry<LineRenderer> registry;
    return registry;
}
}  // namespace detail

namespace {
[[maybe_unused]] const bool g_reset = StaticReset::Register([] { detail::LineRendererRegistry().Clear(); });
}  // namespace

void LineRenderer::set_positionCount(int count) {
    // A count of zero or less empties the line; shrinking drops the last points and keeps the
    // rest.
    positions_.resize(count > 0 ? static_cast<size_t>(count) : 0, Vector3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index >= 0 && index < positionCount()) positions_[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : Vector3(0.0f);
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace_) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const auto& p : positions_) out.push_back(transform().TransformPoint(p));
    return out;
}

void LineRenderer::OnEnable() { detail::LineRendererRegistry().Add(this, registryIndex_); }
void LineRenderer::OnDisable() { detail::LineRendererRegistry().Remove(this, registryIndex_); }

}  // namespace engine
