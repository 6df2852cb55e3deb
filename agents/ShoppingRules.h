#pragma once
// The pure rules of a customer's shopping: how likely it brings a list and
// how long the list is, how many items it takes from a compartment, and the
// lines and note values of its price comments. Random draws go through
// engine::Random in the order the rules list them, so a scripted source
// steers them.
#include <string>
#include <vector>

#include "shop/ItemType.h"

struct PartInfo;

namespace shopping_rules {

// The chance in percent that a customer at this (0-based) shop level brings
// a shopping list: 5 at levels 0-2, 12 at 3-4, 25 at 5-9, 30 at 10-19, 40 at
// 20-29, 50 from 30 on.
int ListChance(int shopLevel);

// k: an integer -(count / 2) .. count - 1 limited to 1..6; d: 0..2. A list
// holds min(d + 1, k) entries drawn from `count` types.
struct ListSize {
    int k = 1;
    int d = 0;
};
ListSize RollListSize(int typeCount);

// How many passes a customer makes at a compartment holding
// `compartmentCount` items of `info`'s type (before the limit to the items
// present), and the volume it is willing to carry (1..59). Small items let
// a nearly empty compartment count as fuller; `takeFewer` halves the count
// (or makes it 1 with 75 %); a smelly customer never takes the deodorant,
// others 0..3 of it.
struct TakeRoll {
    int count = 0;
    int volumeLimit = 1;
};
TakeRoll RollTakeCount(const PartInfo& info, ItemType itemType, int compartmentCount, bool isSmelly);

// The comment band of a buy chance: 0 for 100, 1 for 90-99, 2 for 70-89, 3
// for 50-69, 4 for 30-49, 5 for 1-29, 6 for 0 (and below).
int PriceBand(int chance);

// The localised lines of an item price comment and the value of its price
// note. XXX is the item's name, or in the "bucks" lines the price rounded
// to a whole number of base money; the "bucks" lines come only from a price
// of 2 on.
std::vector<std::string> ItemPriceLines(int chance, float price, const std::string& itemName, int& noteValue);

// A card price comment: the localised lines, the value of its note, and
// whether it is the "broke" variant (a chance of 50 or more without enough
// money: a CardRarity note and a line chance of 70 instead of a CardPrice
// note and 15). XXX is the price rounded half to even to a whole number;
// those lines come only from a price of 2 on.
struct CardComment {
    std::vector<std::string> lines;
    int noteValue = 0;
    bool isBroke = false;
};
CardComment CardPriceLines(int chance, float price, bool hasEnoughMoney);

}  // namespace shopping_rules
