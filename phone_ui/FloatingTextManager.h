#pragma once
// FloatingTextManager: short texts that float in the world above a
// character (a customer's spoken comment, a table's takings).
#include <string>

#include "core/NewSingleton.h"

namespace engine {
class Transform;
}

class FloatingTextManager : public NewSingleton<FloatingTextManager> {
    ENGINE_COMPONENT(FloatingTextManager)

    // Shows `text` in white, offsetUp metres above followTransform.
    void ShowText(const std::string& text, float offsetUp, engine::Transform* followTransform);
};
