#pragma once
// FloatingTextManager: the pool of texts that float in the world above a
// character: a customer's spoken comment (ShowText, white) or the money a
// play table earned (ShowPriceText, "+" and the amount in priceColor).
//
// Nothing is shown while the player is busy (a screen, the phone or the
// album covers the view): the text is dropped, not queued. Otherwise the
// first pooled text that is switched off is attached, placed, turned to the
// look-at point, coloured, given its text and switched on; with every text in
// use the new one is dropped. Every frame each shown text follows its
// transform and faces the look-at point again.
#include <string>
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"

namespace engine {
class Transform;
}
class FloatingPriceText;

class FloatingTextManager : public NewSingleton<FloatingTextManager> {
    ENGINE_COMPONENT(FloatingTextManager)

    std::vector<engine::Ref<FloatingPriceText>> texts;  // the pool
    engine::Ref<engine::Transform> lookAtPoint;
    engine::Color priceColor = engine::Color(1.0f, 0.85f, 0.2f, 1.0f);

    // Static: they act on the instance; false when nothing was shown.
    static bool ShowPriceText(float price, float offsetUp, engine::Transform* followTransform);
    static bool ShowText(const std::string& text, float offsetUp, engine::Transform* followTransform);

    void Awake() override;
    void LateUpdate() override;

private:
    bool Show(const std::string& text, const engine::Color& color, float offsetUp, engine::Transform* follow);
};
