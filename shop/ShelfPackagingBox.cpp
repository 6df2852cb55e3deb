/*
 * Packs one furniture object into a carriable box, carries it around and releases it again into
 * move mode. PackObject switches the object off and keeps a reference to it; ToggleOpen switches
 * it back on and starts a routine that turns the box off, while Update lowers the box as long as
 * isUnpacking is set. Packing and opening share that flag, so repacking first has to cancel a
 * running routine. The last part builds the default box in code, and its part and clip names must
 * agree with the names the animation and the methods look up.
 */
#include "shop/ShelfPackagingBox.h"

#include <memory>
#include <string>

#include "checkout/PriceTagDisplay.h"
#include "checkout/PriceTagManager.h"
#include "checkout/ShelfPriceTag.h"
#include "core/AudioLoader.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "shop/ShopLook.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "player/PlayerController.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShelfCompartment.h"

using engine::GameObject;
using engine::Vector3;

// --- lifecycle -------------------------------------------------------------------------

void ShelfPackagingBox::Awake() {
    CarriableBoxBase::Awake();
    RestockDeliveryManager::RegisterFurnitureBox(this);
}

void ShelfPackagingBox::Update() {
    CarriableBoxBase::Update();
    if (isUnpacking) {
        engine::Transform& self = transform();
        self.set_position(self.position() - engine::Vector3Up() * (kSinkSpeed * engine::Time::deltaTime()));
    }
}

// The packed object goes first, then the registration, and the base step runs last. The guard ends
// a call for a box whose destruction was already handled.
void ShelfPackagingBox::OnDestroyed() {
    if (IsDestroyHandled()) return;
    if (InteractableObject* obj = packedObject.Get()) {
        // The reference is cleared before the object's own destruction runs, so if that reaches
        // back to this box it finds nothing packed and cannot start on the same object again.
        packedObject.Reset();
        obj->gameObject().SetActive(false);
        obj->OnDestroyed();
    }
    RestockDeliveryManager::UnregisterFurnitureBox(this);
    CarriableBoxBase::OnDestroyed();
}

// --- packing and unpacking ----------------------------------------------------------------

void ShelfPackagingBox::PackObject(InteractableObject* obj, bool holdBox) {
    if (!obj) return;
    if (isUnpacking) {
        // Left alone, the pending routine would still run out and switch the freshly packed box
        // off. Clearing the flag also stops the sinking in Update.
        StopRoutine(unpackRoutine);
        unpackRoutine = {};
        isUnpacking = false;
    }
    // A reused box may still hang where the player carried it.
    if (isBusy && !holdBox) ReleaseToWorld();
    transform().SetPositionAndRotation(obj->transform().position(), obj->transform().rotation());
    // A box that finished unpacking is inactive, so it is switched on before its lid is asked to
    // play.
    gameObject().SetActive(true);
    if (engine::Animation* lid = lidAnimation.Get()) lid->Play("Close");
    packedObject = obj;
    obj->gameObject().SetActive(false);
    // Has to follow the assignment of packedObject: new labels take their icon from
    // GetPackedObjectType, which would answer None without it.
    SetUpPriceTags();
    if (holdBox) {
        // PickUp returns at once for a busy box. Clearing the flag lets a box that is still being
        // carried go through the whole pick-up again.
        isBusy = false;
        PickUp(true, BoxPlayerLink::BoxHoldPoint());
        // On a first packing SetUpPriceTags has just switched the new labels on, so they are
        // hidden again here until the delay is over.
        SetLabelsVisible(false);
        SetLabelsVisibleAfter(kLabelDelay, true);
    }
}

void ShelfPackagingBox::ToggleOpen() {
    if (isUnpacking) return;
    // The flag and the routine come before the check for a packed object, so an empty box also
    // goes away.
    isUnpacking = true;
    unpackRoutine = StartRoutine(UnpackRoutine());
    InteractableObject* obj = packedObject.Get();
    if (!obj) return;
    if (engine::Animation* lid = lidAnimation.Get()) lid->Play("Open");
    // The order matters from here: the player lets go of the box, the object becomes the aimed
    // one, takes the box's position and is switched on, and only then starts moving, because until
    // that point it is inactive.
    BoxPlayerLink::ReleaseBox();
    PlayerController::SetAimedObject(obj);
    obj->transform().set_position(transform().position());
    obj->gameObject().SetActive(true);
    obj->StartMoving();
    SetLabelsVisible(false);
    AudioLoader::PlaySfx("SFX_BoxOpen", 0.5f, 1.0f);
}

engine::Routine ShelfPackagingBox::UnpackRoutine() {
    // At 1.2 per second for 0.85 seconds the box sinks about 1.02, more than its height of 0.6,
    // before it is switched off. packedObject is left as it is, so destroying the box afterwards
    // still destroys the object unless ForgetPackedObject was called.
    co_await engine::Wait(kUnpackSeconds);
    isUnpacking = false;
    gameObject().SetActive(false);
}

