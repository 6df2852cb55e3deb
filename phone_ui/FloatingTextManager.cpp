/*
 * Hands out switched-off texts from a fixed pool and keeps the switched-on ones placed each frame.
 * The two static entry points find the instance and pass on to Show, which uses an object's own
 * active switch as the sole mark of being in use. Whatever switches a text off thereby returns it
 * to the pool.
 */
#include "phone_ui/FloatingTextManager.h"

#include "core/FormatUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "phone_ui/FloatingPriceText.h"
#include "player/PlayerController.h"

namespace {

// With no player object present, nobody counts as busy and texts are shown.
bool PlayerBusy() {
    const PlayerController* player = PlayerController::Existing();
    return player && player->IsBusy();
}

}  // namespace

bool FloatingTextManager::ShowPriceText(float price, float offsetUp, engine::Transform* followTransform) {
    FloatingTextManager* manager = Instance();
    if (!manager) return false;
    return manager->Show("+" + FormatUtility::FormatMoney(price, false, true, false, "F2"), manager->priceColor,
                         offsetUp, followTransform);
}

bool FloatingTextManager::ShowText(const std::string& text, float offsetUp, engine::Transform* followTransform) {
    FloatingTextManager* manager = Instance();
    return manager && manager->Show(text, engine::Color::white, offsetUp, followTransform);
}

bool FloatingTextManager::Show(const std::string& text, const engine::Color& color, float offsetUp,
                               engine::Transform* follow) {
    if (PlayerBusy()) return false;
    for (const engine::Ref<FloatingPriceText>& ref : texts) {
        FloatingPriceText* floating = ref.Get();
        // An empty slot is passed over just like a text in use.
        if (!floating || floating->gameObject().activeSelf()) continue;
        floating->Attach(follow, offsetUp);
        // Placed and labelled while still off, so it never appears at its previous spot or with
        // its previous words.
        floating->Place(lookAtPoint.Get());
        if (engine::Text* label = floating->label.Get()) {
            label->set_color(color);
            label->set_text(text);
        }
        floating->gameObject().SetActive(true);
        return true;
    }
    return false;
}

void FloatingTextManager::Awake() {
    for (const engine::Ref<FloatingPriceText>& ref : texts)
        if (FloatingPriceText* floating = ref.Get()) {
            // Set here as well as in the text's own Awake, so it does not matter which runs first.
            // Switching the object off marks it free for Show.
            floating->ownTransform = &floating->transform();
            floating->gameObject().SetActive(false);
        }
}

void FloatingTextManager::LateUpdate() {
    // Without a look-at point the texts still follow their characters but do not turn.
    const engine::Transform* lookAt = lookAtPoint.Get();
    for (const engine::Ref<FloatingPriceText>& ref : texts)
        if (FloatingPriceText* floating = ref.Get(); floating && floating->gameObject().activeSelf())
            floating->Place(lookAt);
}
