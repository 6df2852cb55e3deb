// Smell and the visit's review notes: the smell roll, spraying, complaining
// about smelly customers nearby, packs opened in front of the customer, and
// the note list the review manager reads when the customer leaves.
#include <algorithm>

#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "agents/ShopperShared.h"
#include "checkout/AchievementManager.h"
#include "checkout/DayReportRecord.h"
#include "core/DayTimeManager.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using shopper_detail::Roll100;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* g = object.Get()) g->SetActive(shown);
}

}  // namespace

void Shopper::RollSmell() {
    const int level = GameState::ShopLevel;
    int r = Roll100();
    if (DayTimeManager::IsEvening())
        r -= 3;
    else if (DayTimeManager::IsNight())
        r -= 5;
    // Level 10 gives a threshold of 7: 7 percent by day, 10 in the evening and 12 at night,
    // because the draw is lowered by 3 or 5. The threshold runs from 2 up to 17, reached at level
    // 30.
    const int threshold = std::min(std::max(level / 2, 0), 15) + 2;
    CustomerManager* manager = CustomerManager::Existing();
    const int listed = manager ? static_cast<int>(manager->GetSmellyCustomers().size()) : 0;
    // The list is counted before this customer joins it, so at level 10 a roll can still succeed
    // with two listed and make three.
    if (r < threshold && listed <= level / 5) MakeSmelly();
}

void Shopper::MakeSmelly() {
    isSmelly = true;
    smellLevel = 10;
    CustomerManager::AddSmellyCustomer(this);
    SetShown(stinkEffect, true);
}

void Shopper::StopBeingSmelly() {
    isSmelly = false;
    SetShown(stinkEffect, false);
    CustomerManager::RemoveSmellyCustomer(this);
}

void Shopper::ReceiveSpray(const engine::Vector3& sprayPos, float range, int potency) {
    engine::Vector3 offset = transform().position() - sprayPos;
    offset.y = 0.0f;
    if (!(engine::Magnitude(offset) < range)) return;
    isBeingSprayed = true;
    sprayTimer = 0.0f;
    sprayDuration = engine::Random::Range(1.5f, 3.5f);
    SetAnimBool("IsBeingSprayed", true);
    if (!isSmelly) return;
    // With potency 4, a level of 10 goes to 6, 2 and then -2, so the third spray cleans the
    // customer and the level is stored as 0.
    smellLevel -= potency;
    if (smellLevel > 0) return;
    smellLevel = 0;
    StopBeingSmelly();
    SetShown(cleanedEffect, true);
    DayReportRecord::Add(&DayReportData::smellyCustomersCleaned, 1);
    AchievementManager::CheckSmellyCustomersCleaned(GameState::LifetimeReport.smellyCustomersCleaned);
}

// True means the customer has decided to go. With two smelly customers inside, a change of -60 is
// noted whatever the roll, and the chance to complain is 30 percent; from seven on the roll always
// passes, but a smelly customer must still be near.
bool Shopper::CheckSmellNearby() {
    if (!isInside || isSmelly) return false;
    CustomerManager* manager = CustomerManager::Existing();
    if (!manager) return false;
    const int n = manager->CountSmellyCustomersInside();
    const int r = Roll100();
    if (n == 0) return false;
    AddReviewNote(ReviewType::SmellyCustomer, ItemType::None, 1, -30 * n, false);
    if (r >= 15 * n) return false;
    if (!manager->IsSmellyCustomerNear(transform().position())) return false;
    SayLine(shopper_detail::Localised({"Ugh, the stench...", "It's too smelly!", "Omg this place stinks!"}), 100);
    const int listed = static_cast<int>(manager->GetSmellyCustomers().size());
    // Passing true makes two separate notes instead of updating the earlier one, and both start at
    // level 0.
    AddReviewNote(ReviewType::SmellyCustomer, ItemType::None, 0, -30 * listed, true);
    AddReviewNote(ReviewType::SmellyCustomer, ItemType::None, 0, -30 * listed, true);
    if (CarriesGoods())
        GoToPay();
    else
        LeaveShop();
    return true;
}

void Shopper::AddReviewNote(ReviewType reviewType, ItemType itemType, int goodBadLevel, int higherStarChanceAdd,
                            bool addAsNew) {
    if (reviewType == ReviewType::SmellyCustomer && GameState::ShopLevel < 4) return;
    if (!addAsNew) {
        bool updated = false;
        for (CustomerReviewNote& note : reviewNotes) {
            if (note.reviewType != reviewType) continue;
            updated = true;
            note.itemType = itemType;
            // Changes add up until they pass 50 either way, which moves the level one step and
            // drops the remainder: -30 and -30 make -60, so level 2 becomes 1 and the sum restarts
            // at 0. Exactly 50 or -50 does not move it.
            note.higherStarChance += higherStarChanceAdd;
            if (note.higherStarChance < -50) {
                note.higherStarChance = 0;
                note.goodBadLevel -= 1;
            } else if (note.higherStarChance > 50) {
                note.higherStarChance = 0;
                note.goodBadLevel += 1;
            }
            note.goodBadLevel = std::clamp(note.goodBadLevel, 0, 2);
        }
        if (updated) return;
    }
    CustomerReviewNote note;
    note.reviewType = reviewType;
    note.itemType = itemType;
    // A pleasant-side note starts good, or bad when what it says is negative
    // (a "scam" price comment is not a good start); an unpleasant one bad.
    note.goodBadLevel = goodBadLevel == 1 && higherStarChanceAdd >= 0 ? 2 : 0;
    note.higherStarChance = higherStarChanceAdd;
    reviewNotes.push_back(note);
}

void Shopper::OnOwnerOpenedPack() {
    packOpenSeenCount += 1;
    // The first three packs have no effect; the fourth gives -60 and the fifth -75.
    if (packOpenSeenCount >= 4)
        AddReviewNote(ReviewType::OwnerOpenPack, ItemType::None, 1, -15 * packOpenSeenCount, false);
}

void Shopper::AddLeavingSmellNotes() {
    CustomerManager* manager = CustomerManager::Existing();
    const int n = manager ? manager->CountSmellyCustomersInside() : 0;
    int notes = 0;
    int value = 0;
    // If no smell note exists yet, three changes of 30 end up in one note: it starts at level 2
    // with 30, passes 50 on the second, which resets the sum while the level stays capped at 2,
    // and ends at 30. From three smelly customers on nothing is added here. A missing manager
    // counts as none.
    if (n == 0) {
        notes = 3;
        value = 30;
    } else if (n == 1) {
        notes = 2;
        value = -10;
    } else if (n == 2) {
        notes = 1;
        value = -30;
    }
    for (int i = 0; i < notes; ++i) AddReviewNote(ReviewType::SmellyCustomer, ItemType::None, 1, value, false);
}
