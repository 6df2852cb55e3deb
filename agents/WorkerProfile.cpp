/*
 * Turns the text of the workers' data file into a checked WorkerDataAsset, and gives a profile its
 * display texts and icon counts. LoadFile reads the text and hands it to LoadFromString, which
 * parses it and passes a single Reader down through ReadAsset to the functions for one profile or
 * one rest point. Every check returns false on a problem and its caller stops at once, so the
 * error line names the first bad entry. A partly filled asset is dropped, not returned.
 */
#include "agents/WorkerProfile.h"

#include <cmath>
#include <initializer_list>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "agents/WorkerManager.h"
#include "core/FormatUtility.h"
#include "engine/io/File.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"

using Json = nlohmann::json;

namespace {

// The profile's own time: the speed-up divided it by the factor.
float BeforeSpeedUp(float seconds) { return WorkerManager::GetSpeedFactor() != 1.0f ? seconds * 1.3f : seconds; }

// Reads the file's fields; the first problem is kept as (entry, reason).
class Reader {
public:
    bool failed() const { return !entry_.empty(); }
    const std::string& entry() const { return entry_; }
    const std::string& reason() const { return reason_; }

    // Returns false in every case, so that a check can end in "return Fail(...)" or "condition ||
    // Fail(...)" and pass the failure straight up.
    bool Fail(const std::string& entry, const std::string& reason) {
        if (!failed()) {
            // The document itself has an empty path, and failed() goes by entry_ being non-empty.
            // Without the substitute name a problem at the top level would not count as a failure.
            entry_ = entry.empty() ? "(top level)" : entry;
            reason_ = reason;
        }
        return false;
    }

    // Checks both ways: no key outside the list and no listed key absent. Callers rely on this,
    // because indexing a const JSON object with a missing key is undefined behaviour. A field
    // mistyped as "hirefee" is reported as unknown before the absent "hireFee" is looked for.
    bool Object(const Json& v, const std::string& path, std::initializer_list<std::string_view> keys) {
        if (!v.is_object()) return Fail(path, "must be an object");
        for (auto it = v.begin(); it != v.end(); ++it) {
            bool known = false;
            for (std::string_view k : keys) known = known || it.key() == k;
            if (!known) return Fail(Sub(path, it.key()), "is not a field of this record");
        }
        for (std::string_view k : keys)
            if (v.find(k) == v.end()) return Fail(Sub(path, k), "is missing");
        return true;
    }

    bool Text(const Json& v, const std::string& path, std::string& out, bool mayBeEmpty) {
        if (!v.is_string()) return Fail(path, "must be a text");
        out = v.get<std::string>();
        if (!mayBeEmpty && out.empty()) return Fail(path, "must not be empty");
        return true;
    }

    // Takes whole numbers and decimals alike. JSON has no infinity, but 1e39 becomes one when
    // narrowed to float, so the finite test is made on the converted value.
    bool Number(const Json& v, const std::string& path, float& out) {
        if (!v.is_number()) return Fail(path, "must be a number");
        out = v.get<float>();
        if (!std::isfinite(out)) return Fail(path, "must be a finite number");
        return true;
    }

    bool Positive(const Json& v, const std::string& path, float& out) {
        if (!Number(v, path, out)) return false;
        return out > 0.0f || Fail(path, "must be above 0");
    }

    bool NotNegative(const Json& v, const std::string& path, float& out) {
        if (!Number(v, path, out)) return false;
        return out >= 0.0f || Fail(path, "must not be below 0");
    }

    bool Bool(const Json& v, const std::string& path, bool& out) {
        if (!v.is_boolean()) return Fail(path, "must be true or false");
        out = v.get<bool>();
        return true;
    }

    // The range is checked on the wide integer before the cast, so a huge number is refused
    // instead of being cut down to a plausible level. A value written as 2.0 is refused too, since
    // the parser stores it as a floating-point number.
    bool Level(const Json& v, const std::string& path, int& out) {
        if (!v.is_number_integer()) return Fail(path, "must be a whole number");
        const long long n = v.get<long long>();
        if (n < 1 || n > 1000) return Fail(path, "must be a shop level from 1 to 1000");
        out = static_cast<int>(n);
        return true;
    }

