/*
 * Shows one worker's profile on a card and carries out the hire. Fill copies the worker's index,
 * fee and required level into the card, and Hire works from those copies, so Fill has to run
 * first. Both end in RefreshHiredState, which reads the hired flag from GameState and swaps the
 * button for the hired mark. The icon counts come from the profile, and the icons themselves are
 * children prepared on the card.
 */
#include "phone_ui/HireWorkerCard.h"
#include "phone_ui/HireWorkerScreen.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "agents/WorkerManager.h"
#include "checkout/AchievementManager.h"
#include "checkout/DayReportRecord.h"
#include "core/AudioLoader.h"
#include "core/FormatUtility.h"
#include "core/GameState.h"
#include "core/WarningPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone_ui/ScreenKit.h"

namespace {

using screen_kit::SetShown;
using screen_kit::SetText;

// The first `count` children switched on, the others off.
void ShowIcons(const engine::Ref<engine::Transform>& group, int count) {
    // With three children and a count of 2 the result is on, on, off. A count of 0 hides them all,
    // and a count above the number of children shows them all.
    engine::Transform* g = group.Get();
    if (!g) return;
    int i = 0;
    for (engine::Transform* child : g->children()) child->gameObject().SetActive(i++ < count);
}

// Takes the first character after each run of spaces, then keeps two: "Ann Lee Fox" gives "ALF"
// and so "AL". An empty name gives an empty string.
std::string Initials(const std::string& name) {
    std::string out;
    bool start = true;
    for (char c : name) {
        if (c == ' ') {
            start = true;
        } else if (start) {
            out += c;
            start = false;
        }
    }
    return out.substr(0, 2);
}

// A steady colour of the worker's own for the stand-in portrait.
engine::Color TileColour(const std::string& name) {
    // Unsigned arithmetic wraps on overflow, so the same name gives the same hash, and so the same
    // tile, at every fill.
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // Each channel uses a different byte of the hash, mapped to 0.35 to 0.85: byte 0 gives 0.35,
    // 51 gives 0.45 and 255 gives 0.85. This avoids near-black and near-white tiles.
    const float r = 0.35f + 0.5f * static_cast<float>(h & 0xFF) / 255.0f;
    const float g = 0.35f + 0.5f * static_cast<float>((h >> 8) & 0xFF) / 255.0f;
    const float b = 0.35f + 0.5f * static_cast<float>((h >> 16) & 0xFF) / 255.0f;
    return {r, g, b, 1.0f};
}

int HiredCount() {
    return static_cast<int>(std::count(GameState::WorkerHired.begin(), GameState::WorkerHired.end(), true));
}

}  // namespace

void HireWorkerCard::Awake() {
    // A second listener on the button would call Hire twice for one press.
    if (bound_) return;
    bound_ = true;
    engine::Ref<HireWorkerCard> self(this);
    if (engine::Button* b = hireButton.Get())
        b->onClick.AddListener([self] {
            if (HireWorkerCard* card = self.Get()) card->Hire();
        });
}

// ShopLevel counts from 0: at ShopLevel 2 a worker requiring level 3 is available and one
// requiring level 4 is locked.
bool HireWorkerCard::IsLocked() const { return GameState::ShopLevel + 1 < requiredLevel; }

void HireWorkerCard::Fill(HireWorkerScreen* hireWorkerScreen, int index) {
    screen = hireWorkerScreen;
    workerIndex = index;
    const WorkerProfile profile = WorkerManager::GetWorkerProfile(index);
    if (engine::Image* portrait = portraitImage.Get()) {
        std::shared_ptr<engine::Sprite> sprite =
            !profile.portrait.empty() && engine::TextureLibrary::Has(profile.portrait)
                ? engine::TextureLibrary::GetSprite(profile.portrait)
                : nullptr;
        portrait->set_sprite(sprite);
        portrait->set_preserveAspect(sprite != nullptr);
        // White leaves a picture untinted; without a sprite the same image becomes the plain
        // coloured tile.
        portrait->set_color(sprite ? engine::Color::white : TileColour(profile.workerName));
        SetText(portraitInitials, sprite ? std::string() : Initials(profile.workerName));
    }
    SetText(nameText, profile.workerName);
    SetText(restockSpeedText, profile.GetRestockSpeedText());
    SetText(checkoutSpeedText, profile.GetCheckoutSpeedText());
    ShowIcons(starGrp, profile.Star());
    ShowIcons(plusGrp, profile.Plus());
    SetText(salaryText, profile.GetSalaryText());
    SetText(descriptionText, profile.GetDescription());
    hireFee = profile.hireFee;
    requiredLevel = profile.requiredLevel;
    SetText(hireFeeText, FormatUtility::FormatMoney(hireFee, false, true, false, "F2"));
    engine::Text* lock = levelLockText.Get();
    // Must be read before the label is first overwritten. Later its text holds a number in place
    // of "XXX" and could no longer serve as the term.
    if (levelLockTerm.empty() && lock) levelLockTerm = lock->text();
    if (IsLocked()) {
        SetShown(lockedObject, true);
        if (lock) {
            std::string text = engine::Localization::Get(levelLockTerm);
            if (const size_t at = text.find("XXX"); at != std::string::npos)
                text.replace(at, 3, std::to_string(requiredLevel));
            lock->set_text(text);
        }
        SetShown(levelLockText, true);
        SetShown(hireFeeText, false);
        SetShown(hiredObject, false);
        SetShown(hireButtonObject, false);
        // Leaves before RefreshHiredState, which would switch the hire button back on for a locked
        // worker.
        return;
    }
    SetShown(lockedObject, false);
    SetShown(levelLockText, false);
    // The fee is shown first because RefreshHiredState only ever hides it, for a worker already
    // hired.
    SetShown(hireFeeText, true);
    RefreshHiredState();
}

void HireWorkerCard::RefreshHiredState() {
    isHired = GameState::IsWorkerHired(workerIndex);
    SetShown(hiredObject, isHired);
    SetShown(hireButtonObject, !isHired);
    if (isHired) SetShown(hireFeeText, false);
}

void HireWorkerCard::Hire() {
    if (GameState::IsWorkerHired(workerIndex)) return;
    if (IsLocked()) {
        WarningPopup::ShowWarning(WarningType::ShopLevelNotEnough);
        return;
    }
    // Tested against what earlier purchases of this frame left.
    if (!GameState::TrySpend(hireFee)) {
        WarningPopup::ShowWarning(WarningType::Money);
        return;
    }
    // The flag is set before HiredCount runs, so the achievement check includes this worker.
    GameState::SetWorkerHired(workerIndex, true);
    if (WorkerManager* manager = WorkerManager::Existing()) manager->ActivateWorker(workerIndex, true);
    // Costs are booked as negative amounts.
    DayReportRecord::Add(&DayReportData::workerCosts, -hireFee);
    AchievementManager::CheckWorkerCount(HiredCount());
    AudioLoader::PlaySfx("SFX_CustomerBuy", 0.6f, 1.0f);
    RefreshHiredState();
}
