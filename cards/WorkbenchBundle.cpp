/*
 * Picks the 100 copies of a bundle in two steps that share one candidate list.
 * FindBundleCandidates filters the card lists and records how many copies each card can spare;
 * ChooseBundle then draws on those surpluses until the plan is full. The draws use the surpluses
 * up, so the candidates must be found again before the next bundle.
 */
#include "cards/WorkbenchBundle.h"

#include <algorithm>

#include "engine/platform/Random.h"

int FindBundleCandidates(const BundleSource& source, const BundleSettings& settings,
                         std::vector<BundleCandidate>& out) {
    out.clear();
    if (source.variantCount <= 0) return 0;
    const size_t cards = std::min(source.counts.size(), source.prices.size());
    int total = 0;
    for (size_t i = 0; i < cards; ++i) {
        const int owned = source.counts[i];
        if (owned <= settings.keepAmount) continue;
        // Written as a negated less-than so that a NaN price is left out too.
        if (!(source.prices[i] < settings.maxPrice)) continue;
        if (settings.hasRarityFilter) {
            const size_t monster = i / static_cast<size_t>(source.variantCount);
            if (monster >= source.rarities.size() || source.rarities[monster] != settings.rarity) continue;
        }
        const int surplus = owned - settings.keepAmount;
        out.push_back({static_cast<int>(i), surplus});
        total += surplus;
    }
    return total;
}

bool ChooseBundle(std::vector<BundleCandidate>& candidates, BundlePlan& plan) {
    plan.Clear();
    long long available = 0;
    for (const BundleCandidate& c : candidates) available += std::max(0, c.surplus);
    if (available < kBundleSize) return false;

    // Where each candidate sits in the plan once it has given a copy.
    std::vector<int> slot(candidates.size(), -1);
    // While surplus is left, a full pass takes at least one copy, so a total of 100 or more fills
    // the plan within 100 passes, far below the pass limit.
    for (int pass = 0; pass < kMaxBundlePasses && plan.total < kBundleSize; ++pass) {
        for (size_t k = 0; k < candidates.size(); ++k) {
            BundleCandidate& c = candidates[k];
            int take = engine::Random::Range(1, std::max(0, c.surplus) + kBundleDrawExtra + 1);
            take = std::max(1, std::min(take, kMaxTakePerVisit));
            // A surplus of 3 draws 1 to 7 and gives at most 3; a used-up card gives 0.
            take = std::min({take, std::max(0, c.surplus), kBundleSize - plan.total});
            c.surplus -= take;
            if (static_cast<int>(plan.shownIndexes.size()) < kShownCards) plan.shownIndexes.push_back(c.cardIndex);
            if (take > 0) {
                if (slot[k] < 0) {
                    slot[k] = static_cast<int>(plan.takenIndexes.size());
                    plan.takenIndexes.push_back(c.cardIndex);
                    plan.takenAmounts.push_back(0);
                }
                plan.takenAmounts[static_cast<size_t>(slot[k])] += take;
            }
            plan.total += take;
            if (plan.total >= kBundleSize) break;
        }
    }
    return plan.total >= kBundleSize;
}
