/*
 * Collects the text labels that GUI behaviours ask for during one frame. Behaviours enter a shared
 * registry when constructed and leave it when destroyed; RunFrame empties the label list, then
 * calls OnGUI on the eligible ones, whose Label calls refill it. Readers of labels() see the
 * result until the next RunFrame.
 */
#include "engine/ui/ImmediateGUI.h"

#include <algorithm>

#include "engine/core/StaticReset.h"

namespace engine {

namespace {
std::vector<GUILabel>& Labels() {
    static std::vector<GUILabel> labels;
    return labels;
}
std::vector<GUIBehaviour*>& Behaviours() {
    static std::vector<GUIBehaviour*> list;
    return list;
}
[[maybe_unused]] const bool kReset = StaticReset::Register([] { Labels().clear(); });
}  // namespace

GUIBehaviour::GUIBehaviour() { Behaviours().push_back(this); }

GUIBehaviour::~GUIBehaviour() { std::erase(Behaviours(), this); }

void GUI::Label(const Rect& position, const std::string& text, const GUIStyle& style) {
    Labels().push_back({position, text, style});
}

const std::vector<GUILabel>& GUI::labels() { return Labels(); }

void GUI::RunFrame() {
    Labels().clear();
    // Works on a copy because OnGUI may construct a behaviour, which pushes into the registry and
    // could invalidate its iterators; a newcomer first runs next frame.
    std::vector<GUIBehaviour*> list = Behaviours();
    std::sort(list.begin(), list.end(),
              [](const GUIBehaviour* a, const GUIBehaviour* b) { return a->creationSerial() < b->creationSerial(); });
    for (GUIBehaviour* b : list)
        if (b->isActiveAndEnabled() && !b->IsDestroyRequested()) b->OnGUI();
}

}  // namespace engine
