/*
 * Builds the scene and plays the customer's side of a sale, so that a test can start at the point
 * where change or a card amount is due. SetUp makes the game state, the warnings, the counter and
 * the customer. ServeUpToPayment then takes the counter through its states, and Give or the keypad
 * supplies the player's part. Events are delivered as frames run, so results that depend on them
 * are read after RunFrames.
 */
#pragma once
// A cash counter from the real template with its register screen and card
// terminal, a player-less scene and a stand-in customer that the tests move
// through the checkout steps the way a customer does.
#include <gtest/gtest.h>

#include <vector>

#include "../shop/ShopFloorFixture.h"
#include "agents/Shopper.h"
#include "checkout/CardTerminalKeypad.h"
#include "checkout/CashCounter.h"
#include "checkout/CashDrawerMoneySlot.h"
#include "checkout/CashRegisterScreen.h"
#include "checkout/CounterScreenSpawner.h"
#include "checkout/CounterScreenTemplates.h"
#include "checkout/CustomerPaymentObject.h"
#include "core/EventBus.h"
#include "core/GameBuilder.h"
#include "core/GameState.h"
#include "core/WarningPopup.h"

class CounterTest : public ShopFloorTest {
protected:
    void SetUp() override {
        ShopFloorTest::SetUp();
        engine::GameObject::Create("GameState")->AddComponent<GameState>();
        auto* popup = engine::GameObject::Create("WarningPopup")->AddComponent<WarningPopup>();
        // Terms are pushed in the order of the enum values, so a term's index equals its warning
        // type.
        for (int w = 0; w <= static_cast<int>(WarningType::TooMuchCounterChangeAmount) + 10; ++w)
            popup->terms.push_back(WarningPopup::DefaultTerm(static_cast<WarningType>(w)));
        // The screen templates go in before the counter is spawned, so they are there when it
        // needs its register screen and terminal.
        counter_screens::InstallTemplates(*CounterScreenSpawner::Instance());
        counter = Spawn<CashCounter>(ObjectType::CashCounter, {0.0f, 0.0f, 0.0f});
        customer = engine::GameObject::Create("Customer")->AddComponent<Shopper>();
        customer->paymentObject = counter_screens::BuildCustomerPaymentObject(customer->transform());
        customer->PreparePaymentObject();
        RunFrames(2);
        // Set last, after the frames have run, so that tests can count from exactly 1000.
        GameState::Money = 1000.0f;
    }

    void SetCurrency(CurrencyType currency) {
        GameBuilder::currency = currency;
        EventBus::Raise<CurrencyChangedEvent>();
        RunFrames(2);
    }

    // The customer's steps up to the change: front of the queue, the goods
    // scanned at these prices, the payment offered and taken.
    void ServeUpToPayment(const std::vector<float>& prices, bool isCard, float paid) {
        counter->ShowServingMarker(true);
        counter->SetCheckoutState(CashierState::ScanningItem);
        counter->SetCurrentCustomer(customer);
        for (float p : prices) counter->ScanItem(p, ItemType::BasicCardPack);
        counter->SetCustomerPayment(isCard, paid);
        counter->SetCheckoutState(CashierState::TakingCash);
        counter->StartPayment();
        counter->SetCheckoutState(CashierState::GivingChange);
    }

    // One button release hands one piece, so a repeated index hands several. An index out of range
    // throws.
    void Give(const std::vector<int>& slots) {
        for (int s : slots) counter->moneySlots.at(size_t(s))->OnMouseButtonUp();
    }

    CashDrawerMoneySlot* Slot(int i) const { return counter->moneySlots.at(size_t(i)).Get(); }
    CashRegisterScreen* Screen() const { return counter->registerScreen.Get(); }
    CardTerminalKeypad* Keypad() const { return counter->cardTerminal.Get(); }
    static WarningType LastWarning() { return WarningPopup::Instance()->currentWarning; }
    static void ClearWarning() {
        WarningPopup::Instance()->currentWarning = WarningType::None;
        WarningPopup::Instance()->timer = 0.0f;
    }

    CashCounter* counter = nullptr;
    Shopper* customer = nullptr;
};
