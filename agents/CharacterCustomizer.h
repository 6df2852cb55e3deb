#pragma once
// CharacterCustomizer: dresses a character model from a named look preset.
#include <string>

#include "engine/core/Component.h"

class CharacterCustomizer : public engine::Component {
    ENGINE_COMPONENT(CharacterCustomizer)

    // Initialises once and applies the preset named presetName.
    void SetupLook();

    std::string presetName;
    bool isInitialised = false;  // set by the first SetupLook
};
