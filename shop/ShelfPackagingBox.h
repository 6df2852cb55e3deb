#pragma once
// ShelfPackagingBox: the carriable box (object type PackageBoxShelf) holding
// one packed furniture object, bought furniture or furniture the player
// boxed up to carry it elsewhere, throw it away or sell it.
//
// Packing (PackObject) puts the box on the object's pose, closes it and
// switches the object off inside it; the object keeps everything it holds
// (a shelf's items stay in its compartments). The packed object's isBoxed
// and packagingBox point back at the box. Opening the box (ToggleOpen, the
// player's open action on a carried box) releases the object straight into
// move mode at the box's position with its own rotation, while the emptied
// box sinks (1.2 per second) and switches off after 0.85 s; placing the
// object then destroys the box, boxing it up again reuses it (a sinking box
// stops sinking). A second open request while sinking is ignored; a box with
// nothing packed only sinks away.
//
// The box's labels (tagCompartment's price tags) show the packed furniture's
// icon; they are made once. A carried box's labels are never culled, and
// after a box-up by the player they appear 0.85 s later.
//
// Destroying the box (sale, trash bin, layout rebuild) destroys the packed
// object with it.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "shop/CarriableBoxBase.h"
#include "shop/ObjectType.h"

namespace engine {
class GameObject;
}

class ShelfCompartment;

class ShelfPackagingBox : public CarriableBoxBase {
    ENGINE_COMPONENT(ShelfPackagingBox)

    // The shop's furniture box: width, height, depth (metres); its pivot is
    // at the middle of its bottom.
    static constexpr float kWidth = 0.8f, kHeight = 0.6f, kDepth = 0.8f;
    // How long the box sinks after it was opened, and how fast.
    static constexpr float kUnpackSeconds = 0.85f;
    static constexpr float kSinkSpeed = 1.2f;
    // Delay before the labels of a box the player just packed appear.
    static constexpr float kLabelDelay = 0.85f;

    // --- designer values -----------------------------------------------------------
    engine::Ref<ShelfCompartment> tagCompartment;  // only its labels are used
    engine::Ref<engine::GameObject> closedModel;
    engine::Ref<engine::GameObject> openModel;

    // --- run-time state -------------------------------------------------------------
    engine::Ref<InteractableObject> packedObject;  // inactive while packed
    bool isOpenVisual = false;
    bool tagsCreated = false;
    bool isUnpacking = false;
    engine::RoutineHandle unpackRoutine;

    // Creation hook: the base hook, then registration with the delivery manager.
    void Awake() override;
    // The base step, then the sinking of an opened box.
    void Update() override;

    void PackObject(InteractableObject* obj, bool holdBox);
    void ToggleOpen() override;
    // Always onto the player's package hold point (holdItemPos when the player
    // has none); the player carries the box as its furniture package.
    void PickUp(bool isPlayer, engine::Transform* holdItemPos) override;
    void Throw(bool isPlayer) override;
    void Drop(bool isPlayer) override;
    void SetUpPriceTags() override;
    void SetLabelsVisible(bool isVisible) override;
    void SetOpenVisual(bool isOpen);
    void ForgetPackedObject() { packedObject.Reset(); }
    // None when nothing is packed.
    ObjectType GetPackedObjectType() const;
    InteractableObject* GetPackedObject() const { return packedObject.Get(); }
    void OnDestroyed() override;

    // The shop's furniture box: cardboard model (closed and open), lid clips
    // "Open" and "Close", a rigid body on "Physics", a placement box and two
    // labels. Its root is built inactive, like every template.
    static engine::Template DefaultTemplate();

private:
    engine::Routine UnpackRoutine();
};
