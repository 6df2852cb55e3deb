#pragma once
// PlayerController: the first-person player of the shop, one singleton
// component on the player object.
//
// Locks. Screens, popups, the counter and talking characters hold the player
// still through pairs of these operations; the locks are plain flags without
// counting, so a second lock adds nothing and the first release frees the
// player.
// - DisableLook / EnableLook: crosshair, look camera and the touch look
//   area's blocking off / on.
// - LockForScreen: DisableLook, then the input lock (isInputLocked) and the
//   left click state reset so that the interact button must be released
//   before it acts again.
// - UnlockAfterScreen: a forced look is handed back to the look camera,
//   EnableLook, the forced look ends, the click state is reset again and the
//   input lock clears 0.05 s (scaled time) later, so the click that closed
//   the screen never reaches the shop.
// - FreezePlayer / UnfreezePlayer: walking, look camera and the touch look
//   area locked with the input lock set, or all released with the input lock
//   cleared at once; the crosshair is left alone.
// Any lock taken while a delayed clear is still pending cancels that clear:
// a screen opened within 0.05 s of another one closing keeps the player
// locked.
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "player/AimTarget.h"
#include "player/GameAction.h"
#include "player/PlayerState.h"

class WalkerController;
class LookCameraController;
class SmoothPosition;
namespace engine {
class Animation;
class Camera;
class Collider;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class Transform;
struct RaycastHit;
}  // namespace engine

class AutoCleanser;
class Card3dObject;
class CardAlbum;
class CardShelf;
class CardShelfSlot;
class CameraFovController;
class CarriableBoxBase;
class CashCounter;
class CharacterInteractProxy;
class ConfirmDialog;
struct FurnitureCatalogEntry;
class GameLoadedEvent;
class ImageFader;
class InteractableObject;
class ItemPackagingBox;
class LoadingFinishedEvent;
class PlayerLookInput;
class PlayTable;
class SetCashierCounterSettingScreen;
class SettingsAppliedEvent;
class ShelfCompartment;
class ShelfPackagingBox;
class ShopItem;
class TouchActionButtons;
class TrashBin;
class WarehouseBoxSlot;
class Workbench;

class PlayerController : public NewSingleton<PlayerController> {
    ENGINE_COMPONENT(PlayerController)

    // --- fields used by the locks (declaration order of the controller) ------
    engine::Ref<WalkerController> walker;          // walking body; its movement lock
    engine::Ref<LookCameraController> lookCamera;  // look camera
    bool isInputLocked = false;                    // a screen or popup holds the input
    bool isLeftHeld = false;                       // the left action is held down
    bool leftNeedsRelease = false;                 // ignore the left action until released
    bool isForcedLook = false;                     // the camera is being turned toward a rotation
    float leftHoldTimer = 0.0f;                    // time the left action has been held

    // --- locks, look and click state ------------------------------------------
    void EnableLook();
    void DisableLook();
    void LockForScreen();
    void UnlockAfterScreen();
    void FreezePlayer();
    void UnfreezePlayer();

    // --- actions confirmed through the confirm dialog -------------------------
    // Nothing before the day clock has ended the day; then the play tables
    // are reset, the workers sent home and the day report opened.
    void StartNextDay();
    // Throws the carried item box, items and all, into the aimed trash bin.
    void ConfirmDisposeBox();
    // Sells the carried furniture package for half its price.
    void SellCarriedFurnitureBox();

    // Wait after UnlockAfterScreen before the input lock clears.
    static constexpr float kInputUnlockDelay = 0.05f;

private:
    engine::Routine ClearInputLockSoon();
    void CancelPendingUnlock();

    engine::RoutineHandle clearInputLock_;

