#pragma once
// ReviewManager: turns the notes of a leaving customer into shop reviews.
#include <vector>

#include "agents/CustomerReviewNote.h"
#include "core/NewSingleton.h"

class ReviewManager : public NewSingleton<ReviewManager> {
    ENGINE_COMPONENT(ReviewManager)

    // The notes of one finished visit (a copy: the customer's list is reused).
    static void SubmitVisitNotes(const std::vector<CustomerReviewNote>& customerReviewGatherDataList);
};
