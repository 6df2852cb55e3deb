#pragma once
// Helpers shared by the Shopper's files (not for use elsewhere): integer
// draws with both ends included, the localised line lists, and the calls
// into the HUD, the day report and the achievements.
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Random.h"

namespace engine {
class Transform;
}

namespace shopper_detail {

// A uniform integer a..b, both ends included.
inline int RandInt(int a, int b) { return engine::Random::Range(a, b + 1); }
// The integer draw 0..99 of a chance in percent.
inline int Roll100() { return RandInt(0, 99); }

// The terms turned into the current language, in order.
std::vector<std::string> Localised(std::initializer_list<std::string_view> terms);
// The text with its first "XXX" replaced by `value`.
std::string ReplaceXXX(std::string text, std::string_view value);

// The line floats `offsetUp` metres above the follower.
void ShowFloatingText(const std::string& text, float offsetUp, engine::Transform& follower);
// The end-of-day report is on screen.
bool IsDayReportShowing();
// One card bought at this price (the card-sale achievements).
void CheckCardSalePrice(float priceAmount);

}  // namespace shopper_detail