    // ======================================================================
    // Look and camera moves (PlayerControllerLook.cpp), with the state the
    // look camera, the movement input and the on-screen buttons read.
    // ======================================================================
public:
    // The interaction state last given to the controller; the look camera
    // halves its turn at the cash counter and the movement input asks
    // CanJump().
    PlayerState state = PlayerState::DefaultState;
    engine::Ref<engine::Transform> lookPivot;                       // turned toward a delayed look target
    engine::Ref<SmoothPosition> smoothPosition;                     // follower carrying the camera root
    engine::Quaternion forcedLookRotation{0.0f, 0.0f, 0.0f, 0.0f};  // target of the forced look
    engine::Ref<engine::Transform> delayedLookTarget;               // look target that takes effect after a delay
    float delayedLookTimer = 0.0f;                                  // time waited
    float delayedLookDelay = 0.0f;                                  // time to wait
    float lookLerpSpeed = 1.0f;                                     // speed of the forced look

    // True in the default, holding-box, holding-card, holding-item and
    // spraying states.
    bool CanJump() const;
    // leftHoldTimer 0, leftNeedsRelease set, isLeftHeld cleared.
    void ResetClickState();
    // Turns the look camera toward forceView's world rotation every frame at
    // lerpSpeed until UnlockAfterScreen.
    void ForceLookAt(engine::Transform* forceView, float lerpSpeed);
    // After delay seconds the view keeps turning toward lookTarget (a talking
    // worker or customer) until ClearLookTarget.
    void LookAtAfterDelay(engine::Transform* lookTarget, float lerpSpeed, float delay);
    void ClearLookTarget();
    // Puts the walker's rigid body at pos.
    static void TeleportTo(const engine::Vector3& pos);
    // Carries the camera root to forceView and turns the view onto its
    // rotation within 0.25 s; ReturnCameraToPlayer carries it back.
    void MoveCameraTo(engine::Transform* forceView);
    void ReturnCameraToPlayer();
    // Every frame, before the input lock is tested: the delayed look target
    // and the forced look turn the camera.
    void UpdateLookAssist();

private:
    engine::Routine CameraFollow(engine::Ref<engine::Transform> point);
    engine::Routine ResetCameraFollow();

    // ======================================================================
    // Interaction state, the frame, hints and the hand restored after a load
    // (PlayerControllerDispatch.cpp).
    //
    // Each frame, in this order: unless the input is locked or the phone is
    // up, the pause action toggles the pause menu (and ends the frame) when
    // the settings screen is closed, else the settings screen reads its close
    // keys; the card fan turns toward cardFanTarget while cards are held or
    // the album is open; the look assist runs; a body that fell to -0.5 m or
    // rose to 5 m is put back, at rest, where the player started. Then the
    // frame ends while the input is locked, the pause menu is open or the
    // loading overlay shows, and while the tutorial has not begun in a shop
    // of level 0. With the phone up only ClosePhone (or the settings screen's
    // close keys) is read; with the settings screen open nothing. Otherwise
    // the next-day action (the confirm dialog first while customers queue),
    // the held-button bookkeeping of both sides, one
    // interaction handler (ChooseFrameHandler: the first interaction flag
    // set), and in the default interaction OpenPhone and RemoveLabel; last,
    // a side that must be released is freed once its interact action is up
    // or no longer held.
    //
    // Aiming rays start at playerCamera, along its forward axis, up to
    // interactDistance, against the layers of the interaction, triggers
    // included (compartments are triggers); components are looked up on the
    // hit collider's own object.
    //
    // The cursor: EnableLook and UnfreezePlayer lock it to the game view and
    // hide it, so the mouse looks around; DisableLook (screens, the phone,
    // the pause menu) and FreezePlayer free it and show it, and so does the
    // controller when it is disabled (the scene goes away).
    // ======================================================================
public:
    // --- scene references and designer values ----------------------------------
    engine::Ref<engine::Collider> bodyCollider;
    engine::Ref<engine::Camera> playerCamera;                           // origin and direction of every aiming ray
    float interactDistance = 5.0f;                                      // length of the aiming ray, metres
    float holdRepeatInterval = 0.15f;                                   // repeat interval of a held action, seconds
    float scrollRotateSpeed = 5.0f;                                     // degrees per unit of wheel scroll when moving
    engine::Ref<engine::Transform> boxHoldPoint;                        // where a carried box is held
    engine::Ref<engine::Transform> packageHoldPoint;                    // where a carried furniture package is held
    engine::Ref<engine::Transform> albumHoldPoint;                      // follow point handed to the album
    engine::Ref<engine::Transform>& albumFollowPoint = albumHoldPoint;  // the same point under its other name
    engine::Ref<engine::Transform> albumInspectPoint;                   // where an inspected album card is held
    engine::Ref<engine::Transform> cardFanPivot;                        // parent of the card hand slots
    std::vector<engine::Ref<engine::Transform>> cardHandSlots;          // 8: slot i holds card i
    engine::Ref<engine::Transform> sprayHoldPoint;
    engine::Ref<engine::ParticleSystem> sprayParticles;
    engine::Ref<engine::ParticleSystem> sellParticles;            // a boxed furniture was sold
    std::vector<engine::Ref<engine::Transform>> itemHandSlots;    // 8: slot i holds item i
    std::vector<engine::Ref<engine::Transform>> packSpawnPoints;  // 8: where an opened card box's packs appear
    engine::Ref<engine::Animation> cardBoxAnimation;              // card-box opening animation object
    engine::Ref<engine::MeshFilter> cardBoxMeshFilter;
    engine::Ref<engine::MeshRenderer> cardBoxRenderer;
    engine::Ref<PlayerLookInput> lookInput;
    engine::Ref<CameraFovController> fovController;
    engine::Ref<ImageFader> screenFader;
    float albumTransitionTime = 0.6f;
    engine::Ref<CardAlbum> album;
    engine::Ref<TouchActionButtons> actionButtons;
    engine::Ref<ConfirmDialog> confirmDialog;
    engine::Ref<SetCashierCounterSettingScreen> m_SetCashierCounterSettingScreen;
    engine::Quaternion cardFanTarget{1.0f, 0.0f, 0.0f, 0.0f};

