#pragma once
// ShopReviewScreen: the phone's reviews app: the shop's name and average
// rating (two decimals and a fill out of 5) over the stored reviews, newest
// first, at most maxCount rows. Rows are made from the template only when
// the pool is short and reused on every opening; the list opens scrolled to
// the top and the advertising controller is asked for an interstitial.
//
// ShopReviewEntry: one row: reviewer name (shown as written, never as
// markup), review text, "Day N" and the time on a 12-hour clock ("09:05AM",
// "08:30PM", hour 12 "12:..PM"), and 0 to 5 star images (a stored value
// outside 0..5 is clamped).
#include <string>
#include <vector>

#include "agents/ShopReview.h"
#include "core/PhoneListEntry.h"
#include "core/UIScreen.h"
#include "engine/core/Template.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class ShopReviewEntry : public PhoneListEntry {
    ENGINE_COMPONENT(ShopReviewEntry)

    engine::Ref<engine::Text> nameText, reviewText, dayText, timeText;
    std::vector<engine::Ref<engine::Image>> starImages;

    void Fill(const ShopReview& reviewData);
    // "hh:mmAM" / "hh:mmPM" of a clock hour and minute.
    static std::string TimeText(int hour, int minute);
};

class ShopReviewScreen : public UIScreen {
    ENGINE_COMPONENT(ShopReviewScreen)

    engine::Ref<engine::RectTransform> listContent;
    engine::Template entryTemplate;  // builds one row (a ShopReviewEntry)
    std::vector<engine::Ref<ShopReviewEntry>> entries;
    engine::Ref<engine::Image> ratingFill;
    engine::Ref<engine::Text> shopNameText;  // optional
    engine::Ref<engine::Text> ratingText;
    int maxCount = 50;

    void Init() override;
    void Open() override;
};

// The reviews app under the phone's app layer, hidden; returns it.
ShopReviewScreen* BuildShopReviewScreen(engine::Transform* parent);
