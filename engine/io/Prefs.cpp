/*
 * Keeps one process-wide map of typed values in memory and mirrors it to a JSON file. The getters,
 * setters and deletes first make sure the file has been loaded, then work on the map alone; a
 * change only raises the dirty flag. Flush turns that flag into a write through Save, which
 * serialises the whole map and replaces the file in one go. A failed write raises a second flag
 * that holds Flush back until RetryWrites lowers it. Parse and Serialise are the two halves of the
 * file format and must change together.
 */
#include "engine/io/Prefs.h"

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

// File layout: one object per kind, each mapping key to value.
//   { "float": {"volume": 0.8}, "int": {"level": 3}, "string": {"name": "Ann"} }
// Non-finite floats are written as the strings "NaN", "Infinity", "-Infinity".
// Other top-level members are ignored.
constexpr std::string_view kIntSection = "int";
constexpr std::string_view kFloatSection = "float";
constexpr std::string_view kStringSection = "string";

// The transparent comparator std::less<> lets a string_view be looked up without building a
// std::string. The variant's active alternative is the value's kind, so one key can hold only one
// kind at a time.
struct State {
    std::map<std::string, Value, std::less<>> values;
    std::string path;
    bool loaded = false;
    bool dirty = false;
    // The last write failed (full disk, read-only folder): Flush waits for
    // RetryWrites instead of trying again every frame.
    bool writeFailed = false;
};

// Built on the first call, so it is ready even when another static initialiser asks for a value.
State& S() {
    static State state;
    return state;
}

bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    // Floats are compared by bits, because == gets two cases wrong here: NaN never equals itself,
    // so storing it again would mark the state dirty each time, and 0.0 equals -0.0, so a change
    // of sign would be lost.
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// JSON has no literal for NaN or the infinities, hence the strings. A finite value such as 0.8f is
// written as the double it equals, about 0.800000011920929, and narrows back to the same float.
Json FloatToJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(f);  // exact; the double text round trips, so the float does too
}

bool FloatFromJson(const Json& j, float& out) {
    if (j.is_number()) {
        double d = j.get<double>();
        // Checked before narrowing, since converting a double beyond the float range is undefined:
        // 1e300 is refused. The negated form also refuses NaN.
        if (!(std::fabs(d) <= static_cast<double>(FLT_MAX))) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "NaN")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (s == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

bool IntFromJson(const Json& j, int& out) {
    // Must come before the signed test, because is_number_integer is true for unsigned numbers
    // too. A value above INT64_MAX read as int64_t would wrap to a negative number and could pass
    // the range test below. A number with a fraction part, even 3.0, matches neither branch and is
    // refused.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (j.is_number_integer()) {
        int64_t i = j.get<int64_t>();
        if (i < INT_MIN || i > INT_MAX) return false;
        out = static_cast<int>(i);
        return true;
    }
    return false;
}

// Fills values from the file text; on a fault returns false and says why.
bool Parse(const std::string& text, std::map<std::string, Value, std::less<>>& values, std::string& why) {
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        why = "not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        why = std::string("expected an object at the top, found ") + root.type_name();
        return false;
    }
    // The sections are read in this order, so a key present in both "int" and "float" is reported
    // while reading "float". A missing section is fine and adds nothing.
    for (std::string_view section : {kIntSection, kFloatSection, kStringSection}) {
        auto it = root.find(std::string(section));
        if (it == root.end()) continue;
        if (!it->is_object()) {
            why = "\"" + std::string(section) + "\" is " + it->type_name() + ", not an object";
            return false;
        }
        for (auto& [key, j] : it->items()) {
            Value value;
            bool ok = false;
            if (section == kIntSection) {
                int i = 0;
                ok = IntFromJson(j, i);
                value = i;
            } else if (section == kFloatSection) {
                float f = 0;
                ok = FloatFromJson(j, f);
                value = f;
            } else if (j.is_string()) {
                ok = true;
                value = j.get<std::string>();
            }
            // One bad entry fails the whole file. Entries already placed in values stay there, so
            // the caller has to clear the map.
            if (!ok) {
                why = "bad " + std::string(section) + " value for key \"" + key + "\"";
                return false;
            }
            if (!values.emplace(key, std::move(value)).second) {
                why = "key \"" + key + "\" appears with two kinds";
                return false;
            }
        }
    }
    return true;
}

