/*
 * Fills the reviews app from GameState::Reviews and ReviewManager, and builds its widgets in code.
 * Opening runs Init first, which rewrites the header texts and refills the pooled rows through
 * ShopReviewEntry::Fill, so reviews added since the last opening show up. BuildShopReviewScreen
 * wires the labels, the list and the row template that Init later relies on. Nothing here changes
 * the stored reviews.
 */
#include "phone_ui/ShopReviewScreen.h"

#include <algorithm>

#include <fmt/format.h>

#include "agents/ReviewManager.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "phone_ui/AdsController.h"
#include "phone_ui/PooledRows.h"
#include "phone_ui/ScreenKit.h"

using screen_kit::SetText;

std::string ShopReviewEntry::TimeText(int hour, int minute) {
    // Hours up to 12 stay as they are and later ones lose 12: 13 gives "01:..PM" and 20 gives
    // "08:..PM". Midnight is hour 0 and reads "00:..AM".
    const int shown = hour < 13 ? hour : hour - 12;
    return fmt::format("{:02d}:{:02d}{}", shown, minute, hour < 12 ? "AM" : "PM");
}

void ShopReviewEntry::Fill(const ShopReview& reviewData) {
    std::string day = engine::Localization::Get("Day XXX");
    // The translated text carries XXX where the number belongs; a translation without it is shown
    // unchanged. Stored days count from 0, so day 0 reads "Day 1".
    if (const size_t at = day.find("XXX"); at != std::string::npos)
        day.replace(at, 3, std::to_string(reviewData.day + 1));
    SetText(dayText, day);
    SetText(timeText, TimeText(reviewData.hour, reviewData.minute));
    SetText(nameText, reviewData.reviewerName);
    SetText(reviewText, ReviewManager::GetReviewText(reviewData));
    // Clamped to the number of images the row really has. With 3 stars, images 0 to 2 are on and
    // the rest off; switching both ways matters because a reused row still carries its previous
    // review's stars.
    const int stars = std::clamp(reviewData.stars, 0, static_cast<int>(starImages.size()));
    for (size_t i = 0; i < starImages.size(); ++i)
        if (engine::Image* image = starImages[i].Get()) image->set_enabled(static_cast<int>(i) < stars);
}

void ShopReviewScreen::Init() {
    UIScreen::Init();
    if (shopNameText.Get()) SetText(shopNameText, GameState::ShopName().value_or(""));
    const float average = ReviewManager::GetAverageRating();
    SetText(ratingText, fmt::format("{:.2f}", average));
    // The fill runs from 0 to 1, so an average of 4.0 out of 5 fills 0.8 of the bar.
    if (engine::Image* fill = ratingFill.Get()) fill->set_fillAmount(average / 5.0f);
    const std::vector<ShopReview>& reviews = GameState::Reviews;
    const int count = std::min(static_cast<int>(reviews.size()), maxCount);
    // Newest first.
    FillPooledRows(entries, count, entryTemplate, listContent.Get() ? &listContent->transform() : nullptr,
                   "ShopReviewScreen", [&reviews](ShopReviewEntry& entry, int n) {
                       // Reviews are read from the back: with 10 stored, row 0 takes index 9 and
                       // row 1 index 8. Since count never exceeds the stored number, the index
                       // cannot drop below 0.
                       entry.Fill(reviews[reviews.size() - 1 - static_cast<size_t>(n)]);
                   });
}

void ShopReviewScreen::Open() {
    Init();
    UIScreen::Open();
    // A reused list keeps the offset it was last scrolled to, so it is put back by hand.
    if (engine::RectTransform* list = listContent.Get()) list->set_anchoredPosition({0.0f, 0.0f});
    if (AdsController* ads = AdsController::Existing()) ads->ShowAd();
}

// --- building -------------------------------------------------------------------------

namespace {

using namespace screen_kit;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

constexpr float kRowHeight = 130.0f;

GameObject* BuildRow() {
    GameObject* row = GameObject::Create("ShopReviewEntry");
    // Switched off while its parts are being attached.
    row->SetActive(false);
    engine::RectTransform& rect = engine::EnsureRectTransform(*row);
    rect.set_sizeDelta({0.0f, kRowHeight});
    row->AddComponent<engine::LayoutElement>()->set_preferredHeight(kRowHeight);
    PhoneRow(*row->AddComponent<engine::Image>());
    auto* entry = row->AddComponent<ShopReviewEntry>();
    entry->rootObject = row;
    Transform* t = &row->transform();
    entry->nameText = Label(t, "Name", "", 22, {-230.0f, 40.0f}, {340.0f, 34.0f});
    // A reviewer name is shown as written.
    entry->nameText->set_supportRichText(false);
    // Stars sit 30 apart, from x 40 to x 160. Their order in the vector is the order Fill lights
    // them, so they must be added left to right.
    for (int i = 0; i < 5; ++i)
        entry->starImages.emplace_back(
            BuildImage("Star" + std::to_string(i), t, {40.0f + 30.0f * i, 40.0f}, {26.0f, 26.0f}, kWarnColor));
    entry->dayText = Label(t, "Day", "", 18, {250.0f, 42.0f}, {120.0f, 30.0f}, kDimTextColor);
    entry->timeText = Label(t, "Time", "", 18, {355.0f, 42.0f}, {100.0f, 30.0f}, kDimTextColor);
    entry->reviewText = Label(t, "Text", "", 20, {0.0f, -20.0f}, {780.0f, 70.0f});
    return row;
}

}  // namespace

ShopReviewScreen* BuildShopReviewScreen(Transform* parent) {
    ScreenFrame frame = BuildScreenFrame("ShopReviewScreen", parent, 900.0f, 760.0f);
    Transform* p = frame.panel;
    if (auto* back = p->gameObject().GetComponent<engine::Image>()) PhonePanel(*back);
    auto* screen = frame.root->AddComponent<ShopReviewScreen>();
    screen->animGrp = p;
    screen->shopNameText = Label(p, "ShopName", "", 30, {-120.0f, 335.0f}, {560.0f, 50.0f});
    screen->shopNameText->set_supportRichText(false);
    screen->ratingText = Label(p, "Rating", "0.00", 30, {-300.0f, 280.0f}, {120.0f, 44.0f}, kWarnColor);
    BuildImage("RatingBack", p, {-110.0f, 280.0f}, {220.0f, 26.0f}, kRowColor);
    engine::Image* fill = BuildImage("RatingFill", p, {-110.0f, 280.0f}, {220.0f, 26.0f}, kWarnColor);
    // The fill amount set in Init has an effect only on an image of type Filled. The bar shares
    // its position and size with RatingBack, which shows through where it is not filled.
    fill->set_type(engine::Image::Type::Filled);
    fill->set_fillMethod(engine::Image::FillMethod::Horizontal);
    fill->set_fillAmount(0.0f);
    screen->ratingFill = fill;
    engine::ScrollRect* list = BuildScrollList("List", p, {0.0f, -60.0f}, {860.0f, 600.0f});
    screen->listContent = list->content();
    screen->entryTemplate = engine::Template("ShopReviewEntry", [] { return BuildRow(); });
    screen->closeBtn = BuildButton("CloseButton", p, "X", {410.0f, 340.0f}, {56.0f, 56.0f});
    StyleButton(screen->closeBtn->gameObject(), kFallColor);
    frame.root->SetActive(true);
    return screen;
}
