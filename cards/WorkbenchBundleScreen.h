#pragma once
// WorkbenchBundleScreen: the workbench's screen that turns surplus cards of
// the collection into a bulk box. Four settings, kept in the game state:
// the expansion, an optional rarity, a price limit (cards priced at or above
// it stay out) and a keep amount (copies of each card that stay in the
// album). The bundle button chooses exactly 100 copies (cards/WorkbenchBundle.h)
// and shows up to ten of them on the bench; after a 5 s progress bar the
// bench hands the player a bulk box of the expansion.
//
// - The chosen copies leave the album in FinishBundle, in the same step as
//   the box is made: a save or quit while the bar fills keeps the cards and
//   makes no box, and a box that cannot be made removes nothing.
// - While a bundle is made the screen cannot be closed and every button and
//   slider is refused.
// - The rarity filter flag lives only as long as the screen: the store keeps
//   the last specific rarity even while the filter is off.
// - The stored settings are checked where a save is read (GameInfo); the
//   screen takes them over on every open when the stored price limit is
//   above 0.
#include "cards/CardData.h"
#include "cards/CardValueLists.h"
#include "cards/WorkbenchBundle.h"
#include "core/GameEvents.h"
#include "core/NewSingleton.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

class Workbench;

class WorkbenchBundleScreen : public NewSingleton<WorkbenchBundleScreen> {
    ENGINE_COMPONENT(WorkbenchBundleScreen)

    // --- scene values ----------------------------------------------------------------
    engine::Ref<engine::Transform> animGrp;
    engine::Ref<engine::GameObject> progressObj;
    engine::Ref<engine::Image> progressFill;
    engine::Ref<engine::Slider> maxPriceSlider;  // cents
    engine::Ref<engine::Slider> keepSlider;
    engine::Ref<engine::Button> expansionBtn, rarityBtn, bundleBtn, backBtn;
    engine::Ref<engine::Text> maxPriceTxt, keepTxt, expansionTxt, rarityTxt;
    engine::Ref<engine::Text> sliderMinTxt, sliderMaxTxt;
    engine::Ref<engine::CanvasGroup> grp;

    // --- state -----------------------------------------------------------------------
    bool isShown = false;
    bool isBundling = false;
    bool hasRarityFilter = false;
    bool isSettingSliders = false;
    int keepAmount = 4;
    float duration = 5.0f;
    float elapsed = 0.0f;
    float maxPrice = 0.5f;
    MonsterRarity rarity = MonsterRarity::None;
    CardExpansion expansion = CardExpansion::Velloran;
    engine::Ref<Workbench> workbench;
    // The bundle being made: chosen in MakeBundle, taken from the album in FinishBundle.
    BundlePlan plan;

    // --- operations ------------------------------------------------------------------
    // Opens the screen for that bench: the stored settings, the sliders and
    // texts, the pop-in; hides the tutorial panel and the touch controls.
    static void OpenScreen(Workbench* interactableWorkbench);
    // Ignored while bundling or while the input manager blocks closing;
    // otherwise the bench lets the player go and the screen hides.
    static void CloseScreen(bool playSound);

    void PickExpansion();
    void OnExpansionChosen(const CardExpansionSelectedEvent& evt);
    void PickRarity();
    void OnRarityChosen(const CardRaritySelectedEvent& evt);
    void OnMaxPriceChanged(float value);
    void OnKeepChanged(float value);
    // The bundle button: refused without a place for the box (a bench with a
    // free slot, an item shelf or a loose box that takes it).
    void StartBundle();
    void MakeBundle();
    void FinishBundle();

    // --- overrides -------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Alpha 1 and blocking touches, or alpha 0 and letting them through.
    void SetShown(bool shown);

private:
    void WriteTexts();
    void WriteRarityText();
    void SetSlidersLocked(bool locked);
    void StopListening();
    bool IsPlaceForBox() const;
    bool wired_ = false;
    bool listeningExpansion_ = false;
    bool listeningRarity_ = false;
    // Reused by MakeBundle.
    CardValueLists lists_;
    std::vector<BundleCandidate> candidates_;
};

// The screen under the canvas, hidden: settings rows, slider end labels,
// the progress bar and the four buttons.
WorkbenchBundleScreen* BuildWorkbenchBundleScreen(engine::Transform* canvas);
