/*
 * Derives card prices from basePrice and a percent: 10 at 25 gives 12.50, at -80 it gives 2.00.
 */
#include "checkout/CardPriceRecord.h"

#include "core/MoneyMath.h"

float CardPriceRecord::GetMarketPrice() const {
    float price = basePrice * (1.0f + percentChange / 100.0f);
    return money::RoundCents(price);
}

float CardPriceRecord::GetPriceAtPercent(float percent) const {
    float price = (percent / 100.0f + 1.0f) * basePrice;
    return money::RoundCents(price);
}
