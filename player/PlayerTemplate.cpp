/*
 * Builds the whole player in code: the input manager with its touch controls, the HUD with the
 * crosshair, and the body with its camera, hand points and sounds. BuildPlayer runs the steps in
 * order, and the helpers above it create the objects and fill the references the components work
 * with. The input object and the player root are created inactive, wired up and then activated, so
 * their components do not start half connected. The caller gets the controller of the active
 * player.
 */
#include "player/PlayerTemplate.h"

#include "shop/ShopLayers.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchPad.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/CameraFovController.h"
#include "player/CeilingDetector.h"
#include "player/CharacterMover.h"
#include "player/Crosshair.h"
#include "player/FootstepAudio.h"
#include "player/InputManager.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"
#include "player/PlayerLookInput.h"
#include "player/PlayerMoveInput.h"
#include "player/SmoothPosition.h"
#include "player/TouchActionButtons.h"
#include "player/WalkerController.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kBodyOriginAboveFeet = 1.0f;  // the mover's default shape
// Together with the body origin's height this puts the eyes 1.7 above the feet.
constexpr float kEyeAboveOrigin = 0.7f;
// Sizes the card, item and pack slots alike. The item layout divides by 4, so a larger number
// would add rows behind the second.
constexpr int kHandSlots = 8;
// Footsteps at walking speed: a walking person's cadence. The step length
// follows from the walker's speed; sprinting covers it twice as fast.
constexpr float kWalkingStepsPerSecond = 2.0f;

// The buttons of the touch controls: every button of the action-button table,
// the shortcuts of the default state and the HUD's, and the movement buttons.
const char* const kButtonNames[] = {
    "LeftMouseClick",
    "RightMouseClick",
    "Q",
    "BoxUp",
    "Box",
    "F",
    "MiddleMouseScroll",
    "R",
    "Close",
    "Take",
    "RightArrow",
    "LeftArrow",
    "RightArrowQuick",
    "LeftArrowQuick",
    "DownArrow",
    "UpArrow",
    "Spacebar",
    "E",
    "AddClick",
    "MinusClick",
    "JStick_R2",
    "C",
    "Manage",
    "Tab",
    "Enter",
    "Escape",
    "Jump",
    "Shift",
};

// The position is local to the parent, so points under the camera keep their place in the view as
// it turns.
GameObject* Point(const std::string& name, Transform& parent, const Vector3& localPosition) {
    GameObject* g = GameObject::Create(name, &parent);
    g->transform().set_localPosition(localPosition);
    return g;
}

engine::ParticleSystem* Particles(const std::string& name, Transform& parent, const Vector3& localPosition) {
    auto* p = Point(name, parent, localPosition)->AddComponent<engine::ParticleSystem>();
    // Otherwise the effect would start as soon as BuildPlayer activates the root.
    p->main().playOnAwake = false;
    p->main().startLifetime = 0.6f;
    p->main().startSpeed = 1.5f;
    p->main().startSize = 0.05f;
    return p;
}

// --- the player body and camera ---------------------------------------------------------------

