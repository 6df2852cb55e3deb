// The player controller's frame: the global actions, the held-button
// bookkeeping, the choice of the interaction handler, the hints of a state,
// the aiming ray, the event handlers and the hand restored after a load.
#include <cmath>
#include <vector>

#include "agents/WorkerManager.h"
#include "cards/Card3dObject.h"
#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "cards/CardFaceView.h"
#include "cards/CardShelfSlot.h"
#include "cards/PlayTable.h"
#include "checkout/DayReportScreen.h"
#include "core/ConfirmDialog.h"
#include "core/DayTimeManager.h"
#include "core/EventBus.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "core/LoadingScreen.h"
#include "core/PauseMenu.h"
#include "core/SettingsScreen.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wiring.h"
#include "cards/CardAlbum.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "phone_ui/PhoneManager.h"
#include "player/HandRules.h"
#include "player/InputManager.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"
#include "player/PlayerControllerShared.h"
#include "player/PlayerFrameDispatch.h"
#include "player/PlayerLookInput.h"
#include "player/TouchActionButtons.h"
#include "player/WalkerController.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPool.h"
#include "shop/ShopObjectManager.h"
#include "shop/ShopTemplates.h"
#include "shop/TrashBin.h"
#include "shop/WarehouseBoxSlot.h"

using player_shared::Nlerp;
using player_shared::RefreshHint;

using engine::Quaternion;
using A = GameAction;

namespace {

// Update multiplies this by the frame time to get the blend weight for the card fan, so a frame of
// 0.02 s moves the fan 0.2 of the way to its target.
constexpr float kCardFanRate = 10.0f;
// The look the view takes when a game has been loaded.
constexpr float kLoadedPitch = 0.0f;
constexpr float kLoadedYaw = -35.0f;

// Tries the screen's own instance first and falls back on the shared one. A missing screen or
// overlay counts as not shown, so a scene without a loading screen does not block Update.
bool LoadingOverlayShown() {
    LoadingScreen* screen = LoadingScreen::ownInstance.Get();
    if (!screen) screen = LoadingScreen::InstanceClone().Get();
    if (!screen) return false;
    engine::GameObject* overlay = screen->overlay.Get();
    return overlay && overlay->activeInHierarchy();
}

bool DayHasEnded() { return DayTimeManager::IsDayEnded(); }

}  // namespace

// --- the one player ------------------------------------------------------------

PlayerController* PlayerController::Existing() {
    // The search through the scene runs when nothing is cached, and its result is stored so that
    // later calls skip it. The result is null when the scene has no player, so callers must check
    // it.
    if (PlayerController* cached = InstanceClone().Get()) return cached;
    PlayerController* found = engine::FindObjectOfType<PlayerController>();
    if (found) InstanceClone() = found;
    return found;
}

// --- hooks -----------------------------------------------------------------------

void PlayerController::Awake() {
    // Registering here lets the helpers that go through Existing() find this player without a
    // search.
    InstanceClone() = this;
    ApplyLookInversion();
}

void PlayerController::Start() {
    // What the scene must hand the player: a missing one is said once here.
    engine::RequireWired(*this, walker, "walker");
    engine::RequireWired(*this, lookCamera, "lookCamera");
    engine::RequireWired(*this, playerCamera, "playerCamera");
    engine::RequireWired(*this, lookInput, "lookInput");
    engine::RequireWired(*this, album, "album");
    engine::RequireWired(*this, confirmDialog, "confirmDialog");
    // The card box model stays hidden until OpenHeldPackOrBox shows it for the opening animation.
    if (engine::Animation* anim = cardBoxAnimation.Get()) anim->gameObject().SetActive(false);
    if (engine::ParticleSystem* p = sprayParticles.Get()) p->Stop();
    if (engine::ParticleSystem* p = sellParticles.Get()) p->Stop();
    EnableLook();
    // Update brings a fallen body back to this point, so it has to be taken before anything moves
    // the player.
    startPosition_ = transform().position();
}

void PlayerController::OnEnable() {
    // OnDisable has the same condition. The two must stay alike, or listeners would be added
    // without being removed.
    if (!engine::Application::isPlaying() && !engine::Application::isMobilePlatform()) return;
    EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &PlayerController::OnGameLoaded));
    EventBus::AddListener(EventDelegate<LoadingFinishedEvent>(this, &PlayerController::OnLoadingFinished));
    EventBus::AddListener(EventDelegate<SettingsAppliedEvent>(this, &PlayerController::OnSettingsApplied));
}

