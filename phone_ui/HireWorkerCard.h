#pragma once
// HireWorkerCard: one worker on the hire app: portrait, name, both speed
// ratings with their star (restock) and plus (checkout) icons, salary per
// day, description and hire fee.
//
// - Locked while the shop's shown level is below the worker's required
//   level: the lock message (its term taken from the label the first time,
//   "XXX" the level) instead of the fee, the hire button and the hired mark.
// - Hire: nothing when hired; the ShopLevelNotEnough warning while locked;
//   the Money warning when the fee is more than the money not yet spent this
//   frame; otherwise the fee is spent, the worker flagged hired and brought
//   in (at the next day's start after 21:00), the fee booked as a worker cost
//   of today and of the lifetime, the worker-count achievement checked and
//   "SFX_CustomerBuy" played. Firing (in the worker's popup) returns nothing.
// - Without a picture of the portrait's name the portrait is a tile in a
//   colour of the worker's own with its initials.
#include <string>

#include "core/PhoneListEntry.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine
class HireWorkerScreen;

class HireWorkerCard : public PhoneListEntry {
    ENGINE_COMPONENT(HireWorkerCard)

    engine::Ref<engine::Image> portraitImage;    // optional
    engine::Ref<engine::Text> portraitInitials;  // optional: shown on the stand-in tile
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> restockSpeedText;
    engine::Ref<engine::Text> checkoutSpeedText;
    engine::Ref<engine::Text> salaryText;
    engine::Ref<engine::Text> hireFeeText;
    engine::Ref<engine::Text> levelLockText;
    engine::Ref<engine::Text> descriptionText;  // optional
    std::string levelLockTerm;
    engine::Ref<engine::GameObject> lockedObject;  // optional
    engine::Ref<engine::GameObject> hiredObject;
    engine::Ref<engine::GameObject> hireButtonObject;
    engine::Ref<engine::Transform> starGrp;
    engine::Ref<engine::Transform> plusGrp;
    engine::Ref<engine::Button> hireButton;
    engine::Ref<HireWorkerScreen> screen;
    bool isHired = false;
    int workerIndex = 0;
    int requiredLevel = 0;
    float hireFee = 0.0f;

    void Awake() override;
    void Fill(HireWorkerScreen* hireWorkerScreen, int index);
    void RefreshHiredState();
    void Hire();
    bool IsLocked() const;
    void OnPressButton() override { Hire(); }

private:
    bool bound_ = false;
};
