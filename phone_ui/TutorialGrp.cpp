/*
 * Counts progress for single tutorial tasks and converts conditions and counter values to text. A
 * task gathers amounts through SetValue, which latches the finished flag, and ToProgressString
 * formats the same counters for display. The name functions share one table indexed by the
 * condition's numeric value.
 */
#include "phone_ui/TutorialGrp.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

// An entry's position is its enumerator's value, so the order must follow the enumeration; a name
// inserted in the middle would shift all later conditions.
constexpr std::array<std::string_view, 16> kNames = {
    "None",           "RestockItem",  "PickupBox",          "PutItemOnShelf",
    "SetItemPrice",   "OpenShop",     "CheckoutCustomer",   "ShopLevel",
    "OpenPack",       "BuyPlayTable", "CustomerPlay",       "BuyCardShelf",
    "PutCardOnShelf", "SellCard",     "UnlockBasicCardBox", "InteractCashierCounter",
};

}  // namespace

std::string_view TutorialTaskConditionName(TutorialTaskCondition condition) {
    const int v = static_cast<int>(condition);
    return v >= 0 && v < static_cast<int>(kNames.size()) ? kNames[static_cast<size_t>(v)] : std::string_view();
}

std::optional<TutorialTaskCondition> TutorialTaskConditionFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<TutorialTaskCondition>(i);
    return std::nullopt;
}

// Accepts 1 to 15: value 0, "None", has a name but is no condition to count.
bool IsKnownTutorialTaskCondition(TutorialTaskCondition condition) {
    const int v = static_cast<int>(condition);
    return v >= 1 && v < static_cast<int>(kNames.size());
}

std::string TutorialValueText(float value, bool asWhole) {
    if (!std::isfinite(value)) return "0";
    // nearbyint rounds half to even in the default rounding mode.
    const float shown = asWhole ? std::nearbyint(value) : value;
    char buffer[32];
    // Comparing with zero also catches negative zero, so -0.4 shown as a whole number reads "0"
    // and not "-0". to_chars writes no terminator, so the string is cut at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, shown == 0.0f ? 0.0f : shown);
    return std::string(buffer, result.ptr);
}

void TutorialGrp::SetValue(float _increase, TutorialTaskCondition _condition) {
    if (_condition != Data.condition) return;
    Data.value += _increase;
    curVal += _increase;
    // Tested only after a matching amount, so even a task with MaxVal 0 needs one call to be
    // reached.
    if (curVal >= MaxVal) inFinish = true;
}

std::string TutorialGrp::ToProgressString() const {
    if (!IsDisplayVal) return {};
    return TutorialValueText(curVal, IsIntVal) + "/" + TutorialValueText(MaxVal, IsIntVal);
}

void TutorialGrp::ClearProgress() {
    Data.value = 0.0f;
    curVal = 0.0f;
    inFinish = false;
}
