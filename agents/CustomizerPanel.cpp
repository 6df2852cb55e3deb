/*
 * Connects one customiser to the editing parts in the panel's subtree and passes refreshes on to
 * them. The parts are searched for anew at each bind or refresh, so none are cached here. The
 * customiser is held in a Ref that is tested before saving, loading or renaming, so those calls do
 * nothing once it is gone.
 */
#include "agents/CustomizerPanel.h"

#include <vector>

#include "agents/CharacterCustomizer.h"
#include "agents/CustomizerShowcase.h"
#include "engine/core/GameObject.h"

namespace {

std::vector<CustomizerUIPart*> PartsBelow(engine::GameObject& root) {
    std::vector<engine::Component*> all;
    root.GetComponentsInChildren(all, true);
    std::vector<CustomizerUIPart*> parts;
    // CustomizerUIPart is not a component type, so each component is cross-cast to find the parts.
    for (engine::Component* c : all)
        if (auto* part = dynamic_cast<CustomizerUIPart*>(c)) parts.push_back(part);
    return parts;
}

}  // namespace

void CustomizerPanel::BindCustomizer(CharacterCustomizer* customizerScript) {
    customizer = customizerScript;
    for (CustomizerUIPart* part : PartsBelow(gameObject())) part->NewUIPart(customizerScript, this);
}

void CustomizerPanel::RefreshParts() {
    for (CustomizerUIPart* part : PartsBelow(gameObject())) part->UpdateUIPart();
}

void CustomizerPanel::NextCharacter() {
    if (CustomizerShowcase* showcase = CustomizerShowcase::Instance()) showcase->ShowNext();
}

void CustomizerPanel::PreviousCharacter() {
    if (CustomizerShowcase* showcase = CustomizerShowcase::Instance()) showcase->ShowPrevious();
}

bool CustomizerPanel::SaveLook() {
    CharacterCustomizer* c = customizer.Get();
    return c && c->SavePreset();
}

void CustomizerPanel::ReloadLook() {
    CharacterCustomizer* c = customizer.Get();
    if (!c) return;
    c->LoadPreset();
    // After the load, so that the parts show the reloaded preset.
    RefreshParts();
}

void CustomizerPanel::RenameLook(const std::string& newName) {
    if (CharacterCustomizer* c = customizer.Get()) c->RenamePreset(newName);
}