void PlayerController::OnDisable() {
    // Without an active player (another scene, the title) the pointer is free.
    LockCursor(false);
    // The cursor is released above this check, so that happens even where no listeners were
    // registered.
    if (!engine::Application::isPlaying() && !engine::Application::isMobilePlatform()) return;
    EventBus::RemoveListener(EventDelegate<GameLoadedEvent>(this, &PlayerController::OnGameLoaded));
    EventBus::RemoveListener(EventDelegate<LoadingFinishedEvent>(this, &PlayerController::OnLoadingFinished));
    EventBus::RemoveListener(EventDelegate<SettingsAppliedEvent>(this, &PlayerController::OnSettingsApplied));
}

// Copies the setting into the look input. The copy does not follow the setting by itself, which is
// why this runs in Awake and again whenever settings are applied.
void PlayerController::ApplyLookInversion() {
    if (PlayerLookInput* input = lookInput.Get()) input->invertVerticalInput = GameBuilder::invertLook;
}

// --- the frame --------------------------------------------------------------------

void PlayerController::Update() {
    const float dt = engine::Time::deltaTime();

    // The keys that may lead out of the shop (back, pause, a window switch)
    // first write the layout into the store, so a save that follows holds
    // the shop as it stands.
    using engine::KeyCode;
    // The loop ends at the first key found, so two of these keys pressed in the same frame ask for
    // one layout write. It has to stay ahead of the pause action, which leaves Update early.
    for (KeyCode key : {KeyCode::Backspace, KeyCode::Escape, KeyCode::LeftAlt, KeyCode::RightAlt})
        if (engine::Input::GetKeyDown(key)) {
            GameBuilder::RequestLayoutWrite(LayoutWriteReason::LeaveKeyPressed);
            break;
        }

    // Global: the pause action, or the settings screen's close keys.
    if (!isInputLocked && !isPhoneOpen) {
        // While the settings screen is up, the pause press is not taken here and goes on to
        // HandleCloseInput. After toggling the menu the frame ends, so the same press cannot also
        // reach a handler below.
        if (InputManager::GetActionDown(A::PauseGame) && !SettingsScreen::IsActiveSelf()) {
            PauseMenu::TogglePauseMenu();
            return;
        }
        SettingsScreen::HandleCloseInput();
    }

    // This stands above the lock and pause checks, so the fan goes on turning towards its target
    // while input is locked.
    if (isHoldingCard || isAlbumOpen)
        if (engine::Transform* pivot = cardFanPivot.Get())
            pivot->set_localRotation(Nlerp(pivot->localRotation(), cardFanTarget, dt * kCardFanRate));

    UpdateLookAssist();

    // A body that fell through the floor or was flung up is brought back to
    // where the player started, at rest, so it cannot keep falling.
    if (engine::Collider* body = bodyCollider.Get()) {
        // Both limits are inclusive. When the walker sits on the same transform as the collider
        // the move goes through PlaceBody, so the walker takes part in it; otherwise the transform
        // is set directly.
        const float height = body->transform().position().y;
        if (height <= kLowestBodyHeight || height >= kHighestBodyHeight) {
            if (WalkerController* w = walker.Get(); w && &w->transform() == &body->transform())
                w->PlaceBody(startPosition_);
            else
                body->transform().set_position(startPosition_);
        }
    }

    // From here on the frame belongs to play: a locked input, the pause menu or the loading
    // overlay stops everything below, including the held-button bookkeeping.
    if (isInputLocked || PauseMenu::IsActiveSelf() || LoadingOverlayShown()) return;
    // Returns when both values are zero or less. Tutorial step 0 with shop level 1 goes on, and so
    // does step 3 with level 0.
    if (GameState::TutorialStep <= 0 && GameState::ShopLevel <= 0) return;

    // An open phone takes the whole frame. Its close action counts while the settings screen is
    // not in front; in the other case the input goes to the settings screen, so one press does not
    // close both.
    if (isPhoneOpen) {
        if (InputManager::GetActionDown(A::ClosePhone) && !SettingsScreen::IsActiveSelf())
            PhoneManager::ClosePhone();
        else
            SettingsScreen::HandleCloseInput();
        return;
    }
    if (SettingsScreen::IsActiveSelf()) return;

    // With customers still queuing, the dialog is brought up and the day is not ended in this
    // frame. If the dialog is missing or not ready, the next day starts without a question instead
    // of being blocked.
    if (InputManager::GetActionDown(A::GoNextDay) && DayHasEnded()) {
        ConfirmDialog* dialog = confirmDialog.Get();
        if (ShopObjectManager::AnyCustomerQueuing() && dialog && dialog->IsReady()) {
            dialog->set_WarnType(1);
            dialog->Toggle();
            return;
        }
        StartNextDay();
    }

    // Held buttons: a side that must be released first does not start a hold.
    if (!leftNeedsRelease &&
        (InputManager::GetActionDown(A::InteractLeft) || InputManager::GetActionDown(A::AddChange)))
        isLeftHeld = true;
    // The release is taken whatever leftNeedsRelease says, so a side cannot stay held after its
    // button went up. InteractLeft and AddChange share this flag, and letting go of either one
    // clears it.
    if (InputManager::GetActionUp(A::InteractLeft) || InputManager::GetActionUp(A::AddChange)) isLeftHeld = false;
    if (!rightNeedsRelease &&
        (InputManager::GetActionDown(A::InteractRight) || InputManager::GetActionDown(A::RemoveChange)))
        isRightHeld = true;
    if (InputManager::GetActionUp(A::InteractRight) || InputManager::GetActionUp(A::RemoveChange)) isRightHeld = false;

    // Runs after the held flags are up to date and before the release flags are cleared, so a
    // handler still sees a side as blocked in the frame in which its button goes up.
    RunFrameHandler();

    if (InputManager::GetActionUp(A::InteractLeft)) leftNeedsRelease = false;
    if (InputManager::GetActionUp(A::InteractRight)) rightNeedsRelease = false;
    // Catches a flag that was set while its button was not down. OnHandEmptied, for instance,
    // blocks both sides although perhaps just one is pressed; without this the other side would
    // ignore its next press.
    if (leftNeedsRelease && !InputManager::GetActionHeld(A::InteractLeft)) leftNeedsRelease = false;
    if (rightNeedsRelease && !InputManager::GetActionHeld(A::InteractRight)) rightNeedsRelease = false;
}