    // --- interaction flags (see PlayerFrameDispatch.h) ----------------------------
    bool isPhoneOpen = false;
    bool isAtCounter = false;
    bool isHoldingBox = false;
    bool isHoldingItem = false;
    bool isHoldingCard = false;
    bool isSpraying = false;
    bool isTalking = false;
    bool isAlbumOpen = false;
    bool isAlbumTransition = false;
    bool isMovingObject = false;
    bool isMovingBox = false;
    engine::Vector3 movingBoxSize{0.0f, 0.0f, 0.0f};
    bool isChoosingDisplayCard = false;
    bool isRightHeld = false;
    bool rightNeedsRelease = false;
    bool isOpeningCardBox = false;  // item handling pauses while a card box turns into packs
    float rightHoldTimer = 0.0f;
    float sprayTimer = 0.0f;

    // --- what is aimed at, carried and held ---------------------------------------
    AimTarget<InteractableObject> aimedObject;
    engine::Ref<CarriableBoxBase> carriedBox;
    engine::Ref<ItemPackagingBox> carriedItemBox;  // item-box part of the carried box
    AimTarget<ItemPackagingBox> aimedItemBox;
    engine::Ref<ShelfPackagingBox> carriedFurnitureBox;  // furniture-package part of the carried box
    AimTarget<ShelfCompartment> aimedCompartment;
    AimTarget<CardShelf> cardShelf;
    AimTarget<CharacterInteractProxy> aimedCharacter;
    AimTarget<WarehouseBoxSlot> aimedWarehouseSlot;
    AimTarget<CardShelfSlot> aimedCardSlot;
    engine::Ref<CardShelfSlot> displayTargetSlot;
    AimTarget<PlayTable> aimedPlayTable;
    AimTarget<TrashBin> aimedTrashBin;
    engine::Ref<CashCounter> counter;
    AimTarget<AutoCleanser> aimedCleanser;
    AimTarget<Workbench> aimedWorkbench;
    AimTarget<Card3dObject> hoveredAlbumCard;
    std::vector<engine::Ref<Card3dObject>> cardsInHand;  // at most 8
    std::vector<engine::Ref<ShopItem>> itemsInHand;      // at most 8, front first
    engine::Ref<ShopItem> sprayCan;                      // the can in use while spraying
    float lastRotateTime = 0.0f;

