/*
 * Takes a pack from the player's hand through lift, roll, reveal and clean-up, frame by frame.
 * StartOpenPack hides the item and takes over view and controls; Step then reads the input and
 * hands the frame to StepLift while the pack is lifted or cancelled, and to StepReveal afterwards.
 * The first tap after the lift rolls the pack and books its cards into the album, so the reveal
 * presents a settled result. SetState moves through numbered states and clears their timers.
 * FinishingStep or EndCancel ends the run and releases currentItem.
 */
#include "cards/PackOpeningManager.h"

#include <algorithm>

#include "agents/CustomerManager.h"
#include "cards/Card3dUI.h"
#include "cards/PackValuePanel.h"
#include "checkout/AchievementManager.h"
#include "core/AudioLoader.h"
#include "core/EventBus.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "core/ImageFader.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/render/Renderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/platform/Random.h"
#include "phone_ui/GameHud.h"
#include "phone_ui/TutorialManager.h"
#include "player/CameraFovController.h"
#include "player/Crosshair.h"
#include "player/InputManager.h"
#include "player/PlayerController.h"
#include "shop/GameDataCatalog.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPool.h"

namespace {
// Turns a tear step given per frame into a rate per second: at a dt of 1/60 the factor is 1, and a
// longer frame tears further, so the speed does not depend on the frame rate.
constexpr float kFramesPerSecond = 60.0f;
// Point on the tear's 0 to 1 scale where the pack bursts and the reveal goes from state 1 to state
// 2.
constexpr float kBurstAt = 0.3f;
constexpr const char* kRevealSounds[] = {"SFX_CardReveal1", "SFX_CardReveal2", "SFX_CardReveal3"};
}  // namespace

void PackOpeningManager::Awake() {
    if (engine::Transform* model = packModel.Get()) model->gameObject().SetActive(false);
    // PoseTear sets the position of the tear itself, so the animator must not run on its own.
    if (engine::Animator* animator = packAnimator.Get()) animator->speed = 0.0f;
    ShowObject(packRoot, false);
    ShowObject(newCardGlow, false);
    ShowObject(valuableGlow, false);
    if (PackValuePanel* panel = valuePanel.Get()) panel->Hide();
    ShowObject(holdPrompt, false);
    state = 0;
    rolledCards.reserve(kCards);
    rolledPrices.reserve(kCards);
}

bool PackOpeningManager::CanOpen(const ShopItem* item) const {
    if (isOpening || !item) return false;
    if (GameDataCatalog::GetCollectionPackOfItem(item->GetItemType()) == CollectionPackType::None) {
        engine::Log::Warningf("PackOpeningManager: item type {} has no collection pack type; the pack stays in hand",
                              static_cast<int>(item->GetItemType()));
        return false;
    }
    return true;
}

void PackOpeningManager::StartOpenPack(ShopItem* item) {
    if (!item || isOpening) return;
    // isOpening lets Step run and isLifting sends it to StepLift; isReady stays off until the lift
    // is complete, so neither a tap nor a cancel counts before that.
    isOpening = isLifting = true;
    isReady = isCancelling = false;
    liftProgress = 0.0f;
    state = 0;
    // A button still held from the pack before keeps tearing this one.
    tapThisFrame = false;
    currentItem = item;
    // Until the roll the pack is still the player's: the saved hand keeps it.
    GameState::HandItems.insert(GameState::HandItems.begin(), item->GetItemType());
    savedEntry_ = true;
    // Hidden, not given away: EndCancel shows the same object again, while FinishingStep passes it
    // to the pool.
    item->gameObject().SetActive(false);
    // The lifted pack wears the held item's look (its own wrap when the item has none).
    if (engine::MeshRenderer* wrap = packRenderer.Get())
        if (const engine::MeshRenderer* look = item->meshRenderer.Get(); look && look->sharedMaterial())
            wrap->set_sharedMaterial(look->sharedMaterial());
    if (engine::Transform* model = packModel.Get()) model->gameObject().SetActive(true);
    // With liftProgress at 0 this puts the model on the hold point, so the lift does not start
    // from where the last pack ended.
    PoseLift();
    tearPosition = 0.0f;
    PoseTear();
    PlayerController* player = PlayerController::Existing();
    if (player) {
        player->FreezePlayer();
        player->EnterPackOpeningState();
    }
    FadeScreen(true);
    // What is hidden or changed from here on has to be restored on both ways out, by BeginCancel
    // with EndCancel or by FinishingStep; an addition here needs its counterpart in each.
    ShowViewControls(false);
    TutorialManager::SetPanelVisible(false);
    GameHud::HideNextDayPrompt();
    InputManager::HideMovementControls(true);
    PlayerController::ClearHints();
    PlayerController::ShowHint(GameAction::OpenPack, true);
    PlayerController::ShowHint(GameAction::CancelOpenPack);
    PlayerController::SetHeldItemsVisible(false);
    ShowObject(holdPrompt, true);
    if (PackValuePanel* panel = valuePanel.Get()) panel->SetVisible(true);
    ZoomCamera(true);
    AudioLoader::PlayPopupLow(1.0f, 1.0f);
}

