#pragma once
// PackOpeningManager: opens a card pack the player held.
//
// An opening runs in phases, all stepped by Update:
// - Lift-in: StartOpenPack freezes the player in the pack-opening state,
//   takes the pack into the opener (its object hidden), hides the tutorial
//   panel, the next-day prompt, the movement controls and the items still in
//   hand, and shows only the OpenPack (held) and CancelOpenPack buttons. The
//   pack model blends from the hold point to the viewing pose in 1/3 s.
// - Ready: the first tap rolls the pack and starts the reveal; the cancel
//   action (only now) sends the pack back, blending the other way, and gives
//   it back to the front of the hand.
// - Reveal: card by card, or all at once by option, then the finishing step.
//
// The saved hand (GameState::HandItems) keeps the pack from the start of the
// opening until the roll, which takes it out in the same step as it puts the
// seven cards into the album: a save at any moment holds either the pack or
// its cards, never both and never neither. A cancel gives the pack back
// without a second entry.
//
// Input: the frame in which OpenPack goes down counts as held, so a click
// always taps; holding it taps every 0.05 s. The tear advances per second
// (the per-frame steps at 60 frames a second), so any frame rate tears alike.
//
// What a pack holds is rolled by cardRoll (cards/PackCardRoll.h) on the
// catalogue's monster data and the running game's store.
#include <array>
#include <vector>

#include "cards/PackCardRoll.h"
#include "core/NewSingleton.h"
#include "engine/core/Object.h"

class Card3dUI;
class PackValuePanel;
class ShopItem;
namespace engine {
class Animation;
class Animator;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

class PackOpeningManager : public NewSingleton<PackOpeningManager> {
    ENGINE_COMPONENT(PackOpeningManager)

    static constexpr int kCards = PackCardRoll::kCardsPerPack;
    static constexpr float kLiftSpeed = 3.0f;
    static constexpr float kTapInterval = 0.05f;
    static constexpr float kCardStep = 0.05f;
    static constexpr float kTearStepPerFrame = 0.0065f;  // x revealSpeed, at 60 frames a second
    static constexpr float kAllAtOnceSpeed = 3.5f;
    static constexpr float kEffectPause = 0.9f;
    static constexpr float kOpenFieldOfView = 40.0f;
    static constexpr float kFadeSpeed = 3.0f;
    // The pack model's animator state posed at the tear, and the clips of
    // the flap and of each card's animation.
    static constexpr const char* kPackOpenAnim = "PackOpenAnim";
    static constexpr const char* kFlapIdle = "FlapIdle";
    static constexpr const char* kFlapOpen = "FlapOpen";
    static constexpr const char* kCardFlipAway = "CardFlipAway";
    static constexpr const char* kCardHighlight = "CardHighlight";
    static constexpr const char* kCardFan = "CardFan";
    static constexpr const char* kCardStow = "CardStow";

    // Whether the held item can be opened now: the opener is idle and the
    // item is a pack of a collection pack type. A pack without one gets one
    // log line; the caller keeps it in the hand.
    bool CanOpen(const ShopItem* item) const;
    // Starts the lift-in. Ignored while a pack is being opened, and without a
    // pack. The caller has taken the item out of its live hand; the saved
    // hand gets the pack back at its front until the roll.
    void StartOpenPack(ShopItem* item);
    // The continue button: straight to the finishing step of the running
    // reveal. Nothing unless a reveal runs.
    void FinishReveal();

    // The roll on the live catalogue and store (PackCardRoll::RollCards).
    void RollCards(bool clearList, bool isPremiumPack, bool isSecondaryRolledData,
                   CollectionPackType overrideCollectionPackType);
    // The pack's seven cards, Ghost bonus included (PackCardRoll::RollPack);
    // false when the pack does not hold seven (a pack type without cards
    // included), so the opener keeps the pack.
    bool RollPack(CollectionPackType collectionPackType);

    void Awake() override;
    // Step with the frame time.
    void Update() override;
    // One frame of the opening: input, lift-in or cancel, reveal.
    void Step(float dt);

    // Shop experience of a pack's cards: per card (effective border + 1) x
    // ceil((stored border + 1) / 2), eight times that for a foil.
    static int PackExperience(const std::vector<CardData>& cards);