ObjectType ShelfPackagingBox::GetPackedObjectType() const {
    const InteractableObject* obj = packedObject.Get();
    return obj ? obj->objectType : ObjectType::None;
}

// --- carrying ---------------------------------------------------------------------------------

void ShelfPackagingBox::PickUp(bool isPlayer, engine::Transform* holdItemPos) {
    if (isBusy) return;
    PlayerController* player = BoxPlayerLink::Find();
    // holdItemPos serves as the fallback when no player is found or the player has no package hold
    // point. The choice is the same whether or not the player is the one picking up.
    engine::Transform* packagePoint = player ? player->packageHoldPoint.Get() : nullptr;
    CarriableBoxBase::PickUp(isPlayer, packagePoint ? packagePoint : holdItemPos);
    if (!isPlayer) return;
    // The player's pick-up forgot any furniture package; this is one.
    if (player && player->carriedBox.Get() == this) player->carriedFurnitureBox = this;
    // Other carriers have returned above, so the hints and the cull exemption below belong to the
    // player's pick-up alone.
    for (GameAction action : {GameAction::OpenBox, GameAction::SellBoxedUpShelf}) {
        BoxPlayerLink::HideHint(action);
        BoxPlayerLink::ShowHint(action, false, false);
    }
    if (ShelfCompartment* tags = tagCompartment.Get()) tags->SetLabelsIgnoreCull(true);
}

void ShelfPackagingBox::Throw(bool isPlayer) {
    CarriableBoxBase::Throw(isPlayer);
    // Undoes the exemption set in PickUp, so the labels of a thrown box can be culled again; Drop
    // does the same.
    if (ShelfCompartment* tags = tagCompartment.Get()) tags->SetLabelsIgnoreCull(false);
}

void ShelfPackagingBox::Drop(bool isPlayer) {
    CarriableBoxBase::Drop(isPlayer);
    if (ShelfCompartment* tags = tagCompartment.Get()) tags->SetLabelsIgnoreCull(false);
}

// --- labels and looks -------------------------------------------------------------------------

void ShelfPackagingBox::SetUpPriceTags() {
    if (tagsCreated) return;
    // Set before the checks below, so a box without a label holder or compartment is not tried
    // again on later packings.
    tagsCreated = true;
    CarriableBoxBase::SetUpPriceTags();
    engine::Transform* holder = companionObject.Get();
    ShelfCompartment* c = tagCompartment.Get();
    if (!holder || !c) return;
    PriceTagManager* tags = PriceTagManager::Instance();
    for (const engine::Ref<ShelfPriceTag>& ref : c->priceTags) {
        ShelfPriceTag* tag = ref.Get();
        if (!tag) continue;
        if (tags)
            if (PriceTagDisplay* display = tags->SpawnFurnitureBoxPriceTag(*holder, tag->transform())) {
                display->SetFurnitureIcon(GetPackedObjectType());
                tag->display = display;
            }
        tag->SetVisible(true);
    }
}

// Goes straight to the tags, so the compartment's noPriceTags setting is not consulted.
void ShelfPackagingBox::SetLabelsVisible(bool isVisible) {
    if (ShelfCompartment* c = tagCompartment.Get())
        for (const engine::Ref<ShelfPriceTag>& ref : c->priceTags)
            if (ShelfPriceTag* tag = ref.Get()) tag->SetVisible(isVisible);
}

void ShelfPackagingBox::SetOpenVisual(bool isOpen) {
    isOpenVisual = isOpen;
    if (GameObject* open = openModel.Get()) open->SetActive(isOpen);
    if (GameObject* closed = closedModel.Get()) closed->SetActive(!isOpen);
    // Labels belong to the closed look: opening hides them, and closing shows them at once,
    // without the delay used after packing.
    SetLabelsVisible(!isOpen);
}

// --- the shop's furniture box -------------------------------------------------------------------

namespace {

const Vector3 kBoxSize{ShelfPackagingBox::kWidth, ShelfPackagingBox::kHeight, ShelfPackagingBox::kDepth};

GameObject* Part(engine::Transform& parent, const std::string& name, const Vector3& localPosition,
                 const Vector3& localScale) {
    GameObject* g = GameObject::Create(name, &parent);
    // The layer is copied once, at creation, so a parent needs its own layer before its parts are
    // made, as BuildFurnitureBox does with the root.
    g->set_layer(parent.gameObject().layer());
    g->transform().set_localPosition(localPosition);
    g->transform().set_localScale(localScale);
    return g;
}

// The size becomes the local scale of a cube mesh. Anything parented under a visual would be
// stretched with it, so parts that carry others, such as Lid, are made with unit scale instead.
engine::MeshRenderer* Visual(engine::Transform& parent, const std::string& name, const Vector3& center,
                             const Vector3& size, const std::shared_ptr<engine::Material>& material) {
    GameObject* g = Part(parent, name, center, size);
    g->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::PrimitiveMesh::Cube());
    auto* renderer = g->AddComponent<engine::MeshRenderer>();
    renderer->set_sharedMaterial(material);
    return renderer;
}