// Runs at most one handler per frame. The flags may overlap, and ChooseFrameHandler settles which
// of them wins, so a new mode needs its flag here as well as a case below.
void PlayerController::RunFrameHandler() {
    PlayerInteractionFlags flags;
    flags.isHoldingBox = isHoldingBox;
    flags.isHoldingItem = isHoldingItem;
    flags.isSpraying = isSpraying;
    flags.isTalking = isTalking;
    flags.isAlbumOpen = isAlbumOpen;
    flags.isHoldingCard = isHoldingCard;
    flags.isMovingObject = isMovingObject;
    flags.isMovingBox = isMovingBox;
    flags.isAtCounter = isAtCounter;
    switch (ChooseFrameHandler(flags)) {
        case PlayerFrameHandler::HoldingBox: HandleHoldingBox(); break;
        case PlayerFrameHandler::HoldingItems: HandleHoldingItems(); break;
        case PlayerFrameHandler::Spraying: HandleSpraying(); break;
        case PlayerFrameHandler::Album: HandleAlbum(); break;
        case PlayerFrameHandler::HoldingCards: HandleHoldingCards(); break;
        case PlayerFrameHandler::CashCounter: HandleCashCounter(); break;
        case PlayerFrameHandler::Default:
            // Opening the phone and removing a label are read in this case alone, so the other
            // modes do not react to those actions here.
            HandleDefault();
            if (InputManager::GetActionDown(A::OpenPhone)) PhoneManager::OpenPhone();
            if (InputManager::GetActionDown(A::RemoveLabel))
                if (InteractableObject* obj = aimedObject.Get()) obj->OnRightMouseButtonUp();
            break;
        case PlayerFrameHandler::MovingObject: HandleMovingObject(); break;
        case PlayerFrameHandler::MovingBox: HandleMovingBox(); break;
        // Talking runs no handler.
        case PlayerFrameHandler::None: break;
    }
}