// The flag makes a second call harmless, so each way out can call it. It takes the item type from
// currentItem and so has to run before that reference is reset. The first entry of the type is
// removed; the list holds just item types, so it does not matter which of several equal ones goes.
void PackOpeningManager::DropSavedPackEntry() {
    if (!savedEntry_) return;
    savedEntry_ = false;
    const ShopItem* item = currentItem.Get();
    if (!item) return;
    auto& hand = GameState::HandItems;
    auto it = std::find(hand.begin(), hand.end(), item->GetItemType());
    if (it != hand.end()) hand.erase(it);
}

void PackOpeningManager::Update() { Step(engine::Time::deltaTime()); }

void PackOpeningManager::Step(float dt) {
    if (!isOpening) return;
    // Input is read first, so that a tap acts in the frame in which it happens.
    ReadOpenInput(dt);
    if (isLifting || isCancelling)
        StepLift(dt);
    else
        StepReveal(dt);
}

// Makes taps from the open button: holding gives one whenever kTapInterval has passed, and letting
// go gives one if time has built up since the last. A tap lasts a single frame, as the flag is
// cleared at the top.
void PackOpeningManager::ReadOpenInput(float dt) {
    tapThisFrame = false;
    if (InputManager::GetActionDown(GameAction::OpenPack)) holding = true;
    // The frame of the press counts as held, so a click always taps.
    if (holding) {
        holdTimer += dt;
        if (holdTimer >= kTapInterval) {
            // Restarting at 0 instead of keeping the remainder means that a long frame yields one
            // tap, not several.
            holdTimer = 0.0f;
            tapThisFrame = true;
            ShowObject(holdPrompt, false);
        }
    }
    if (InputManager::GetActionUp(GameAction::OpenPack)) {
        holding = false;
        if (holdTimer > 0.0f) tapThisFrame = true;
        holdTimer = 0.0f;
    }
}

// --- lift-in and cancel ----------------------------------------------------------------------------

void PackOpeningManager::StepLift(float dt) {
    // Input is ignored on the way back: once cancelled, the pack sinks until its progress is below
    // 0 and EndCancel takes over.
    if (isCancelling) {
        liftProgress -= kLiftSpeed * dt;
        PoseLift();
        if (liftProgress < 0.0f) EndCancel();
        return;
    }
    if (!isReady) {
        liftProgress = std::min(1.0f, liftProgress + kLiftSpeed * dt);
        PoseLift();
        // A tap in this same frame is not used because of the return; the pack can be opened or
        // cancelled from the next frame on.
        if (liftProgress >= 1.0f) isReady = true;
        return;
    }
    if (tapThisFrame) {
        isLifting = false;
        // The step of zero time runs the reveal's set-up within this frame. After a failed roll
        // EndCancel has already run, so no reveal step may follow.
        if (RollAndPresentPack()) StepReveal(0.0f);
        return;
    }
    if (InputManager::GetActionDown(GameAction::CancelOpenPack)) BeginCancel();
}

void PackOpeningManager::BeginCancel() {
    // First half of a cancel: screen, camera, movement controls and prompts go back while the pack
    // sinks. The item stays hidden and the player frozen until EndCancel.
    isReady = false;
    isCancelling = true;
    FadeScreen(false);
    PlayerController::RefreshHints();
    ZoomCamera(false);
    InputManager::HideMovementControls(false);
    if (PackValuePanel* panel = valuePanel.Get()) panel->SetVisible(false);
    ShowObject(holdPrompt, false);
    AudioLoader::PlayPopupLow(1.0f, 0.9f);
}

