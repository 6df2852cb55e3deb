#pragma once
// PhoneHomeScreen: the phone's home screen, a grid of app buttons with the
// game clock and the part of the working day that is left.
//
// - Open: the app buttons become interactable and the day text shows
//   "Day N"; Close: the buttons stop being interactable.
// - Each app button plays "SFX_ButtonLightTap" (0.15), opens its app as this
//   screen's child, makes the phone unclosable and the buttons inert; the
//   app closing makes the phone closable and the buttons live again.
// - Every frame while shown without an open app: the clock reads the day
//   clock's "hh:mm" + "<size=1.5>" + "AM"/"PM", the day bar is filled to
//   1 - the day's progress.
// - The settings button opens the settings screen over the phone, leaving
//   the phone closable.
#include <vector>

#include "core/UIScreen.h"

namespace engine {
class Image;
}

class PhoneHomeScreen : public UIScreen {
    ENGINE_COMPONENT(PhoneHomeScreen)

    engine::Ref<engine::Text> clockText;
    engine::Ref<engine::Text> amPmText;  // the AM/PM at a readable size
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::Image> dayProgressImage;
    std::vector<engine::Ref<engine::Button>> appButtons;
    engine::Ref<engine::GameObject> billDueBadge;

    void Open() override;
    void Close() override;
    void OnChildClosed(UIScreen* childScreen) override;
    void Update() override;

    void SetAppButtonsInteractable(bool isEnable);
    void SetBillBadgeVisible(bool isVisible);

    void OpenRestockApp();
    void OpenRestockAltApp();
    void OpenFurnitureShop();
    void OpenExpansionShop();
    void OpenEventApp();
    void OpenHireWorker();
    void OpenShopReviews();
    void OpenCheckPrice();
    void OpenBills();
    void ShopStyleViewOpen();
    void MusicViewOpen();
    void OpenSettings();
    void CloseButton();

    // The clock line of an hour and minute of the day clock.
    static std::string ClockLine(const std::string& timeText, const std::string& amPmText);

private:
    void OpenApp(UIScreen* app);
};

// The phone: its home screen and apps under the canvas, the 3D model under
// the player's camera, and the manager that ties them; returns the manager.
class PhoneManager;
PhoneManager* BuildPhone(engine::Transform* canvas);
