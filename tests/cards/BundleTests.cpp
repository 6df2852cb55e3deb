// Choosing a workbench bundle: which cards are candidates (price below the
// limit, rarity filter, more copies than the keep amount) and how the
// passes take exactly 100 copies and list up to ten for the bench display.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "cards/WorkbenchBundle.h"
#include "core/GameInfo.h"
#include "engine/platform/Log.h"
#include "engine/testing/EngineTest.h"
#include "engine/platform/Random.h"

namespace {

using engine::Random;

// Answers every integer draw with the highest value of its range and keeps
// the ranges asked for.
class HighestDraws : public engine::RandomSource {
public:
    // Keeps only a pointer: the vector belongs to the test and must stay alive as long as draws
    // are made.
    explicit HighestDraws(std::vector<std::pair<int, int>>* ranges) : ranges_(ranges) {}
    int RangeInt(int minInclusive, int maxExclusive) override {
        ranges_->emplace_back(minInclusive, maxExclusive);
        // The upper bound is exclusive, so a range of (1, 255) answers 254.
        return maxExclusive - 1;
    }
    float RangeFloat(float minInclusive, float) override { return minInclusive; }

private:
    std::vector<std::pair<int, int>>* ranges_;
};

class BundleTest : public ::testing::Test {
protected:
    // Random is shared by all tests, so a source installed by one is removed before the next one
    // runs.
    void TearDown() override { Random::SetSource(nullptr); }
    engine::ScriptedRandom& Script() {
        auto source = std::make_unique<engine::ScriptedRandom>(9u);
        // Random takes ownership below, so the plain pointer is fetched before the move. The
        // returned reference is good only until another source is set.
        engine::ScriptedRandom* raw = source.get();
        Random::SetSource(std::move(source));
        return *raw;
    }
    static std::vector<BundleCandidate> Candidates(const std::vector<int>& surplus) {
        std::vector<BundleCandidate> out;
        // Card indexes go up in threes (0, 3, 6, ...) so that a result holding list positions
        // instead of card indexes is caught.
        for (size_t i = 0; i < surplus.size(); ++i) out.push_back({static_cast<int>(i) * 3, surplus[i]});
        return out;
    }
};

struct CandidateCase {
    const char* what;
    std::vector<MonsterRarity> rarities;  // two variants per monster
    // Counts and prices go by card index. With two variants per monster, cards 0 and 1 take the
    // first rarity and cards 2 and 3 the second.
    std::vector<int> counts;
    std::vector<float> prices;
    // In order: the price limit, whether the rarity filter is on, the rarity it keeps, and the
    // copies to keep of each card.
    BundleSettings settings;
    std::vector<std::pair<int, int>> expected;  // card index, surplus
};

}  // namespace