// Casts from the camera along its forward direction and also hits trigger colliders. Without a
// camera it returns false and leaves hit untouched, so read hit after a true result only.
bool PlayerController::CastAimRay(int layerMask, float length, engine::RaycastHit& hit) const {
    const engine::Camera* cam = playerCamera.Get();
    if (!cam) return false;
    const engine::Transform& t = cam->transform();
    engine::Vector3 dir = t.forward();
    const float len = glm::length(dir);
    // A direction too short to normalise becomes zero, which avoids dividing by a length near
    // zero.
    dir = len > 1e-5f ? dir / len : engine::Vector3(0.0f);
    return engine::Physics::Raycast(t.position(), dir, hit, length, layerMask,
                                    engine::QueryTriggerInteraction::Collide);
}

// --- next day ------------------------------------------------------------------------

void PlayerController::StartNextDay() {
    // Checked here as well as in Update, so a call from another place cannot end a running day.
    if (!DayHasEnded()) return;
    // Through the counter's own Esc, so that it is no longer manned by the
    // player and the controls it hid come back.
    if (isAtCounter) OnExitCounterEvent();
    // Runs if the exit event above left the player at the counter, so the report does not open
    // over a manned counter.
    if (isAtCounter) LeaveCashCounter();
    ShopObjectManager::ResetPlayTablesForNextDay();
    WorkerManager::SendAllWorkersHome();
    DayReportScreen::ShowReport();
}

// Things held in the hand do not count as busy; only a lock, the phone or the album do.
bool PlayerController::IsBusy() const { return isInputLocked || isPhoneOpen || isAlbumOpen; }

// --- states and hints ------------------------------------------------------------------

void PlayerController::SetState(PlayerState newState) {
    // This changes the state and its buttons, not the isHolding flags. RunFrameHandler goes by
    // those flags, so a caller changing mode must set both, or the hints of one mode would stand
    // beside the handler of another.
    state = newState;
    if (TouchActionButtons* buttons = actionButtons.Get()) buttons->ShowStateButtons(newState);
    ShowAimedHints();
}

// Adds hints for what the aim trackers hold now, on top of the buttons SetState has just shown. It
// does not cast a ray itself. States without a case get no extra hints.
void PlayerController::ShowAimedHints() {
    switch (state) {
        case PlayerState::DefaultState: {
            if (InteractableObject* obj = aimedObject.Get()) {
                // Clearing has to come before the checks further down, because they are not
                // exclusive and add their hints to the same set.
                ClearHints();
                // A trash bin's own hintActions are passed over; it offers at most the move hint.
                if (dynamic_cast<TrashBin*>(obj)) {
                    if (obj->isMovable) RefreshHint(A::StartMoveObject);
                } else {
                    for (GameAction a : obj->hintActions) RefreshHint(a);
                }
            }
            if (ShelfCompartment* c = aimedCompartment.Get(); c && c->holdsItems && c->itemCount > 0)
                RefreshHint(A::TakeItem, true);
            if (WarehouseBoxSlot* slot = aimedWarehouseSlot.Get())
                if (ShelfCompartment* c = slot->GetCompartment(); c && c->itemCount > 0) RefreshHint(A::TakeBox);
            if (ItemPackagingBox* box = aimedItemBox.Get()) {
                RefreshHint(A::TakeBox);
                if (ShelfCompartment* c = box->itemCompartment.Get(); c && c->itemCount > 0) RefreshHint(A::TakeItem);
            }
            // With an empty hand a card slot offers either taking or putting. The holding-card
            // state below offers both.
            if (CardShelfSlot* slot = aimedCardSlot.Get()) RefreshHint(slot->CanTakeCard() ? A::TakeCard : A::PutCard);
            if (aimedPlayTable.Get()) RefreshHint(A::ManageEvent);
            break;
        }
        case PlayerState::HoldingBoxState:
            if (ShelfCompartment* c = aimedCompartment.Get()) {
                if (c->holdsBoxes) RefreshHint(A::StoreBox);
                if (c->holdsItems) {
                    RefreshHint(A::PutItem, true);
                    RefreshHint(A::TakeItem, true);
                }
            }
            break;
        case PlayerState::HoldingCardState:
            if (aimedCardSlot.Get()) {
                RefreshHint(A::PutCard);
                RefreshHint(A::TakeCard);
            }
            break;
        case PlayerState::HoldingItemState:
            // An empty compartment still accepts items, so putting is offered whatever the count,
            // while taking needs at least one item.
            if (ShelfCompartment* c = aimedCompartment.Get(); c && c->holdsItems) {
                RefreshHint(A::PutItem, true);
                if (c->itemCount > 0) RefreshHint(A::TakeItem, true);
            }
            if (ItemPackagingBox* box = aimedItemBox.Get()) {
                RefreshHint(A::PutItem, true);
                if (ShelfCompartment* c = box->itemCompartment.Get(); c && c->itemCount > 0)
                    RefreshHint(A::TakeItem, true);
            }
            break;
        default: break;
    }
}

