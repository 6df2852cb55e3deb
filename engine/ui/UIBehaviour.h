#pragma once
// Base of the UI components: access to the element's RectTransform (added
// on first use when the object has none).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UIBehaviour : public Component {
public:
    ENGINE_COMPONENT(UIBehaviour)
    RectTransform& rectTransform() const { return EnsureRectTransform(gameObject()); }
};

}  // namespace engine
