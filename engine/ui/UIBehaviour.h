#pragma once
// Base of the UI components: access to the element's RectTransform (added
// on first use when the object has none).
#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UIBehaviour : public Component {
public:
    ENGINE_COMPONENT(UIBehaviour)
    RectTransform& rectTransform() const {
        // Kept until a component is added or something destroyed anywhere.
        if (!rect_ || rectStamp_ != GameObject::componentChangeCount()) {
            rect_ = &EnsureRectTransform(gameObject());
            rectStamp_ = GameObject::componentChangeCount();
        }
        return *rect_;
    }

protected:
    // What this element offers the automatic layout changed (a text, a
    // sprite, a layout setting): the layout of its tree runs again.
    void TouchLayout() const {
        if (creationSerial() != 0) transform().TouchLayout();
    }
    // Stores a setting and tells the layout when it changed.
    template <class T, class V>
    void SetLayoutInput(T& field, V&& value) {
        if (field == value) return;
        field = std::forward<V>(value);
        TouchLayout();
    }
    // What this element draws changed in a way its tree's versions do not
    // show (a colour, a fill, a material, a mask's graphic shown): its canvas
    // builds its part of the draw list again. The others (text, sprite,
    // rectangle, pose, enabled) move the tree or layout version.
    void DrawChanged() const;
    // Stores a setting and reports a change of what is drawn.
    template <class T, class V>
    void SetDrawInput(T& field, V&& value) {
        if (field == value) return;
        field = std::forward<V>(value);
        DrawChanged();
    }

private:
    mutable RectTransform* rect_ = nullptr;
    mutable uint64_t rectStamp_ = 0;
};

}  // namespace engine
