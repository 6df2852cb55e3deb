// The registry's spawning from the furniture catalogue and the destruction
// of every registered object.
#include <string>
#include <vector>

#include "cards/CardShelf.h"
#include "cards/PlayTable.h"
#include "checkout/CashCounter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "shop/GameDataCatalog.h"
#include "shop/ItemShelf.h"
#include "shop/RefListOps.h"
#include "shop/ShopObjectManager.h"
#include "shop/ShopTemplates.h"

using reflist::AddOnce;
using reflist::DestroyEach;
using reflist::DropDead;
using reflist::RemoveAll;

// Returns the active object, or null after any failed step. The object is created at the origin
// under spawnParent, so the caller has to place it.
InteractableObject* ShopObjectManager::SpawnObject(ObjectType objType) {
    ShopObjectManager* r = Registry();
    if (!r) return nullptr;
    const int value = static_cast<int>(objType);
    // Rejects MAX itself as well as values outside the enum, before the number is used for a
    // catalogue lookup.
    if (value < 0 || value >= static_cast<int>(ObjectType::MAX)) {
        engine::Log::Errorf("SpawnObject: {} is not an object type, refused", value);
        return nullptr;
    }
    const std::string templateName = GameDataCatalog::GetFurnitureTemplate(objType);
    const engine::Template* source = ShopTemplates::Find(templateName);
    if (!source) {
        engine::Log::Errorf("SpawnObject: no template for {} ('{}')", ObjectTypeName(objType), templateName);
        return nullptr;
    }
    engine::GameObject* made =
        engine::Instantiate(*source, engine::Vector3Zero(), engine::QuaternionIdentity(), r->spawnParent.Get());
    if (!made) return nullptr;
    InteractableObject* obj = made->GetComponent<InteractableObject>();
    if (!obj) {
        engine::Log::Errorf("SpawnObject: template '{}' has no interactable object", templateName);
        // Removes the instance so that a failed spawn leaves nothing behind in the scene.
        engine::Destroy(made);
        return nullptr;
    }
    // Uses the counter before it is raised, so the first object after a reset ends in 0. The
    // counter is shared by all types, so a shelf numbered 0 can be followed by a table numbered 1.
    made->set_name(std::string(ObjectTypeName(objType)) + std::to_string(r->spawnCounter));
    ++r->spawnCounter;
    // Template roots are built inactive, so the components wake only here, when the object already
    // has its name and parent.
    made->SetActive(true);
    return obj;
}

void ShopObjectManager::DestroyAllObjects() {
    ShopObjectManager* r = Registry();
    if (!r) return;
    // Held until the function returns, so its scope covers all the destroy calls below.
    const LayoutClearing clearing;
    // Numbering of spawned names starts again at 0 for the next layout.
    r->spawnCounter = 0;
    DestroyEach(r->objects);
    DestroyEach(r->itemShelves);
    DestroyAllWarehouseShelves();
    DestroyEach(r->playTables);
    DestroyAllAutoCleansers();
    DestroyEach(r->cardShelves);
    DestroyAllWorkbenches();
    DestroyEach(r->cashCounters);
}
