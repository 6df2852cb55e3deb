#pragma once
// CeilingDetector: reports contacts from above, so that a jump stops rising
// when the head hits something. A contact counts when the angle between its
// normal (pointing toward the body) and the body's down axis is below
// ceilingAngleLimit. The flag is set by contacts that begin or stay and
// cleared by the walker at the end of every physics step.
#include "engine/core/Component.h"

enum class CeilingCheckMode { OnlyCheckFirstContact = 0, CheckAllContacts = 1, CheckAverageOfAllContacts = 2 };

class CeilingDetector : public engine::Component {
    ENGINE_COMPONENT(CeilingDetector)

    bool ceilingWasHit = false;
    float ceilingAngleLimit = 10.0f;  // degrees
    CeilingCheckMode checkMode = CeilingCheckMode::OnlyCheckFirstContact;
    bool isInDebugMode = false;
    float debugDrawDuration = 2.0f;  // seconds

    bool HitCeiling() const { return ceilingWasHit; }
    void ResetFlags() { ceilingWasHit = false; }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    void CheckContacts(const engine::Collision& collision);
};
