#pragma once
// The record codec: records (see engine/io/Record.h) to and from
// nlohmann::ordered_json, which keeps the declared field order, and that JSON
// to and from JSON text or CBOR. Include this only from .cpp files.
//
// Reading is forgiving and safe:
// - a missing field keeps the value the record already has (its default), so
//   a record written by an older format reads with the newer fields at their
//   defaults; unknown keys are ignored;
// - a value of the wrong kind, an enumeration value outside its range or a
//   list longer than the limit is reported to the ReadContext (one log line
//   each, capped) and the field keeps its default (a list is cut);
// - floats are written in the shortest form that reads back to the same
//   float; a non-finite float is written as null and read as 0 with a report.
// Parsing rejects nesting deeper than kMaxNesting instead of recursing into it.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Record.h"

namespace engine::record {

using Json = nlohmann::ordered_json;

constexpr int kMaxNesting = 64;

class ReadContext {
public:
    explicit ReadContext(std::string source, size_t maxListLength = 4'000'000)
        : source_(std::move(source)), maxListLength_(maxListLength) {}
    // Logs one warning naming the source and the field path (capped).
    void Problem(std::string_view what);
    int problems() const { return problems_; }
    size_t maxListLength() const { return maxListLength_; }
    void Push(std::string_view name) { path_.emplace_back(name); }
    void Pop() { path_.pop_back(); }
    std::string Path() const;

private:
    std::string source_;
    size_t maxListLength_;
    std::vector<std::string> path_;
    int problems_ = 0;
};

// Types with their own file form specialise Codec with
//   static void Write(Json&, const T&);  static void Read(const Json&, T&, ReadContext&);
template <class T, class = void>
struct Codec;

template <class T>
void Write(Json& out, const T& value);
template <class T>
void Read(const Json& in, T& value, ReadContext& ctx);

template <class>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class, class = void>
struct HasCodec : std::false_type {};
template <class T>
struct HasCodec<T, std::void_t<decltype(Codec<T>::Write)>> : std::true_type {};

inline void WriteFloat(Json& out, double v, bool single) {
    if (!std::isfinite(v)) {
        out = nullptr;
        return;
    }
    char buf[64];
    std::to_chars_result r =
        single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v)) : std::to_chars(buf, buf + sizeof buf, v);
    double shortest = 0;
    std::from_chars(buf, r.ptr, shortest);
    out = shortest;
}