void PackOpeningManager::EndCancel() {
    // Reached when the pack has sunk back and also directly from a failed roll. The item is
    // fetched first because the reference is reset below.
    ShopItem* item = currentItem.Get();
    // The saved hand still holds the pack; the live hand takes it back at its
    // front, so the entry is dropped first rather than doubled.
    DropSavedPackEntry();
    currentItem.Reset();
    isOpening = isLifting = isReady = isCancelling = false;
    holding = false;
    holdTimer = 0.0f;
    liftProgress = 0.0f;
    if (engine::Transform* model = packModel.Get()) model->gameObject().SetActive(false);
    PlayerController* player = PlayerController::Existing();
    if (item) {
        // Shown before it is offered to the hand. If there is no player or the hand refuses it,
        // the pool takes the item, so it is not left without a holder.
        item->gameObject().SetActive(true);
        if (!player || !player->PutItemInHandFront(item)) {
            engine::Log::Warningf("PackOpeningManager: no hand takes the cancelled pack back; it returns to the pool");
            ShopItemPool::ReturnItem(item);
        }
    }
    if (player) {
        player->UnfreezePlayer();
        player->EndPackOpening();
    }
    PlayerController::RefreshHints();
    PlayerController::SetHeldItemsVisible(true);
    ShowViewControls(true);
    TutorialManager::SetPanelVisible(true);
    GameHud::ShowNextDayPrompt();
    InputManager::HideMovementControls(false);
}

void PackOpeningManager::PoseLift() {
    engine::Transform* model = packModel.Get();
    const engine::Transform* hold = holdPoint.Get();
    if (!model || !hold) return;
    // Clamped because progress falls below 0 at the end of a cancel. At 0 the pack has the hold
    // point's local pose, at 1 it sits unrotated at its parent's origin with scale 1; a hold scale
    // of 0.4 gives 0.7 half-way.
    const float t = engine::Clamp01(liftProgress);
    model->set_localPosition(engine::Lerp(hold->localPosition(), engine::Vector3(0.0f), t));
    model->set_localRotation(engine::Slerp(hold->localRotation(), engine::Quaternion(), t));
    model->set_localScale(engine::Lerp(hold->localScale(), engine::Vector3(1.0f), t));
}

// --- roll ------------------------------------------------------------------------------------------

bool PackOpeningManager::RollAndPresentPack() {
    // The type is looked up again here, since StartOpenPack accepts an item without checking that
    // it is a collection pack.
    const ShopItem* item = currentItem.Get();
    const CollectionPackType type =
        item ? GameDataCatalog::GetCollectionPackOfItem(item->GetItemType()) : CollectionPackType::None;
    // The roll says itself why a pack holds fewer than seven cards; such a
    // pack is not opened and goes back to the front of the hand.
    if (type == CollectionPackType::None || !RollPack(type)) {
        if (type == CollectionPackType::None)
            engine::Log::Warningf("PackOpeningManager: the opened item has no collection pack type; it goes back");
        EndCancel();
        return false;
    }
    isOpening = true;
    packType = type;
    stopAtCard.fill(false);
    packExp = 0;
    totalValue = 0.0f;
    hasFoil = cardRoll.hasFoil;
    SetState(0);
    // Copies, because isNew is set on them below while the roll's own lists stay as rolled. A true
    // result of RollPack means seven entries in both lists, which the loops over kCards rely on.
    rolledCards.assign(cardRoll.rolledCards.begin(), cardRoll.rolledCards.end());
    rolledPrices.assign(cardRoll.rolledPrices.begin(), cardRoll.rolledPrices.end());
    for (int i = 0; i < kCards; ++i) ShowVisual(i, false);
    cardIndex = 0;

    // The pack leaves the saved hand in the same step as its cards enter
    // the album.
    DropSavedPackEntry();
    for (int i = 0; i < kCards; ++i) {
        CardData& card = rolledCards[i];
        GameState::AddCardToAlbum(card, 1);
        // Counting after the add makes 1 mean a first copy. If a pack holds the same card twice,
        // the first finds a count of 1 and is new, the second finds 2 and is not. Ids of 0 or
        // below do not count as new.
        const bool isNew = static_cast<int>(card.monsterType) > 0 && GameState::GetCardAlbumCount(card) == 1;
        card.isNew = isNew;
        stopAtCard[i] = isNew && GameBuilder::stopAtNewCards;
        // The face gets the card after isNew is set. A card without a visual has still entered the
        // album above.
        if (i < static_cast<int>(cardVisuals.size()))
            if (Card3dUI* visual = cardVisuals[i].Get())
                if (CardFaceView* face = visual->cardFaceView.Get()) face->SetCard(card);
    }
    return true;
}

void PackOpeningManager::RollCards(bool clearList, bool isPremiumPack, bool isSecondaryRolledData,
                                   CollectionPackType overrideCollectionPackType) {
    const GameDataCatalog* catalog = GameDataCatalog::Instance();
    // Without a catalogue the lists stay as they were, even when clearList is set.
    if (!catalog) return;
    cardRoll.RollCards(clearList, isPremiumPack, isSecondaryRolledData, overrideCollectionPackType,
                       catalog->monsterData, PackRollStoreView::FromGameState());
}