    // --- operations ------------------------------------------------------------------
    // Stores the state, shows that state's buttons and then the hints of
    // what is aimed at.
    void SetState(PlayerState newState);
    // The on-screen buttons of the player's action buttons; nothing without a
    // player or without its buttons.
    static void ShowHint(GameAction action, bool isHold = false, bool singleKeyOnly = false);
    static void HideHint(GameAction action);
    static void ClearHints();
    // The current state entered again.
    static void RefreshHints();
    // The compartment the player aims at (the target of a carried box's put
    // and take); null without a player.
    static ShelfCompartment* GetAimedCompartment();
    // Hands the aim to another object (an unpacked furniture package).
    static void SetAimedObject(InteractableObject* obj);
    // Input locked by a screen, the phone up or the album open.
    bool IsBusy() const;
    // Copies the invert-look option into the look input.
    void ApplyLookInversion();

    // The "player" these static helpers act on: the existing controller,
    // never a new one.
    static PlayerController* Existing();

    // --- hooks -------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnGameLoaded(const GameLoadedEvent& evt);
    void OnLoadingFinished(const LoadingFinishedEvent& evt);
    void OnSettingsApplied(const SettingsAppliedEvent& evt);

    // Height band outside which the body is brought back.
    static constexpr float kLowestBodyHeight = -0.5f;
    static constexpr float kHighestBodyHeight = 5.0f;

private:
    void RunFrameHandler();
    void ShowAimedHints();
    // The aiming ray of the interaction against the named layers.
    bool CastAimRay(int layerMask, float length, engine::RaycastHit& hit) const;
    void RestoreHand();
    // After a load: a body whose start point furniture now covers moves to
    // the nearest free floor point (PlayerControllerStartPoint.cpp).
    void KeepStartPointUsable();
    static void LockCursor(bool locked);

    engine::Vector3 startPosition_{0.0f, 0.0f, 0.0f};

    // ======================================================================
    // The default interaction (PlayerControllerDefault.cpp): two rays, one
    // remembered target per kind, hints on every change, and the clicks.
    // ======================================================================
private:
    void HandleDefault();
    void AimDefault();
    void ForgetDefaultTargets();
    bool RunDefaultActions();

    // ======================================================================
    // Items in hand, spraying and opening packs (PlayerControllerHand.cpp).
    // ======================================================================
public:
    // One item from what is aimed at into the hand.
    void TakeItemToHand();
    // The first item of the hand into what is aimed at.
    void PutHeldItem();
    // Takes the item (callers pass the first) out of the hand and of
    // GameState::HandItems; an emptied hand ends the holding state.
    void RemoveItemFromHand(ShopItem* currentItem);
    // Puts the item at the front of the hand and of GameState::HandItems and
    // holds items. Refused (false, warning HandFull) when the item would
    // break the size rule or the limit of the hand.
    bool PutItemInHandFront(ShopItem* currentItem);
    int GetHeldItemCount() const { return static_cast<int>(itemsInHand.size()); }
    static void SetHeldItemsVisible(bool isVisible);
    // Opens the first item when it is a card pack (the pack opener takes it)
    // or turns a card box into eight packs of its tier.
    void OpenHeldPackOrBox();
    bool IsHoldingCardPack() const;
    bool IsHoldingCardBox() const;
    bool IsHoldingSprayCan() const;

    // When the packs of an opened card box land in the hand.
    static constexpr float kPackDeliveryDelay = 1.25f;
    static constexpr float kPackDeliveryStep = 0.05f;

private:
    void HandleHoldingItems();
    void HandleSpraying();
    void AimWithItems();
    // Tracks the cleanser or workbench the hand or the carried box aims at.
    void AimAtCleanser(AutoCleanser* cleanser);
    void AimAtWorkbench(Workbench* bench);
    void AimAtTrashBin(TrashBin* bin);
    bool AimAtMachinesAndBin(engine::GameObject* g);
    void StartSpraying();
    void StopSprayEffects();
    void AppendToHand(ShopItem* item, bool ignoreUpForce);
    // The last item has left: default state, both sides wait for a release.
    void OnHandEmptied();
    void FollowHandSlots(bool ignoreUpForce);
    engine::Routine DeliverPackToHand(int index, float delay, engine::Ref<ShopItem> pack,
                                      engine::Ref<engine::Transform> slot, engine::Ref<ShopItem> boxItem, bool isLast);

