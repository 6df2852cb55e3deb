/*
 * Edits the checkout and trading switches of one cash counter at a time. SetCashierCounter binds
 * the counter and copies its switches, Open and Close hold and release the player, and the two
 * toggle handlers change the copy and write it straight to the counter. The counter is held by
 * reference and looked up at each use, so the screen still works as a plain panel when none is
 * bound.
 */
#include "checkout/SetCashierCounterSettingScreen.h"

#include "checkout/CashCounter.h"
#include "core/AudioLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone_ui/ScreenKit.h"
#include "player/PlayerController.h"
#include "player/WalkerController.h"

namespace {

engine::Ref<SetCashierCounterSettingScreen>& Cached() {
    static engine::Ref<SetCashierCounterSettingScreen> cached;
    return cached;
}

void SetWalkerLocked(bool isLocked) {
    if (PlayerController* player = PlayerController::Existing())
        if (WalkerController* walker = player->walker.Get()) walker->isMovementLocked = isLocked;
}

std::string L(const std::string& term) { return engine::Localization::Get(term); }

}  // namespace

// Searches the scene before creating anything and caches either result. A screen created here has
// no buttons or ticks assigned, which is why Awake and ShowTicks test each reference.
SetCashierCounterSettingScreen* SetCashierCounterSettingScreen::Instance() {
    if (SetCashierCounterSettingScreen* s = Cached().Get()) return s;
    SetCashierCounterSettingScreen* found = engine::FindObjectOfType<SetCashierCounterSettingScreen>();
    if (!found)
        found = engine::GameObject::Create("SetCashierCounterSettingScreen")
                    ->AddComponent<SetCashierCounterSettingScreen>();
    Cached() = found;
    return found;
}

void SetCashierCounterSettingScreen::Awake() {
    UIScreen::Awake();
    // A second pass would add each listener again, and one press would then flip its switch twice
    // and change nothing.
    if (bound_) return;
    bound_ = true;
    engine::Ref<SetCashierCounterSettingScreen> self(this);
    auto bind = [&self](const engine::Ref<engine::Button>& button, void (SetCashierCounterSettingScreen::*op)()) {
        if (engine::Button* b = button.Get())
            b->onClick.AddListener([self, op] {
                // The listener holds a reference, not a bare pointer, so a press after the screen
                // is gone does nothing.
                if (SetCashierCounterSettingScreen* s = self.Get()) (s->*op)();
            });
    };
    bind(checkoutButton, &SetCashierCounterSettingScreen::OnPressToggleCheckout);
    bind(tradeButton, &SetCashierCounterSettingScreen::OnPressToggleTrade);
}

void SetCashierCounterSettingScreen::ShowTicks() {
    if (engine::GameObject* tick = m_CanCheckoutTick.Get()) tick->SetActive(m_CanCheckout);
    if (engine::GameObject* tick = m_CanTradeTick.Get()) tick->SetActive(m_CanTrade);
}

void SetCashierCounterSettingScreen::SetCashierCounter(CashCounter* cashCounter) {
    m_CurrentCashierCounter = cashCounter;
    // Without a counter the flags and ticks keep their last values, and presses change the
    // screen's copy alone.
    if (!cashCounter) return;
    m_CanCheckout = cashCounter->CanCheckout();
    m_CanTrade = cashCounter->CanTradeCard();
    ShowTicks();
}

void SetCashierCounterSettingScreen::Open() {
    AudioLoader::PlayOpenScreenSound();
    SetWalkerLocked(true);
    if (PlayerController* player = PlayerController::Existing()) player->LockForScreen();
    UIScreen::Open();
}

void SetCashierCounterSettingScreen::Close() {
    AudioLoader::PlayCloseScreenSound();
    if (CashCounter* counter = m_CurrentCashierCounter.Get()) counter->OnCashierSettingDone();
    SetWalkerLocked(false);
    if (PlayerController* player = PlayerController::Existing()) player->UnlockAfterScreen();
    UIScreen::Close();
}

// Flips the local copy first, then shows and sends that same value: from true, the tick hides and
// the counter gets false.
void SetCashierCounterSettingScreen::OnPressToggleCheckout() {
    m_CanCheckout = !m_CanCheckout;
    ShowTicks();
    if (CashCounter* counter = m_CurrentCashierCounter.Get()) counter->SetCanCheckout(m_CanCheckout);
    AudioLoader::PlayConfirmSound();
}

void SetCashierCounterSettingScreen::OnPressToggleTrade() {
    m_CanTrade = !m_CanTrade;
    ShowTicks();
    if (CashCounter* counter = m_CurrentCashierCounter.Get()) counter->SetCanTradeCard(m_CanTrade);
    AudioLoader::PlayConfirmSound();
}

SetCashierCounterSettingScreen* BuildSetCashierCounterSettingScreen(engine::Transform* canvas) {
    using namespace screen_kit;
    ScreenFrame frame = BuildScreenFrame("SetCashierCounterSettingScreen", canvas, 620.0f, 420.0f);
    engine::Transform* p = frame.panel;
    PhonePanel(*p->gameObject().GetComponent<engine::Image>());
    BuildLabel("Title", p, L("Cashier Counter"), 32, {0.0f, 160.0f}, {500.0f, 50.0f})->set_color(kTextColor);
    auto* screen = frame.root->AddComponent<SetCashierCounterSettingScreen>();
    screen->animGrp = p;
    // The tick is a child of its button, so hiding it leaves the button in place to be pressed
    // again. It comes back through the reference parameter because each row fills a different
    // member.
    auto row = [p](const std::string& name, const std::string& text, float y, engine::Ref<engine::GameObject>& tick) {
        engine::Button* b = BuildButton(name, p, "", {-200.0f, y}, {64.0f, 64.0f});
        StyleButton(b->gameObject(), kRowColor);
        tick = &BuildImage("Tick", &b->transform(), {0.0f, 0.0f}, {40.0f, 40.0f}, kRiseColor)->gameObject();
        BuildLabel(name + "Label", p, text, 26, {60.0f, y}, {380.0f, 50.0f})->set_color(kTextColor);
        return b;
    };
    screen->checkoutButton = row("CanCheckout", L("Allow checkout"), 60.0f, screen->m_CanCheckoutTick);
    screen->tradeButton = row("CanTrade", L("Allow card trading"), -40.0f, screen->m_CanTradeTick);
    engine::Button* close = BuildButton("CloseButton", p, "X", {270.0f, 160.0f}, {56.0f, 56.0f});
    StyleButton(close->gameObject(), kFallColor);
    screen->closeBtn = close;
    // Activated after both toggle buttons are assigned: Awake skips empty references and binds
    // once, so a button assigned after it would stay without a listener.
    frame.root->SetActive(true);
    return screen;
}
