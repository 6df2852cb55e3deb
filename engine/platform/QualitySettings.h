#pragma once
// Graphics quality levels and the live quality values the renderer reads.
//
// The default table has four levels, 0 "Low", 1 "Medium", 2 "High", 3 "Ultra"
// (3 the highest); the game picks one at start-up and keeps its choice
// itself. The current level starts at 2. SetQualityLevel clamps the index into
// the table and copies that level's values into the live values below; each
// live value can then be changed on its own until the next SetQualityLevel.
// applyExpensiveChanges is accepted for callers that distinguish it; the
// renderer reads the live values every frame either way.
//
// textureQuality: 0 full-size textures, 1 half, 2 quarter, 3 eighth.
// vSyncCount: 0 no sync, n = present every n-th vertical blank (0..4).
// A static reset (tests) brings back the default table and level.
#include <string>
#include <vector>

namespace engine {

enum class ShadowQuality : unsigned char { Disable, HardOnly, All };
enum class ShadowResolution : unsigned char { Low, Medium, High, VeryHigh };

struct QualityLevel {
    std::string name;
    ShadowQuality shadows = ShadowQuality::All;
    float shadowDistance = 50.0f;
    ShadowResolution shadowResolution = ShadowResolution::Medium;
    int vSyncCount = 1;
    int textureQuality = 0;
};

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int levelCount();
    // The level's own values (index clamped).
    static const QualityLevel& GetLevel(int index);
    static int GetQualityLevel();
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    // Replaces the table (an empty one is refused with a warning) and applies
    // the current level again, clamped into the new table.
    static void SetLevels(std::vector<QualityLevel> levels);

    static ShadowQuality shadows();
    static void set_shadows(ShadowQuality shadows);
    static float shadowDistance();
    static void set_shadowDistance(float distance);  // negative counts as 0
    static ShadowResolution shadowResolution();
    static void set_shadowResolution(ShadowResolution resolution);
    static int vSyncCount();
    static void set_vSyncCount(int count);  // clamped to 0..4
    static int textureQuality();
    static void set_textureQuality(int quality);  // clamped to 0..3
};

}  // namespace engine
