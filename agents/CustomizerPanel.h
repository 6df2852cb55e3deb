#pragma once
// The editing front end of the look customiser. A CustomizerPanel is bound
// once, by its customiser's first SetupLook; it hands the customiser to every
// editing part below it (inactive ones too), which then show and change the
// customiser's current preset. SaveLook writes the preset file.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CharacterCustomizer;
class CustomizerPanel;

// One editing part of a panel.
class CustomizerUIPart {
public:
    virtual ~CustomizerUIPart() = default;
    virtual void NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel* parentUI) = 0;
    virtual void UpdateUIPart() = 0;
};

class CustomizerPanel : public engine::Component {
    ENGINE_COMPONENT(CustomizerPanel)

    void BindCustomizer(CharacterCustomizer* customizerScript);
    void RefreshParts();
    void NextCharacter();
    void PreviousCharacter();
    // True when the look was written (see CharacterCustomizer::SavePreset).
    bool SaveLook();
    void ReloadLook();
    void RenameLook(const std::string& newName);

    engine::Ref<CharacterCustomizer> customizer;
};
