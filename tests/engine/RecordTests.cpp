// Field-table records through JSON text and the checked binary frame.
#include <gtest/gtest.h>

#include <limits>

#include "engine/io/CheckedFrame.h"
#include "engine/io/Crc32.h"
#include "engine/io/RecordJson.h"
#include "engine/platform/Log.h"

namespace {

// None is -1 and A is 0, so a field that fell back to its default can be told from one that was
// read as zero.
enum class Kind : int32_t { None = -1, A = 0, B = 1, C = 2 };

struct Inner {
    float x = 0;
    std::string label;
    bool operator==(const Inner&) const = default;
};

// One member for each shape the record code handles: whole number, enumeration, float and double,
// nested record, optional entries, fixed array, 64-bit integer and flag. The defaulted comparison
// covers them all, so the round-trip test notices a member that is lost on the way.
struct Outer {
    int count = 0;
    Kind kind = Kind::None;
    double precise = 0;
    std::vector<Inner> items;
    std::vector<std::optional<Inner>> maybe;
    std::vector<float> values;
    std::array<int, 3> triple{};
    int64_t big = 0;
    bool flag = false;
    bool operator==(const Outer&) const = default;
};

}  // namespace

// The bounds are the lowest and highest enumerators. A new enumerator outside -1 to 2 needs this
// line changed too, or its value would be read as out of range, as 7 is in the bad-value cases
// below.
ENGINE_ENUM_RANGE(Kind, -1, 2);

template <>
struct engine::RecordFields<Inner> {
    static constexpr auto fields() { return std::make_tuple(Field("x", &Inner::x), Field("label", &Inner::label)); }
};
template <>
struct engine::RecordFields<Outer> {
    // The strings are the keys in the text, so renaming a member leaves stored records readable as
    // long as its string stays. The order here is the order written. A member left out of the
    // tuple would come back at its default, and the round-trip comparison would fail.
    static constexpr auto fields() {
        return std::make_tuple(Field("count", &Outer::count), Field("kind", &Outer::kind),
                               Field("precise", &Outer::precise), Field("items", &Outer::items),
                               Field("maybe", &Outer::maybe), Field("values", &Outer::values),
                               Field("triple", &Outer::triple), Field("big", &Outer::big), Field("flag", &Outer::flag));
    }
};

using namespace engine;
using engine::record::Json;

namespace {

// Each member differs from its default, so a field that is skipped shows up. Several values sit at
// the edge of their type: 9007199254740993 is 2^53 + 1, which a double would round to ...992, and
// 1.0 / 3.0 needs every digit of a double. The empty optional stands between two full ones, so
// dropping it would shift the last entry.
Outer Sample() {
    Outer o;
    o.count = -7;
    o.kind = Kind::C;
    o.precise = 1.0 / 3.0;
    o.items = {{0.1f, "first"}, {std::numeric_limits<float>::max(), "ünïcode"}};
    o.maybe = {Inner{2.5f, "a"}, std::nullopt, Inner{-0.0f, ""}};
    o.values = {0.1f, 1e-38f, 3.4e38f, -123.456f, 16777217.0f};
    o.triple = {1, 2, 3};
    o.big = 9'007'199'254'740'993LL;
    o.flag = true;
    return o;
}

// Reads over a freshly built Outer, so whatever the reader skips or rejects keeps the default from
// the struct. The problem count comes from the context, and a caller that passes no pointer does
// without it.
Outer ReadBack(const Json& j, int* problems = nullptr) {
    Outer o;
    record::ReadContext ctx("test");
    record::Read(j, o, ctx);
    if (problems) *problems = ctx.problems();
    return o;
}

}  // namespace

TEST(RecordTest, JsonTextAndCborRoundTripExactly) {
    Outer o = Sample();
    Json j;
    record::Write(j, o);
    // Both forms are made from the same Json value, so a failure in just one of them points at
    // that form and not at Write.
    auto fromText = record::ParseJsonText(record::ToJsonText(j));
    auto fromCbor = record::ParseCbor(record::ToCbor(j));
    ASSERT_TRUE(fromText && fromCbor);
    int p1 = 0, p2 = 0;
    EXPECT_EQ(ReadBack(*fromText, &p1), o);
    EXPECT_EQ(ReadBack(*fromCbor, &p2), o);
    EXPECT_EQ(p1 + p2, 0);
}

TEST(RecordTest, FieldsKeepDeclaredOrderAndFloatsAreShortest) {
    Json j;
    record::Write(j, Sample());
    std::string text = record::ToJsonText(j);
    EXPECT_LT(text.find("\"count\""), text.find("\"kind\""));
    EXPECT_LT(text.find("\"kind\""), text.find("\"flag\""));
    EXPECT_NE(text.find("[0.1,"), std::string::npos) << text;  // not 0.10000000149011612
}

TEST(RecordTest, NonFiniteFloatsBecomeNullAndReadAsZeroWithALogLine) {
    Outer o;
    o.values = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1.0f};
    Json j;
    record::Write(j, o);
    // The null is already there in the value tree, before any text is made.
    EXPECT_TRUE(j["values"][0].is_null());
    // The capture has to exist before ReadBack runs, since the lines it counts are logged while
    // reading.
    LogCapture log;
    int problems = 0;
    Outer back = ReadBack(*record::ParseJsonText(record::ToJsonText(j)), &problems);
    EXPECT_EQ(back.values, (std::vector<float>{0.0f, 0.0f, 1.0f}));
    // One problem for the NaN and one for the infinity; the 1.0 beside them is read as usual.
    EXPECT_EQ(problems, 2);
    EXPECT_EQ(log.Count("values"), 2);
}

