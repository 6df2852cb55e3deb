#pragma once
// Shopper: one customer of the shop, a component on a pooled character owned
// by the CustomerManager. A visit runs from BeginVisit (the manager switches
// the object on at an exit point) to Despawn (it walked off through an exit
// point, or the manager sent everybody home at the start of a day).
//
// The code is spread over one file per concern:
//   Shopper.cpp          fields, start, visit begin and end, speaking
//   ShopperMovement.cpp  the per-frame update, paths, door crossing
//   ShopperDecisions.cpp choosing the next activity, arrivals, leaving
//   ShopperItems.cpp     the shopping list, shelves, taking items, price lines
//   ShopperCheckout.cpp  queueing and paying at a cash counter
//   ShopperCards.cpp     buying cards from card shelves
//   ShopperTrade.cpp     waiting at a counter to trade a card, the trade talk
//   ShopperPlayTable.cpp the play tables
//   ShopperSmell.cpp     smell, spraying and the visit's review notes
//   ShopperSave.cpp      the save record
//   ShopperShared.h/.cpp helpers the files above share
//
// Every spoken line is a localisation term (the English text itself) turned
// into the current language before it is picked. Random draws go through
// engine::Random (integer ranges a..b are drawn as Range(a, b + 1)).
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/CustomerReviewNote.h"
#include "agents/CustomerSaveData.h"
#include "agents/CustomerState.h"
#include "cards/CardData.h"
#include "cards/CustomerTradeData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/nav/PathAgent.h"
#include "shop/ItemType.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

class Card3dObject;
class CardShelf;
class CardShelfSlot;
class CashCounter;
class CharacterCustomizer;
class CustomerPaymentObject;
class ItemShelf;
class PlayTable;
class ReparentOnAwake;
class ShelfCompartment;
class ShopItem;

class Shopper : public engine::Component {
    ENGINE_COMPONENT(Shopper)

    // --- lifecycle (Shopper.cpp) -------------------------------------------------
    // The path agent's adjustment as found becomes defaultEndModifier; the
    // "!" marker and the trade collider are hidden.
    void Start() override;
    // Once per pooled object: the look of its first visit stays.
    void PickLook();
    // Takes the object from the pool for a visit that starts at an exit point.
    void BeginVisit(bool canSpawnSmelly);
    // Far away and switched off.
    void Park();
    // Ends the visit: goods back (items to the pool, cards destroyed), counted
    // out, parked, the per-visit flags and notes cleared.
    void Despawn();
    void SetExtraSpeedMultiplier(float multiplier) { extraSpeedMultiplier = multiplier; }
    void ResetExtraSpeedMultiplier() { extraSpeedMultiplier = 1.0f; }
    // A random line of the list floats over the customer with the chance (in
    // percent; always for a talkative customer); true when it did.
    bool SayLine(const std::vector<std::string>& textList, int appearChance);
    void ShakeHead();

    bool IsActive() const { return isActive; }
    bool IsInsideShop() const { return isInside; }
    bool IsSmelly() const { return isSmelly; }
    bool HasPaid() const { return hasPaid; }
    const std::vector<engine::Ref<ShopItem>>& GetItems() const { return items; }
    const std::vector<engine::Ref<Card3dObject>>& GetCards() const { return cards; }
    float GetPlayTableFee() const { return tableFee; }
    void SetState(CustomerState newState) { state = newState; }

    // --- moving (ShopperMovement.cpp) ------------------------------------------------
    void Update() override;
    // Sets the target and asks for a path to it (the arrival flag is cleared
    // too unless keepArrived).
    void WalkTo(engine::Transform* walkTarget, bool keepArrived = false);
    // The path agent's answer (one frame or more after the request).
    void OnPathComplete(const std::shared_ptr<engine::Path>& path);
    // Turns toward the horizontal direction to the point.
    void TurnToward(const engine::Vector3& point);

    // --- decisions (ShopperDecisions.cpp) ----------------------------------------
    void ChooseNextActivity();
    void TryBuyItem();
    void TryBuyCard();
    void TryPlayGame();
    void GoToPay();
    void GoWaitOutside();
    void OnEnterShop();
    void OnReachedTarget();
    void PayOrLeaveAfterDelay(float delayTime);
    void LeaveShop();
    // No items and no cards, or already paid.
    bool HasNothingToPay() const;
    bool CarriesGoods() const { return !items.empty() || !cards.empty(); }

    // --- items (ShopperItems.cpp) ----------------------------------------------------
    // The visit's shopping list, drawn anew (step 9 of BeginVisit).
    void RollShoppingList();
    void GoToItemShelf();
    void OnReachedItemShelf();
    void TakeItemsFromShelf();
    bool CommentOnItemPrice(int randomBuyItemChance, float currentPrice, const std::string& itemName,
                            ItemType itemType);
    // (Re)starts ContinueAfterTaking.
    void StartContinueAfterTaking();