// The lid flap hinged at the back top edge turns open or shut.
std::shared_ptr<engine::AnimationClip> LidClip(const std::string& name, float from, float to) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    // The path is resolved by name below the animated root and has to match the parts ClosedModel
    // and Lid. The turn takes half a second, so it ends before an opened box is switched off.
    clip->AddLocalEulerAngles("ClosedModel/Lid", {{0.0f, {from, 0.0f, 0.0f}}, {0.5f, {to, 0.0f, 0.0f}}});
    return clip;
}

GameObject* BuildFurnitureBox() {
    const Vector3 size = kBoxSize;
    GameObject* root = GameObject::Create("PackageBoxShelf");
    root->SetActive(false);
    const int physics = engine::LayerMask::NameToLayer("Physics");
    // An unknown layer name gives a negative number, and layer 0 is used then.
    root->set_layer(physics < 0 ? 0 : physics);
    auto* box = root->AddComponent<ShelfPackagingBox>();
    box->objectType = ObjectType::PackageBoxShelf;
    // The pivot is at the box's bottom: it stands on a floor it is set down
    // on and keeps half its width from a wall.
    box->physicsDimension = {size.x * 0.5f + 0.05f, 0.02f, size.z * 0.5f + 0.05f};

    auto cardboard = shop_look::CardboardMaterial(true, engine::Vector4(0.66f, 0.5f, 0.32f, 1.0f));

    GameObject* closed = Part(root->transform(), "ClosedModel", engine::Vector3Zero(), engine::Vector3One());
    engine::MeshRenderer* body = Visual(closed->transform(), "Body", {0.0f, size.y * 0.5f, 0.0f}, size, cardboard);
    // The hinge lies on the back top edge at (0, 0.6, -0.4) and the flap's centre 0.4 in front of
    // it, so turning the hinge swings the flap about that edge. The 0.005 is half the flap's
    // thickness and rests it on top of the body.
    GameObject* lidHinge = Part(closed->transform(), "Lid", {0.0f, size.y, -size.z * 0.5f}, engine::Vector3One());
    Visual(lidHinge->transform(), "Flap", {0.0f, 0.005f, size.z * 0.5f}, {size.x, 0.01f, size.z}, cardboard);
    box->closedModel = closed;
    box->outlineRenderer = body;

    GameObject* open = Part(root->transform(), "OpenModel", engine::Vector3Zero(), engine::Vector3One());
    Visual(open->transform(), "Body", {0.0f, size.y * 0.5f, 0.0f}, size, cardboard);
    // This flap is fixed upright: 0.8 tall and centred at 0.6 + 0.4 = 1.0, it reaches from 0.6 to
    // 1.4 above the pivot.
    Visual(open->transform(), "Flap", {0.0f, size.y + size.z * 0.5f, -size.z * 0.5f}, {size.x, size.z, 0.01f},
           cardboard);
    open->SetActive(false);
    box->openModel = open;

    auto* lid = root->AddComponent<engine::Animation>();
    lid->playAutomatically = false;
    lid->AddClip(LidClip("Open", 0.0f, -110.0f));
    lid->AddClip(LidClip("Close", -110.0f, 0.0f));
    box->lidAnimation = lid;

    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->set_center({0.0f, size.y * 0.5f, 0.0f});
    collider->set_size(size);
    box->mainCollider = collider;
    box->physicsCollider = collider;
    auto* rigidbody = root->AddComponent<engine::Rigidbody>();
    rigidbody->set_mass(6.0f);
    box->body = rigidbody;
    // A bare transform without mesh or collider; its position and scale alone describe the box's
    // volume.
    box->placementBox = &Part(root->transform(), "PlacementBox", {0.0f, size.y * 0.5f, 0.0f}, size)->transform();

    // Labels on the front and the back, showing the packed furniture.
    GameObject* tags = Part(root->transform(), "Tags", engine::Vector3Zero(), engine::Vector3One());
    auto* compartment = tags->AddComponent<ShelfCompartment>();
    // holdsBoxes is false by default, so this compartment works in neither mode and just carries
    // the two tags.
    compartment->holdsItems = false;
    for (float side : {1.0f, -1.0f}) {
        // Each label lies 0.405 from the middle, 0.005 outside the face at 0.4, so it does not
        // coincide with the cardboard.
        GameObject* label = Part(tags->transform(), "PriceTag", {0.0f, size.y * 0.6f, side * (size.z * 0.5f + 0.005f)},
                                 engine::Vector3One());
        // Replaces the layer that Part copied down from the root.
        label->set_layer(0);
        if (side < 0.0f) label->transform().set_localEulerAngles({0.0f, 180.0f, 0.0f});
        auto* tag = label->AddComponent<ShelfPriceTag>();
        tag->compartment = compartment;
        compartment->priceTags.push_back(tag);
    }
    box->tagCompartment = compartment;
    return root;
}

}  // namespace

engine::Template ShelfPackagingBox::DefaultTemplate() { return engine::Template("PackageBoxShelf", BuildFurnitureBox); }
