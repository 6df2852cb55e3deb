#include "agents/CharacterCustomizer.h"

// The preset file and its parts come with the customiser's own work; until
// then a set-up only marks the model as dressed.
void CharacterCustomizer::SetupLook() { isInitialised = true; }
