/*
 * Gives the customer code short calls into localisation, floating text, the day report and the
 * achievements, so a caller can use them without including those systems' headers.
 */
#include "agents/ShopperShared.h"

#include "checkout/AchievementManager.h"
#include "checkout/DayReportScreen.h"
#include "engine/platform/Localization.h"
#include "phone_ui/FloatingTextManager.h"

namespace shopper_detail {

std::vector<std::string> Localised(std::initializer_list<std::string_view> terms) {
    std::vector<std::string> lines;
    lines.reserve(terms.size());
    for (std::string_view term : terms) lines.push_back(engine::Localization::Get(term));
    return lines;
}

// Just the first match changes, whatever the length of the value; a text without the marker comes
// back as it was.
std::string ReplaceXXX(std::string text, std::string_view value) {
    const size_t at = text.find("XXX");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// With no manager present the line is dropped.
void ShowFloatingText(const std::string& text, float offsetUp, engine::Transform& follower) {
    if (FloatingTextManager* texts = FloatingTextManager::Instance()) texts->ShowText(text, offsetUp, &follower);
}

bool IsDayReportShowing() { return DayReportScreen::IsShowing(); }

void CheckCardSalePrice(float priceAmount) { AchievementManager::CheckCardSalePrice(priceAmount); }

}  // namespace shopper_detail
