/*
 * Latches a flag when a collision contact faces down the body's own axis closely enough. Beginning
 * and continuing contacts share one check, which only ever sets the flag, so it holds until
 * ResetFlags is called.
 */
#include "player/CeilingDetector.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"

void CeilingDetector::OnCollisionEnter(const engine::Collision& collision) { CheckContacts(collision); }
void CeilingDetector::OnCollisionStay(const engine::Collision& collision) { CheckContacts(collision); }

void CeilingDetector::CheckContacts(const engine::Collision& collision) {
    // Both front() and the division by the contact count below need at least one contact.
    if (collision.contacts.empty()) return;
    const engine::Vector3 down = -transform().up();
    // Angle() is 0 when either vector is zero.
    switch (checkMode) {
        case CeilingCheckMode::OnlyCheckFirstContact:
            if (engine::Angle(collision.contacts.front().normal, down) < ceilingAngleLimit) ceilingWasHit = true;
            break;
        case CeilingCheckMode::CheckAllContacts:
            for (const engine::ContactPoint& c : collision.contacts)
                if (engine::Angle(c.normal, down) < ceilingAngleLimit) ceilingWasHit = true;
            break;
        case CeilingCheckMode::CheckAverageOfAllContacts: {
            float sum = 0.0f;
            for (const engine::ContactPoint& c : collision.contacts) sum += engine::Angle(c.normal, down);
            // One steep contact can outweigh a flat one: angles 0 and 30 average 15, no hit at
            // limit 10.
            if (sum / static_cast<float>(collision.contacts.size()) < ceilingAngleLimit) ceilingWasHit = true;
            break;
        }
    }
}
