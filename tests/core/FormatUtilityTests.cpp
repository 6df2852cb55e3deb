// Money, number and duration texts in the display currency; typed amounts;
// the live game options the formatting reads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "engine/testing/EngineTest.h"

using engine::LogLevel;

namespace {

using FormatUtilityTest = engine::testing::EngineTest;

// The price is a base amount. FormatMoney takes no currency, so each row's currency has to go into
// the shared GameBuilder::currency before the call.
struct MoneyCase {
    CurrencyType currency;
    float price;
    // With dash set, zero and negative amounts become "-". The cent form needs both symbol and
    // cents, and an amount from 0 to below 1 after conversion.
    bool dash, symbol, cents;
    const char* format;
    const char* expected;
};

TEST_F(FormatUtilityTest, FormatsMoneyInEveryCurrency) {
    using C = CurrencyType;
    // The rate is applied before the form is chosen: AUD 0.3 x 2 is 0.6, still below 1, so it
    // reads "60¢". Halves go to the even digit: for yen 0.125 x 100 is 12.5 and gives 12, 0.375 x
    // 100 is 37.5 and gives 38. The minus follows the rounded value, so -0.001 shows "$0.00".
    const MoneyCase cases[] = {
        // USD: cent form below 1 only when both symbol and cents are asked.
        {C::USD, 0.5f, false, true, true, "F2", "50¢"},
        {C::USD, 0.5f, false, true, false, "F2", "$0.50"},
        {C::USD, 0.5f, false, false, true, "F2", "0.50"},
        {C::USD, 0.0f, true, true, false, "F2", "-"},
        {C::USD, 0.0f, false, true, false, "F2", "$0.00"},
        {C::USD, 0.0f, false, true, true, "F2", "0¢"},
        {C::USD, 0.125f, false, true, true, "F2", "12¢"},    // 12.5 cents, half to even
        {C::USD, 5.0f, false, true, true, "F0", "$5"},       // change pieces: F0 from 1 up
        {C::USD, 0.25f, false, true, false, "F0", "$0.25"},  // below 1 always F2
        {C::USD, 1234.5f, false, true, false, "F2", "$1234.50"},
        {C::USD, 1234.5f, false, true, false, "N2", "$1,234.50"},
        {C::USD, 1234.5f, false, true, false, "N0", "$1,234"},  // exact half of the last digit: even
        {C::USD, 1234567.0f, false, true, false, "N0", "$1,234,567"},
        {C::USD, 999.0f, false, true, false, "N2", "$999.00"},
        {C::USD, 12.3f, false, false, false, "F2", "12.30"},
        {C::USD, 2.5f, false, true, false, "f1", "$2.5"},
        // Negative amounts: a minus before the normal form, never cents, dash wins.
        {C::USD, -1.5f, false, true, false, "F2", "-$1.50"},
        {C::USD, -0.5f, false, true, true, "F2", "-$0.50"},
        {C::USD, -2.0f, true, true, false, "F2", "-"},
        {C::USD, -0.001f, false, true, false, "F2", "$0.00"},
        {C::USD, -1234.0f, false, false, false, "N0", "-1,234"},
        {C::None, 0.5f, false, true, true, "F2", "50¢"},
        {C::CAD, 0.5f, false, true, true, "F2", "50¢"},
        {C::CAD, 2.0f, false, true, false, "F2", "$2.00"},
        {C::Euro, 0.25f, false, true, true, "F2", "25¢"},
        {C::Euro, 1.5f, false, true, false, "F2", "€1.50"},
        {C::GBP, 0.25f, false, true, true, "F2", "25p"},
        {C::GBP, 3.0f, false, true, false, "F2", "£3.00"},
        // Yen: rate 100, whole numbers, F2/N2 become N0, no cent form.
        {C::Yen, 0.125f, false, true, false, "F2", "¥12"},
        {C::Yen, 0.375f, false, true, false, "F2", "¥38"},
        {C::Yen, 0.005f, false, true, true, "F2", "¥0"},
        {C::Yen, 12.345f, false, true, false, "N2", "¥1,234"},
        {C::Yen, 12.345f, false, true, false, "F0", "¥1234"},
        {C::Yen, 12.0f, false, false, false, "F0", "1200"},
        {C::Yen, -0.125f, false, true, false, "F2", "-¥12"},
        {C::Yen, 0.0f, true, true, false, "F2", "-"},
        // CNY: rate 2.5, "¥", no cent form.
        {C::CNY, 0.3f, false, true, true, "F2", "¥0.75"},
        {C::CNY, 10.0f, false, true, false, "F2", "¥25.00"},
        {C::CNY, 10.0f, false, false, false, "F2", "25.00"},
        // AUD and MYR: rate 2.
        {C::AUD, 0.3f, false, true, true, "F2", "60¢"},
        {C::AUD, 1.25f, false, true, false, "F2", "$2.50"},
        {C::MYR, 0.3f, false, true, true, "F2", "60 sen"},
        {C::MYR, 1.5f, false, true, false, "F2", "RM3.00"},
        {C::MYR, -1.5f, false, true, true, "F2", "-RM3.00"},
    };
    for (const MoneyCase& c : cases) {
        GameBuilder::currency = c.currency;
        EXPECT_EQ(FormatUtility::FormatMoney(c.price, c.dash, c.symbol, c.cents, c.format), c.expected)
            << "currency " << int(c.currency) << " price " << c.price << " format " << c.format;
    }
    // The log is not cleared between rows, so this one check covers the whole table: each format
    // in it, the lower-case "f1" included, must be accepted silently.
    EXPECT_EQ(log().CountLevel(LogLevel::Warning), 0) << log().Dump();
}

TEST_F(FormatUtilityTest, UnknownNumberFormatWarnsAndReadsAsF2) {
    for (const char* bad : {"X2", "F16", "Fx", "", "0.00"}) {
        // Without this the second format would find two warnings and the count of one would fail.
        log().Clear();
        EXPECT_EQ(FormatUtility::FormatMoney(3.0f, false, true, false, bad), "$3.00") << bad;
        EXPECT_EQ(log().Count("unknown number format", LogLevel::Warning), 1) << bad;
    }
    EXPECT_EQ(FormatUtility::FormatMoney(3.0f, false, true, false, "N"), "$3.00") << "no digits means 2";
}

TEST_F(FormatUtilityTest, NonFiniteAndValuesOutsideTheEnumerationStayReadable) {
    GameBuilder::currency = static_cast<CurrencyType>(42);  // read like None
    EXPECT_EQ(FormatUtility::GetCurrencyRate(), 1.0f);
    EXPECT_EQ(FormatUtility::FormatMoney(0.5f, false, true, true), "50¢");
    GameBuilder::currency = CurrencyType::USD;
    // 3.0e38 is still finite, as the float limit is about 3.4e38. Only the length is compared,
    // because the nearest float is not exactly a 3 followed by zeros.
    EXPECT_EQ(FormatUtility::FormatMoney(3.0e38f, false, true, false, "F0").size(), 40u);  // "$" + 39 digits
}

TEST_F(FormatUtilityTest, CurrencyTable) {
    struct Row {
        CurrencyType currency;
        float rate;
        const char* symbol;
        float scale;
        bool decimals;
    };
    using C = CurrencyType;
    // Currencies with decimals and a rate above 1 need the finer scale: a typed 0.01 is 0.004 base
    // in CNY and 0.005 in AUD or MYR, which hundredths cannot hold. Yen can stay at 100, since its
    // smallest amount, 1, is 0.01 base.
    const Row rows[] = {
        {C::None, 1, "$", 100, true},   {C::USD, 1, "$", 100, true},  {C::Euro, 1, "€", 100, true},
        {C::Yen, 100, "¥", 100, false}, {C::GBP, 1, "£", 100, true},  {C::CNY, 2.5f, "¥", 1000, true},
        {C::CAD, 1, "$", 100, true},    {C::AUD, 2, "$", 1000, true}, {C::MYR, 2, "RM", 1000, true},
    };
    for (const Row& r : rows) {
        GameBuilder::currency = r.currency;
        SCOPED_TRACE(int(r.currency));
        // Without an argument the rate follows GameBuilder::currency, with one it follows the
        // argument. Both are the row's currency here, so they must agree.
        EXPECT_EQ(FormatUtility::GetCurrencyRate(), r.rate);
        EXPECT_EQ(FormatUtility::GetCurrencyRate(r.currency), r.rate);
        EXPECT_EQ(FormatUtility::GetCurrencySymbol(r.currency), r.symbol);
        EXPECT_EQ(FormatUtility::GetAmountScale(), r.scale);
        EXPECT_EQ(FormatUtility::CurrencyHasDecimals(r.currency), r.decimals);
    }
}

TEST_F(FormatUtilityTest, ConvertsPricesToTheDisplayCurrency) {
    GameBuilder::currency = CurrencyType::USD;
    EXPECT_EQ(FormatUtility::ConvertPrice(0.025f), 0.02f) << "half cent of the float product goes to even";
    GameBuilder::currency = CurrencyType::Yen;
    // The result keeps its half although yen is shown in whole numbers: ConvertPrice rounds to
    // hundredths in each currency, and dropping decimals is left to the formatting.
    EXPECT_EQ(FormatUtility::ConvertPrice(0.125f), 12.5f);
    EXPECT_EQ(FormatUtility::ConvertPrice(1.23456f), 123.46f);
    GameBuilder::currency = CurrencyType::CNY;
    // 40.5 is a tie and goes to 40, giving 0.4. The double product lies just above the tie and
    // would give 0.41, so the arithmetic has to stay in floats.
    EXPECT_EQ(FormatUtility::ConvertPrice(0.162f), 0.4f)
        << "2.5f x 0.162f x 100 is 40.5 in floats (40.5000001 in doubles)";
    GameBuilder::currency = CurrencyType::MYR;
    EXPECT_EQ(FormatUtility::ConvertPrice(0.3f), 0.6f);
    // The rate is the one of the currency asked for.
    GameBuilder::currency = CurrencyType::Yen;
    EXPECT_EQ(FormatUtility::ConvertToCurrency(CurrencyType::Yen, 2.0f), 200.0f);
    // Yen is still the display currency, so a conversion that ignored its argument would return
    // 200 here.
    EXPECT_EQ(FormatUtility::ConvertToCurrency(CurrencyType::CNY, 2.0f), 5.0f);
    EXPECT_EQ(FormatUtility::ConvertToCurrency(CurrencyType::None, 2.0f), 2.0f);
}

struct ParseCase {
    const char* text;
    bool valid;
    float value;
};

TEST_F(FormatUtilityTest, ParsesTypedNumbers) {
    // The last comma or point is the decimal mark and earlier ones are dropped: "2.5.1" becomes
    // 25.1 and "1,234.56" becomes 1234.56. Spaces may surround a number but not split it. Values
    // too small for a float read as 0, while "1e39" exceeds the limit of about 3.4e38 and is
    // refused.
    const ParseCase cases[] = {
        {"2,50", true, 2.5f},   {"2.5.1", true, 25.1f},  {"1,234.56", true, 1234.56f},
        {"12", true, 12.0f},    {" 3 ", true, 3.0f},     {"+4", true, 4.0f},
        {"-1.5", true, -1.5f},  {"1e3", true, 1000.0f},  {".5", true, 0.5f},
        {"5.", true, 5.0f},     {"0,05", true, 0.05f},   {"1e-50", true, 0.0f},
        {"", false, 0},         {"abc", false, 0},       {".", false, 0},
        {",", false, 0},        {"12abc", false, 0},     {"1 2", false, 0},
        {"+-5", false, 0},      {"--5", false, 0},       {"0x10", false, 0},
        {"1e", false, 0},       {"NaN", false, 0},       {"nan", false, 0},
        {"Infinity", false, 0}, {"-Infinity", false, 0}, {"inf", false, 0},
        {"1e39", false, 0},     {"-1e39", false, 0},     {"1e400", false, 0},
    };
    for (const ParseCase& c : cases) {
        // No row expects this value, so a write to the output on a refused text would show.
        float value = -77.0f;
        EXPECT_EQ(FormatUtility::TryParseFloat(c.text, value), c.valid) << "'" << c.text << "'";
        if (c.valid) {
            EXPECT_EQ(value, c.value) << "'" << c.text << "'";
        } else {
            EXPECT_EQ(value, -77.0f) << "untouched for '" << c.text << "'";
        }
        // ParseFloat turns a failure into 0, so "abc" and "1e-50" look the same to its caller.
        // Only TryParseFloat tells them apart.
        EXPECT_EQ(FormatUtility::ParseFloat(c.text), c.valid ? c.value : 0.0f) << "'" << c.text << "'";
    }
}

// The typed number is divided by the rate and then rounded at the currency's scale, halves to
// even. In CNY "3" is 3 / 2.5 = 1.2; in yen "1250" is 1250 / 100 = 12.5.
TEST_F(FormatUtilityTest, TypedAmountsBecomeBaseAmountsAtTheCurrencyScale) {
    float base = -1.0f;
    GameBuilder::currency = CurrencyType::CNY;
    ASSERT_TRUE(FormatUtility::TryParseAmount("3", base));
    EXPECT_EQ(base, 1.2f);
    GameBuilder::currency = CurrencyType::Yen;
    ASSERT_TRUE(FormatUtility::TryParseAmount("1250", base));
    EXPECT_EQ(base, 12.5f);
    GameBuilder::currency = CurrencyType::MYR;
    ASSERT_TRUE(FormatUtility::TryParseAmount("0,005", base));
    EXPECT_EQ(base, 0.002f) << "0.0025 at scale 1000, half to even";
    GameBuilder::currency = CurrencyType::USD;
    ASSERT_TRUE(FormatUtility::TryParseAmount("-2", base));
    EXPECT_EQ(base, -2.0f) << "the caller clamps";

    base = 9.0f;
    EXPECT_FALSE(FormatUtility::TryParseAmount("NaN", base));
    EXPECT_FALSE(FormatUtility::TryParseAmount("", base));
    GameBuilder::currency = CurrencyType::CNY;
    // The text parses as a float, and 3e38 / 2.5 = 1.2e38 still fits; only the step times 1000
    // overflows. The range check must therefore cover the scaled value, not just the parsed one.
    EXPECT_FALSE(FormatUtility::TryParseAmount("3e38", base)) << "x / rate x scale leaves the float range";
    EXPECT_EQ(base, 9.0f);
}

// Rate and scale have to suit each other for this to hold. "0.01" in CNY becomes 0.004 base, and
// 0.004 x 2.5 is 0.01 again; at scale 100 the base would round to 0 and the text to "0.00".
TEST_F(FormatUtilityTest, TypedDisplayAmountsShowUnchangedAfterTheRoundTrip) {
    const char* decimals[] = {"0.01", "0.05", "0.99", "1.23", "2.50", "19.99", "123.45", "999.99", "4321.07"};
    const char* wholes[] = {"1", "5", "99", "1250", "123456"};
    // The loop walks the currencies by number, so one placed after MYR is not covered until the
    // upper bound moves.
    for (int c = int(CurrencyType::USD); c <= int(CurrencyType::MYR); ++c) {
        GameBuilder::currency = CurrencyType(c);
        const bool yen = GameBuilder::currency == CurrencyType::Yen;
        // The arrays differ in length and so in type; copying them into vectors gives the
        // conditional one common type. The temporary vector lives until the loop ends.
        for (const char* typed : yen ? std::vector<const char*>(std::begin(wholes), std::end(wholes))
                                     : std::vector<const char*>(std::begin(decimals), std::end(decimals))) {
            float base = 0;
            ASSERT_TRUE(FormatUtility::TryParseAmount(typed, base));
            EXPECT_EQ(FormatUtility::FormatMoney(base, false, false, false, yen ? "F0" : "F2"), typed)
                << "currency " << c << " base " << base;
        }
    }
}

struct DurationCase {
    float time;
    // A seconds flag of false does not always hide seconds: in the count-up rows they still appear
    // when no hours are shown. With removeZero a time of 0 gives an empty text instead of "0s".
    bool day, hour, minutes, seconds, removeZero, dayToHour;
    const char* expected;
};

TEST_F(FormatUtilityTest, FormatsDurations) {
    // 3725 is 3600 + 2 x 60 + 5, and its 5 seconds are left out because hours are shown. 90061 is
    // 86400 + 3600 + 60 + 1, which dayToHour turns into 25h. Fractions are cut, so 59.9 stays
    // "59s". A hidden unit is not carried down: 3600 without hours has 0 minutes, not 60.
    const DurationCase cases[] = {
        // The count-up call: no days, hours and minutes, no seconds, zeros kept, days as hours.
        {125, false, true, true, false, false, true, "2min 5s"},
        {3725, false, true, true, false, false, true, "1h 2min"},
        {3600, false, true, true, false, false, true, "1h"},
        {59, false, true, true, false, false, true, "59s"},
        {0, false, true, true, false, false, true, "0s"},
        {59.9f, false, true, true, false, false, true, "59s"},
        {-5, false, true, true, false, false, true, "0s"},
        {std::nanf(""), false, true, true, false, false, true, "0s"},
        {90061, false, true, true, true, false, true, "25h 1min 1s"},
        // Everything shown.
        {90061, true, true, true, true, false, false, "1d 1h 1min 1s"},
        {86400, true, true, true, true, false, false, "1d"},
        {86405, true, true, true, true, false, false, "1d 0h 0min 5s"},
        {86405, true, true, true, true, true, false, "1d 0h"},  // no minutes with days: seconds go too
        {90000, true, true, true, true, true, false, "1d 1h"},
        {3605, true, true, true, true, false, false, "1h 0min 5s"},
        {3605, true, true, true, true, true, false, "1h 0min 5s"},
        {65, true, true, true, true, false, false, "1min 5s"},
        {60, true, true, true, true, true, false, "1min"},
        {0, true, true, true, true, true, false, ""},
        {0, true, true, true, true, false, false, "0s"},
        {172800, true, false, false, false, false, false, "2d"},
        {3600, false, false, true, true, false, false, "0s"},  // hours hidden
    };
    for (const DurationCase& c : cases) {
        EXPECT_EQ(FormatUtility::FormatDuration(c.time, c.day, c.hour, c.minutes, c.seconds, c.removeZero, c.dayToHour),
                  c.expected)
            << c.time << " d" << c.day << " h" << c.hour << " m" << c.minutes << " s" << c.seconds << " rz"
            << c.removeZero << " d2h" << c.dayToHour;
    }
    // Converting a float beyond the integer range is undefined in C++, so the time must be limited
    // first. Uncapped, 1e30 / 86400 is about 1.157e25 days and would begin with 1157.
    EXPECT_EQ(FormatUtility::FormatDuration(1e30f, true, true, true, true, false, false).substr(0, 12), "104166666666")
        << "huge times are capped, not undefined";
}

TEST_F(FormatUtilityTest, FlagsAndOptionsStartAtTheirDefaultsAndReset) {
    EXPECT_FALSE(FormatUtility::isSceneReady);
    EXPECT_FALSE(FormatUtility::hasLoadError);
    EXPECT_FALSE(FormatUtility::canSave);
    EXPECT_EQ(GameBuilder::currency, CurrencyType::USD);
    EXPECT_EQ(GameBuilder::lookSensitivity, 0.5f);
    EXPECT_EQ(GameBuilder::fovSetting, 0.5f);
    EXPECT_TRUE(GameBuilder::showActionButtons);
    EXPECT_FALSE(GameBuilder::blockWarehouseUnlock);

    GameBuilder::stayAtCounterOnMove = true;
    EXPECT_TRUE(GameBuilder::keepCounterOnMove) << "one option under two names";
    // The values are moved off their defaults first; otherwise the checks after ResetAll would
    // pass even if it did nothing.
    FormatUtility::canSave = FormatUtility::hasLoadError = FormatUtility::isSceneReady = true;
    GameBuilder::currency = CurrencyType::MYR;
    GameBuilder::showActionButtons = false;
    GameBuilder::shadowQuality = 2;
    engine::StaticReset::ResetAll();
    EXPECT_FALSE(FormatUtility::canSave || FormatUtility::hasLoadError || FormatUtility::isSceneReady);
    EXPECT_EQ(GameBuilder::currency, CurrencyType::USD);
    EXPECT_TRUE(GameBuilder::showActionButtons);
    EXPECT_EQ(GameBuilder::shadowQuality, 0);
    EXPECT_FALSE(GameBuilder::stayAtCounterOnMove);
}

// The search must resume behind the inserted text. Replacing "XXX" by "XXXX" and searching again
// from the start would find the mark in its own output and never end.
TEST_F(FormatUtilityTest, ReplaceAllReplacesEveryMarkLeftToRightAndNeverWhatItPutIn) {
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        const char* expected;
    };
    // An empty search text needs its own exit, because std::string::find matches it at any
    // position.
    const Case cases[] = {
        {"Day XXX", "XXX", "12", "Day 12"},
        {"XXX of XXX", "XXX", "3", "3 of 3"},
        {"Level XXX", "XXX", "XXXX", "Level XXXX"},  // a name holding the mark stays as it is
        {"XXXXXX", "XXX", "", ""},
        {"no mark", "XXX", "1", "no mark"},
        {"mark", "", "1", "mark"},  // nothing to look for: nothing changes
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        FormatUtility::ReplaceAll(text, c.what, c.with);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.what << " / " << c.with;
        EXPECT_EQ(FormatUtility::Replaced(c.text, c.what, c.with), c.expected);
    }
}

TEST_F(FormatUtilityTest, FirstComponentPersistsAndLaterCopiesDestroyThemselves) {
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    auto* first = engine::GameObject::Create("fu1")->AddComponent<FormatUtility>();
    auto* second = engine::GameObject::Create("fu2")->AddComponent<FormatUtility>();
    EXPECT_EQ(FormatUtility::Ins.Get(), first);
    // No frame has run yet, so the copy was already turned away while it was being added. The raw
    // pointer is only wrapped in a Ref, never dereferenced.
    EXPECT_EQ(engine::Ref<FormatUtility>(second).Get(), nullptr) << "the copy is being destroyed";
    engine::SceneManager::LoadScene("Next");
    RunFrames(1);
    EXPECT_EQ(FormatUtility::Ins.Get(), first) << "survives the scene load";
    EXPECT_EQ(engine::FindObjectsOfType<FormatUtility>().size(), 1u);
}

}  // namespace
