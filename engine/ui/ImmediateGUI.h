#pragma once
// Immediate-mode GUI: components that derive from GUIBehaviour get OnGUI once
// a frame while the UI is put together for drawing, and draw labels with
// GUI::Label for that frame only. Label rectangles are in screen pixels with
// the origin at the top-left corner and y going down; the text starts at the
// rectangle's top-left (upper-left alignment), one line, no wrapping; text taller
// or wider than the rectangle overflows it. The labels of a frame are drawn above every canvas.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Geometry.h"
#include "engine/render/Color.h"

namespace engine {

struct GUIStyle {
    int fontSize = 14;
    Color textColor = Color::white;
};

struct GUILabel {
    Rect rect;  // top-left origin, y down
    std::string text;
    GUIStyle style;
};

class GUIBehaviour : public Component {
public:
    static constexpr const char* StaticTypeName() { return "GUIBehaviour"; }
    const char* GetTypeName() const override { return "GUIBehaviour"; }
    GUIBehaviour();
    ~GUIBehaviour() override;
    virtual void OnGUI() = 0;
};

class GUI {
public:
    static void Label(const Rect& position, const std::string& text, const GUIStyle& style = {});
    // This frame's labels (after the UI was built for drawing).
    static const std::vector<GUILabel>& labels();
    // Runs OnGUI of every enabled GUIBehaviour on an active object, in
    // creation order, collecting a fresh frame of labels.
    static void RunFrame();
};

}  // namespace engine
