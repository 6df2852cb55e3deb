/*
 * Stores a row's flag even when it has no root object.
 */
#include "core/PhoneListEntry.h"

void PhoneListEntry::SetActive(bool active) {
    isActive = active;
    if (engine::GameObject* root = rootObject.Get()) root->SetActive(active);
}
