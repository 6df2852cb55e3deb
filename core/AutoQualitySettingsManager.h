#pragma once
// AutoQualitySettingsManager: turns the device tier (DeviceManager) or the
// player's earlier choice into one of the engine's quality levels (0..3, 3
// the highest), fits a reduced rendering size to the display, keeps the
// screen awake and loads the title scene "MenuView". The quality toggles of
// the pause menu and the settings screen change the level later through
// OncChangeQualitySetting.
//
// Start-up level: the preference "QualityLevel" when present, else by tier
// (high 3; low 1 with GPU instancing, 0 without; middle 2; none 1). A stored
// level outside the engine's levels is clamped into them. The level in force
// is written back to "QualityLevel" and HighEndModels becomes (level == 3).
//
// Rendering size (SetResolution), from the screen's current w x h:
// - design size: high tier (HighEndModels) 1440 when w >= 1920 else w x 0.75,
//   810 when h >= 1080 else h x 0.75; otherwise min(w, 1280) x min(h, 720),
//   both x 0.7 on a low-tier device and x 0.75 otherwise; floored.
// - setDesignContentScale: the first time (scaleWidth and scaleHeight 0) the
//   design size is widened or heightened to the display's ratio and stored
//   only when its width is below the display width. Once stored, every call
//   moves scaleWidth by one pixel (odd -1, even +1) and applies scaleWidth x
//   scaleHeight full screen, which makes the platform apply it again. A
//   display whose size is unknown (0) stores nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AutoQualitySettingsManager : public engine::Component {
    ENGINE_COMPONENT(AutoQualitySettingsManager)

    // The first manager created; it persists across scene loads, a later copy
    // destroys its own object.
    static engine::Ref<AutoQualitySettingsManager> Instance;

    int scaleWidth = 0;
    int scaleHeight = 0;

    static constexpr const char* kQualityPref = "QualityLevel";
    static constexpr const char* kTitleScene = "MenuView";

    // Applies the quality chosen with the toggle at index `quality`.
    void OncChangeQualitySetting(int quality);
    // Recomputes and applies the rendering size.
    void SetResolution();

    void Awake() override;
    void Start() override;

    static void ResetStatics();

private:
    void setDesignContentScale(int _designWidth, int _designHeight);
    // Applies the level (clamped into the engine's levels), stores it and
    // returns the level in force.
    int ApplyLevel(int level, bool applyExpensiveChanges);
};
