#pragma once
// OpenPackEvent: the settings block of the pack-opening options. While the
// open-all-at-once toggle is on, the options that do not apply to that mode
// (the per-pack button groups) are dimmed and take no pointer input.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Toggle;
}  // namespace engine

class OpenPackEvent : public engine::Component {
    ENGINE_COMPONENT(OpenPackEvent)

    // Applies the toggle to every group: on, alpha 0.25 and no pointer
    // input; off, alpha 1 and interactive. Nothing without a toggle.
    void Init();

    engine::Ref<engine::Toggle> m_OneClickTog;
    std::vector<engine::Ref<engine::CanvasGroup>> m_PackGroups;
};
