#pragma once
// WorkerProfile: what one hireable worker is like (name, portrait, how fast it
// works, what it costs, when it may be hired), and the designer file that
// lists them: data/workers.json.
//
// Speed ratings: a time below 1 s is "Very Fast", below 1.75 "Fast", below
// 2.5 "Normal", below 3 "Slow", otherwise "Very Slow". The texts rate the
// profile's current time; Star (restock) and Plus (checkout) rate the time
// before the shop's speed-up (x 1.3 back while the factor is not 1): below 1
// gives 3, below 1.75 gives 2, below 2.5 gives 1, otherwise 0.
//
// workers.json holds one object with exactly these fields:
// - "profiles": the workers in index order (at most 100), each with exactly
//   the fields of WorkerProfile below; times above 0, required level 1 or
//   more, money and rush bounds finite and not negative;
// - "restPoints": one [x, y, z, yawDegrees] per worker (the same length);
// - "taskNameTerms": the term of each task name by task number (Rest,
//   ManCounter, RestockShelf).
// A file that breaks any rule is refused with one error line naming the file
// and the entry.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

struct WorkerProfile {
    std::string workerName;
    std::string portrait;  // picture name (generated art); a flat tile without one
    float restockTime = 1.5f;
    float checkoutTime = 1.5f;
    float speedBonus = 0.0f;
    float salaryPerDay = 0.0f;
    float hireFee = 0.0f;
    float rushMin = 0.0f;   // start-of-day rush: lowest multiplier - 1
    float rushMax = 0.0f;   // start-of-day rush: highest multiplier - 5
    int requiredLevel = 1;  // shop level as shown (1-based)
    std::string descriptionTerm;
    bool leavesEarly = false;

    std::string GetName() const { return workerName; }
    std::string GetDescription() const;
    std::string GetCheckoutSpeedText() const;
    std::string GetRestockSpeedText() const;
    int Star() const;
    int Plus() const;
    std::string GetSalaryText() const;

    // The rating term of a time and the icon count of a time (before the
    // speed-up is undone).
    static std::string RatingTerm(float seconds);
    static int IconCount(float seconds);

    bool operator==(const WorkerProfile&) const = default;
};

// A rest point of workers.json: where a worker waits, facing yaw degrees.
struct WorkerRestPoint {
    engine::Vector3 position{0.0f, 0.0f, 0.0f};
    float yawDegrees = 0.0f;
};

struct WorkerDataAsset {
    static constexpr std::string_view kFileName = "workers.json";
    static constexpr int kMaxWorkers = 100;

    std::vector<WorkerProfile> profiles;
    std::vector<WorkerRestPoint> restPoints;
    std::vector<std::string> taskNameTerms;

    static std::optional<WorkerDataAsset> LoadFile(const std::string& path);
    // sourceName names the text in the error line (a path or a label).
    static std::optional<WorkerDataAsset> LoadFromString(std::string_view json, std::string_view sourceName);
};