// Goes through Existing(), so the caller needs no player at hand. Without a player or touch
// buttons the call does nothing, and the same holds for HideHint and ClearHints.
void PlayerController::ShowHint(GameAction action, bool isHold, bool singleKeyOnly) {
    if (PlayerController* p = Existing())
        if (TouchActionButtons* buttons = p->actionButtons.Get())
            buttons->ShowActionButton(action, isHold, singleKeyOnly);
}

void PlayerController::HideHint(GameAction action) {
    if (PlayerController* p = Existing())
        if (TouchActionButtons* buttons = p->actionButtons.Get()) buttons->HideActionButton(action);
}

void PlayerController::ClearHints() {
    if (PlayerController* p = Existing())
        if (TouchActionButtons* buttons = p->actionButtons.Get()) buttons->ClearAll();
}

// Enters the current state again, which redraws its buttons and the aimed hints but leaves the
// hand and the mode flags as they are.
void PlayerController::RefreshHints() {
    if (PlayerController* p = Existing()) p->SetState(p->state);
}

ShelfCompartment* PlayerController::GetAimedCompartment() {
    PlayerController* p = Existing();
    return p ? p->aimedCompartment.Get() : nullptr;
}

void PlayerController::SetAimedObject(InteractableObject* obj) {
    if (PlayerController* p = Existing()) p->aimedObject.Set(obj);
}

// --- events -------------------------------------------------------------------------------

void PlayerController::OnGameLoaded(const GameLoadedEvent&) {
    // The look stays disabled from here until OnLoadingFinished enables it again. Both handlers
    // set the same angles, so play starts from them even if the view was turned in between.
    if (LookCameraController* cam = lookCamera.Get()) {
        cam->SetAngles(kLoadedPitch, kLoadedYaw);
        cam->set_enabled(false);
    }
    InputManager::SetLookPadBlocking(false);
    KeepStartPointUsable();
    // RestoreHand reads the hand lists in GameState, so the loaded values must already be there
    // when this event is sent.
    RestoreHand();
}

void PlayerController::OnLoadingFinished(const LoadingFinishedEvent&) {
    if (LookCameraController* cam = lookCamera.Get()) {
        cam->SetAngles(kLoadedPitch, kLoadedYaw);
        cam->set_enabled(true);
    }
    InputManager::SetLookPadBlocking(true);
}

void PlayerController::OnSettingsApplied(const SettingsAppliedEvent&) { ApplyLookInversion(); }