template <class T>
void Write(Json& out, const T& value) {
    if constexpr (HasCodec<T>::value) {
        Codec<T>::Write(out, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<long long>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        WriteFloat(out, static_cast<double>(value), std::is_same_v<T, float>);
    } else if constexpr (std::is_integral_v<T>) {
        out = value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            Write(out, *value);
        else
            out = nullptr;
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        out = Json::array();
        auto& arr = out.get_ref<Json::array_t&>();
        arr.reserve(value.size());
        for (const auto& e : value) {
            arr.emplace_back();
            Write(arr.back(), static_cast<const typename T::value_type&>(e));
        }
    } else if constexpr (IsRecord<T>::value) {
        out = Json::object();
        std::apply([&](const auto&... f) { ((Write(out[f.name], value.*(f.member))), ...); },
                   RecordFields<T>::fields());
    } else {
        static_assert(sizeof(T) == 0, "type has no file form: add RecordFields or a Codec");
    }
}

template <class T>
void ReadNumber(const Json& in, T& value, ReadContext& ctx) {
    if (in.is_null() && std::is_floating_point_v<T>) {
        value = 0;
        ctx.Problem("non-finite number stored as null, read as 0");
        return;
    }
    if (!in.is_number()) {
        ctx.Problem("expected a number");
        return;
    }
    if constexpr (std::is_floating_point_v<T>) {
        double d = in.get<double>();
        if (!std::isfinite(d)) {
            value = 0;
            ctx.Problem("non-finite number read as 0");
            return;
        }
        if constexpr (std::is_same_v<T, float>) {
            // Anything below the largest float plus half a unit in the last
            // place still rounds to a finite float.
            const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
            if (std::fabs(d) >= limit) {
                ctx.Problem("number too large for its field");
                return;
            }
        }
        value = static_cast<T>(d);
    } else {
        long double d = in.is_number_float()      ? static_cast<long double>(in.get<double>())
                        : in.is_number_unsigned() ? static_cast<long double>(in.get<unsigned long long>())
                                                  : static_cast<long double>(in.get<long long>());
        if (!(d >= static_cast<long double>(std::numeric_limits<T>::min()) &&
              d <= static_cast<long double>(std::numeric_limits<T>::max())) ||
            d != std::floor(d)) {
            ctx.Problem("integer out of range");
            return;
        }
        if (in.is_number_unsigned())
            value = static_cast<T>(in.get<unsigned long long>());
        else if (in.is_number_integer())
            value = static_cast<T>(in.get<long long>());
        else
            value = static_cast<T>(d);
    }
}

template <class T>
void Read(const Json& in, T& value, ReadContext& ctx) {
    if constexpr (HasCodec<T>::value) {
        Codec<T>::Read(in, value, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (in.is_boolean())
            value = in.get<bool>();
        else
            ctx.Problem("expected true or false");
    } else if constexpr (std::is_enum_v<T>) {
        long long raw = 0;
        ReadNumber(in, raw, ctx);
        if (!in.is_number_integer()) return;
        if (!EnumTraits<T>::IsValid(raw) ||
            raw < static_cast<long long>(std::numeric_limits<std::underlying_type_t<T>>::min()) ||
            raw > static_cast<long long>(std::numeric_limits<std::underlying_type_t<T>>::max())) {
            ctx.Problem("enumeration value out of range");
            return;
        }
        value = static_cast<T>(raw);
    } else if constexpr (std::is_arithmetic_v<T>) {
        ReadNumber(in, value, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (in.is_string())
            value = in.get_ref<const std::string&>();
        else
            ctx.Problem("expected text");
    } else if constexpr (IsOptional<T>::value) {
        if (in.is_null()) {
            value.reset();
        } else {
            typename T::value_type v{};
            Read(in, v, ctx);
            value = std::move(v);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) {
            ctx.Problem("expected a list");
            return;
        }
        size_t n = in.size();
        if (n > ctx.maxListLength()) {
            ctx.Problem("list too long; cut");
            n = ctx.maxListLength();
        }
        T out;
        out.resize(n);
        for (size_t i = 0; i < n; ++i) {
            typename T::value_type e{};
            Read(in[i], e, ctx);
            out[i] = std::move(e);
        }
        value = std::move(out);
    } else if constexpr (IsStdArray<T>::value) {
        if (!in.is_array()) {
            ctx.Problem("expected a list");
            return;
        }
        for (size_t i = 0; i < value.size() && i < in.size(); ++i) Read(in[i], value[i], ctx);
    } else if constexpr (IsRecord<T>::value) {
        if (!in.is_object()) {
            ctx.Problem("expected a record");
            return;
        }
        std::apply(
            [&](const auto&... f) {
                (([&] {
                     auto it = in.find(f.name);
                     if (it == in.end()) return;  // older format: keep the default
                     ctx.Push(f.name);
                     Read(*it, value.*(f.member), ctx);
                     ctx.Pop();
                 }()),
                 ...);
            },
            RecordFields<T>::fields());
    } else {
        static_assert(sizeof(T) == 0, "type has no file form: add RecordFields or a Codec");
    }
}

// Text and binary forms of a JSON value. Parsing never throws and never
// recurses deeper than kMaxNesting.
std::string ToJsonText(const Json& value, int indent = -1);
std::string ToCbor(const Json& value);
std::optional<Json> ParseJsonText(std::string_view text, std::string* error = nullptr);
std::optional<Json> ParseCbor(std::string_view bytes, std::string* error = nullptr);

}  // namespace engine::record