bool PackOpeningManager::RollPack(CollectionPackType collectionPackType) {
    const GameDataCatalog* catalog = GameDataCatalog::Instance();
    if (!catalog) {
        engine::Log::Errorf("PackOpeningManager: no catalogue loaded; the pack is not rolled");
        return false;
    }
    return cardRoll.RollPack(collectionPackType, catalog->monsterData, PackRollStoreView::FromGameState());
}

int PackOpeningManager::PackExperience(const std::vector<CardData>& cards) {
    int exp = 0;
    for (const CardData& card : cards) {
        // A negative stored border counts as 0. The division drops the remainder, so stored values
        // 0 and 1 give a factor of 1, and 2 and 3 a factor of 2. With 3 for both border values a
        // card is worth 4 * 2 = 8, and 64 as a foil.
        const int stored = std::max(0, static_cast<int>(card.borderType));
        const int value = (static_cast<int>(card.GetBorder()) + 1) * ((stored + 2) / 2);
        exp += card.isFoil ? value * 8 : value;
    }
    return exp;
}

// --- reveal ----------------------------------------------------------------------------------------

void PackOpeningManager::SetState(int next) {
    // Each state starts afresh: timers at 0, pricePending_ set so that states 4 and 6 show one
    // price, tailEntered_ cleared so that first-time blocks run. Writing state directly would skip
    // all this.
    state = next;
    stateTimer = 0.0f;
    stepTimer = 0.0f;
    pricePending_ = true;
    tailEntered_ = false;
}

// Parks the reveal at state -1, where StepReveal counts the delay down and does nothing else; taps
// made meanwhile are not kept.
void PackOpeningManager::SetStateAfter(int next, float delay) {
    state = -1;
    pendingState_ = next;
    delayTimer_ = delay;
    effectWait_ = true;
}

void PackOpeningManager::StepReveal(float dt) {
    if (state == -1) {
        // Counted in plain dt, so a higher reveal speed does not shorten the pause.
        delayTimer_ -= dt;
        if (delayTimer_ <= 0.0f) {
            effectWait_ = false;
            SetState(pendingState_);
        }
        return;
    }
    if (state == 0 && !tailEntered_) {
        tailEntered_ = true;
        // Mode and speed are read once per pack. The two modes give the same state numbers
        // different meanings, so a switch in the middle of a reveal must wait for the next pack.
        allAtOnce = GameBuilder::quickPackOpen;
        // The speed setting is clamped to 0 to 1 and mapped to 1 to 3.5 times: 0.5 gives 2.25.
        revealSpeed = allAtOnce ? kAllAtOnceSpeed : 1.0f + 2.5f * engine::Clamp01(GameBuilder::packOpenSpeed);
        tearPosition = 0.0f;
        shownCount = 0;
        if (engine::Animator* animator = packAnimator.Get()) animator->speed = 0.0f;
        PoseTear();
        PlayFlap(kFlapIdle);
        ShowObject(packRoot, true);
        ShowObject(newCardGlow, false);
        ShowObject(valuableGlow, false);
        PlayerController::HideHint(GameAction::OpenPack);
        // The cards are in the album by now and the pack can no longer be cancelled, so just the
        // open hint comes back below.
        PlayerController::HideHint(GameAction::CancelOpenPack);
        InputManager::HideMovementControls(true);
        PlayerController::ShowHint(GameAction::OpenPack, true);
    }
    if (state == 0) {
        // All at once, the whole pack goes once the open button is held.
        if (allAtOnce && !holding) return;
        if (allAtOnce) {
            tapThisFrame = true;
            PlayerController::HideHint(GameAction::OpenPack);
        }
        // There is no return after this, so state 1 gets its first step in the same frame.
        SetState(1);
    }
    const float scaled = revealSpeed * dt;
    if (allAtOnce)
        StepAllAtOnce(dt, scaled);
    else
        StepCardByCard(dt, scaled);
}

