/*
 * Turns one note of a visit into a stored review and later rebuilds its readable text.
 * SubmitVisitNotes hands the drawn note to AddReview, which settles level, stars and text index
 * and appends the result to GameState::Reviews. That list, newest last, is also what the repeat
 * check and the average read. A review keeps only a topic, a level and an index, so GetReviewText
 * has to find the same list again through FindTopic and LevelList.
 */
#include "agents/ReviewManager.h"

#include "core/DayTimeManager.h"
#include "core/FormatUtility.h"
#include "core/GameState.h"
#include "core/TextDataAsset.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "shop/GameDataCatalog.h"

namespace {

// Null for a level outside 0 to 2. AddReview clamps the level first and dereferences the result
// directly, while GetReviewText works on stored values and checks it.
const std::vector<std::string>* LevelList(const ReviewTopicTexts& topic, int level) {
    switch (level) {
        case 0: return &topic.badTexts();
        case 1: return &topic.neutralTexts();
        case 2: return &topic.goodTexts();
        default: return nullptr;
    }
}

}  // namespace

// The pointer is borrowed from the manager or the catalog, so callers use it at once and do not
// keep it.
const TextDataAsset* ReviewManager::Texts() {
    if (const ReviewManager* manager = InstanceClone().Get(); manager && manager->m_TextSO)
        return manager->m_TextSO.get();
    const GameDataCatalog* catalog = GameDataCatalog::InstanceClone().Get();
    return catalog && GameDataCatalog::IsLoaded() ? &catalog->textData : nullptr;
}

const ReviewTopicTexts* ReviewManager::FindTopic(ReviewType reviewType, int* position) {
    const TextDataAsset* texts = Texts();
    if (!texts) return nullptr;
    const std::vector<ReviewTopicTexts>& topics = texts->reviewTopics();
    for (size_t i = 0; i < topics.size(); ++i)
        if (topics[i].reviewType == reviewType) {
            // Written only on a hit, so the caller sets its own starting value.
            if (position) *position = static_cast<int>(i);
            return &topics[i];
        }
    return nullptr;
}

void ReviewManager::SubmitVisitNotes(const std::vector<CustomerReviewNote>& customerReviewGatherDataList) {
    if (customerReviewGatherDataList.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(customerReviewGatherDataList.size()));
    const CustomerReviewNote note = customerReviewGatherDataList[static_cast<size_t>(pick)];
    AddReview(note.reviewType, note.itemType, note.goodBadLevel, note.higherStarChance);
}

bool ReviewManager::IsTextRecentlyUsed(ReviewType reviewType, int goodBadLevel, int textSOIndex) {
    const std::vector<ShopReview>& reviews = GameState::Reviews;
    int looked = 0;
    // Walks back from the newest entry: with 25 stored reviews it looks at indexes 24 down to 15.
    // Type, level and index must all match, because the same index in another list is a different
    // text.
    for (auto it = reviews.rbegin(); it != reviews.rend() && looked < kRecentReviews; ++it, ++looked)
        if (it->reviewType == reviewType && it->goodBadLevel == goodBadLevel && it->textIndex == textSOIndex)
            return true;
    return false;
}