    // Editor references; each is optional.
    engine::Ref<engine::Transform> packModel;  // posed from the hold point to the viewing pose
    engine::Ref<engine::Transform> holdPoint;
    engine::Ref<engine::GameObject> packRoot;
    engine::Ref<engine::GameObject> newCardGlow;
    engine::Ref<engine::GameObject> valuableGlow;
    engine::Ref<engine::GameObject> holdPrompt;  // "hold to open"
    std::vector<engine::Ref<Card3dUI>> cardVisuals;
    std::vector<engine::Ref<engine::Transform>> fanPoints;
    engine::Ref<engine::Animator> packAnimator;                  // on the pack model
    engine::Ref<engine::MeshRenderer> packRenderer;              // the pack model's wrap: takes the item's material
    engine::Ref<engine::Animation> flapAnimation;                // idle and opening clips
    std::vector<engine::Ref<engine::Animation>> cardAnimations;  // one per card visual
    engine::Ref<PackValuePanel> valuePanel;
    engine::Ref<engine::ParticleSystem> tearBurst;
    int burstCount = 40;  // particles of the burst at the tear

    PackCardRoll cardRoll;

    bool isOpening = false;
    bool isLifting = false;
    bool isReady = false;
    bool isCancelling = false;
    float liftProgress = 0.0f;
    int state = 0;  // -1 while a delayed state change waits
    bool tapThisFrame = false;
    bool holding = false;
    float holdTimer = 0.0f;
    float revealSpeed = 1.0f;
    float stateTimer = 0.0f;
    float stepTimer = 0.0f;
    int shownCount = 0;
    int cardIndex = 0;
    engine::Ref<ShopItem> currentItem;
    CollectionPackType packType = CollectionPackType::None;
    std::vector<CardData> rolledCards;
    std::vector<float> rolledPrices;
    std::array<bool, kCards> stopAtCard{};
    bool hasFoil = false;
    float totalValue = 0.0f;
    int packExp = 0;
    float valuableThreshold = 10.0f;
    bool highlightPending = false;
    float tearPosition = 0.0f;  // how far the pack is torn, 0..1
    bool allAtOnce = false;     // the mode of the running reveal
    bool cardValueShown = false;
    float cardValue = 0.0f;  // the price the value panel shows

private:
    void ReadOpenInput(float dt);
    void StepLift(float dt);
    void BeginCancel();
    void EndCancel();
    // False when the pack is not opened (no seven cards); it goes back.
    bool RollAndPresentPack();
    void StepReveal(float dt);
    void StepCardByCard(float dt, float scaled);
    void StepAllAtOnce(float dt, float scaled);
    // States shared by both modes from the fan-out on; `base` is the fan-out's
    // state number in the running mode.
    void StepTail(float dt, int base);
    void FinishingStep();
    void EndHandInput();

    void ShowVisual(int index, bool isVisible);
    // The pack model's tear pose at tearPosition (the animator stands still).
    void PoseTear();
    // The card's animation stopped and the card back at its place.
    void PutCardBack(int index);
    void PlayFlap(const char* clip);
    void PlayCardClip(int index, const char* clip, float speed = 1.0f);
    // The screen fader, the camera zoom, the crosshair and the touch
    // "Escape" button of the player's view.
    static void FadeScreen(bool in);
    static void ZoomCamera(bool zoomed);
    static void ShowViewControls(bool isVisible);
    void ShowCardPrice(int index);
    void PresentCurrentCard();
    void Effect(bool valuable);
    void SetState(int next);
    void SetStateAfter(int next, float delay);
    void PoseLift();
    void ShowObject(const engine::Ref<engine::GameObject>& ref, bool isVisible);
    // The saved hand's pack entry: taken at the roll, given back by a cancel.
    void DropSavedPackEntry();

    bool pricePending_ = false;
    bool effectWait_ = false;
    float delayTimer_ = 0.0f;
    int pendingState_ = 0;
    int tailIndex_ = 0;
    bool tailEntered_ = false;
    bool savedEntry_ = false;  // the saved hand still holds this pack
};
