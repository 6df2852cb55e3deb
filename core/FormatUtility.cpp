/*
 * Turns base-unit money and durations into display text, and typed text back into base amounts.
 * One row per currency drives both directions: FormatMoney multiplies by the row's rate, picks a
 * number format, writes the unsigned size and puts the sign on last, while TryParseAmount reads a
 * float, divides by the same rate and rounds to the row's scale. Functions without a currency
 * argument read GameBuilder::currency at each call, so the same amount gives different text once
 * that option changes. The component part only keeps one persistent instance; the money and time
 * functions are static and do not need it.
 */
#include "core/FormatUtility.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "core/GameBuilder.h"
#include "core/MoneyMath.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Log.h"

bool FormatUtility::isSceneReady = false;
bool FormatUtility::hasLoadError = false;
bool FormatUtility::canSave = false;
engine::Ref<FormatUtility> FormatUtility::Ins;

namespace {

// Initialising this constant is what registers the reset; its value is never read, hence the
// attribute.
[[maybe_unused]] const bool g_resetRegistered = engine::StaticReset::Register([] { FormatUtility::ResetStatics(); });

// Texts are built in a stack buffer and turned into the result string once.
using Buffer = fmt::basic_memory_buffer<char, 128>;

struct CurrencyRow {
    float rate;
    std::string_view symbol;
    std::string_view centSuffix;  // empty: no cent form
    // Steps per base unit that a typed amount is rounded to. A rate of 2 needs the finer 1000:
    // 0.25 AUD is 0.125 base, which steps of 1/100 would turn into 0.12 and show again as 0.24.
    float amountScale;
};

// Indexed by CurrencyType value + 1 (None first).
constexpr CurrencyRow kCurrencies[] = {
    {1.0f, "$", "¢", 100.0f},       // None
    {1.0f, "$", "¢", 100.0f},       // USD
    {1.0f, "€", "¢", 100.0f},       // Euro
    {100.0f, "¥", "", 100.0f},      // Yen
    {1.0f, "£", "p", 100.0f},       // GBP
    {2.5f, "¥", "", 1000.0f},       // CNY
    {1.0f, "$", "¢", 100.0f},       // CAD
    {2.0f, "$", "¢", 1000.0f},      // AUD
    {2.0f, "RM", " sen", 1000.0f},  // MYR
};

// Keeps the table index in bounds for any stored value. The upper limit names the last enumerator,
// so a currency added after MYR needs this limit moved as well as a new row at the end of
// kCurrencies.
CurrencyType Known(CurrencyType c) {
    int v = static_cast<int>(c);
    return (v >= 0 && v <= static_cast<int>(CurrencyType::MYR)) ? c : CurrencyType::None;
}

const CurrencyRow& Row(CurrencyType c) { return kCurrencies[static_cast<int>(Known(c)) + 1]; }

// --- number formats ------------------------------------------------------

struct NumberFormat {
    bool grouped = false;
    int decimals = 2;
    // Lets FormatMoney compare parsed formats instead of strings, so "F", "f2" and "F2" all count
    // as kF2.
    bool operator==(const NumberFormat&) const = default;
};

constexpr NumberFormat kF2{false, 2};
constexpr NumberFormat kN2{true, 2};
constexpr NumberFormat kN0{true, 0};
constexpr NumberFormat kF0{false, 0};
constexpr int kMaxDecimals = 15;

std::optional<NumberFormat> ReadFormat(std::string_view f) {
    if (f.empty()) return std::nullopt;
    NumberFormat nf;
    switch (f[0]) {
        case 'F':
        case 'f': nf.grouped = false; break;
        case 'N':
        case 'n': nf.grouped = true; break;
        default: return std::nullopt;
    }
    if (f.size() == 1) return nf;  // no digits: 2 decimals
    // At most a letter and two digits pass, so n stays at or below 99 and cannot overflow before
    // the kMaxDecimals check.
    if (f.size() > 3) return std::nullopt;
    int n = 0;
    for (char c : f.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n > kMaxDecimals) return std::nullopt;
    nf.decimals = n;
    return nf;
}

NumberFormat FormatOrF2(std::string_view f) {
    if (std::optional<NumberFormat> nf = ReadFormat(f)) return *nf;
    engine::Log::Warningf("FormatUtility: unknown number format '{}', using F2", f);
    return kF2;
}

// Writes a non-negative value (or a non-finite one) in the format.
void WriteNumber(Buffer& out, float value, NumberFormat nf) {
    if (!nf.grouped) {
        fmt::format_to(std::back_inserter(out), "{:.{}f}", value, nf.decimals);
        return;
    }
    Buffer plain;
    fmt::format_to(std::back_inserter(plain), "{:.{}f}", value, nf.decimals);
    std::string_view s(plain.data(), plain.size());
    size_t intEnd = s.find('.');
    // No point is present with 0 decimals or for a non-finite value; the whole text then counts as
    // the integer part.
    if (intEnd == std::string_view::npos) intEnd = s.size();
    for (size_t i = 0; i < intEnd; ++i) {
        // A comma goes in wherever the digits still to write are a multiple of three: for 1234567
        // that is before the 2 (six left) and before the 5 (three left), giving 1,234,567.
        if (i > 0 && (intEnd - i) % 3 == 0) out.push_back(',');
        out.push_back(s[i]);
    }
    out.append(s.substr(intEnd));
}

void Append(Buffer& out, std::string_view s) { out.append(s); }

bool HasNonZeroDigit(const Buffer& b) {
    return std::any_of(b.begin(), b.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// --- parsing -----------------------------------------------------------------

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Sign of the decimal exponent of a number that is out of even the double
// range (true: it is tiny). `p..end` is a valid number without sign.
bool IsTinyMagnitude(const char* p, const char* end) {
    int64_t intDigits = 0, fracZeros = 0;
    bool inFraction = false, seenNonZero = false;
    int64_t exponent = 0;
    for (; p < end; ++p) {
        char c = *p;
        if (c == '.') {
            inFraction = true;
            continue;
        }
        if (c == 'e' || c == 'E') {
            ++p;
            bool negative = false;
            if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
            // The cap keeps an exponent of arbitrary length from overflowing the integer while
            // leaving its sign decisive for ordinary text lengths.
            for (; p < end; ++p) exponent = std::min<int64_t>(exponent * 10 + (*p - '0'), 1'000'000'000);
            if (negative) exponent = -exponent;
            break;
        }
        if (!seenNonZero && c == '0') {
            if (inFraction) ++fracZeros;
            continue;
        }
        if (!seenNonZero) seenNonZero = true;
        if (!inFraction) ++intDigits;
    }
    int64_t magnitude = intDigits > 0 ? intDigits + exponent : exponent - fracZeros;
    return magnitude <= 0;
}

}  // namespace

// --- text ----------------------------------------------------------------------

void FormatUtility::ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    if (what.empty()) return;
    // The search resumes behind the inserted text; otherwise replacing "a" with "aa" would never
    // end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::string FormatUtility::Replaced(std::string text, std::string_view what, std::string_view with) {
    ReplaceAll(text, what, with);
    return text;
}

// --- flags and component ------------------------------------------------------

void FormatUtility::ResetStatics() {
    isSceneReady = false;
    hasLoadError = false;
    canSave = false;
    Ins.Reset();
}

void FormatUtility::Awake() {
    // Awake may run again on the registered instance itself, which matches neither branch and is
    // left alone.
    FormatUtility* current = Ins.Get();
    if (!current) {
        Ins = this;
        engine::DontDestroyOnLoad(&gameObject());
    } else if (current != this) {
        engine::Destroy(&gameObject());
    }
}

// --- currency table --------------------------------------------------------------

float FormatUtility::GetCurrencyRate() { return GetCurrencyRate(GameBuilder::currency); }

float FormatUtility::GetCurrencyRate(CurrencyType currency) { return Row(currency).rate; }

std::string_view FormatUtility::GetCurrencySymbol(CurrencyType currency) { return Row(currency).symbol; }

// Unlike ConvertPrice, the product is returned unrounded.
float FormatUtility::ConvertToCurrency(CurrencyType currencyType, float baseValue) {
    return GetCurrencyRate(currencyType) * baseValue;
}

float FormatUtility::ConvertPrice(float price) {
    float converted = GetCurrencyRate() * price;
    return money::RoundCents(converted);
}

float FormatUtility::GetAmountScale() { return Row(GameBuilder::currency).amountScale; }

bool FormatUtility::CurrencyHasDecimals(CurrencyType currencyType) { return currencyType != CurrencyType::Yen; }

// --- typed numbers -------------------------------------------------------------------

bool FormatUtility::TryParseFloat(std::string_view text, float& value) {
    // The separators are counted first so the copy loop can recognise the last one. "1,234.56" and
    // "1.234,56" both become 1234.56, but a single separator is always the decimal point: "1,234"
    // reads as 1.234.
    size_t points = 0;
    for (char c : text)
        if (c == ',' || c == '.') ++points;
    Buffer buf;
    size_t seen = 0;
    for (char c : text) {
        if (c == ',' || c == '.') {
            if (++seen < points) continue;  // only the last point stays
            buf.push_back('.');
        } else {
            buf.push_back(c);
        }
    }
    const char* p = buf.data();
    const char* end = p + buf.size();
    while (p < end && IsBlank(*p)) ++p;
    while (end > p && IsBlank(end[-1])) --end;
    bool negative = false;
    if (p < end && *p == '+') {
        ++p;
        // from_chars accepts a minus but no plus, so the plus is skipped by hand; without this
        // test "+-5" would then read as -5.
        if (p < end && *p == '-') return false;
    } else if (p < end && *p == '-') {
        negative = true;
    }
    if (p == end) return false;

    float parsed = 0.0f;
    auto [ptr, ec] = std::from_chars(p, end, parsed, std::chars_format::general);
    // from_chars reports overflow and underflow with the same code and leaves parsed unchanged, so
    // a second read as double tells them apart: "1e39" is refused, "1e-50" becomes 0. Text beyond
    // even the double range is decided by IsTinyMagnitude.
    if (ec == std::errc::result_out_of_range && ptr == end) {
        // Too large for a float is no number; too small reads as zero.
        double wide = 0.0;
        auto [wptr, wec] = std::from_chars(p, end, wide, std::chars_format::general);
        if (wec == std::errc()) {
            if (std::fabs(wide) > double(FLT_MAX)) return false;
            parsed = static_cast<float>(wide);
        } else {
            const char* digits = negative ? p + 1 : p;
            if (!IsTinyMagnitude(digits, end)) return false;
            parsed = negative ? -0.0f : 0.0f;
        }
    } else if (ec != std::errc() || ptr != end) {
        return false;
    }
    if (!std::isfinite(parsed)) return false;  // "inf", "nan" and the like
    value = parsed;
    return true;
}

// A result of 0 can mean a typed zero or unreadable text; TryParseFloat tells the two apart.
float FormatUtility::ParseFloat(std::string_view text) {
    float value = 0.0f;
    return TryParseFloat(text, value) ? value : 0.0f;
}

float FormatUtility::ToBaseAmount(float displayAmount) {
    float base = displayAmount / GetCurrencyRate();
    return money::RoundToScale(base, GetAmountScale());
}

bool FormatUtility::TryParseAmount(std::string_view text, float& baseAmount) {
    float typed = 0.0f;
    if (!TryParseFloat(text, typed)) return false;
    float base = ToBaseAmount(typed);
    // A finite typed value near the float limit can still overflow when it is multiplied by the
    // scale, so the result is tested again before baseAmount is written.
    if (!std::isfinite(base)) return false;
    baseAmount = base;
    return true;
}

// --- texts ---------------------------------------------------------------------------------

std::string FormatUtility::FormatMoney(float price, bool useDashAsZero, bool useCurrencySymbol, bool useCentSymbol,
                                       std::string_view decimalString) {
    if (price <= 0.0f && useDashAsZero) return "-";

    const CurrencyType currency = Known(GameBuilder::currency);
    const CurrencyRow& row = Row(currency);
    const float v = row.rate * price;
    const bool negative = v < 0.0f;
    float size = negative ? -v : v;
    // The choice rests on the size without its sign, so 0.5 and -0.5 both use F2. Below 1
    // decimalString is not even read, and an unknown format there logs no warning.
    NumberFormat nf = size < 1.0f ? kF2 : FormatOrF2(decimalString);

    Buffer body;
    if (currency == CurrencyType::Yen) {
        // The default two-decimal format turns into a grouped whole number, so a price of 12.5
        // shows as "¥1,250". Other formats are kept, and because the value is rounded first, "F1"
        // still shows a whole amount: 12.5 yen becomes "¥12.0".
        if (nf == kF2 || nf == kN2) nf = kN0;
        size = money::RoundWhole(size);
        if (useCurrencySymbol) Append(body, row.symbol);
        WriteNumber(body, size, nf);
    } else if (currency == CurrencyType::CNY) {
        if (useCurrencySymbol) Append(body, row.symbol);
        WriteNumber(body, size, nf);
    } else if (useCurrencySymbol && useCentSymbol && !negative && size < 1.0f) {
        float cents = size * 100.0f;
        WriteNumber(body, money::RoundWhole(cents), kF0);
        Append(body, row.centSuffix);
    } else {
        if (useCurrencySymbol) Append(body, row.symbol);
        WriteNumber(body, size, nf);
    }

    // The sign is decided on the finished digits, not on v: -0.004 is written as "$0.00" and gets
    // no minus, while -0.5 becomes "-$0.50". Currency symbols contain no digits, so they cannot
    // affect the test.
    const bool sign = negative && HasNonZeroDigit(body);
    std::string result;
    result.reserve(body.size() + (sign ? 1 : 0));
    if (sign) result.push_back('-');
    result.append(body.data(), body.size());
    return result;
}

// Which parts a duration shows (d, h, m, s are the day, hour, minute and
// second counts; D, H, M, S mean "asked for and above zero"):
// - days when D;
// - hours when D and (H or M or S), or when not D and H;
// - after an hour part, minutes unless removeZero and D and m = 0 (then the
//   seconds are dropped too) or neither M nor S holds; without an hour part,
//   minutes when M;
// - seconds when S, or when neither days nor hours were written (with
//   removeZero only when s > 0).
std::string FormatUtility::FormatDuration(float time, bool showDay, bool showHour, bool showMinutes, bool showSeconds,
                                          bool removeZero, bool convertDayToHour) {
    // Whole seconds of max(time, 0); NaN counts as 0, huge values are capped.
    double whole = time > 0.0f ? std::floor(double(time)) : 0.0;
    // The cap is applied while the value is still a double, because converting an infinite or too
    // large double to int64_t is undefined.
    const int64_t t = static_cast<int64_t>(std::min(whole, 9.0e15));
    const int64_t d = t / 86400;
    // With convertDayToHour the hours are the total: 90000 s gives 25 instead of 1.
    const int64_t h = convertDayToHour ? t / 3600 : (t % 86400) / 3600;
    const int64_t m = (t % 3600) / 60;
    const int64_t s = t % 60;
    const bool D = showDay && d > 0;
    const bool H = showHour && h > 0;
    const bool M = showMinutes && m > 0;
    bool S = showSeconds && s > 0;

    Buffer out;
    auto part = [&out](int64_t value, std::string_view unit) {
        if (out.size() > 0) out.push_back(' ');
        fmt::format_to(std::back_inserter(out), "{}", value);
        out.append(unit);
    };

    if (D) part(d, kDayUnit);
    // After a day part the hours are written even at 0 when a smaller part is due, so with all
    // parts shown 86700 s reads "1d 0h 5min".
    const bool hourWritten = (D && (H || M || S)) || (!D && H);
    if (hourWritten) part(h, kHourUnit);
    if (hourWritten) {
        // For 90007 s with all parts shown, removeZero gives "1d 1h" and its absence "1d 1h 0min
        // 7s". Without a day part the zero minutes stay: 3607 s is "1h 0min 7s" either way.
        if (removeZero && D && m == 0) {
            S = false;
        } else if (M || S) {
            part(m, kMinuteUnit);
        }
    } else if (M) {
        part(m, kMinuteUnit);
    }
    // Seconds appear here even with showSeconds off, so that short times have a text: 120 s gives
    // "2min 0s". With removeZero that becomes "2min", and a time of 0 gives an empty string.
    if (S || (!D && !hourWritten && (!removeZero || s > 0))) part(s, kSecondUnit);
    return std::string(out.data(), out.size());
}