void BuildHandPoints(PlayerController& player, Transform& cam) {
    player.lookPivot = &Point("LookPivot", cam, {0.0f, 0.0f, 0.0f})->transform();
    player.boxHoldPoint = &Point("BoxHoldPoint", cam, {0.0f, -0.45f, 0.95f})->transform();
    player.packageHoldPoint = &Point("PackageHoldPoint", cam, {0.0f, -0.55f, 1.3f})->transform();
    player.albumHoldPoint = &Point("AlbumHoldPoint", cam, {0.0f, -0.05f, 0.45f})->transform();
    player.albumInspectPoint = &Point("AlbumInspectPoint", cam, {0.0f, 0.0f, 0.3f})->transform();

    // Cards fan out to the lower right; the pivot turns about its z axis.
    Transform& fan = Point("CardFanPivot", cam, {0.18f, -0.22f, 0.45f})->transform();
    player.cardFanPivot = &fan;
    // Each card lies 0.018 further left and 0.002 nearer the eye than the one before, so
    // overlapping cards do not share a plane. The last slot, 7, is at x -0.126 and z -0.014 from
    // the pivot.
    for (int i = 0; i < kHandSlots; ++i)
        player.cardHandSlots.push_back(
            &Point("CardHandSlot_" + std::to_string(i), fan, {-0.018f * i, 0.0f, -0.002f * i})->transform());

    // Items stand in two rows of four in the lower right of the view.
    Transform& items = Point("ItemHandSlots", cam, {0.2f, -0.28f, 0.55f})->transform();
    // The remainder gives the column and the integer quotient the row, the second row standing
    // behind the first: slot 5 is column 1, row 1, at x 0.06 and z 0.07.
    for (int i = 0; i < kHandSlots; ++i)
        player.itemHandSlots.push_back(
            &Point("ItemHandSlot_" + std::to_string(i), items, {0.06f * (i % 4), 0.0f, 0.07f * (i / 4)})->transform());
    // Packs leave an opened card box from its middle.
    Transform& packs = Point("PackSpawnPoints", cam, {0.0f, -0.3f, 0.6f})->transform();
    // Each point is 0.005 above the last, so packs appear as a stack instead of inside one
    // another; the top one is 0.035 up.
    for (int i = 0; i < kHandSlots; ++i)
        player.packSpawnPoints.push_back(
            &Point("PackSpawnPoint_" + std::to_string(i), packs, {0.0f, 0.005f * i, 0.0f})->transform());

    Transform& spray = Point("SprayHoldPoint", cam, {0.22f, -0.25f, 0.5f})->transform();
    player.sprayHoldPoint = &spray;
    player.sprayParticles = Particles("SprayParticles", spray, {0.0f, 0.12f, 0.05f});
    // The same offset as BoxHoldPoint, so this effect appears where a held box is.
    player.sellParticles = Particles("SellParticles", cam, {0.0f, -0.45f, 0.95f});

    GameObject* cardBox = Point("CardBoxAnimation", cam, {0.0f, -0.3f, 0.6f});
    auto* anim = cardBox->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    player.cardBoxAnimation = anim;
    // Filter and renderer are added without a mesh or material; here the controller only receives
    // the references.
    player.cardBoxMeshFilter = cardBox->AddComponent<engine::MeshFilter>();
    player.cardBoxRenderer = cardBox->AddComponent<engine::MeshRenderer>();
}

// --- touch controls ---------------------------------------------------------------------------

engine::CanvasGroup* Group(const std::string& name, Transform& parent) {
    return GameObject::Create(name, &parent)->AddComponent<engine::CanvasGroup>();
}