    // --- the cash counter (ShopperCheckout.cpp) ------------------------------------
    // Looks for a counter and a place in its queue (state QueuingToPay).
    void JoinPaymentQueue();
    // Every frame at the end of a path: the queue's own movement.
    void UpdateQueueing();
    // Every 3 s while goodsOnCounter: the goods on the counter are tidied.
    void TidyCounterGoods();
    // Steps 4 and 7 of BeginVisit for the payment object: its customer is
    // this one, and it is hidden.
    void PreparePaymentObject();
    // Last in a queue of two or more at one of several counters: another
    // counter the registry prefers takes the customer.
    void TrySwitchQueue();
    // The counter moved the customer's spot up: it walks after it, index x
    // (0.25 .. 0.4 s) later (index 0 = front, at once).
    void RepathAfterDelay(int index);
    void OnItemScanned(ShopItem* item);
    void OnCardScanned(Card3dObject* card);
    // Once every carried good is scanned: card or cash, held out.
    void OfferPaymentWhenScanned();
    // The cash handed over for a bill of `limit` (the shared exact-cash chance
    // rises or resets); at least the bill.
    float ChooseCashHandedOver(float limit);
    void OnPaymentTaken(bool isCard);
    // Change accepted (coinAmount pieces worth less than 1): notes, then FinishCheckout.
    void OnChangeGiven(int coinAmount);
    void FinishCheckout();
    void LeaveQueueAfterDelay(float waitTime);
    void LayGoodsOnCounter(CashCounter& counter);

    // --- cards (ShopperCards.cpp) -------------------------------------------------------
    void GoToCardShelf();
    void OnReachedCardShelf();
    void TakeCardFromShelf();
    // The price comment of a card (a note, maybe a line); true when it spoke.
    bool CommentOnCardPrice(int randomBuyItemChance, float cardPrice, bool hasEnoughMoney);

    // --- trades (ShopperTrade.cpp) ------------------------------------------------------
    // At the counter's trade stand: waits with its "!" when the counter
    // trades, else frees the trading place and decides again.
    void OnReachedTradeStand();
    // The per-frame step of WaitingToTradeCard (always ends the frame): the
    // 60 s patience, paused while the player has the trade screen open.
    bool UpdateTradeWait(float dt);
    // Gives a held trade place back and forgets the counter.
    void ReleaseTradeCounter();
    // The trading place is held only in WantToTradeCard and
    // WaitingToTradeCard: any other state gives it back.
    void FreeTradePlaceUnlessTrading();
    // The player talks to the waiting customer: the trade screen opens.
    void StartTradeInteraction();
    // The trade screen closed: the trade is over, the visit goes on.
    void OnPressStopInteract();
    // The trade screen's Wait: the customer keeps the paused trade and waits again.
    void OnPressRefreshInteract(const CustomerTradeData& customerTradeData);
    void SetSoldCardData(const CardData& data) { m_SoldCardData = data; }

    // --- play tables (ShopperPlayTable.cpp) ----------------------------------------------
    void GoToPlayTable();
    void OnReachedPlayTable();
    void OnReachedPlayTableQueue();
    // The per-frame steps of the table states; true when the frame ends there.
    bool UpdatePlayTableStates();

    // Sits down on the held seat (or walks to another free seat of the
    // table); false when neither.
    bool TrySitAtPlayTable();
    void OnPlayTableGameStarted();
    // Pays totalPlayTime / 60 x playTableFee and stands up.
    void OnPlayTableGameEnded(float totalPlayTime, float playTableFee);
    // Put on a seat of a table being restored from its record.
    void RestoreSeatAtPlayTable(PlayTable* table, int seat, bool isGameStarted);
    // Off its table: its seat and queue marks (despawning).
    void LeavePlayTable();

    // --- smell and notes (ShopperSmell.cpp) ------------------------------------------
    // The smell roll of a visit's start.
    void RollSmell();
    void MakeSmelly();
    // No longer smelly (out of the door or despawned): off the smelly list.
    void StopBeingSmelly();
    // Sprayed from sprayPos: a customer within `range` on the ground plane
    // (heights ignored) reacts for 1.5 to 3.5 s; a smelly one loses `potency`
    // smell and is clean at 0.
    void ReceiveSpray(const engine::Vector3& sprayPos, float range, int potency);
    // True when the smell of others ends the visit (it then goes to pay or leaves).
    bool CheckSmellNearby();
    void AddReviewNote(ReviewType reviewType, ItemType itemType, int goodBadLevel, int higherStarChanceAdd,
                       bool addAsNew);
    void OnOwnerOpenedPack();
    // The smell notes of a customer leaving with goods.
    void AddLeavingSmellNotes();

    // --- save (ShopperSave.cpp) --------------------------------------------------------
    // The save record of this customer; the goods are left unset once paid.
    CustomerSaveData CreateSaveData() const;
    // On a customer that has just begun its visit; damaged values are fixed
    // (one log line each).
    void LoadFromSaveData(const CustomerSaveData& data);

