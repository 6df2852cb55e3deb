#pragma once
// PhoneListEntry: base of the rows of the phone's lists. SetActive shows or
// hides the row's root object and remembers the flag; each row type gives
// OnPressButton its button action.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class PhoneListEntry : public engine::Component {
    ENGINE_COMPONENT(PhoneListEntry)

    engine::Ref<engine::GameObject> rootObject;     // shown or hidden by SetActive
    engine::Ref<engine::GameObject> contentObject;  // used by the derived rows
    bool isActive = true;

    void SetActive(bool active);
    bool IsActive() const { return isActive; }

    virtual void OnPressButton() {}
};
