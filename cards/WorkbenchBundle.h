#pragma once
// Choosing the cards of a workbench bundle: which cards of an expansion's
// normal half may go into a bulk box, and how many copies of each.
//
// - A card is a candidate when its market price is below the price limit
//   (a card priced exactly at the limit stays out), when no rarity filter is
//   on or its monster has the filter's rarity, and when more copies are owned
//   than the keep amount; its surplus is owned - keep.
// - A bundle holds exactly kBundleSize copies. Passes run over the
//   candidates in index order; each visit draws 1 .. surplus + 4 (the
//   running surplus), then takes at most kMaxTakePerVisit, at least 1, at
//   most what is left of its surplus and at most what the bundle still
//   lacks. The first kShownCards visits are listed for the bench display,
//   also visits that take nothing, so a short list repeats cards of later
//   passes. The choice stops the moment the bundle is full.
// - Fewer than kBundleSize surplus copies in total: no bundle, no draw.
#include <span>
#include <vector>

#include "cards/CardData.h"

struct BundleSettings {
    float maxPrice = 0.5f;
    bool hasRarityFilter = false;
    MonsterRarity rarity = MonsterRarity::None;
    int keepAmount = 4;
};

// The normal half of one expansion, as plain lists: card i belongs to
// monster i / variantCount.
struct BundleSource {
    int variantCount = 0;
    std::span<const MonsterRarity> rarities;  // one per monster
    std::span<const int> counts;              // owned copies, one per card
    std::span<const float> prices;            // market prices, one per card
};

struct BundleCandidate {
    int cardIndex = 0;
    int surplus = 0;
};

struct BundlePlan {
    std::vector<int> takenIndexes;  // the cards taken, in first-taken order
    std::vector<int> takenAmounts;  // copies of each, parallel to takenIndexes
    std::vector<int> shownIndexes;  // at most kShownCards, in visit order
    int total = 0;

    void Clear() {
        takenIndexes.clear();
        takenAmounts.clear();
        shownIndexes.clear();
        total = 0;
    }
};

inline constexpr int kBundleSize = 100;
inline constexpr int kShownCards = 10;
inline constexpr int kMaxTakePerVisit = 10;
inline constexpr int kBundleDrawExtra = 4;
inline constexpr int kMaxBundlePasses = 10000;

// The candidates of the source under the settings, in index order (out is
// cleared first); answers their surplus total.
int FindBundleCandidates(const BundleSource& source, const BundleSettings& settings, std::vector<BundleCandidate>& out);

// Chooses a bundle from the candidates (their surplus is used up as copies
// are taken) with engine::Random. False, plan empty and no draw made, when
// the surplus total is below kBundleSize.
bool ChooseBundle(std::vector<BundleCandidate>& candidates, BundlePlan& plan);