void PackOpeningManager::StepCardByCard(float dt, float scaled) {
    const bool automatic = GameBuilder::autoOpenPack;
    // Separate from tapThisFrame, which comes from the open action: where the reveal waits, a
    // mouse click or a new touch is enough as well.
    const bool clicked =
        engine::Input::GetMouseButtonDown(0) ||
        (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
    switch (state) {
        case 1:  // tear
            stepTimer += scaled;
            // Subtracting the step and looping shows several cards in a long frame, which keeps
            // the pace at low frame rates. shownCount runs on into state 2.
            while (stepTimer >= kCardStep && shownCount < kCards) {
                stepTimer -= kCardStep;
                ShowVisual(shownCount++, true);
            }
            if (tapThisFrame || holding || automatic) {
                // The tear moves only in frames with a tap, a held button or automatic opening;
                // otherwise it stays where it is.
                tearPosition += revealSpeed * kTearStepPerFrame * kFramesPerSecond * dt;
                PoseTear();
                if (tearPosition >= kBurstAt) {
                    if (engine::ParticleSystem* burst = tearBurst.Get()) burst->Emit(burstCount);
                    AudioLoader::PlaySfx("SFX_OpenPack", 0.6f, 1.0f);
                    AudioLoader::PlaySfx("SFX_BoxOpen", 0.5f, 1.0f);
                    // Leaving the state at once keeps the burst and its sounds from repeating.
                    SetState(2);
                }
            }
            return;
        case 2:  // open
            // Runs without input from about 0.3 to 1, which takes some 0.7 seconds at a
            // revealSpeed of 1.
            tearPosition = std::min(1.0f, tearPosition + scaled);
            PoseTear();
            stepTimer += dt;
            while (stepTimer >= kCardStep && shownCount < kCards) {
                stepTimer -= kCardStep;
                ShowVisual(shownCount++, true);
            }
            if (tearPosition >= 1.0f) {
                PlayerController::HideHint(GameAction::OpenPack);
                if (PackValuePanel* panel = valuePanel.Get()) panel->SetVisible(false);
                ShowObject(holdPrompt, false);
                for (int i = 0; i < kCards; ++i) ShowVisual(i, true);
                shownCount = kCards;
                SetState(3);
            }
            return;
        case 3:  // fan ready
            stateTimer += scaled;
            if (tapThisFrame || automatic) {
                const float i = static_cast<float>(cardIndex);
                AudioLoader::PlaySfx("SFX_CardReveal1", 0.6f + 0.001f * i, 1.0f + 0.002f * i);
                PlayFlap(kFlapOpen);
                SetState(4);
            } else if (stateTimer >= 0.15f) {
                PlayFlap(kFlapOpen);
                SetState(4);
            }
            return;
        case 4:  // present the first card
            stateTimer += scaled;
            // ShowCardPrice passes over the cards that get an effect, and Effect adds their price
            // instead, so a price enters totalValue once. A long frame can run this and the step
            // below together, in this order.
            if (stateTimer >= 0.45f && pricePending_) {
                pricePending_ = false;
                ShowCardPrice(cardIndex);
            }
            if (stateTimer >= 0.8f) PresentCurrentCard();
            return;
        case 5: {  // wait
            // Automatic opening stops at a valuable card until a tap or click, because
            // highlightPending is set for it; a new card of lower value just gets the pause of its
            // effect.
            const bool go = tapThisFrame || clicked || (automatic && !highlightPending);
            if (!go) return;
            const float i = static_cast<float>(cardIndex);
            AudioLoader::PlaySfx(kRevealSounds[engine::Random::Range(0, 3)], 0.6f + 0.001f * i, 1.0f + 0.002f * i);
            highlightPending = false;
            if (cardIndex > kCards - 1) {
                SetState(7);
                return;
            }
            ShowObject(newCardGlow, false);
            ShowObject(valuableGlow, false);
            // The flip plays at revealSpeed and the timer of state 6 is scaled by it too, so
            // animation and waiting time stay matched.
            PlayCardClip(cardIndex, kCardFlipAway, revealSpeed);
            if (PackValuePanel* panel = valuePanel.Get()) panel->HideCardValue();
            cardValueShown = false;
            SetState(6);
            return;
        }
        case 6:  // next card
            stateTimer += scaled;
            if (stateTimer >= 0.3f && pricePending_) {
                pricePending_ = false;
                // cardIndex still names the card that is flipping away, hence the + 1; the last
                // card has no next price to show.
                if (cardIndex + 1 < kCards) ShowCardPrice(cardIndex + 1);
            }
            if (stateTimer >= 0.5f) {
                PutCardBack(cardIndex);
                ShowVisual(cardIndex, false);
                ++cardIndex;
                if (cardIndex >= kCards) {
                    SetState(7);
                    return;
                }
                // The card after the new current one becomes visible too; ShowVisual ignores an
                // index beyond the visuals.
                ShowVisual(cardIndex + 1, true);
                PresentCurrentCard();
            }
            return;
        default: StepTail(dt, 7); return;
    }
}

// Tears and opens without further input: holding the button was needed just to leave state 0. No
// card is presented singly, so there are no per-card states and the tail begins at 5.
void PackOpeningManager::StepAllAtOnce(float dt, float scaled) {
    switch (state) {
        case 1:
            stepTimer += dt;
            while (stepTimer >= kCardStep / kAllAtOnceSpeed && shownCount < kCards) {
                stepTimer -= kCardStep / kAllAtOnceSpeed;
                ShowVisual(shownCount++, true);
            }
            tearPosition += kAllAtOnceSpeed * kTearStepPerFrame * kFramesPerSecond * dt;
            PoseTear();
            if (tearPosition >= kBurstAt) {
                if (engine::ParticleSystem* burst = tearBurst.Get()) burst->Emit(burstCount);
                AudioLoader::PlaySfx("SFX_OpenPack", 0.6f, 1.0f);
                AudioLoader::PlaySfx("SFX_BoxOpen", 0.5f, 1.0f);
                SetState(2);
            }
            return;
        case 2:
            tearPosition = std::min(1.0f, tearPosition + scaled);
            PoseTear();
            stepTimer += scaled;
            while (stepTimer >= kCardStep && shownCount < kCards) {
                stepTimer -= kCardStep;
                ShowVisual(shownCount++, true);
            }
            if (tearPosition >= 1.0f) {
                for (int i = 0; i < kCards; ++i) ShowVisual(i, true);
                shownCount = kCards;
                SetState(3);
            }
            return;
        case 3:
            stateTimer += scaled;
            if (tapThisFrame) AudioLoader::PlaySfx("SFX_CardReveal1", 0.6f, 1.0f);
            if (tapThisFrame || stateTimer >= 0.15f) {
                PlayFlap(kFlapOpen);
                SetState(4);
            }
            return;
        case 4:
            stateTimer += dt;
            if (stateTimer >= 0.8f) {
                // No price was added card by card in this mode, so the total is summed here in one
                // go.
                totalValue = 0.0f;
                for (float price : rolledPrices) totalValue += price;
                SetState(5);
            }
            return;
        default: StepTail(dt, 5); return;
    }
}

// Shared ending of both modes. base is the mode's first tail state, so the five steps are states 7
// to 11 card by card and 5 to 9 all at once.
void PackOpeningManager::StepTail(float dt, int base) {
    const bool clicked =
        engine::Input::GetMouseButtonDown(0) ||
        (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
    switch (state - base) {
        case 0:  // fan out
            if (!tailEntered_) {
                tailEntered_ = true;
                tailIndex_ = 0;
                static const std::string kFanJingle = "SFX_PercStarJingle3";  // longer than a short string
                AudioLoader::PlaySfx(kFanJingle, 0.6f, 1.0f);
                AudioLoader::PlaySfx("SFX_Gift", 0.6f, 1.0f);
                cardValueShown = false;
            }
            stepTimer += dt;
            while (stepTimer >= kCardStep && tailIndex_ < kCards) {
                stepTimer -= kCardStep;
                // The index advances even for a card without a visual or fan point, so a missing
                // one cannot hold up the step.
                const int i = tailIndex_++;
                if (i < static_cast<int>(cardVisuals.size()) && i < static_cast<int>(fanPoints.size()))
                    if (Card3dUI* visual = cardVisuals[i].Get())
                        if (const engine::Transform* fan = fanPoints[i].Get())
                            visual->transform().SetPositionAndRotation(fan->position(), fan->rotation());
                // Shown before its clip is started, because PlayCardClip skips an animation on an
                // inactive object.
                ShowVisual(i, true);
                PlayCardClip(i, kCardFan);
            }
            if (tailIndex_ >= kCards) {
                if (PackValuePanel* panel = valuePanel.Get()) panel->ShowTotal(totalValue, hasFoil);
                SetState(state + 1);
            }
            return;
        case 1:  // badges, one card a frame
            if (!tailEntered_) {
                tailEntered_ = true;
                tailIndex_ = 0;
            }
            stateTimer += dt;
            // The timer is not reset after these first 0.02 seconds, so from then on one card is
            // handled per frame.
            if (stateTimer < 0.02f) return;
            if (tailIndex_ < static_cast<int>(cardVisuals.size()) && tailIndex_ < static_cast<int>(rolledCards.size()))
                if (Card3dUI* visual = cardVisuals[tailIndex_].Get())
                    if (rolledCards[tailIndex_].isNew) visual->SetNewBadgeVisible(true);
            if (++tailIndex_ >= kCards) SetState(state + 1);
            return;
        case 2:  // pause
            stateTimer += dt;
            if (stateTimer >= 1.0f) SetState(state + 1);
            return;
        case 3:  // wait for a tap or a click
            if (tapThisFrame || clicked) SetState(state + 1);
            return;
        case 4:  // finishing step
            stateTimer += dt;
            if (stateTimer >= 0.01f) FinishingStep();
            return;
        default: return;
    }
}

// Jumps to the last tail step, 5 + 4 = 9 or 7 + 4 = 11, from where StepTail calls FinishingStep.
// The cards have been in the album since the roll, so skipping loses none. During a lift or cancel
// nothing is rolled yet, and the call is ignored.
void PackOpeningManager::FinishReveal() {
    if (!isOpening || isLifting || isCancelling) return;
    AudioLoader::PlayConfirmSound();
    SetState((allAtOnce ? 5 : 7) + 4);
}

void PackOpeningManager::ShowCardPrice(int index) {
    if (index < 0 || index >= kCards) return;
    // Leaves to Effect the cards that PresentCurrentCard will highlight. The conditions in both
    // places must stay the same, or a price is counted twice or not at all.
    if (stopAtCard[index] || rolledPrices[index] >= valuableThreshold) return;
    totalValue += rolledPrices[index];
    cardValue = rolledPrices[index];
    cardValueShown = true;
    if (PackValuePanel* panel = valuePanel.Get()) panel->ShowCardValue(cardValue, false);
}

// The price is tested first, so a card that is both new and valuable gets the valuable effect.
void PackOpeningManager::PresentCurrentCard() {
    if (rolledPrices[cardIndex] >= valuableThreshold)
        Effect(true);
    else if (stopAtCard[cardIndex])
        Effect(false);
    else
        SetState(5);
}

void PackOpeningManager::Effect(bool valuable) {
    if (valuable) {
        AudioLoader::PlaySfx("SFX_FinalizeCard", 0.6f, 1.2f);
        ShowObject(valuableGlow, true);
        highlightPending = true;
    } else {
        AudioLoader::PlaySfx("SFX_CardReveal0", 0.6f, 1.0f);
        ShowObject(newCardGlow, true);
    }
    PlayCardClip(cardIndex, kCardHighlight);
    totalValue += rolledPrices[cardIndex];
    cardValue = rolledPrices[cardIndex];
    cardValueShown = true;
    if (PackValuePanel* panel = valuePanel.Get()) panel->ShowCardValue(cardValue, false);
    SetStateAfter(5, kEffectPause);
}

// --- finishing step --------------------------------------------------------------------------------

void PackOpeningManager::FinishingStep() {
    // Fetched before currentItem is reset, as the pool takes the item further down.
    ShopItem* item = currentItem.Get();
    isOpening = isReady = isLifting = false;
    state = 0;
    if (engine::Transform* model = packModel.Get()) model->gameObject().SetActive(false);
    ShowObject(packRoot, false);
    ShowObject(newCardGlow, false);
    ShowObject(valuableGlow, false);
    cardValueShown = false;
    if (PackValuePanel* panel = valuePanel.Get()) panel->Hide();
    PlayerController* player = PlayerController::Existing();
    if (player) {
        player->UnfreezePlayer();
        player->EndPackOpening();
    }
    if (engine::TouchButton* escape = engine::TouchControls::FindButton("Escape")) escape->SetVisible(true);
    // Should the roll not have taken the saved entry (it always does), the
    // spent pack must not stay in the saved hand.
    DropSavedPackEntry();
    if (item) ShopItemPool::ReturnItem(item);
    currentItem.Reset();

    packExp = PackExperience(rolledCards);
    if (packExp > 0) EventBus::Raise<AddShopExpEvent>(packExp, false);
    bool fullArtFoil = false, ghostFoil = false, anyNew = false;
    for (const CardData& card : rolledCards) {
        // Ghost cards are kept out of this flag and have their own, so one card sets at most one
        // of the two.
        fullArtFoil |=
            card.isFoil && card.expansionType != CardExpansion::Ghost && card.GetBorder() == CardBorder::FullArt;
        ghostFoil |= card.isFoil && card.expansionType == CardExpansion::Ghost;
        anyNew |= card.isNew;
    }
    for (int i = 0; i < kCards; ++i) {
        if (i < static_cast<int>(cardVisuals.size()))
            if (Card3dUI* visual = cardVisuals[i].Get()) {
                // The fan placed the cards at world positions; this returns them to their local
                // origin for the next pack.
                visual->transform().SetLocalPositionAndRotation(engine::Vector3(0.0f), engine::Quaternion());
                visual->SetNewBadgeVisible(false);
            }
        PlayCardClip(i, kCardStow);
        ShowVisual(i, false);
    }

    PlayerController::RefreshHints();
    PlayerController::SetHeldItemsVisible(true);
    // With an empty hand the view returns to normal and the input is cleared. Otherwise fade, zoom
    // and the state of the open button stay, so a button still held carries over to the next pack.
    if (!player || player->GetHeldItemCount() == 0) {
        TutorialManager::SetPanelVisible(true);
        Crosshair::SetVisible(true);
        GameHud::ShowNextDayPrompt();
        FadeScreen(false);
        ZoomCamera(false);
        EndHandInput();
        InputManager::HideMovementControls(false);
    } else {
        InputManager::HideMovementControls(false);
    }

    CustomerManager::NotifyCustomersNearPackOpening();
    // Comes after the clean-up: should this lead to another StartOpenPack, isOpening is already
    // false and currentItem empty. The card checks below use flags gathered above.
    if (player) player->OpenHeldPackOrBox();
    TutorialManager::AddTaskProgress(TutorialTaskCondition::OpenPack, 1.0f);

    // Counted at the end, not at the roll. The roll's first-pack foil rule reads the lifetime
    // count, so it ends with the first finished pack; the achievement check needs the raised
    // value.
    ++GameState::LifetimeReport.packsOpened;
    ++GameState::TodayReport.packsOpened;
    AchievementManager::CheckPacksOpened(GameState::LifetimeReport.packsOpened);
    AchievementManager::CheckFullArtFoil(fullArtFoil);
    AchievementManager::CheckGhostFoil(ghostFoil);
    if (anyNew) AchievementManager::CheckCardsCollected(GameState::CountAllCollectedCards());
}

// Drops a press in progress, so the next pack needs a new one.
void PackOpeningManager::EndHandInput() {
    holding = false;
    holdTimer = 0.0f;
    tapThisFrame = false;
}

// --- helpers ---------------------------------------------------------------------------------------

void PackOpeningManager::ShowVisual(int index, bool isVisible) {
    // The range test lets the loops over kCards run even when fewer visuals are set up.
    if (index < 0 || index >= static_cast<int>(cardVisuals.size())) return;
    if (Card3dUI* visual = cardVisuals[index].Get()) visual->SetVisible(isVisible);
}

void PackOpeningManager::ShowObject(const engine::Ref<engine::GameObject>& ref, bool isVisible) {
    if (engine::GameObject* object = ref.Get()) object->SetActive(isVisible);
}

void PackOpeningManager::PutCardBack(int index) {
    if (index < 0 || index >= static_cast<int>(cardVisuals.size())) return;
    // Stopped before the pose is reset, so that a running clip does not move the card again.
    if (index < static_cast<int>(cardAnimations.size()))
        if (engine::Animation* animation = cardAnimations[index].Get()) animation->Stop();
    if (Card3dUI* visual = cardVisuals[index].Get())
        visual->transform().SetLocalPositionAndRotation(engine::Vector3(0.0f), engine::Quaternion());
}

void PackOpeningManager::PoseTear() {
    engine::Animator* animator = packAnimator.Get();
    if (!animator || !animator->controller()) return;
    // Speed 0 holds the clip at the given fraction: a tearPosition of 0.3 shows it 30 % in. The
    // clamp matters in state 1, where a long frame can carry the value past 1.
    animator->speed = 0.0f;
    animator->Play(kPackOpenAnim, engine::Clamp01(tearPosition));
}

void PackOpeningManager::PlayFlap(const char* clip) {
    if (engine::Animation* flap = flapAnimation.Get())
        if (flap->GetState(clip)) flap->Play(clip);
}

void PackOpeningManager::PlayCardClip(int index, const char* clip, float speed) {
    if (index < 0 || index >= static_cast<int>(cardAnimations.size())) return;
    engine::Animation* animation = cardAnimations[index].Get();
    if (!animation || !animation->gameObject().activeInHierarchy()) return;
    engine::AnimationState* clipState = animation->GetState(clip);
    if (!clipState) return;
    // The clip's state keeps the speed it was last given, so it is written on each play.
    clipState->speed = speed;
    animation->Play(clip);
}

void PackOpeningManager::FadeScreen(bool in) {
    const PlayerController* player = PlayerController::Existing();
    // The fader is reached through the player; without a player or a fader the call does nothing.
    ImageFader* fader = player ? player->screenFader.Get() : nullptr;
    if (!fader) return;
    if (in)
        fader->FadeIn(kFadeSpeed, 0.0f);
    else
        fader->FadeOut(kFadeSpeed, 0.0f);
}

void PackOpeningManager::ZoomCamera(bool zoomed) {
    const PlayerController* player = PlayerController::Existing();
    CameraFovController* fov = player ? player->fovController.Get() : nullptr;
    if (!fov) return;
    if (zoomed)
        fov->ZoomTo(kOpenFieldOfView);
    else
        fov->ReleaseZoom();
}

void PackOpeningManager::ShowViewControls(bool isVisible) {
    Crosshair::SetVisible(isVisible);
    if (engine::TouchButton* escape = engine::TouchControls::FindButton("Escape")) escape->SetVisible(isVisible);
}