// Positions are worked out once from the screen size at this moment; a later change of resolution
// does not move the controls.
void BuildTouchControls(InputManager& input, Transform& root) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Nine percent of the screen height, but at least 48; the minimum applies below a height of
    // about 533.
    const float size = std::max(48.0f, h * 0.09f);
    const float gap = size * 0.15f;

    engine::CanvasGroup* controls = Group("TouchControls", root);
    input.touchControlsGroup = controls;

    // The buttons fill columns from the right edge, top to bottom.
    const int perColumn = std::max(1, static_cast<int>((h - gap) / (size + gap)));
    int n = 0;
    for (const char* name : kButtonNames) {
        // At a height of 1080 a button is 97.2 and a step with its gap 111.78, so nine fit in a
        // column. The eleventh name (n = 10) then lands in column 1, row 1, and the 28 names take
        // four columns.
        const int column = n / perColumn, row = n % perColumn;
        auto* button = GameObject::Create(name, &controls->transform())->AddComponent<engine::TouchButton>();
        // This name is the key the button is polled by: PlayerMoveInput asks TouchControls for
        // "Jump", so a name changed in the table must change at its readers too.
        button->set_buttonName(name);
        const Vector2 at{w - (size + gap) * static_cast<float>(column + 1),
                         h - (size + gap) * static_cast<float>(row + 1)};
        button->set_screenRect(engine::ScreenRect::FromPositionSize(at, {size, size}));
        // The look pad below reaches to the right edge and so overlaps these buttons; the sort
        // order ranks controls that overlap.
        button->set_sortOrder(10);
        ++n;
    }

    // Looking: the right half of the screen (left of the button columns);
    // moving: the lower left quarter, where the joystick follows the finger.
    engine::CanvasGroup* look = Group("LookArea", controls->transform());
    input.lookAreaGroup = look;
    auto* lookPad = GameObject::Create("LookPad", &look->transform())->AddComponent<engine::TouchPad>();
    // These axis names must match mouseHorizontalAxis and mouseVerticalAxis in PlayerLookInput, or
    // touch look reads nothing.
    lookPad->set_horizontalAxis("Mouse X");
    lookPad->set_verticalAxis("Mouse Y");
    lookPad->set_screenRect(engine::ScreenRect::FromPositionSize({w * 0.5f, 0.0f}, {w * 0.5f, h}));

    engine::CanvasGroup* move = Group("MoveArea", controls->transform());
    input.moveAreaGroup = move;
    auto* movePad = GameObject::Create("MovePad", &move->transform())->AddComponent<engine::TouchPad>();
    // Ends at 45 percent of the width while the look pad starts at 50, so the two pads never share
    // a touch point.
    movePad->set_screenRect(engine::ScreenRect::FromPositionSize({0.0f, 0.0f}, {w * 0.45f, h * 0.6f}));
    input.moveTouchPad = movePad;
    auto* stick = GameObject::Create("MoveJoystick", &move->transform())->AddComponent<engine::VirtualJoystick>();
    stick->set_screenRect(engine::ScreenRect::FromPositionSize({size, size}, {size * 2.5f, size * 2.5f}));
    // Half the side of the joystick's square, so its circle of travel just fits inside.
    stick->set_radius(size * 1.25f);
    stick->set_takesRawTouches(false);  // the movement pad hands it its finger
    input.moveJoystick = stick;
}

// --- HUD ------------------------------------------------------------------------------------------

TouchActionButtons* BuildHud() {
    // The HUD has no parent, so it does not move or turn with the player's body.
    GameObject* hud = GameObject::Create("PlayerHud");
    hud->AddComponent<engine::Canvas>()->set_sortingOrder(10);
    engine::RectTransform& rect = engine::EnsureRectTransform(*hud);
    // Anchors at opposite corners with no extra size stretch the HUD over its whole canvas. The
    // crosshair's anchors coincide at the centre instead, which makes its size a fixed 8 by 8.
    rect.set_anchorMin({0.0f, 0.0f});
    rect.set_anchorMax({1.0f, 1.0f});
    rect.set_sizeDelta({0.0f, 0.0f});
    auto* buttons = hud->AddComponent<TouchActionButtons>();

    GameObject* crosshairObject = GameObject::Create("Crosshair", &hud->transform());
    engine::RectTransform& c = engine::EnsureRectTransform(*crosshairObject);
    c.set_anchorMin({0.5f, 0.5f});
    c.set_anchorMax({0.5f, 0.5f});
    c.set_sizeDelta({8.0f, 8.0f});
    auto* image = crosshairObject->AddComponent<engine::Image>();
    // The crosshair sits at the centre of the view and must not catch pointer hits meant for what
    // lies beneath it.
    image->set_raycastTarget(false);
    auto* crosshair = crosshairObject->AddComponent<Crosshair>();
    crosshair->crosshairImage = image;
    const engine::Color idle(1.0f, 1.0f, 1.0f, 0.85f);
    // Indices 0 to 4 share one translucent white and index 5 is green. The list is filled before
    // SetColorIndex picks from it.
    crosshair->colors = {idle, idle, idle, idle, idle, engine::Color(0.35f, 1.0f, 0.45f, 1.0f)};
    crosshair->SetColorIndex(0);
    return buttons;
}

}  // namespace