    // ======================================================================
    // Carrying boxes (PlayerControllerBoxes.cpp).
    // ======================================================================
public:
    // The player carries the box (the box calls this when it is picked up).
    void PickUpBox(CarriableBoxBase* packageBox);
    // The carried box has gone (thrown, dropped, disposed of, stored or
    // unpacked); nothing when no box is carried.
    void ReleaseBox();

private:
    void HandleHoldingBox();
    void AimWithBox();
    void DisposeCarriedBox();

    // ======================================================================
    // Cards in hand and the album (PlayerControllerCardHand.cpp).
    //
    // Card i of cardsInHand sits in cardHandSlots[i] and GameState::HandCards[i]
    // is its card data; the fan pivot opens by about 2.143 degrees per card
    // after the first (clamp01(n / 7) x 15 for n cards before an add,
    // clamp01(n x 0.125) x 17.143 - 2.143 for n cards left after a removal).
    //
    // The album goes closed -> opening -> open -> closing -> closed; both
    // transitions last albumTransitionTime, during which OpenAlbum and
    // CloseAlbum are refused. Cards taken from the open album join the hand
    // at once; the card-holding state begins when the album closes. An empty
    // display slot clicked in the default interaction waits in
    // displayTargetSlot (isChoosingDisplayCard) for the card that comes into
    // the hand as the album closes.
    // ======================================================================
public:
    // Fewer than 8 cards in hand (false without a player).
    static bool CanHoldMoreCards();
    // Card 0 leaves the hand and GameState::HandCards (its new owner places
    // the object); the others move up a slot, an emptied hand ends the
    // card-holding state.
    static void RemoveFirstCardFromHand();
    // Every card in hand goes back into the collection (one owned copy
    // each) and its object is destroyed; the hand ends empty.
    static void ReturnAllCardsToCollection();
    // Card 0, or null with no card in hand.
    static Card3dObject* GetFirstCardInHand();
    // Default state: the card-slot aim ends, the card-holding flag clears.
    void EndCardHand();
    // false also forgets displayTargetSlot.
    void SetChoosingDisplayCard(bool isPuttingCardOnDisplay);
    // Holds the album up: walking locked, the view kept around the current
    // direction, HUD, tutorial panel and touch movement controls hidden.
    void OpenAlbum();
    // Lowers it again; the album hands over the card it inspected.
    void CloseAlbum();

private:
    void HandleHoldingCards();
    void HandleAlbum();
    engine::Routine EndAlbumTransitionSoon();
    // The album's page and sort actions fire on release; a key already held
    // when the album opened (an arrow that was walking) must be let go once
    // before its release counts.
    bool AlbumActionReleased(GameAction action);
    uint8_t albumKeysHeldAtOpen_ = 0;

    // ======================================================================
    // Cash counter, phone, workbench, pack opening and talk
    // (PlayerControllerStations.cpp). Each is entered and left through a
    // pair of these operations, called by the component that drives it;
    // only the counter has a per-frame handler of its own.
    // - Counter: the body collider is a trigger while manning (queueing
    //   customers do not push the player) and walking is locked.
    // - Phone: look and walking locked; isPhoneOpen outlives the phone state
    //   by kPhoneStateClearDelay, so the click that closed the phone does not
    //   reach the shop. Opening the phone again meanwhile keeps it set.
    // - Workbench: no state of its own; the bench locks the player for its
    //   screen and LeaveWorkbench releases it.
    // - Pack opening: the pack opener freezes the player meanwhile.
    // - Talk: isTalking stops the per-frame interaction handling.
    // ======================================================================
public:
    void EnterCashCounter(CashCounter* cashierCounter);
    void LeaveCashCounter();
    // The manned counter's Esc (leave it).
    void OnExitCounterEvent();
    // The manned counter's space-bar step (also the on-screen Done button).
    void OnDoneCounterEvent();
    // Takes back the last change piece (the on-screen remove-change button).
    void OnRemoveChangeEvent();
    // Binds the cashier counter settings screen to the counter and toggles it.
    void OpenCashierSettingScreen(CashCounter* cashCounter);
    void EnterWorkbench();
    void LeaveWorkbench();
    void EnterPhoneState();
    void LeavePhoneState();
    void EnterPackOpeningState();
    // Back to holding items while items remain, else the default state with
    // both sides waiting for a release.
    void EndPackOpening();
    void BeginWorkerInteraction();
    void EndWorkerInteraction();

