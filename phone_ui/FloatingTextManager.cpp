#include "phone_ui/FloatingTextManager.h"

#include "engine/platform/Log.h"

// The pooled world texts come with the HUD's work; until then a spoken line
// goes to the log so it can still be followed.
void FloatingTextManager::ShowText(const std::string& text, float offsetUp, engine::Transform*) {
    engine::Log::Infof("Floating text ({} m up): {}", offsetUp, text);
}