    // --- template references -------------------------------------------------------------
    engine::Ref<CharacterCustomizer> lookCustomizer;
    engine::Ref<engine::Animator> animator;
    float moveSpeedValue = 0.0f;
    engine::Vector3 lastPosition{0.0f, 0.0f, 0.0f};
    bool isFemale = false;
    bool isActive = false;  // taken from the pool and not yet despawned
    engine::Ref<engine::PathAgent> pathAgent;
    engine::PathEndModifier defaultEndModifier;
    engine::PathEndModifier queueEndModifier{engine::PathAdjust::Exact, engine::PathAdjust::Exact};
    std::shared_ptr<engine::Path> currentPath;
    float baseSpeed = 1.0f;
    float walkSpeed = 1.0f;
    float waypointReachDistance = 0.1f;
    float repathInterval = 2.0f;
    float turnRate = 2.0f;
    engine::Ref<engine::GameObject> playPropA;
    engine::Ref<engine::GameObject> playPropB;
    engine::Ref<engine::GameObject> stinkEffect;
    engine::Ref<engine::GameObject> cleanedEffect;
    engine::Ref<engine::GameObject> spareObjectA;
    engine::Ref<engine::GameObject> m_ExclaimationMesh;
    engine::Ref<engine::GameObject> m_InteractCollider;
    engine::Ref<engine::GameObject> spareObjectB;
    engine::Ref<engine::Transform> m_PlayerLookAtTarget;
    engine::Ref<engine::Transform> bagPoint;
    engine::Ref<CustomerPaymentObject> paymentObject;
    engine::Ref<ReparentOnAwake> reparentA;
    engine::Ref<ReparentOnAwake> reparentB;

    // --- visit state -----------------------------------------------------------------------
    std::vector<engine::Ref<ShopItem>> items;      // carried, in carried order
    std::vector<engine::Ref<Card3dObject>> cards;  // carried, in carried order
    std::vector<CustomerReviewNote> reviewNotes;
    CustomerState state = CustomerState::Idle;
    engine::Ref<ItemShelf> itemShelf;
    engine::Ref<ShelfCompartment> compartment;
    engine::Ref<CardShelf> cardShelf;
    engine::Ref<PlayTable> playTable;
    int seatIndex = -1;
    engine::Ref<CardShelfSlot> cardSlot;
    engine::Ref<CashCounter> payCounter;
    engine::Ref<CashCounter> tradeCounter;
    bool arrived = false;
    bool hasPlayed = false;
    bool m_HasTradedCard = false;
    bool isSmelly = false;
    bool refusedTableFee = false;
    bool hasPaid = false;
    bool wasBlocked = false;
    bool isBeingSprayed = false;
    bool goodsOnCounter = false;
    float tidyTimer = 0.0f;
    float sprayTimer = 0.0f;
    float sprayDuration = 0.0f;
    int smellLevel = 0;
    int waypointIndex = 0;
    int walkRetries = 0;
    int failCount = 0;
    int scannedCount = 0;
    int packOpenSeenCount = 0;
    float lastPathTime = -std::numeric_limits<float>::infinity();
    float extraSpeedMultiplier = 1.0f;
    float queueReachSlack = 0.0f;
    float tableFee = 0.0f;
    engine::Ref<engine::Transform> target;
    engine::Quaternion savedTargetRotation = engine::QuaternionIdentity();
    engine::Quaternion targetRotation = engine::QuaternionIdentity();
    engine::Vector3 lerpFrom{0.0f, 0.0f, 0.0f};
    engine::Vector3 lerpTo{0.0f, 0.0f, 0.0f};
    engine::RoutineHandle continueRoutine;
    std::optional<CustomerTradeData> m_CustomerTradeData;
    std::optional<CardData> m_SoldCardData;
    bool isInside = false;  // has crossed the door inward and not out again
    bool itemTakeDone = false;
    bool cardTakeDone = false;
    bool atQueueFront = false;
    bool pathPending = false;
    bool targetMissing = false;
    bool isTalkative = false;
    bool countedOut = false;
    bool m_IsPausingAction = false;
    bool spareFlag = false;
    float stateTimer = 0.0f;
    float waitDuration = 0.0f;
    float emoteTimer = 0.0f;
    float emoteInterval = 0.0f;
    float billTotal = 0.0f;
    float spent = 0.0f;
    float budget = 0.0f;
    std::vector<ItemType> wantedItemTypes;

    // Where a parked customer waits (far from everything).
    static constexpr float kParkedCoordinate = 10000.0f;

private:
    // The per-state step of the frame; true when the frame ends there.
    bool StateStep(float dt);
    void FollowPath(float dt);
    void TestDoorCrossing();
    void OnBlocked();
    // Animator helpers (nothing without an animator).
    void SetAnimBool(const char* name, bool value);
    void SetAnimTrigger(const char* name);
    void SetBagShown(bool shown);
    engine::Routine ContinueAfterTaking();
    engine::Routine PayOrLeaveRoutine(float delayTime);
    // Play tables: the walk retry, leaving a seat queue, one queue frame.
    void RetryPlayTableOrGiveUp();
    void StopQueueing();
    void UpdateQueueingForSeat(float dt);
    // Trades: the player, HUD and tutorial panel back after the talk.
    void EndTradeTalk();
    // Game time of the last failed path.
    float lastFailedPathTime_ = -std::numeric_limits<float>::infinity();
};
