/*
 * Makes a shopper's random shopping choices and turns a buy chance into a note value and localised
 * comment lines. Both kinds of price comment go through PriceBand, whose result is the row index
 * into the comment tables, so the band limits and the row order have to change together. No call
 * leaves state behind for the next one, apart from the constant tables. The random functions
 * depend on the order of their draws: moving, adding or dropping one shifts what a scripted source
 * feeds to those after it.
 */
#include "agents/ShoppingRules.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "agents/ShopperShared.h"
#include "core/MoneyMath.h"
#include "engine/platform/Localization.h"
#include "shop/PartInfo.h"

using shopper_detail::RandInt;

namespace shopping_rules {

// The limits rise and the first match wins, so each test needs only its upper end: level 4 fails
// the first and gives 12. A negative level gives 5.
int ListChance(int shopLevel) {
    if (shopLevel <= 2) return 5;
    if (shopLevel <= 4) return 12;
    if (shopLevel <= 9) return 25;
    if (shopLevel <= 19) return 30;
    if (shopLevel <= 29) return 40;
    return 50;
}

ListSize RollListSize(int typeCount) {
    ListSize size;
    // The range starts well below zero so that the clamp favours short lists. With 8 types the
    // draw is -4..7: the six values -4..1 all become 1, while 6 and 7 both become 6.
    size.k = std::clamp(RandInt(-(typeCount / 2), typeCount - 1), 1, 6);
    size.d = RandInt(0, 2);
    return size;
}

TakeRoll RollTakeCount(const PartInfo& info, ItemType itemType, int compartmentCount, bool isSmelly) {
    TakeRoll roll;
    // Gives 3 for a volume of 20. Above a volume of 50 it goes negative, and the test for c > 0
    // keeps it from shrinking the count.
    const int c = money::RoundToInt((50.0f - info.GetVolume()) / 10.0f);
    int s0 = compartmentCount;
    if (s0 < 4 && c > 0) s0 += c;
    // With 2 items of volume 20, s0 is 5 and m is 6, so d is drawn from 0..5. The cap of 14 limits
    // d to 13 on a full compartment, and the floor of 4 below keeps at least 0..3 possible on a
    // bare one.
    const int m = std::min(s0 + 1, 14);
    int d = RandInt(0, std::max(m, 4) - 1);
    roll.volumeLimit = RandInt(1, 59);
    // Integer division turns 5 into 2 and 3 into 1. A draw of 0 or 1 takes a further roll instead,
    // which can raise 0 to 1, so the number of random draws depends on d.
    if (info.takeFewer()) {
        if (d >= 2)
            d /= 2;
        else if (shopper_detail::Roll100() <= 74)
            d = 1;
    }
    // Comes last because it overrides the result above, whose draws have been used up by then. A
    // smelly customer adds no draw here, another adds one.
    if (itemType == ItemType::Deodorant) d = isSmelly ? 0 : RandInt(0, 3);
    roll.count = d;
    return roll;
}

// Tested from the top down, so a chance above 100 falls into band 0 and a negative one into band
// 6. The result therefore fits the seven rows of ItemBand and CardBand.
int PriceBand(int chance) {
    if (chance >= 100) return 0;
    if (chance >= 90) return 1;
    if (chance >= 70) return 2;
    if (chance >= 50) return 3;
    if (chance >= 30) return 4;
    if (chance >= 1) return 5;
    return 6;
}

namespace {

// The term is the localisation key. XXX is filled in after the lookup, so a translation has to
// keep that placeholder.
struct Line {
    std::string_view term;
    bool bucks;  // XXX is the price; only from a price of 2 on
};

struct Band {
    int value;
    std::vector<Line> lines;
};

// Rows are in PriceBand order. The table is built on the first call and lives until the program
// ends, so callers may hold the returned reference.
const Band& ItemBand(int band) {
    static const Band kBands[] = {
        {80, {{"Buy buy buy!!", false}, {"Wow this is the cheapest I've seen!", false}, {"What a steal!", false}}},
        {80, {{"Cheap XXX. What a bargain!", false}, {"This is tempting!", false}, {"Wow so cheap!", false}}},
        {60, {{"XXX bucks for this is fair.", true}, {"Good price!", false}, {"Wow, gotta take one of these.", false}}},
        {30,
         {{"Fair price for a XXX.", false},
          {"Not a bad price really.", false},
          {"Fair price I'd say.", false},
          {"This is fine.", false}}},
        {-30,
         {{"XXX is a little expensive, hmm...", false},
          {"Can't decide if I really want this.", false},
          {"It's pricey, I need to think a little.", false}}},
        {-60, {{"This cost XXX bucks!?", true}, {"Man, XXX sure is expensive!", false}, {"God, so expensive.", false}}},
        {-100,
         {{"Ridiculous. XXX bucks for this!?", true},
          {"Crazy. Who's gonna buy XXX at this price!?", false},
          {"This is a scam!", false}}},
    };
    return kBands[std::clamp(band, 0, 6)];
}

// Carries the same note values as ItemBand, but XXX appears only in lines marked as bucks, because
// CardPriceLines has no name to put in its place.
const Band& CardBand(int band) {
    static const Band kBands[] = {
        {80, {{"Buy buy buy!!", false}, {"Wow this is the cheapest I've seen!", false}, {"What a steal!", false}}},
        {80, {{"Cheap card. What a bargain!", false}, {"This is tempting!", false}, {"Wow so cheap!", false}}},
        {60, {{"XXX bucks for this is fair.", true}, {"Good price!", false}, {"Wow, gotta take one of these.", false}}},
        {30, {{"Not a bad price really.", false}, {"Fair price I'd say.", false}, {"This is fine.", false}}},
        {-30,
         {{"It's a little expensive, hmm...", false},
          {"Can't decide if I really want this.", false},
          {"It's pricey, I need to think a little.", false}}},
        {-60, {{"This cost XXX bucks!?", true}, {"Man, this is expensive!", false}, {"God, so expensive.", false}}},
        {-100,
         {{"Ridiculous. XXX bucks!?", true},
          {"Crazy. Who's gonna buy at this price!?", false},
          {"This is a scam!", false},
          {"This card is way overpriced!", false}}},
    };
    return kBands[std::clamp(band, 0, 6)];
}

// The lines of a customer short of money, for the bands from 50 up.
const std::vector<Line>& BrokeCardLines(int band) {
    // Has rows for bands 0..3 only. The clamp would give a higher band the last row, but
    // CardPriceLines asks only for bands up to 3.
    static const std::vector<Line> kLines[] = {
        {{"I want this, but I am broke.", false},
         {"This is a steal, but I don't have enough money.", false},
         {"I would so buy this if I have enough money", false},
         {"This is the cheapest I've seen, but I am broke.", false}},
        {{"So tempting, but I am broke.", false},
         {"Tempting, but I don't have enough money.", false},
         {"Wow, if only I have enough money.", false}},
        {{"Good price, but I am broke.", false},
         {"Seems fair, but I don't have enough money.", false},
         {"Wow, if only I have enough money.", false}},
        {{"Not a bad price, but I am broke.", false},
         {"Fair price, but I don't have enough money.", false},
         {"Maybe if I have enough money.", false}},
    };
    return kLines[std::clamp(band, 0, 3)];
}

std::vector<std::string> Localise(const std::vector<Line>& lines, float price, const std::string& other) {
    const std::string bucks = std::to_string(money::RoundToInt(price));
    std::vector<std::string> out;
    for (const Line& line : lines) {
        // Tests the price before rounding: 1.75 would round to 2 but still drops the line. The
        // negated form also drops it for a NaN price. Each band has at least one line without a
        // price, so the result is not empty.
        if (line.bucks && !(price >= 2.0f)) continue;
        out.push_back(shopper_detail::ReplaceXXX(engine::Localization::Get(line.term), line.bucks ? bucks : other));
    }
    return out;
}

}  // namespace

// The note value comes from CardBand even for a customer short of money. At chance 60 without
// money the band is 3, giving value 30 and the broke lines; at chance 40 the band is 4 and the
// usual lines are used.
CardComment CardPriceLines(int chance, float price, bool hasEnoughMoney) {
    const int band = PriceBand(chance);
    const Band& lines = CardBand(band);
    CardComment comment;
    comment.noteValue = lines.value;
    comment.isBroke = !hasEnoughMoney && band <= 3;
    comment.lines = Localise(comment.isBroke ? BrokeCardLines(band) : lines.lines, price, std::string());
    return comment;
}

// A chance of 75 at price 12.4 gives band 2: noteValue becomes 60 and the untranslated price line
// reads "12 bucks for this is fair."
std::vector<std::string> ItemPriceLines(int chance, float price, const std::string& itemName, int& noteValue) {
    const Band& band = ItemBand(PriceBand(chance));
    noteValue = band.value;
    const std::string bucks = std::to_string(money::RoundToInt(price));
    std::vector<std::string> lines;
    for (const Line& line : band.lines) {
        // The same filter as in Localise; a change to one has to be made in the other to keep item
        // and card comments alike.
        if (line.bucks && !(price >= 2.0f)) continue;
        lines.push_back(
            shopper_detail::ReplaceXXX(engine::Localization::Get(line.term), line.bucks ? bucks : itemName));
    }
    return lines;
}

}  // namespace shopping_rules
