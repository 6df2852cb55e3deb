#pragma once
// TrashBin: the bin into which the player throws a carried box or the items in
// hand, and into which workers drop empty boxes. The bin decides nothing about
// whether a throw is allowed: the callers check that first.
//
// A throw by the player flies the box into the lid (reached after 0.3 s) while
// it shrinks to nothing over 0.6 s and the lid plays "DumpsterCapDone"; on the
// frame after that "SFX_Dispose" plays and the box is destroyed. An item flies
// and shrinks the same way along spherical paths and then goes back to the
// item pool. Several throws may run at once, each on its own. A worker's box
// is destroyed at once, silently.
//
// The bin joins the registry's trash-bin list when it is created and leaves it
// when it is destroyed.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "shop/InteractableObject.h"

namespace engine {
class Animation;
}

class CarriableBoxBase;
class ShopItem;

class TrashBin : public InteractableObject {
    ENGINE_COMPONENT(TrashBin)

    // Length of one throw.
    static constexpr float kThrowSeconds = 0.6f;

    engine::Ref<engine::Animation> m_DumpsterCap;  // the lid; things fly into its position

    void Awake() override;
    void OnDestroyed() override;
    // While the player holds a box, a card or items: every hint of the bin;
    // otherwise only StartMoveObject, and only when the bin is movable.
    void ShowHints() override;

    void DisposeBox(CarriableBoxBase* packagingBox, bool isPlayer);
    void DisposeItem(ShopItem* item);
    // The same with the bin as the first argument.
    static void DisposeBox(TrashBin* bin, CarriableBoxBase* packagingBox, bool isPlayer) {
        if (bin) bin->DisposeBox(packagingBox, isPlayer);
    }
    static void DisposeItem(TrashBin* bin, ShopItem* item) {
        if (bin) bin->DisposeItem(item);
    }

protected:
    // Nothing to do in a frame while neither lerping nor moved.
    bool RestsWhenStill() const override { return true; }

private:
    engine::Routine DumpsterCapDoneIE(engine::Ref<CarriableBoxBase> box);
    engine::Routine DumpsterCapDoneIE(engine::Ref<ShopItem> item);
    engine::Vector3 LidPosition() const;
};
