// The registry's machines: auto cleansers and workbenches.
#include <algorithm>
#include <vector>

#include "shop/AutoCleanser.h"
#include "shop/RefListOps.h"
#include "shop/ShopObjectManager.h"
#include "shop/Workbench.h"

using reflist::AddOnce;
using reflist::DestroyEach;
using reflist::DropDead;
using reflist::RemoveAll;

// Does nothing when Registry() yields no registry, so a machine can register without checking for
// one first. The null test sits in the if, which keeps r out of reach where it would be null.
void ShopObjectManager::AddAutoCleanser(AutoCleanser* autoCleanser) {
    if (ShopObjectManager* r = Registry()) AddOnce(r->autoCleansers, autoCleanser);
}

void ShopObjectManager::RemoveAutoCleanser(AutoCleanser* autoCleanser) {
    if (ShopObjectManager* r = Existing()) RemoveAll(r->autoCleansers, autoCleanser);
}

void ShopObjectManager::AddWorkbench(Workbench* workbench) {
    if (ShopObjectManager* r = Registry()) AddOnce(r->workbenches, workbench);
}

// DestroyAllObjects calls this after the play tables and before the card shelves.
void ShopObjectManager::DestroyAllAutoCleansers() {
    if (ShopObjectManager* r = Registry()) DestroyEach(r->autoCleansers);
}

// DestroyAllObjects runs this near its end, with only the cash counters left to destroy after it.
void ShopObjectManager::DestroyAllWorkbenches() {
    if (ShopObjectManager* r = Registry()) DestroyEach(r->workbenches);
}
