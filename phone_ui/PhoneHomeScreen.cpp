/*
 * Runs the phone's home screen, from its day and clock texts to its app buttons. An app handler
 * asks AppOf for a screen held by PhoneManager and hands it to OpenApp, which opens it as a child.
 * OpenApp and OnChildClosed form a pair: what the first locks the second unlocks, so both must
 * cover the same state.
 */
#include "phone_ui/PhoneHomeScreen.h"

#include "checkout/BillsScreen.h"
#include "checkout/CheckPriceScreen.h"
#include "checkout/GameEventInfoScreen.h"
#include "core/AudioLoader.h"
#include "core/DayTimeManager.h"
#include "core/GameState.h"
#include "core/SettingsScreen.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone_ui/PhoneManager.h"
#include "phone_ui/RestockAppScreen.h"

void PhoneHomeScreen::Open() {
    UIScreen::Open();
    SetAppButtonsInteractable(true);
    // DayIndex counts from zero, so index 0 reads as day 1. Update does not touch this text, so it
    // is set again on the next Open.
    if (engine::Text* day = dayText.Get())
        day->set_text(engine::Localization::Get("Day") + " " + std::to_string(GameState::DayIndex + 1));
}

void PhoneHomeScreen::Close() {
    UIScreen::Close();
    SetAppButtonsInteractable(false);
}

void PhoneHomeScreen::SetAppButtonsInteractable(bool isEnable) {
    for (const engine::Ref<engine::Button>& ref : appButtons)
        if (engine::Button* b = ref.Get()) b->set_interactable(isEnable);
}

void PhoneHomeScreen::OnChildClosed(UIScreen* childScreen) {
    UIScreen::OnChildClosed(childScreen);
    PhoneManager::SetCanClose(true);
    SetAppButtonsInteractable(true);
}

void PhoneHomeScreen::SetBillBadgeVisible(bool isVisible) {
    if (engine::GameObject* badge = billDueBadge.Get()) badge->SetActive(isVisible);
}

std::string PhoneHomeScreen::ClockLine(const std::string& timeText, const std::string& amPmText) {
    // The size tag is left open, so it applies to everything after the time, here the AM/PM text.
    return timeText + "<size=1.5>" + amPmText;
}

void PhoneHomeScreen::Update() {
    if (!isInit || !show || subordinateView.Get()) return;
    const DayTimeManager* clock = DayTimeManager::InstanceClone().Get();
    if (!clock) return;
    if (engine::Text* text = clockText.Get()) text->set_text(ClockLine(clock->timeText, clock->amPmText));
    if (engine::Text* text = amPmText.Get()) text->set_text(clock->amPmText);
    // The bar empties as the day goes on: a progress of 0.25 fills it to 0.75.
    if (engine::Image* bar = dayProgressImage.Get()) bar->set_fillAmount(1.0f - clock->GetDayProgress());
}

void PhoneHomeScreen::OpenApp(UIScreen* app) {
    // Leaving before the locks matters: with no child opened, there would be no OnChildClosed to
    // release them.
    if (!app) return;
    AudioLoader::PlaySfx("SFX_ButtonLightTap", 0.15f, 1.0f);
    OpenChild(app);
    PhoneManager::SetCanClose(false);
    SetAppButtonsInteractable(false);
}

namespace {
// The pointer to member lets one helper serve fields of different screen types. The cast up to
// UIScreen needs the full definition of the screen's type, hence the screen headers above. Without
// a manager or a set screen the result is null, which OpenApp ignores.
template <class T>
UIScreen* AppOf(engine::Ref<T> PhoneManager::*field) {
    PhoneManager* phone = PhoneManager::Instance();
    return phone ? static_cast<UIScreen*>((phone->*field).Get()) : nullptr;
}
}  // namespace

void PhoneHomeScreen::OpenRestockApp() { OpenApp(AppOf(&PhoneManager::restockApp)); }
void PhoneHomeScreen::OpenRestockAltApp() { OpenApp(AppOf(&PhoneManager::restockAltApp)); }
void PhoneHomeScreen::OpenFurnitureShop() { OpenApp(AppOf(&PhoneManager::furnitureShop)); }
void PhoneHomeScreen::OpenExpansionShop() { OpenApp(AppOf(&PhoneManager::expansionShop)); }
void PhoneHomeScreen::OpenEventApp() { OpenApp(AppOf(&PhoneManager::eventInfoApp)); }
void PhoneHomeScreen::OpenHireWorker() { OpenApp(AppOf(&PhoneManager::hiringApp)); }
void PhoneHomeScreen::OpenShopReviews() { OpenApp(AppOf(&PhoneManager::reviewsApp)); }
void PhoneHomeScreen::OpenCheckPrice() { OpenApp(AppOf(&PhoneManager::checkPriceApp)); }
void PhoneHomeScreen::OpenBills() { OpenApp(AppOf(&PhoneManager::billsApp)); }
void PhoneHomeScreen::ShopStyleViewOpen() { OpenApp(AppOf(&PhoneManager::styleView)); }
void PhoneHomeScreen::MusicViewOpen() { OpenApp(AppOf(&PhoneManager::musicView)); }

// Does not go through OpenApp, so neither lock is taken.
void PhoneHomeScreen::OpenSettings() {
    AudioLoader::PlaySfx("SFX_ButtonLightTap", 0.15f, 1.0f);
    SettingsScreen::OpenScreen();
}

void PhoneHomeScreen::CloseButton() { PhoneManager::ClosePhone(); }
