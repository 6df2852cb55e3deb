#pragma once
// CardAlbumOverlay: the screen layer over the open card album: page and
// collected counters, the collection's total value, the inspected card's
// name and edition, the sort panel (one toggle per sort order and one per
// collection expansion), a separate expansion panel and the information
// panel about Ghost cards.
//
// Marking the current choice on a toggle when a panel opens is done without
// running the toggle's callback, so opening the panel neither re-sorts the
// album nor closes the panel again. Only the seven sort orders and the six
// collection expansions (Velloran .. Pawtrade) have toggles.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"

namespace engine {
class Animation;
class GameObject;
class Text;
class Toggle;
}  // namespace engine
class CardAlbum;

class CardAlbumOverlay : public engine::Component {
    ENGINE_COMPONENT(CardAlbumOverlay)

    engine::Ref<CardAlbum> album;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> sortPanel;
    std::vector<engine::Ref<engine::Toggle>> sortToggles;  // index = sort method
    engine::Color sortLabelColors[2] = {engine::Color(0.65f, 0.67f, 0.7f, 1.0f), engine::Color(1.0f, 1.0f, 1.0f, 1.0f)};
    engine::Ref<engine::GameObject> expansionPanel;
    std::vector<engine::Ref<engine::Toggle>> expansionToggles;  // index = expansion
    engine::Color expansionLabelColors[2] = {engine::Color(0.65f, 0.67f, 0.7f, 1.0f),
                                             engine::Color(1.0f, 1.0f, 1.0f, 1.0f)};
    engine::Ref<engine::GameObject> infoPanel;
    engine::Ref<engine::Text> collectedTxt;
    engine::Ref<engine::Text> pageTxt;
    engine::Ref<engine::Text> cardNameTxt;
    engine::Ref<engine::Text> cardEditionTxt;
    engine::Ref<engine::Text> totalValueTxt;
    engine::Ref<engine::Animation> cardNameAnim;
    engine::Ref<engine::Animation> cardEditionAnim;
    int pageCount = 1;
    int cardTotal = 0;
    int shownSort = -1;
    int shownExpansion = -1;

    // Hides the root, the sort panel and the name and edition texts, and
    // hooks the toggles (once).
    void Awake() override;

    void Show();
    void CloseScreen();
    bool IsShown() const;
    // "p / pageCount".
    void SetPage(int pageIndex);
    // "current / cardTotal".
    void SetCollected(int current, int expansion);
    void SetTotalValue(float totalValue);
    bool IsSortPanelOpen() const;
    void ToggleSortPanel(int sortingMethodIndex, int currentExpansionIndex);
    void CloseSortPanel();
    bool IsExpansionPanelOpen() const;
    void ToggleExpansionPanel(int currentExpansionIndex);
    void CloseExpansionPanel();
    void OnSortChosen(int sortingMethodIndex);
    void OnExpansionChosen(int expansionIndex);
    void OpenInfoPanel();
    void CloseInfoPanel();
    bool IsInfoPanelOpen() const;
    // The inspected card's name and edition: shown with the foil or the
    // plain clip, or hidden.
    void ShowCardTexts(const std::string& cardName, const std::string& edition, bool isFoil);
    void HideCardTexts();

private:
    void HookToggles(std::vector<engine::Ref<engine::Toggle>>& toggles, bool isSort);
    static void MarkOn(std::vector<engine::Ref<engine::Toggle>>& toggles, int index, const engine::Color (&colors)[2]);
    bool hooked_ = false;
};