void ReviewManager::AddReview(ReviewType reviewType, ItemType itemType, int goodBadLevel, int higherStarChanceAdd) {
    // Built locally and stored only at the end, so the early returns below leave the game state
    // unchanged.
    ShopReview review;
    if (const TextDataAsset* texts = Texts()) review.reviewerName = texts->MakeRandomName();
    review.reviewType = reviewType;
    review.day = GameState::DayIndex;
    review.hour = DayTimeManager::GetHour();
    review.minute = DayTimeManager::GetMinute();
    review.itemType = itemType;

    int level = goodBadLevel;
    const ReviewTopicTexts* own = FindTopic(reviewType);
    if (own && (level == 1 || (level == 2 && own->goodTexts().empty()))) level = own->neutralTexts().empty() ? 0 : 1;
    // After this clamp LevelList cannot return null for the level.
    if (level < 0 || level > 2) level = level < 0 ? 0 : 2;
    review.goodBadLevel = level;

    review.stars = (level == 0 ? 1 : level == 1 ? 3 : 4);
    // An addition of 20 makes draws 0 to 69 earn the extra star; from 50 up it is certain, from
    // -50 down impossible. Bad reviews thus get 1 or 2 stars, neutral 3 or 4, good 4 or 5.
    if (engine::Random::Range(0, 100) < higherStarChanceAdd + 50) ++review.stars;

    // The own topic's text; an empty list counts as no text of its own.
    int index = -1;
    if (own) {
        const std::vector<std::string>& list = *LevelList(*own, level);
        if (!list.empty()) {
            const int drawn = engine::Random::Range(0, static_cast<int>(list.size()));
            // There is a single draw: a recently used text is not drawn again but leads to the
            // generic topic, even if other texts of the list are unused.
            if (!IsTextRecentlyUsed(reviewType, level, drawn)) index = drawn;
        }
    }
    if (index < 0) {
        const ReviewTopicTexts* generic = FindTopic(ReviewType::StoreGeneric);
        if (!generic) return;
        const std::vector<std::string>& list = *LevelList(*generic, level);
        if (list.empty()) return;
        const int drawn = engine::Random::Range(0, static_cast<int>(list.size()));
        if (IsTextRecentlyUsed(ReviewType::StoreGeneric, level, drawn)) return;
        // The index now refers to the generic list, so the stored type must change with it or
        // GetReviewText would read another topic's text.
        review.reviewType = ReviewType::StoreGeneric;
        index = drawn;
    }
    review.textIndex = index;

    const float count = static_cast<float>(GameState::ReviewCount);
    // Needs the count from before the increment: an average of 4.0 over 3 reviews and a new 2-star
    // one give (12 + 2) / 4 = 3.5.
    GameState::AverageReviewRating =
        (GameState::AverageReviewRating * count + static_cast<float>(review.stars)) / (count + 1.0f);
    ++GameState::ReviewCount;
    GameState::Reviews.push_back(std::move(review));
    // The oldest reviews are at the front; the loop also shortens a list that is over the limit by
    // more than one.
    while (static_cast<int>(GameState::Reviews.size()) > kMaxStoredReviews)
        GameState::Reviews.erase(GameState::Reviews.begin());
}

std::string ReviewManager::GetReviewText(const ShopReview& reviewData) {
    if (reviewData.textIndex < 0) return {};
    int position = -1;
    const ReviewTopicTexts* topic = FindTopic(reviewData.reviewType, &position);
    if (!topic) return {};
    const std::vector<std::string>* list = LevelList(*topic, reviewData.goodBadLevel);
    if (!list) return {};
    if (reviewData.textIndex >= static_cast<int>(list->size())) {
        engine::Log::Warningf("{}: {}is Null", position, reviewData.textIndex);
        return {};
    }
    // Translated first, since the placeholders are looked for in the translated text. The review
    // stores neither the shop's name nor the item's, so both are filled in at each reading.
    std::string text = engine::Localization::Get((*list)[static_cast<size_t>(reviewData.textIndex)]);
    if (text.find("XXX") != std::string::npos)
        FormatUtility::ReplaceAll(text, "XXX", engine::EscapeRichText(GameState::ShopName().value_or("")));
    if (text.find("YYY") != std::string::npos)
        FormatUtility::ReplaceAll(text, "YYY", GameDataCatalog::GetItemData(reviewData.itemType).GetLocalizedName());
    return text;
}

float ReviewManager::GetAverageRating() {
    const std::vector<ShopReview>& reviews = GameState::Reviews;
    float average = 0.0f;
    if (!reviews.empty()) {
        float sum = 0.0f;
        for (const ShopReview& r : reviews) sum += static_cast<float>(r.stars);
        average = sum / static_cast<float>(reviews.size());
    }
    // The result is returned even without a manager; only the cached copy is then skipped.
    if (ReviewManager* manager = InstanceClone().Get()) manager->averageRating = average;
    return average;
}
