/*
 * Turns a JSON table of name fragments into three tier flags for the running device. Load reads
 * the file and hands its text to Parse, which fills a table through the Read helpers or gives
 * nothing at the first problem. Awake runs Classify on that table, or on an empty one if loading
 * failed, and stores the result in the instance that survives scene loads. Code that needs the
 * tier reads it there, so it is meaningful only after Awake has run.
 */
#include "core/DeviceManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemInfo.h"

using Json = nlohmann::json;

engine::Ref<DeviceManager> DeviceManager::Instance;

namespace {

// The initialiser runs for its side effect of registering the reset callback; the bool itself is
// never read.
[[maybe_unused]] const bool g_resetRegistered = engine::StaticReset::Register([] { DeviceManager::ResetStatics(); });

constexpr int kTargetFrameRate = 60;

bool Contains(std::string_view text, std::string_view part) {
    // An empty part would be found at position 0 of every text. The guard matters for a default
    // table, whose family names are all empty: its family rules then match nothing.
    return !part.empty() && text.find(part) != std::string_view::npos;
}

// Matching is case-sensitive and ignores word limits, so a fragment "64" also matches "640". An
// empty list gives false.
bool ContainsAny(std::string_view text, const std::vector<std::string>& parts) {
    for (const std::string& p : parts)
        if (Contains(text, p)) return true;
    return false;
}

// Reads a required non-empty string; false with `error` set otherwise.
bool ReadName(const Json& obj, const char* key, std::string& out, std::string& error) {
    auto it = obj.find(key);
    // The order of the tests matters: the iterator must be valid before it is used, and get_ref
    // throws on a value that is not a string.
    if (it == obj.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        error = std::string("\"") + key + "\" must be a non-empty string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// An empty list is accepted, but an empty name inside it is not. On a bad entry, out keeps the
// names read before it, so callers must discard it after false.
bool ReadNames(const Json& obj, const char* key, std::vector<std::string>& out, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_array()) {
        error = std::string("\"") + key + "\" must be a list of names";
        return false;
    }
    out.clear();
    for (const Json& v : *it) {
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
            error = std::string("\"") + key + "\" holds an entry that is not a non-empty string";
            return false;
        }
        out.push_back(v.get<std::string>());
    }
    return true;
}

// Reads one nested object, stopping at its first bad key. The outer key is put in front of the
// message, because both families have a "high" list: a missing one reads adreno: "high" must be a
// list of names.
bool ReadFamily(const Json& root, const char* key, const char* listA, const char* listB, std::string& family,
                std::vector<std::string>& a, std::vector<std::string>& b, std::string& error) {
    auto it = root.find(key);
    if (it == root.end() || !it->is_object()) {
        error = std::string("\"") + key + "\" must be an object";
        return false;
    }
    if (!ReadName(*it, "family", family, error) || !ReadNames(*it, listA, a, error) ||
        !ReadNames(*it, listB, b, error)) {
        error = std::string(key) + ": " + error;
        return false;
    }
    return true;
}

}  // namespace

std::string DeviceTierTable::DefaultPath() { return engine::Paths::Content("data") + "/" + std::string(kFileName); }

std::optional<DeviceTierTable> DeviceTierTable::Parse(std::string_view json, std::string_view sourceName) {
    // With exceptions switched off here, malformed text comes back as a discarded value, which the
    // test below turns into an ordinary error.
    Json root = Json::parse(json, nullptr, false);
    std::string error;
    DeviceTierTable table;
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
    } else if (ReadNames(root, "highEndModels", table.highEndModels, error) &&
               ReadNames(root, "lowEndModels", table.lowEndModels, error) &&
               ReadFamily(root, "adreno", "high", "low", table.adrenoFamily, table.adrenoHigh, table.adrenoLow,
                          error) &&
               ReadFamily(root, "mali", "high", "middle", table.maliFamily, table.maliHigh, table.maliMiddle, error) &&
               ReadName(root, "androidLowEndFamily", table.androidLowEndFamily, error) &&
               ReadName(root, "highEndFamily", table.highEndFamily, error)) {
        // Reached only when each read in the chain succeeded, so a partly filled table never
        // leaves this function. Keys that are not asked for are ignored.
        return table;
    }
    engine::Log::Errorf("[DeviceManager] Device tier table {} refused: {}", sourceName, error);
    return std::nullopt;
}

std::optional<DeviceTierTable> DeviceTierTable::Load(const std::string& path) {
    std::optional<std::string> text = engine::File::ReadAll(path);
    if (!text) {
        engine::Log::Errorf("[DeviceManager] Device tier table {} could not be read", path);
        return std::nullopt;
    }
    // The path doubles as the source name in Parse's error line, so either kind of failure is
    // logged once.
    return Parse(*text, path);
}

DeviceTier DeviceTierTable::Classify(std::string_view deviceModel, std::string_view gpuName, bool supportsInstancing,
                                     bool isAndroid) const {
    DeviceTier tier;
    if (ContainsAny(deviceModel, highEndModels)) tier.high = true;
    if (ContainsAny(deviceModel, lowEndModels) || !supportsInstancing) tier.low = true;
    if (Contains(gpuName, adrenoFamily)) {
        if (ContainsAny(gpuName, adrenoHigh)) tier.high = true;
        if (ContainsAny(gpuName, adrenoLow) || !supportsInstancing) tier.low = true;
    }
    // Unlike the adreno block, this one has a fallback. With family "Mali", high "G7" and middle
    // "G5", the name "Mali-G52" gives middle and "Mali-G31" gives low, while an adreno name on
    // neither list sets nothing.
    if (Contains(gpuName, maliFamily)) {
        if (ContainsAny(gpuName, maliHigh))
            tier.high = true;
        else if (ContainsAny(gpuName, maliMiddle))
            tier.middle = true;
        else
            tier.low = true;
    }
    if (isAndroid && Contains(gpuName, androidLowEndFamily)) tier.low = true;
    if (Contains(gpuName, highEndFamily)) tier.high = true;
    return tier;
}

void DeviceManager::ResetStatics() { Instance.Reset(); }

void DeviceManager::Awake() {
    // The tier stays valid for the whole run: the manager outlives the first
    // scene, and a later copy (the first scene loaded again) removes itself.
    DeviceManager* first = Instance.Get();
    // Returning before anything is stored leaves the copy's own flags at false, so the tier must
    // be read through Instance.
    if (first && first != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    engine::Application::set_targetFrameRate(kTargetFrameRate);
    // Without its table only the instancing rule can sort the device.
    const DeviceTierTable table = DeviceTierTable::Load(DeviceTierTable::DefaultPath()).value_or(DeviceTierTable{});
    // A desktop build never runs on Android.
    const DeviceTier tier = table.Classify(engine::SystemInfo::deviceModel(), engine::SystemInfo::graphicsDeviceName(),
                                           engine::SystemInfo::supportsInstancing(), false);
    // After a failed load, a device with instancing ends with all three flags false, and one
    // without it has only this flag set.
    isOldAndCheapDevice = tier.low;
    HighEndModels = tier.high;
    MidEndModels = tier.middle;
}
