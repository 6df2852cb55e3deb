/*
 * Fills one checkout line: SetLine starts it at one unit, SetQuantity adds a further unit's price,
 * and RefreshMoneyTexts prints the stored base amounts again.
 */
#include "checkout/CheckoutLineEntry.h"

#include "checkout/CheckoutMoney.h"
#include "core/FormatUtility.h"
#include "engine/ui/Text.h"
#include "phone_ui/ScreenKit.h"

namespace {

using screen_kit::Money;
using screen_kit::SetText;

}  // namespace

void CheckoutLineEntry::SetLine(const std::string& name, float value) {
    SetText(nameText, name);
    unitPrice = value;
    lineTotal = value;
    SetText(quantityText, "1");
    SetText(unitPriceText, Money(value));
    SetText(lineTotalText, Money(value));
}

void CheckoutLineEntry::SetQuantity(int itemCount, float value) {
    SetText(quantityText, std::to_string(itemCount));
    // Call once per added unit, because a repeat would add the price again; unitPrice keeps the
    // first unit's price.
    lineTotal = checkout_money::AddShown(lineTotal, value);
    SetText(lineTotalText, Money(lineTotal));
}

void CheckoutLineEntry::RefreshMoneyTexts() {
    SetText(unitPriceText, Money(unitPrice));
    SetText(lineTotalText, Money(lineTotal));
}
