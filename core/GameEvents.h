/*
 * Defines the message types that travel from the code raising an event to its listeners, such as
 * the money and fame amounts a loaded game announces. The concrete types share one polymorphic
 * base and report their own class name through an override that a macro writes into them. A raiser
 * passes the payload as constructor arguments, as in EventBus::Raise<SetMoneyEvent>(amount), and a
 * listener reads it back through const accessors. There are no setters, so a new value means a new
 * event.
 */
#pragma once
// The notifications that travel over the event bus. Each class carries its
// payload as constructor arguments, exposed read-only under the same names.
// Money amounts are in base money (before currency conversion); `noLerp`
// asks the HUD to skip its count-up animation.
#include <string>
#include <utility>

#include "cards/CardData.h"
#include "engine/math/Math.h"
#include "shop/ItemType.h"

// Common base, so that code can hold or name an event without knowing its concrete type.
class GameEvent {
public:
    // Virtual because derived events may own memory, such as the string in CardArtLoadedEvent,
    // which must be released when an event is deleted through a GameEvent pointer.
    virtual ~GameEvent() = default;
    // A derived class that leaves out GAME_EVENT still compiles but reports this base name.
    virtual const char* GetTypeName() const { return "GameEvent"; }
};

// Turns its argument into the reported name, so GAME_EVENT(AddCoinEvent) answers "AddCoinEvent".
// Nothing checks that the argument matches the enclosing class. The macro also leaves the access
// level at public, which the constructors and accessors written after it rely on.
#define GAME_EVENT(Name) \
public:                  \
    const char* GetTypeName() const override { return #Name; }

// --- events with a payload ---------------------------------------------------

class AddCoinEvent : public GameEvent {
    GAME_EVENT(AddCoinEvent)
    AddCoinEvent(float coinValue, bool noLerp) : coinValue_(coinValue), noLerp_(noLerp) {}
    float coinValue() const { return coinValue_; }
    bool noLerp() const { return noLerp_; }

private:
    float coinValue_;
    bool noLerp_;
};

// Has the same payload as AddCoinEvent; listeners tell the two apart by type. The constructor
// takes any sign as given.
class MoneySpentEvent : public GameEvent {
    GAME_EVENT(MoneySpentEvent)
    MoneySpentEvent(float coinValue, bool noLerp) : coinValue_(coinValue), noLerp_(noLerp) {}
    float coinValue() const { return coinValue_; }
    bool noLerp() const { return noLerp_; }

private:
    float coinValue_;
    bool noLerp_;
};

// Carries an absolute amount, not a change. GameInfo::ApplySteps writes GameState::Money first and
// raises this afterwards, so a listener finds event and store in agreement.
class SetMoneyEvent : public GameEvent {
    GAME_EVENT(SetMoneyEvent)
    explicit SetMoneyEvent(float coinValue) : coinValue_(coinValue) {}
    float coinValue() const { return coinValue_; }

private:
    float coinValue_;
};

class AddShopExpEvent : public GameEvent {
    GAME_EVENT(AddShopExpEvent)
    AddShopExpEvent(int ExpValue, bool noLerp) : expValue_(ExpValue), noLerp_(noLerp) {}
    int ExpValue() const { return expValue_; }
    bool noLerp() const { return noLerp_; }

private:
    int expValue_;
    bool noLerp_;
};

class ShopLevelUpEvent : public GameEvent {
    GAME_EVENT(ShopLevelUpEvent)
    explicit ShopLevelUpEvent(int shopLevel) : shopLevel_(shopLevel) {}
    int shopLevel() const { return shopLevel_; }

private:
    int shopLevel_;
};

// While a save is applied, this is raised after fame, the warehouse flag and both room counts are
// in the store, so a listener may read those as well.
class SetFameEvent : public GameEvent {
    GAME_EVENT(SetFameEvent)
    explicit SetFameEvent(int fameValue) : fameValue_(fameValue) {}
    int fameValue() const { return fameValue_; }

private:
    int fameValue_;
};

// Two neighbouring bools: swapped arguments would compile unnoticed. StoreGameInfo raises (false,
// false) when copying the game into the record throws.
class SaveResultEvent : public GameEvent {
    GAME_EVENT(SaveResultEvent)
    SaveResultEvent(bool isSuccess, bool isAutosaving) : isSuccess_(isSuccess), isAutosaving_(isAutosaving) {}
    bool isSuccess() const { return isSuccess_; }
    bool isAutosaving() const { return isAutosaving_; }

private:
    bool isSuccess_;
    bool isAutosaving_;
};

// Takes the card by value and keeps its own copy, so the event does not depend on the raiser's
// object staying alive.
class CardPriceSetEvent : public GameEvent {
    GAME_EVENT(CardPriceSetEvent)
    CardPriceSetEvent(CardData cardData, float price) : cardData_(cardData), price_(price) {}
    // The reference points into the event and is valid only as long as the event is; a listener
    // that needs the card later has to copy it.
    const CardData& cardData() const { return cardData_; }
    float price() const { return price_; }

private:
    CardData cardData_;
    float price_;
};

class ItemPriceChangedEvent : public GameEvent {
    GAME_EVENT(ItemPriceChangedEvent)
    ItemPriceChangedEvent(ItemType itemType, float price) : itemType_(itemType), price_(price) {}
    ItemType itemType() const { return itemType_; }
    float price() const { return price_; }

private:
    ItemType itemType_;
    float price_;
};

class CardExpansionSelectedEvent : public GameEvent {
    GAME_EVENT(CardExpansionSelectedEvent)
    explicit CardExpansionSelectedEvent(int cardExpansionTypeIndex) : index_(cardExpansionTypeIndex) {}
    int cardExpansionTypeIndex() const { return index_; }

private:
    int index_;
};

class CardRaritySelectedEvent : public GameEvent {
    GAME_EVENT(CardRaritySelectedEvent)
    // -1 = any rarity
    explicit CardRaritySelectedEvent(int cardRarityIndex) : index_(cardRarityIndex) {}
    int cardRarityIndex() const { return index_; }

private:
    int index_;
};

class DragReleasedEvent : public GameEvent {
    GAME_EVENT(DragReleasedEvent)
    // The pointer movement of the drag divided by the screen size.
    explicit DragReleasedEvent(const engine::Vector3& releaseVector) : releaseVector_(releaseVector) {}
    // Stores the components as given. The raiser has already divided by the screen size: a 192
    // pixel drag across a 1920 pixel wide screen arrives as x = 0.1.
    DragReleasedEvent(float x, float y, float z) : releaseVector_(x, y, z) {}
    const engine::Vector3& releaseVector() const { return releaseVector_; }

private:
    engine::Vector3 releaseVector_;
};

class HudVisibilityEvent : public GameEvent {
    GAME_EVENT(HudVisibilityEvent)
    explicit HudVisibilityEvent(bool isVisible) : isVisible_(isVisible) {}
    bool isVisible() const { return isVisible_; }

private:
    bool isVisible_;
};

// --- events without a payload -----------------------------------------------

class GameLoadedEvent : public GameEvent {
    // GameBuilder::FinishSetUpWithoutRebuild raises this after marking the data and layout as
    // loaded but before it sets canSave.
    GAME_EVENT(GameLoadedEvent)
};
class LoadingFinishedEvent : public GameEvent {
    GAME_EVENT(LoadingFinishedEvent)
};
class SettingsAppliedEvent : public GameEvent {
    GAME_EVENT(SettingsAppliedEvent)
};
class CurrencyChangedEvent : public GameEvent {
    GAME_EVENT(CurrencyChangedEvent)
};
class DayEndedEvent : public GameEvent {
    GAME_EVENT(DayEndedEvent)
};
class NewDayStartedEvent : public GameEvent {
    GAME_EVENT(NewDayStartedEvent)
};
class RoomExpansionUnlockedEvent : public GameEvent {
    GAME_EVENT(RoomExpansionUnlockedEvent)
};
class DragStartedEvent : public GameEvent {
    GAME_EVENT(DragStartedEvent)
};

// --- declared events that nothing raises (their listeners exist) ------------

class AddFameEvent : public GameEvent {
    GAME_EVENT(AddFameEvent)
    explicit AddFameEvent(int fameValue) : fameValue_(fameValue) {}
    int fameValue() const { return fameValue_; }

private:
    int fameValue_;
};

class SetShopExpEvent : public GameEvent {
    GAME_EVENT(SetShopExpEvent)
    explicit SetShopExpEvent(int ExpValue) : expValue_(ExpValue) {}
    int ExpValue() const { return expValue_; }

private:
    int expValue_;
};

class HudRefreshEvent : public GameEvent {
    GAME_EVENT(HudRefreshEvent)
};

class CardArtLoadedEvent : public GameEvent {
    GAME_EVENT(CardArtLoadedEvent)
    CardArtLoadedEvent(bool isSuccess, std::string artName) : isSuccess_(isSuccess), artName_(std::move(artName)) {}
    bool isSuccess() const { return isSuccess_; }
    const std::string& artName() const { return artName_; }

private:
    bool isSuccess_;
    // Filled by moving the constructor's by-value parameter, so a temporary name reaches the event
    // without a second copy.
    std::string artName_;
};
