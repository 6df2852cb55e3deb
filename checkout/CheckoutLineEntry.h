#pragma once
// CheckoutLineEntry: one line of a register screen: name, unit price,
// quantity and line total. The unit price shown is the first unit's; the
// line total is the sum of its units' own prices (added up like the
// counter's total), so the lines add up to the total charged.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class CheckoutLineEntry : public engine::Component {
    ENGINE_COMPONENT(CheckoutLineEntry)

    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> unitPriceText;
    engine::Ref<engine::Text> quantityText;
    engine::Ref<engine::Text> lineTotalText;
    float unitPrice = 0.0f;  // base money
    float lineTotal = 0.0f;

    // A line of one unit.
    void SetLine(const std::string& name, float value);
    // One more unit of `value`; the line shows itemCount units.
    void SetQuantity(int itemCount, float value);
    // The money texts again, in the chosen currency.
    void RefreshMoneyTexts();
};
