#pragma once
// ReviewManager: turns the notes of a leaving customer into a shop review.
//
// - SubmitVisitNotes: one note drawn at random becomes AddReview's input;
//   an empty list writes nothing.
// - AddReview: level check against the note's topic (a good note without a
//   good text, and a neutral note, become neutral when the topic has a
//   neutral text, else bad); stars 1 / 3 / 4 by level, one more when a draw
//   0..99 is below the chance + 50; a text index of the topic's list of that
//   level that none of the last ten reviews used, else one of the generic
//   topic, else no review at all. A topic whose list of that level is empty
//   has no text of its own (the generic one is tried); an empty generic list
//   writes no review. A review updates the running average and the count of
//   every review ever written; the game state keeps the newest 50.
// - GetReviewText: the translated term; "XXX" becomes the shop's name
//   (escaped: it never acts as markup) and "YYY" the item's name.
// - GetAverageRating: the mean stars of the stored reviews (0 for none).
//
// The texts come from m_TextSO; without one, from the designer data.
#include <memory>
#include <string>
#include <vector>

#include "agents/CustomerReviewNote.h"
#include "agents/ShopReview.h"
#include "core/NewSingleton.h"

class TextDataAsset;
struct ReviewTopicTexts;

class ReviewManager : public NewSingleton<ReviewManager> {
    ENGINE_COMPONENT(ReviewManager)

    std::shared_ptr<const TextDataAsset> m_TextSO;
    float averageRating = 0.0f;  // cache of GetAverageRating

    static constexpr int kMaxStoredReviews = 50;
    static constexpr int kRecentReviews = 10;

    // The notes of one finished visit (a copy: the customer's list is reused).
    static void SubmitVisitNotes(const std::vector<CustomerReviewNote>& customerReviewGatherDataList);
    static void AddReview(ReviewType reviewType, ItemType itemType, int goodBadLevel, int higherStarChanceAdd);
    static bool IsTextRecentlyUsed(ReviewType reviewType, int goodBadLevel, int textSOIndex);
    static std::string GetReviewText(const ShopReview& reviewData);
    static float GetAverageRating();

    // The texts in use (m_TextSO, else the designer data's); null without any.
    static const TextDataAsset* Texts();
    // The first topic of that type, or null.
    static const ReviewTopicTexts* FindTopic(ReviewType reviewType, int* position = nullptr);
};