    static constexpr float kPhoneStateClearDelay = 0.1f;

private:
    void HandleCashCounter();
    engine::Routine ClearPhoneStateSoon();

    engine::RoutineHandle clearPhoneState_;

    // ======================================================================
    // Entry operations of other interactions that the ones above rely on
    // (PlayerControllerCards.cpp, PlayerControllerMoving.cpp).
    // ======================================================================
public:
    // Card hand: the card flies into the next hand slot and joins the hand
    // and GameState::HandCards; nothing when it is gone or the hand is full.
    static void AddCardToHand(Card3dObject* card3d);
    void EnterHoldingCardState();
    // Moving: a furniture move or a box being set down begins or ends.
    void EnterMovingObjectState();
    void StartMovingBox(const engine::Vector3& boxPhysicsDimension);
    void EndMovingObject();

    // ======================================================================
    // Moving furniture and boxes, and selling a carried furniture package
    // (PlayerControllerMove.cpp). The moved object (aimedObject) does its
    // own placement test, snapping and ghost; the player steers it:
    // - furniture (MovingObjectState): PlaceMoveObject places it when its
    //   last test passed (else nothing happens and the move goes on);
    //   BoxUpShelf packs an object that can be boxed up and is movable into
    //   its furniture box and carries it; the wheel turns it freely
    //   (scroll x scrollRotateSpeed degrees), Rotate turns it 15 degrees
    //   onto a multiple of 15 at once, again 0.2 s later and then every
    //   0.1 s while held; a ray of 1.5 x interactDistance against
    //   "ShopModel", "Ground", "Glass", "Obstacles" gives its move target,
    //   3 m ahead when it finds nothing.
    // - a box (MovingBoxState): PlaceMoveObject sets it down (and the
    //   handler goes on); the wheel and Rotate turn it (15 degree steps
    //   without snapping); a ray of interactDistance that also sees
    //   "Physics" puts it movingBoxSize.x off a wall up to movingBoxSize.y
    //   above a floor, 1 m ahead when it finds nothing.
    // Move targets never go below the floor. When the moved object has gone
    // (destroyed meanwhile) the state ends and the registry's ghost and
    // blocker are put away.
    // ======================================================================
public:
    // The sell question for the carried furniture package (SellBoxedUpShelf
    // while a box is carried): the confirm dialog asks to sell it for half
    // its catalogue price, or, for the package of the only cash counter,
    // the warning CantSellLastCashierCounter. Nothing without a package, or
    // (with an error line) when its furniture has no catalogue entry.
    void AskToSellCarriedFurnitureBox();
    // The carried furniture package holds a cash counter while fewer than 2
    // are registered (the boxed one counts): it may be neither sold nor
    // thrown away.
    bool CarriesLastCashCounter() const;
    const FurnitureCatalogEntry* SellableCarriedFurniture() const;
    // For the trash bin: true (with the warning NeedAtLeastOneCashierCounter)
    // when the carried package holds the last cash counter.
    bool RefuseThrowingAwayLastCashCounter() const;

private:
    void HandleMovingObject();
    void HandleMovingBox();
    // Rotate pressed or held: RotateY(15, snapAmount) at once, after 0.2 s,
    // then every 0.1 s.
    void StepRotation(InteractableObject& obj, float snapAmount);
    // The object being moved has gone: the state ends, ghost and blocker away.
    void AbandonMove();
};
