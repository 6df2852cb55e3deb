/*
 * Switches the reveal's money boxes on and off and runs a count-up spread over frames. ShowTotal
 * arms the count and its sound, then Update advances it through StepCount until it completes or
 * Hide cuts it short. Both endings stop the sound.
 */
#include "cards/PackValuePanel.h"

#include <cmath>

#include "core/AudioLoader.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"

namespace {

// Skips unset references and objects already in the wanted state.
void Show(const engine::Ref<engine::GameObject>& ref, bool isVisible) {
    if (engine::GameObject* object = ref.Get())
        if (object->activeSelf() != isVisible) object->SetActive(isVisible);
}

}  // namespace

void PackValuePanel::SetVisible(bool isActive) {
    Show(root, true);
    Show(cardValueBox, false);
    Show(totalBox, false);
    Show(hintObject, isActive);
}

void PackValuePanel::ShowCardValue(float cardValue, bool cardBook) {
    Show(root, true);
    if (engine::Text* text = cardValueText.Get()) text->set_text(FormatUtility::FormatMoney(cardValue));
    Show(cardValueBox, true);
    Show(continueButton, !cardBook && !GameBuilder::autoOpenPack);
}

void PackValuePanel::HideCardValue() {
    Show(cardValueBox, false);
    Show(root, false);
    Show(continueButton, false);
}

void PackValuePanel::ShowTotal(float totalValue, bool hasFoilCard) {
    targetTotal = totalValue;
    shownTotal = 0.0f;
    countProgress = 0.0f;
    isCounting = true;
    // -1 matches no total from zero up, so the first write replaces the previous pack's text
    // before the box shows.
    shownCents_ = -1;
    WriteTotal(0.0f);
    Show(totalBox, true);
    Show(foilIndicator, hasFoilCard);
    AudioLoader::SetPackValueLoop(true);
    Show(root, true);
}

void PackValuePanel::Hide() {
    // Cleared so that a later StepCount can't bring the continue button back.
    isCounting = false;
    Show(totalBox, false);
    Show(foilIndicator, false);
    AudioLoader::SetPackValueLoop(false);
    Show(continueButton, false);
    Show(root, false);
}

void PackValuePanel::StepCount(float dt) {
    if (!isCounting) return;
    countProgress += 0.5f * dt;
    // The clamp makes the last step land exactly on the target: for 30.00, progress 0.25 shows
    // 7.50 and 1.02 shows 30.00.
    shownTotal = targetTotal * engine::Clamp01(countProgress);
    WriteTotal(shownTotal);
    if (countProgress >= 1.0f) {
        isCounting = false;
        AudioLoader::SetPackValueLoop(false);
        Show(continueButton, true);
    }
}

void PackValuePanel::Update() { StepCount(engine::Time::deltaTime()); }

void PackValuePanel::WriteTotal(float value) {
    engine::Text* text = totalText.Get();
    if (!text) return;
    // Compares rounded cents: 1.231 and 1.234 both give 123, so the second leaves the text alone.
    const long cents = std::lround(static_cast<double>(value) * 100.0);
    if (cents == shownCents_) return;
    shownCents_ = cents;
    text->set_text(FormatUtility::FormatMoney(value));
}
