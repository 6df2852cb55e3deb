#pragma once
// A radio group of scene objects: switching one member on hides the others.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ObjectToggleGroup;

class ObjectToggle : public engine::Component {
    ENGINE_COMPONENT(ObjectToggle)

    // Makes this member the only shown one of its group.
    void SetOn();
    void SetActive(bool isActive);

    engine::Ref<ObjectToggleGroup> toggleGroup;
};

class ObjectToggleGroup : public engine::Component {
    ENGINE_COMPONENT(ObjectToggleGroup)

    // Hides the object of every member but `toggle`.
    void SetSwith(ObjectToggle* toggle);

    std::vector<engine::Ref<ObjectToggle>> objectToggles;
};
