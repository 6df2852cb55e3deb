#include "agents/ReviewManager.h"

// Reviews are written by the review work; until then a visit's notes are
// dropped here.
void ReviewManager::SubmitVisitNotes(const std::vector<CustomerReviewNote>&) {}