std::string Serialise(const std::map<std::string, Value, std::less<>>& values) {
    Json root = Json::object();
    // These references stay valid while further sections are added, because nlohmann::json keeps
    // objects in a std::map. An object type stored in a vector, such as ordered_json, could move
    // them.
    Json& ints = root[std::string(kIntSection)] = Json::object();
    Json& floats = root[std::string(kFloatSection)] = Json::object();
    Json& strings = root[std::string(kStringSection)] = Json::object();
    for (auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            ints[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            floats[key] = FloatToJson(*f);
        else
            strings[key] = std::get<std::string>(value);
    }
    try {
        // The strict dump throws on invalid UTF-8, which is how the bad text is noticed and the
        // warning given; the second dump replaces the bytes instead of throwing.
        return root.dump(2) + "\n";
    } catch (const Json::exception&) {
        Log::Warning("Prefs: some prefs text is not valid UTF-8; the bad bytes are saved as U+FFFD");
        return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    }
}

void EnsureLoaded() {
    if (!S().loaded) Prefs::Load();
}

template <class T>
const T* Find(std::string_view key) {
    // The pointer leads into the map and holds only until that entry is changed or erased, so the
    // getters copy the value at once. get_if gives null for another kind, which makes a wrong kind
    // look like a missing key.
    EnsureLoaded();
    auto it = S().values.find(key);
    return it == S().values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Set(std::string_view key, Value value) {
    EnsureLoaded();
    auto& values = S().values;
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::move(value));
    } else {
        // Leaves the dirty flag as it was, so setting the same value every frame causes no write.
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    }
    S().dirty = true;
}

}  // namespace

bool Prefs::HasKey(std::string_view key) {
    EnsureLoaded();
    return S().values.find(key) != S().values.end();
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Prefs::DeleteKey(std::string_view key) {
    EnsureLoaded();
    auto it = S().values.find(key);
    if (it == S().values.end()) return;
    S().values.erase(it);
    S().dirty = true;
}

void Prefs::DeleteAll() {
    EnsureLoaded();
    if (S().values.empty()) return;
    S().values.clear();
    S().dirty = true;
}

void Prefs::Load() {
    State& s = S();
    s.values.clear();
    // Set before the file is touched, so a missing or unreadable file is tried once and not again
    // on each access.
    s.loaded = true;
    s.dirty = false;
    // The path is fixed here and reused by Save; a data folder that changes later has no effect
    // until the next Load.
    s.path = Paths::Join(Paths::PersistentData(), "prefs.json");
    if (!File::Exists(s.path)) return;

    std::string error;
    std::optional<std::string> text = File::ReadAll(s.path, error);
    if (!text) {
        Log::Warningf("Prefs: cannot read the prefs file '{}' ({}); starting with empty prefs", s.path, error);
        return;
    }
    std::string why;
    bool ok = false;
    try {
        ok = Parse(*text, s.values, why);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!ok) {
        // Parse may have stored some entries before it met the fault; dropping them avoids running
        // on half a file.
        s.values.clear();
        Log::Warningf("Prefs: the prefs file '{}' is corrupt ({}); starting with empty prefs", s.path, why);
    }
}

// Writes even when nothing is dirty. The dirty flag falls only after the write succeeds, so a
// failure loses no pending change.
bool Prefs::Save() {
    EnsureLoaded();
    State& s = S();
    if (!File::WriteAtomic(s.path, Serialise(s.values))) {
        s.writeFailed = true;  // File has logged why
        return false;
    }
    s.dirty = false;
    s.writeFailed = false;
    return true;
}

bool Prefs::Flush() {
    // The order matters: with nothing to write the answer is true even while an earlier failure is
    // still flagged.
    if (!S().loaded || !S().dirty) return true;
    if (S().writeFailed) return false;
    return Save();
}

void Prefs::RetryWrites() {
    State& s = S();
    if (!s.writeFailed) return;
    // Lowered before Flush, which would otherwise return at once. If the write fails again, Save
    // raises the flag anew.
    s.writeFailed = false;
    Flush();
}

void Prefs::Unload() {
    State& s = S();
    s.values.clear();
    s.path.clear();
    s.loaded = false;
    s.dirty = false;
    s.writeFailed = false;
}

}  // namespace engine
