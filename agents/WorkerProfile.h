#pragma once
// WorkerProfile: the designer's definition of one worker slot (its name,
// timings, speed, pay and when it can be hired).
#include <string>

struct WorkerProfile {
    std::string workerName;
    float restockTime = 1.5f;   // s, restock action interval
    float checkoutTime = 1.5f;  // s, checkout action interval (scanning uses x 1.33)
    float speedBonus = 0.0f;    // walking speed multiplier minus 1
    float salaryPerDay = 0.0f;
    float hireFee = 0.0f;
    float rushMin = 0.0f;  // start-of-day rush: lower bound of the multiplier, minus 1
    float rushMax = 0.0f;  // start-of-day rush: upper bound of the multiplier, minus 5
    int requiredLevel = 1;
    std::string descriptionTerm;
    bool leavesEarly = false;
};