TEST(RecordTest, OlderRecordsReadWithDefaultsAndUnknownKeysAreIgnored) {
    auto j = record::ParseJsonText(R"({"count": 3, "somethingNew": [1,2], "items": [{"x": 1.5}]})");
    ASSERT_TRUE(j);
    int problems = 0;
    Outer o = ReadBack(*j, &problems);
    // Neither a missing field nor an unknown key counts as a problem. The same goes inside the
    // list, where the entry has no label and gets an empty one.
    EXPECT_EQ(problems, 0);
    EXPECT_EQ(o.count, 3);
    EXPECT_EQ(o.kind, Kind::None);
    ASSERT_EQ(o.items.size(), 1u);
    EXPECT_EQ(o.items[0], (Inner{1.5f, ""}));
}

TEST(RecordTest, BadValuesFallBackToDefaultsWithAReport) {
    struct Case {
        const char* json;
        const char* fieldInLog;
    };
    Case cases[] = {
        {R"({"kind": 7})", "kind"},           // enumeration out of range
        {R"({"kind": 1.5})", "kind"},         // not an integer
        {R"({"count": "many"})", "count"},    // wrong kind
        {R"({"count": 1e20})", "count"},      // does not fit
        {R"({"count": 2.5})", "count"},       // not whole
        {R"({"flag": 1})", "flag"},           // not a boolean
        {R"({"items": {"x": 1}})", "items"},  // not a list
        {R"({"items": [3]})", "items"},       // entry not a record
        {R"({"triple": [1, "x", 3]})", "triple"},
        {R"({"items": [{"x": 1e300}]})", "items.x"},  // beyond the float range
    };
    // Each case damages one field. The kind and count checks run for every case, so they also show
    // that a fault elsewhere, such as in items, leaves these two at their defaults.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        int problems = 0;
        Outer o = ReadBack(*record::ParseJsonText(c.json), &problems);
        EXPECT_GE(problems, 1);
        EXPECT_TRUE(log.Contains(c.fieldInLog)) << log.Dump();
        EXPECT_EQ(o.kind, Kind::None);
        EXPECT_EQ(o.count, 0);
    }
}

TEST(RecordTest, ListsLongerThanTheLimitAreCut) {
    Json j = Json::object();
    j["values"] = Json::array();
    for (int i = 0; i < 10; ++i) j["values"].push_back(i);
    Outer o;
    // The second argument caps the list length. Ten entries against a limit of 4 leave four, and
    // the cut is reported once for the list, not once for each of the six dropped entries.
    record::ReadContext ctx("test", 4);
    record::Read(j, o, ctx);
    EXPECT_EQ(o.values.size(), 4u);
    EXPECT_EQ(ctx.problems(), 1);
}

TEST(RecordTest, MalformedAndDeeplyNestedInputIsRejectedWithoutThrowing) {
    // A parser that recursed once per bracket with no depth bound could run out of stack here,
    // which no error return could report.
    std::string deep(100000, '[');
    for (const std::string& bad : {std::string("{\"count\": "), std::string("nul"), deep, std::string("\xff\xfe")}) {
        std::string err;
        EXPECT_FALSE(record::ParseJsonText(bad, &err));
        EXPECT_FALSE(err.empty());
    }
    std::string deepCbor(100000, '\x81');  // arrays of one element, nested
    EXPECT_FALSE(record::ParseCbor(deepCbor));
    EXPECT_FALSE(record::ParseCbor(std::string("\xbf\x61", 2)));
}

TEST(CheckedFrameTest, AcceptsOnlyAnIntactFrame) {
    std::string payload = "payload bytes";
    std::string frame = WrapCheckedFrame("CSG1", 3, payload);
    auto ok = UnwrapCheckedFrame(frame, "CSG1");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->version, 3u);
    // The payload comes back without the frame's own bytes.
    EXPECT_EQ(ok->payload, payload);

    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string flipped = frame;
    // Changes one bit and keeps the length, so a size check alone would let this frame through.
    flipped.back() ^= 0x01;
    std::vector<Case> cases = {
        {"empty", ""},
        {"header only, cut", frame.substr(0, 10)},
        {"payload cut", frame.substr(0, frame.size() - 1)},
        {"extra byte", frame + "x"},
        {"bad checksum", flipped},
        {"wrong magic", WrapCheckedFrame("XXXX", 3, payload)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        EXPECT_FALSE(UnwrapCheckedFrame(c.bytes, "CSG1", &err));
        EXPECT_FALSE(err.empty());
    }
}

TEST(CheckedFrameTest, Crc32MatchesTheStandardCheckValue) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
    std::string big(1000, 'a');
    // The second argument continues from an earlier result: the first 500 bytes, then the other
    // 500, must equal one pass over all 1000.
    EXPECT_EQ(Crc32(big.substr(500), Crc32(big.substr(0, 500))), Crc32(big));
}
