#pragma once
// The shop style screen: the player picks one of the themes (a storefront
// with its matching interior) or combines any storefront with any interior
// ("do it yourself"). While it is open a preview camera flies from the
// player's view to a viewpoint outside the shop (0.25 s each way), so each
// choice shows on the real shop; Done stores the choice and rebuilds the
// customer capacity with the storefront's bonus; closing without Done puts
// the stored style back. The screen also reopens the shop-name panel.
//
// - Stored choice: GameState::isCustomStyle, theme, storefrontStyle,
//   interiorAreaStyle (index 0 is the basic style). A stored index outside
//   the storefronts (negative or too large) shows the basic style 0, is
//   stored as 0 and logged once, when the screen initialises at the load;
//   the capacity bonus then uses 0.
// - Texts of index i all come from storefront i (interiors included): its
//   name, its description ("XXX" replaced by the name; the name itself when
//   it has none) and its bonus ("15%" for 0.15; empty and hidden for 0).
// - Only Done changes the game state; the capacity is rebuilt at the load
//   (Init) and at Done. The preview viewpoint is the preview camera's own
//   placement, taken the first time the screen opens.
// - The canvas shows only once the camera has arrived and goes at once on
//   closing; the phone may close again once the camera is back.
#include <string>
#include <vector>

#include "core/UIScreen.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

// One style's pieces in the scene. Enabled: when both the shop-name text and
// its pivot are set, the text takes this storefront's gradient, goes to the
// pivot's position and rotation and gets this width (height kept); then the
// pieces are shown. Disabled: the pieces are hidden. OnTest puts the pieces
// and this object's tree on layer 0 (while the screen previews them);
// OnNormal puts them on the style layer "ShopStyle", a layer of their own
// that no placement, stand-spot or physics test reads.
class StyleModels : public engine::Component {
    ENGINE_COMPONENT(StyleModels)

    struct Gradient {
        engine::Color topLeft{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color topRight{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color bottomLeft{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color bottomRight{1.0f, 1.0f, 1.0f, 1.0f};
    };

    std::string m_Style;         // localisation term of the name
    std::string m_StyleDetail;   // of the description ("XXX": the name); may be empty
    float m_StyleEffect = 0.0f;  // customer-capacity bonus (0.1 = +10 %)
    Gradient m_ShopNameGradient;
    float m_ShopNameWidth = 0.0f;
    engine::Ref<engine::Text> m_ShopNameTxt;
    engine::Ref<engine::Transform> m_ShopNamePivot;
    std::vector<engine::Ref<engine::GameObject>> m_Models;

    static constexpr const char* kStyleLayer = "ShopStyle";

    void OnEnable() override;
    void OnDisable() override;
    void OnTest();
    void OnNormal();

private:
    void SetLayers(int layer);
};

class ShopStyleView : public UIScreen {
    ENGINE_COMPONENT(ShopStyleView)

    // --- scene values ----------------------------------------------------------
    engine::Ref<engine::Transform> styleCamTrans;
    engine::Ref<engine::Toggle> m_BundleToggle, m_DIYToggle;
    // [0] the active mode's label, [1] the other.
    engine::Color m_ToggleColors[2] = {engine::Color(1.0f, 1.0f, 1.0f, 1.0f), engine::Color(0.65f, 0.67f, 0.7f, 1.0f)};
    engine::Ref<engine::Text> m_BundleLabel, m_DIYLabel;
    std::vector<engine::Ref<StyleModels>> m_StyleOutdoorModels;  // theme i: storefront i with interior i
    std::vector<engine::Ref<StyleModels>> m_StyleIndoorModels;
    engine::Ref<engine::GameObject> m_BundleGrp, m_DIYGrp;
    engine::Ref<engine::Button> m_DoneBtn;
    engine::Ref<engine::Button> m_ChangeNameBTn;
    engine::Ref<engine::Button> m_LeftBundleBtn, m_RightBundleBtn;
    engine::Ref<engine::Text> m_StyleTxt, m_StyleDetialTxt, m_StyleEffectTxt;
    engine::Ref<engine::Button> m_LeftDIYBtn1, m_RightDIYBtn1;
    engine::Ref<engine::Button> m_LeftDIYBtn2, m_RightDIYBtn2;
    engine::Ref<engine::Text> m_StyleTxt1, m_StyleTxt2, m_StyleEffectDIYTxt;

    // --- state -------------------------------------------------------------------
    int curBundleIdx = 0, curOutdoorIdx = 0, curIndoorIdx = 0;
    engine::Vector3 styleCamOrignPosition{0.0f, 0.0f, 0.0f};
    engine::Quaternion styleCamOrignRotation{1.0f, 0.0f, 0.0f, 0.0f};

    static constexpr float kFlightSeconds = 0.25f;

    // The screen of the current shop scene, or null.
    static ShopStyleView* Existing();

    void Start() override;
    void Init() override;
    void Open() override;
    void Close() override;
    void OnPressBundleToggle(bool isOn);
    void OnPressDIYToggle(bool isOn);
    void OnPressLeftStyle();
    void OnPressRightStyle();
    void OnPressLeftStyleDIY1();
    void OnPressRightStyleDIY1();
    void OnPressLeftStyleDIY2();
    void OnPressRightStyleDIY2();
    void OnPressDone();
    void OnPressChangeName();

    int StyleCount() const { return static_cast<int>(m_StyleOutdoorModels.size()); }
    // The texts of index i (from storefront i); "" outside the storefronts.
    std::string StyleName(int i) const;
    std::string StyleDescription(int i) const;
    std::string StyleBonus(int i) const;  // "" for no bonus
    // The capacity bonus a storefront index gives: 0 for index 0 and beyond.
    float CapacityBonus(int i) const;

private:
    void SanitiseStoredStyle();
    StyleModels* Outdoor(int i) const;
    StyleModels* Indoor(int i) const;
    void Show(StyleModels* style, bool shown);
    void HideAll();
    void RefreshBundle();
    void RefreshStorefront();
    void RefreshInterior();
    void Step(int& index, int step);
    bool bound_ = false;
    bool initDone_ = false;
};