    bool List(const Json& v, const std::string& path) { return v.is_array() || Fail(path, "must be a list"); }

    // Together with At this builds the entry names of the error line, such as
    // "profiles[2].hireFee". With an empty path the key stands alone, without a leading dot.
    static std::string Sub(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    static std::string At(const std::string& path, size_t i) { return fmt::format("{}[{}]", path, i); }

private:
    std::string entry_;
    std::string reason_;
};

bool ReadProfile(Reader& r, const Json& v, const std::string& p, WorkerProfile& w) {
    // Must come first: it proves that every key indexed below is present.
    if (!r.Object(v, p,
                  {"workerName", "portrait", "restockTime", "checkoutTime", "speedBonus", "salaryPerDay", "hireFee",
                   "rushMin", "rushMax", "requiredLevel", "descriptionTerm", "leavesEarly"}))
        return false;
    auto at = [&](const char* key) { return Reader::Sub(p, key); };
    // The chain stops at the first bad field and leaves the rest of w at its defaults. The rush
    // range is tested only once both bounds have been read: rushMin 5 with rushMax 1 gives 6 to 6
    // and passes, while rushMin 6 would start at 7 and fail.
    return r.Text(v["workerName"], at("workerName"), w.workerName, false) &&
           r.Text(v["portrait"], at("portrait"), w.portrait, true) &&
           r.Positive(v["restockTime"], at("restockTime"), w.restockTime) &&
           r.Positive(v["checkoutTime"], at("checkoutTime"), w.checkoutTime) &&
           r.NotNegative(v["speedBonus"], at("speedBonus"), w.speedBonus) &&
           r.NotNegative(v["salaryPerDay"], at("salaryPerDay"), w.salaryPerDay) &&
           r.NotNegative(v["hireFee"], at("hireFee"), w.hireFee) &&
           r.NotNegative(v["rushMin"], at("rushMin"), w.rushMin) && r.Number(v["rushMax"], at("rushMax"), w.rushMax) &&
           // The rush is drawn from rushMin + 1 .. rushMax + 5.
           (w.rushMax + 5.0f >= w.rushMin + 1.0f ||
            r.Fail(at("rushMax"), "must give a range: rushMax + 5 >= rushMin + 1")) &&
           r.Level(v["requiredLevel"], at("requiredLevel"), w.requiredLevel) &&
           r.Text(v["descriptionTerm"], at("descriptionTerm"), w.descriptionTerm, false) &&
           r.Bool(v["leavesEarly"], at("leavesEarly"), w.leavesEarly);
}

// The four numbers are collected first, so out is written only when all of them are good.
bool ReadRestPoint(Reader& r, const Json& v, const std::string& p, WorkerRestPoint& out) {
    if (!v.is_array() || v.size() != 4) return r.Fail(p, "must be [x, y, z, yawDegrees]");
    float n[4];
    for (size_t i = 0; i < 4; ++i)
        if (!r.Number(v[i], Reader::At(p, i), n[i])) return false;
    out.position = {n[0], n[1], n[2]};
    out.yawDegrees = n[3];
    return true;
}

bool ReadAsset(Reader& r, const Json& doc, WorkerDataAsset& a) {
    if (!r.Object(doc, "", {"profiles", "restPoints", "taskNameTerms"})) return false;
    const Json& profiles = doc["profiles"];
    const Json& rests = doc["restPoints"];
    const Json& tasks = doc["taskNameTerms"];
    // All three must be lists before their lengths are compared and their entries indexed below.
    if (!r.List(profiles, "profiles") || !r.List(rests, "restPoints") || !r.List(tasks, "taskNameTerms")) return false;
    if (profiles.empty()) return r.Fail("profiles", "must list at least one worker");
    if (profiles.size() > static_cast<size_t>(WorkerDataAsset::kMaxWorkers))
        return r.Fail("profiles", fmt::format("lists {} workers; at most {} are allowed", profiles.size(),
                                              WorkerDataAsset::kMaxWorkers));
    // A worker finds its rest point by its own index, so the lengths must agree. Three workers
    // with two points are refused here, before any single entry is looked at.
    if (rests.size() != profiles.size())
        return r.Fail("restPoints", fmt::format("lists {} points for {} workers; one per worker is needed",
                                                rests.size(), profiles.size()));
    // These are tasks 0 to 2, whose numbers GetTaskName uses as indexes into this list. Another
    // task numbered 3 would need this count raised as well.
    if (tasks.size() != 3) return r.Fail("taskNameTerms", "must hold 3 terms: Rest, ManCounter, RestockShelf");
    a.profiles.resize(profiles.size());
    for (size_t i = 0; i < profiles.size(); ++i)
        if (!ReadProfile(r, profiles[i], Reader::At("profiles", i), a.profiles[i])) return false;
    a.restPoints.resize(rests.size());
    for (size_t i = 0; i < rests.size(); ++i)
        if (!ReadRestPoint(r, rests[i], Reader::At("restPoints", i), a.restPoints[i])) return false;
    a.taskNameTerms.resize(tasks.size());
    for (size_t i = 0; i < tasks.size(); ++i)
        if (!r.Text(tasks[i], Reader::At("taskNameTerms", i), a.taskNameTerms[i], false)) return false;
    return true;
}

}  // namespace

// The upper bounds are exclusive, so exactly 1.0 s is already "Fast". The returned words are not
// shown as they are: the text getters below use them as localization terms.
std::string WorkerProfile::RatingTerm(float seconds) {
    if (seconds < 1.0f) return "Very Fast";
    if (seconds < 1.75f) return "Fast";
    if (seconds < 2.5f) return "Normal";
    if (seconds < 3.0f) return "Slow";
    return "Very Slow";
}

// Uses the first three limits of RatingTerm, so a change to those limits has to be made in both.
// "Slow" and "Very Slow" both give no icon.
int WorkerProfile::IconCount(float seconds) {
    if (seconds < 1.0f) return 3;
    if (seconds < 1.75f) return 2;
    if (seconds < 2.5f) return 1;
    return 0;
}

std::string WorkerProfile::GetDescription() const { return engine::Localization::Get(descriptionTerm); }
std::string WorkerProfile::GetCheckoutSpeedText() const { return engine::Localization::Get(RatingTerm(checkoutTime)); }
std::string WorkerProfile::GetRestockSpeedText() const { return engine::Localization::Get(RatingTerm(restockTime)); }
// Meant for profiles from the manager's list, whose times the boost has divided. An original 1.8 s
// is about 1.38 s after the boost and its text says "Fast", but the icons rate 1.8 s again and
// show 1.
int WorkerProfile::Star() const { return IconCount(BeforeSpeedUp(restockTime)); }
int WorkerProfile::Plus() const { return IconCount(BeforeSpeedUp(checkoutTime)); }

std::string WorkerProfile::GetSalaryText() const {
    return FormatUtility::FormatMoney(salaryPerDay, false, true, false, "F2") + "/" + engine::Localization::Get("day");
}

std::optional<WorkerDataAsset> WorkerDataAsset::LoadFromString(std::string_view json, std::string_view sourceName) {
    Json doc;
    // The parser throws on malformed text. Catching it here turns a bad file into one log line and
    // an empty result for the caller.
    try {
        doc = Json::parse(json);
    } catch (const Json::exception& e) {
        engine::Log::Errorf("{}: cannot load: not valid JSON ({})", sourceName, e.what());
        return std::nullopt;
    }
    WorkerDataAsset asset;
    Reader reader;
    // The second test refuses the file if a problem was recorded, even should the call chain
    // return true.
    if (!ReadAsset(reader, doc, asset) || reader.failed()) {
        engine::Log::Errorf("{}: cannot load: entry '{}' {}", sourceName, reader.entry(), reader.reason());
        return std::nullopt;
    }
    return asset;
}

std::optional<WorkerDataAsset> WorkerDataAsset::LoadFile(const std::string& path) {
    std::string error;
    std::optional<std::string> text = engine::File::ReadAll(path, error);
    if (!text) {
        engine::Log::Errorf("{}: cannot load: {}", path, error);
        return std::nullopt;
    }
    // The path goes along as the source name, so errors in the content name the file just as a
    // failed read does.
    return LoadFromString(*text, path);
}