TEST_F(BundleTest, CandidatesAreCheapEnoughOfTheRarityAndOwnedMoreThanTheKeepAmount) {
    const std::vector<MonsterRarity> two{MonsterRarity::Common, MonsterRarity::Rare};
    // Comparisons with NaN are false, so a price check written as "skip if at or above the limit"
    // would let such a card through.
    const float nan = std::nanf("");
    const std::vector<CandidateCase> cases = {
        {"a card priced at the limit stays out",
         two,
         {9, 9, 9, 9},
         {0.5f, 0.49f, 0.51f, 0.01f},
         {0.5f, false, MonsterRarity::None, 4},
         {{1, 5}, {3, 5}}},
        {"keep 4: four copies are no candidate, five give one",
         two,
         {4, 5, 0, 12},
         {0.1f, 0.1f, 0.1f, 0.1f},
         {0.5f, false, MonsterRarity::None, 4},
         {{1, 1}, {3, 8}}},
        {"keep 0 takes every copy",
         two,
         {0, 1, 2, 0},
         {0.1f, 0.1f, 0.1f, 0.1f},
         {0.5f, false, MonsterRarity::None, 0},
         {{1, 1}, {2, 2}}},
        {"the filter keeps one rarity",
         two,
         {6, 6, 6, 6},
         {0.1f, 0.1f, 0.1f, 0.1f},
         {0.5f, true, MonsterRarity::Rare, 4},
         {{2, 2}, {3, 2}}},
        {"the filter off ignores the rarity value",
         two,
         {6, 6, 6, 6},
         {0.1f, 0.1f, 0.1f, 0.1f},
         {0.5f, false, MonsterRarity::Rare, 4},
         {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        {"a price that is not a number stays out",
         two,
         {6, 6, 6, 6},
         {nan, 0.1f, 0.1f, 0.1f},
         {0.5f, false, MonsterRarity::None, 4},
         {{1, 2}, {2, 2}, {3, 2}}},
        {"an expansion without monsters has none", {}, {}, {}, {0.5f, false, MonsterRarity::None, 4}, {}},
    };
    for (const CandidateCase& c : cases) {
        SCOPED_TRACE(c.what);
        const BundleSource source{2, c.rarities, c.counts, c.prices};
        std::vector<BundleCandidate> found;
        // The surplus is the count less the keep amount: nine copies with four kept give 5. The
        // returned total must equal the sum over the list, as checked below.
        const int total = FindBundleCandidates(source, c.settings, found);
        std::vector<std::pair<int, int>> got;
        int sum = 0;
        for (const BundleCandidate& f : found) {
            got.emplace_back(f.cardIndex, f.surplus);
            sum += f.surplus;
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(total, sum);
    }
}

TEST_F(BundleTest, ExactlyAHundredSurplusCopiesAreAllTaken) {
    // The draws decide only how many copies a visit takes. With 10 + 25 + 5 + 30 + 1 + 29 = 100
    // copies, everything has to go whatever is drawn.
    Random::Seed(4);
    std::vector<BundleCandidate> candidates = Candidates({10, 25, 5, 30, 1, 29});
    BundlePlan plan;
    ASSERT_TRUE(ChooseBundle(candidates, plan));
    EXPECT_EQ(plan.total, 100);
    EXPECT_EQ(plan.takenIndexes, (std::vector<int>{0, 3, 6, 9, 12, 15}));
    EXPECT_EQ(plan.takenAmounts, (std::vector<int>{10, 25, 5, 30, 1, 29}));
    for (const BundleCandidate& c : candidates) EXPECT_EQ(c.surplus, 0);
    // Six candidates fill ten places because later passes list cards again.
    EXPECT_EQ(plan.shownIndexes.size(), 10u);
}

TEST_F(BundleTest, ASingleCandidateOf250GivesAtMostTenAVisitDrawnFromOneToItsSurplusPlusFour) {
    std::vector<std::pair<int, int>> ranges;
    Random::SetSource(std::make_unique<HighestDraws>(&ranges));
    std::vector<BundleCandidate> candidates = Candidates({250});
    BundlePlan plan;
    ASSERT_TRUE(ChooseBundle(candidates, plan));
    EXPECT_EQ(plan.takenAmounts, (std::vector<int>{100}));
    EXPECT_EQ(candidates[0].surplus, 150);
    ASSERT_EQ(ranges.size(), 10u) << "ten visits of ten, then the bundle is full";
    // The upper bound is exclusive, so 255 means draws up to 254 for a surplus of 250. Each visit
    // takes ten, and the tenth sees a surplus of 160 and asks for (1, 165).
    for (size_t visit = 0; visit < ranges.size(); ++visit)
        EXPECT_EQ(ranges[visit], std::make_pair(1, 255 - 10 * static_cast<int>(visit))) << "the running surplus + 4";
    EXPECT_EQ(plan.shownIndexes, std::vector<int>(10, 0));

    // Small draws: 3, then tens, the last visit only what the bundle lacks.
    engine::ScriptedRandom& script = Script();
    script.PushInt(3);
    for (int i = 0; i < 10; ++i) script.PushInt(254);
    // The first call used up 100 of the surplus in place, so the list is built anew. The plan is
    // reused on purpose: ChooseBundle must start it afresh, or the amounts would not be {100}.
    candidates = Candidates({250});
    ASSERT_TRUE(ChooseBundle(candidates, plan));
    EXPECT_EQ(plan.takenAmounts, (std::vector<int>{100}));
    EXPECT_EQ(script.PendingInts(), 0u) << "3 + 9 x 10 + 7: eleven visits";
}

TEST_F(BundleTest, AShortCandidateListRepeatsLaterPassesOnTheDisplayAlsoForVisitsThatTakeNothing) {
    engine::ScriptedRandom& script = Script();
    // More draws than needed, so that the number left over tells how many were used.
    for (int i = 0; i < 200; ++i) script.PushInt(1);
    std::vector<BundleCandidate> candidates = Candidates({20, 20, 20, 20, 20, 20, 20});
    BundlePlan plan;
    ASSERT_TRUE(ChooseBundle(candidates, plan));
    // The first pass lists all seven cards and the second adds three before the ten places are
    // full. Taking goes on after that, to 100 copies.
    EXPECT_EQ(plan.shownIndexes, (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 0, 3, 6}));
    EXPECT_EQ(plan.total, 100);
    EXPECT_EQ(script.PendingInts(), 100u) << "one copy a visit";

    // The first card has one copy to spare: later passes list it taking nothing.
    candidates = Candidates({1, 150});
    ASSERT_TRUE(ChooseBundle(candidates, plan));
    EXPECT_EQ(plan.shownIndexes, (std::vector<int>{0, 3, 0, 3, 0, 3, 0, 3, 0, 3}));
    // The spent card still fills places on the display but gives nothing more, so the other one
    // supplies the remaining 99.
    EXPECT_EQ(plan.takenAmounts, (std::vector<int>{1, 99}));
}

TEST_F(BundleTest, FewerThanAHundredSurplusCopiesMakeNoBundleAndDrawNothing) {
    engine::ScriptedRandom& script = Script();
    script.PushInt(5);
    // 99 copies, one short of a bundle.
    std::vector<BundleCandidate> candidates = Candidates({50, 49});
    BundlePlan plan;
    // A leftover value, to show that a refusal also clears what an earlier call put in the plan.
    plan.total = 7;
    EXPECT_FALSE(ChooseBundle(candidates, plan));
    EXPECT_EQ(plan.total, 0);
    EXPECT_TRUE(plan.takenIndexes.empty());
    EXPECT_TRUE(plan.shownIndexes.empty());
    // The one scripted draw is still there, so the total was checked before anything was drawn.
    // The surplus below is untouched for the same reason.
    EXPECT_EQ(script.PendingInts(), 1u);
    EXPECT_EQ(candidates[0].surplus, 50);

    std::vector<BundleCandidate> none;
    EXPECT_FALSE(ChooseBundle(none, plan));
}

namespace {

struct StoredCase {
    const char* what;
    // Plain integers rather than the enum types, so that a case can hold values outside both
    // enums, such as 6 or -2.
    int expansion;
    int rarity;
    float maxPrice;
    int keep;
    // What the record holds after the check.
    int expansionRead;
    int rarityRead;
    float maxPriceRead;
    int keepRead;
    // At most one however many fields are wrong: the case with all four bad still expects a single
    // line.
    int logLines;
};

class BundleSettingsReadTest : public engine::testing::EngineTest {};

}  // namespace

// Each field is judged by itself: a bad one becomes expansion 0, rarity -1, limit 0.5 or keep 4,
// while the good ones stay. Both ends of the limit's range, 0.01 and 1, are valid. A limit of
// exactly 0 reads as absent and becomes 0.5 without a log line.
TEST_F(BundleSettingsReadTest, StoredSettingsOutOfRangeReadAsTheNewGameValuesWithOneLine) {
    const float nan = std::nanf("");
    const std::vector<StoredCase> cases = {
        {"in range", 5, 4, 1.0f, 0, 5, 4, 1.0f, 0, 0},
        {"the lowest limit and no rarity", 0, -1, 0.01f, 30, 0, -1, 0.01f, 30, 0},
        {"an expansion without prices", 6, 2, 0.3f, 4, 0, 2, 0.3f, 4, 1},
        {"a negative expansion", -1, 2, 0.3f, 4, 0, 2, 0.3f, 4, 1},
        {"a rarity past SuperLegend", 1, 5, 0.3f, 4, 1, -1, 0.3f, 4, 1},
        {"a rarity below None", 1, -2, 0.3f, 4, 1, -1, 0.3f, 4, 1},
        {"a limit above 1", 1, 2, 1.5f, 4, 1, 2, 0.5f, 4, 1},
        {"a limit below a cent", 1, 2, 0.005f, 4, 1, 2, 0.5f, 4, 1},
        {"a negative limit", 1, 2, -0.2f, 4, 1, 2, 0.5f, 4, 1},
        {"a negative keep amount", 1, 2, 0.3f, -3, 1, 2, 0.3f, 4, 1},
        {"all four at once", 9, 7, 3.0f, -1, 0, -1, 0.5f, 4, 1},
        {"a record without the limit", 1, 2, 0.0f, 4, 1, 2, 0.5f, 4, 0},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the lines of the previous case, as the count below is per case.
        log().Clear();
        GameInfo record;
        record.m_BundleExpansion = static_cast<CardExpansionType>(c.expansion);
        record.m_BundleRarity = static_cast<CardRarity>(c.rarity);
        record.m_BundleMaxPrice = c.maxPrice;
        record.m_BundleKeepAmount = c.keep;
        record.CheckLoadedValues("slot");
        EXPECT_EQ(static_cast<int>(record.m_BundleExpansion), c.expansionRead);
        EXPECT_EQ(static_cast<int>(record.m_BundleRarity), c.rarityRead);
        EXPECT_FLOAT_EQ(record.m_BundleMaxPrice, c.maxPriceRead);
        EXPECT_EQ(record.m_BundleKeepAmount, c.keepRead);
        EXPECT_EQ(log().Count("bundle settings out of range"), c.logLines) << log().Dump();
    }

    // A limit that is not a number reads as 0.5 (the float check names it).
    GameInfo record;
    record.m_BundleMaxPrice = nan;
    record.CheckLoadedValues("slot");
    // NaN equals nothing, itself included, so this fails if the value was left as it was.
    EXPECT_FLOAT_EQ(record.m_BundleMaxPrice, 0.5f);
}