PlayerController* BuildPlayer(const Vector3& feetPosition, float yawDegrees) {
    // The input manager first: the controller's start shows the look, and
    // the action buttons look the touch buttons up by name.
    GameObject* inputObject = GameObject::Create("InputManager");
    // Kept inactive until BuildTouchControls has assigned the groups, the pad and the joystick, so
    // the manager does not start without them.
    inputObject->SetActive(false);
    auto* input = inputObject->AddComponent<InputManager>();
    BuildTouchControls(*input, inputObject->transform());
    inputObject->SetActive(true);

    TouchActionButtons* buttons = BuildHud();

    GameObject* root = GameObject::Create("Player");
    root->SetActive(false);
    // The caller gives the feet, but the transform is the body's origin: feet at height 0 put it
    // at 1.
    root->transform().set_position(feetPosition + Vector3(0.0f, kBodyOriginAboveFeet, 0.0f));
    root->transform().set_rotation(engine::Euler(0.0f, yawDegrees, 0.0f));

    // The items in hand sit in front of the camera within the reach of the
    // body's capsule; their colliders must not push the body away.
    ConfigureShopLayerCollisions();
    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    root->AddComponent<engine::Rigidbody>();
    root->AddComponent<CharacterMover>();
    root->AddComponent<CeilingDetector>();
    root->AddComponent<PlayerMoveInput>();
    auto* walker = root->AddComponent<WalkerController>();
    auto* player = root->AddComponent<PlayerController>();

    // Footsteps, jumps and landings of the body, as flat one-shots.
    auto* stepSource = root->AddComponent<engine::AudioSource>();
    stepSource->playOnAwake = false;
    auto* footsteps = root->AddComponent<FootstepAudio>();
    footsteps->soundSource = stepSource;
    // Speed divided by steps per second gives the distance per step: a movementSpeed of 3 would
    // give 1.5. It is taken once here and does not follow later changes of the speed.
    footsteps->stepLength = walker->movementSpeed / kWalkingStepsPerSecond;
    for (int i = 0; i < 4; ++i)
        footsteps->stepClips.push_back(engine::AudioClipLibrary::Load("SFX/SFX_Footstep" + std::to_string(i)));
    footsteps->jumpSound = engine::AudioClipLibrary::Load("SFX/SFX_Jump");
    footsteps->landingSound = engine::AudioClipLibrary::Load("SFX/SFX_Land");

    // The camera hangs below this extra object, so SmoothPosition acts on the parent while the
    // look controller sits on the camera itself and the two do not compete for one transform.
    GameObject* cameraRoot = Point("CameraRoot", root->transform(), {0.0f, kEyeAboveOrigin, 0.0f});
    auto* follower = cameraRoot->AddComponent<SmoothPosition>();
    GameObject* camObject = GameObject::Create("PlayerCamera", &cameraRoot->transform());
    camObject->set_tag("MainCamera");
    auto* lookInput = camObject->AddComponent<PlayerLookInput>();
    auto* camera = camObject->AddComponent<engine::Camera>();
    camObject->AddComponent<engine::AudioListener>();
    // Must stay below the distance of the nearest thing held, or it would be cut off; the album
    // inspect point is 0.3 from the eye.
    camera->set_nearClipPlane(0.05f);
    camera->set_farClipPlane(200.0f);
    camera->set_depth(1.0f);  // drawn over any other camera of the scene
    auto* look = camObject->AddComponent<LookCameraController>();
    auto* fov = camObject->AddComponent<CameraFovController>();
    fov->cameras.push_back(camera);

    walker->cameraTransform = &camObject->transform();
    // This is the collider that the counter and workbench methods switch to a trigger and back.
    player->bodyCollider = capsule;
    player->playerCamera = camera;
    player->walker = walker;
    player->smoothPosition = follower;
    player->lookCamera = look;
    player->lookInput = lookInput;
    player->fovController = fov;
    player->actionButtons = buttons;
    // The points are children of the camera, so whatever is held turns with the view.
    BuildHandPoints(*player, camObject->transform());

    // Comes last because activation lets the components start, and by now every reference assigned
    // above is in place.
    root->SetActive(true);
    return player;
}
