#pragma once
// The play-event screens of the phone's event app.
//
// GameEventSettingScreen chooses tomorrow's format (formats 0..11, each
// locked until the lifetime table plays reach its unlockPlays: "n/m", no
// confirm, no fee editing) and may set its fee; confirming makes it the
// pending format. GameEventFeeScreen sets the fee of the pending (else the
// current) format. The "Market Fee" line shows the format's market fee.
//
// Fee input (both): while typing the preview shows the typed amount in base
// money (ParseTypedAmount); selecting shows the fee as plain money (whole
// Yen, else two decimals); ending the edit takes the amount, 0 when not
// above 0.
#include <string>

#include "core/UIScreen.h"
#include "shop/StockItemDataAsset.h"

namespace engine {
class InputField;
}
class GameEventInfoScreen;

// The fee field shared by both screens.
struct EventFeeInput {
    engine::Ref<engine::InputField> feeInput;
    engine::Ref<engine::Text> feePreviewText, feeText;

    void OnInputChanged(const std::string& text) const;
    void OnInputTextSelected(float fee) const;
    // The new fee.
    float OnInputTextUpdated(const std::string& text) const;
    void ShowFee(float fee) const;
    // Wires the field's change, select, end-edit and deselect events.
    template <class Screen>
    void Bind(Screen* screen);
};

class GameEventSettingScreen : public UIScreen {
    ENGINE_COMPONENT(GameEventSettingScreen)

    engine::Ref<engine::GameObject> lockedObject;
    engine::Ref<engine::Button> cancelButton, confirmButton, previousButton, nextButton;
    engine::Ref<engine::Text> progressText, marketFeeText, nameText, nameText2, costText, positiveEffectText,
        negativeEffectText, marketPriceText;
    engine::Ref<engine::GameObject> feeArea;
    EventFeeInput feeField;
    engine::Ref<GameEventInfoScreen> infoScreen;
    int chosenFormat = 0;
    bool isUnlocked = false;
    float fee = 0.0f;
    float marketFee = 0.0f;

    void Awake() override;
    void Open() override;
    void Close() override;
    void ShowFormat();
    void OnPressNext();
    void OnPressPrevious();
    void OnPressConfirm();
    void OnPressCancel();
    void OnInputChanged(const std::string& text) { feeField.OnInputChanged(text); }
    void OnInputTextSelected(const std::string&) { feeField.OnInputTextSelected(fee); }
    void OnInputTextUpdated(const std::string& text) { fee = feeField.OnInputTextUpdated(text); }

    static constexpr int kLastFormat = 11;

private:
    bool bound_ = false;
};

class GameEventFeeScreen : public UIScreen {
    ENGINE_COMPONENT(GameEventFeeScreen)

    engine::Ref<engine::Text> marketFeeText;
    EventFeeInput feeField;
    engine::Ref<engine::Button> confirmButton;
    float fee = 0.0f;
    float marketFee = 0.0f;
    EventFormat format = EventFormat::None;

    void Awake() override;
    void Open() override;
    void OnPressConfirm();
    void OnInputChanged(const std::string& text) { feeField.OnInputChanged(text); }
    void OnInputTextSelected(const std::string&) { feeField.OnInputTextSelected(fee); }
    void OnInputTextUpdated(const std::string& text) { fee = feeField.OnInputTextUpdated(text); }

private:
    bool bound_ = false;
};

GameEventSettingScreen* BuildGameEventSettingScreen(engine::Transform* parent, GameEventInfoScreen* info);
GameEventFeeScreen* BuildGameEventFeeScreen(engine::Transform* parent);