// The saved hand comes back: the cards when there are any, else the items.
// The saved lists always end up holding exactly what the hand holds, so the
// hand and its saved mirror stay in step: entries that cannot be restored
// are dropped, and so are saved items next to saved cards (a hand never
// holds both).
void PlayerController::RestoreHand() {
    // Whatever the hand held before the load belongs to the old game.
    if (!itemsInHand.empty() || !cardsInHand.empty()) {
        // The old objects are given up first and the live lists cleared after. GameState's lists
        // are left alone at this point, because they already describe the loaded hand and are read
        // next.
        for (const engine::Ref<ShopItem>& ref : itemsInHand)
            if (ShopItem* item = ref.Get()) item->ReturnToPool();
        for (const engine::Ref<Card3dObject>& ref : cardsInHand)
            if (Card3dObject* card = ref.Get()) card->OnDestroyed();
        itemsInHand.clear();
        cardsInHand.clear();
        isHoldingItem = isHoldingCard = false;
        SetState(PlayerState::DefaultState);
    }

    // The saved lists are moved out and then cleared, since a moved-from vector has no guaranteed
    // content. They are filled again as entries really come back, so a failed entry does not
    // remain in the save.
    std::vector<CardData> savedCards = std::move(GameState::HandCards);
    std::vector<ItemType> savedItems = std::move(GameState::HandItems);
    GameState::HandCards.clear();
    GameState::HandItems.clear();
    // A saved hand above the limit is cut at the end, so the first entries are the ones that
    // survive.
    if (savedCards.size() > static_cast<size_t>(hand_rules::kMaxCards)) savedCards.resize(hand_rules::kMaxCards);
    if (savedItems.size() > static_cast<size_t>(hand_rules::kMaxItems)) savedItems.resize(hand_rules::kMaxItems);

    if (!savedCards.empty()) {
        if (!savedItems.empty()) engine::Log::Warning("The saved hand holds cards and items; only the cards come back");
        std::vector<Card3dObject*> restored;
        for (size_t i = 0; i < savedCards.size(); ++i) {
            // The starting place goes by the saved index, not by how many cards came back: if the
            // second card fails, the third still starts at the third slot. A card beyond the
            // available slots has none and is dropped below.
            engine::Transform* slot = i < cardHandSlots.size() ? cardHandSlots[i].Get() : nullptr;
            Card3dUIManager* visuals = Card3dUIManager::Instance();
            Card3dUI* visual = visuals ? visuals->GetCard3dUI() : nullptr;
            auto* card = dynamic_cast<Card3dObject*>(ShopObjectManager::SpawnObject(ObjectType::Card3d));
            // A card needs its slot, its visual and its object together. If one is missing,
            // whichever parts were obtained are given back before moving on, so none is left over
            // in the scene.
            if (!slot || !visual || !card) {
                if (visual) visuals->ReturnToPool(visual);
                if (card) card->OnDestroyed();
                engine::Log::Warning("A card of the saved hand could not be restored");
                continue;
            }
            if (CardFaceView* face = visual->cardFaceView.Get()) face->SetCard(savedCards[i]);
            visual->transform().SetPositionAndRotation(slot->position(), slot->rotation());
            card->transform().SetPositionAndRotation(slot->position(), slot->rotation());
            card->SetCard3dUI(visual);
            // With its collider off, a held card cannot be hit by rays.
            card->SetColliderEnabled(false);
            restored.push_back(card);
        }
        for (Card3dObject* card : restored) AddCardToHand(card);
        // The holding state is entered after at least one card has arrived, so a hand whose cards
        // all failed does not end up in card mode.
        if (!cardsInHand.empty()) EnterHoldingCardState();
        return;
    }

    for (size_t i = 0; i < savedItems.size(); ++i) {
        const ItemType type = savedItems[i];
        // The saved number is checked before it is used as a type. A bad entry is skipped and the
        // later ones still get their turn.
        if (static_cast<int>(type) < 0 || type >= ItemType::Max) {
            engine::Log::Warning("An item of the saved hand has no item type; it is left out");
            continue;
        }
        // The slot goes by the current hand size, not by i. From a saved hand of good, bad, good,
        // the third entry lands in slot 1, so the hand has no gap.
        const size_t n = itemsInHand.size();
        engine::Transform* slot = n < itemHandSlots.size() ? itemHandSlots[n].Get() : nullptr;
        ShopItem* item = slot ? ShopItemPool::TakeItem(slot) : nullptr;
        // Stops instead of skipping: the hand has not grown, so the next entry would ask for the
        // same slot again.
        if (!item) {
            engine::Log::Warning("The saved hand holds more items than the hand can take back");
            break;
        }
        const ShopTemplates::ItemVisual visual = ShopTemplates::GetItemVisual(type);
        item->SetupItem(visual.mesh, visual.material, type, visual.meshSecondary, visual.materialSecondary);
        // The item is put on its slot before it starts to follow it, so it appears in the hand
        // instead of travelling there.
        item->transform().SetPositionAndRotation(slot->position(), slot->rotation());
        item->FollowTarget(slot, slot, false);
        item->gameObject().SetActive(true);
        // Both lists grow in the same step, which keeps index i of the hand and of the saved list
        // on the same item.
        itemsInHand.push_back(item);
        GameState::HandItems.push_back(type);
    }
    if (!itemsInHand.empty()) {
        SetState(PlayerState::HoldingItemState);
        isHoldingItem = true;
    }
}
