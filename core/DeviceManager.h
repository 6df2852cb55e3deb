#pragma once
// DeviceManager: sorts the device into a performance tier from its model
// name and its graphics processor, once, when it is created (first scene).
// It also sets the target frame rate to 60.
//
// The substrings come from the designer file "device_tiers.json" of the
// content folder (DeviceTierTable); the rules applied to them, in order,
// each only setting flags and never clearing one:
//   1. model contains a high-end model name            -> high
//   2. model contains a low-end model name, or the
//      device has no GPU instancing                     -> low
//   3. GPU name contains the "adreno" family name: a high number -> high;
//      a low number, or no GPU instancing               -> low
//   4. GPU name contains the "mali" family name: a high name -> high, else a
//      middle name -> middle, else low
//   5. on Android, GPU name contains the Android low-end family -> low
//   6. GPU name contains the high-end family name      -> high
// More than one flag can be set; consumers test high, then low, then middle.
// On a desktop the names come from SystemInfo and the device is never an
// Android one.
//
// HighEndModels is also rewritten whenever a quality level is applied (true
// exactly at level 3, AutoQualitySettingsManager).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

struct DeviceTier {
    bool low = false;
    bool high = false;
    bool middle = false;
    bool operator==(const DeviceTier&) const = default;
};

// The substring tables of the tier rules.
struct DeviceTierTable {
    std::vector<std::string> highEndModels;
    std::vector<std::string> lowEndModels;
    std::string adrenoFamily;
    std::vector<std::string> adrenoHigh;
    std::vector<std::string> adrenoLow;
    std::string maliFamily;
    std::vector<std::string> maliHigh;
    std::vector<std::string> maliMiddle;
    std::string androidLowEndFamily;
    std::string highEndFamily;

    static constexpr std::string_view kFileName = "device_tiers.json";
    static std::string DefaultPath();

    // Every key is required and every name must be non-empty (an empty name
    // would match every device). Anything else is refused with one error line
    // naming the source.
    static std::optional<DeviceTierTable> Parse(std::string_view json, std::string_view sourceName);
    static std::optional<DeviceTierTable> Load(const std::string& path);

    DeviceTier Classify(std::string_view deviceModel, std::string_view gpuName, bool supportsInstancing,
                        bool isAndroid) const;
};

class DeviceManager : public engine::Component {
    ENGINE_COMPONENT(DeviceManager)

    // The device manager, set when it is created. It persists across scene
    // loads so the tier it found stays readable for the whole run; a later
    // copy destroys its own object.
    static engine::Ref<DeviceManager> Instance;

    bool isOldAndCheapDevice = false;  // low tier
    bool HighEndModels = false;        // high tier (rewritten by quality changes)
    bool MidEndModels = false;         // middle tier

    void Awake() override;

    static void ResetStatics();
};
