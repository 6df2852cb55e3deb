#pragma once
// CardFaceView: draws one card (CardData) on a UI face: art, name, number,
// border frame, element and expansion icons, rarity, stats, effect text,
// artist line and foil layers, with the alternative Destiny and Ghost faces
// and the special-monster face.
//
// The face's images and texts are the references below. A face added to an
// object with none of them wired builds its own tree when it first draws a
// card (so pooled visuals that never show one cost nothing): under an
// existing canvas (a screen) as UI children filling the host's rectangle,
// elsewhere as a world-space canvas covering the host's unit square (the
// card quad of a card visual), a hair in front of it. Its two alternative
// faces are CardFaceViews of their own inside that tree, drawn by this one.
//
// SetCard (cardData):
// - A negative monster id draws the special face: both special arts from
//   GameDataCatalog::GetMonsterIcon, the special root on, the ordinary root
//   and both alternative faces off, foil object, tint and overlays on.
// - Otherwise the monster record and layout are looked up; without a record
//   (a damaged saved value) the face draws the placeholder art and the
//   frame of the border and leaves the texts empty. Art that has not
//   arrived shows the cache's placeholder, and the face listens for
//   CardArtLoadedEvent of "<Expansion>_<Monster>" while it is enabled; the
//   event for that name stops the listening and, on success, puts the art
//   in. Events for other names are ignored. A face switched on again while
//   it waits takes the art at its next late frame if the cache got it in
//   the meantime (it heard nothing while off).
// - Number: n = border + V x (monster id - 1) + 1, + 6 on a foil card
//   (V = GameState::GetCardVariantCount(expansion, true)), at least three
//   digits ("001", "007", "100").
// - Foil cards: foil object shown, tintedImages grey 0.95, both overlay
//   lists' images enabled; otherwise hidden, white, disabled. The edition
//   stamp shows for effective borders Silver and above.
// - Ghost cards draw the Ghost face (black when isDestiny), Destiny cards
//   the Destiny face, every other card the ordinary face.
//
// Detail: HideDetail (when shown) remembers the active state of each detail
// object and hides them; ShowDetail (when hidden) restores them.
// SetFoilLayersActive (isActive) switches the overlay objects, but only as a
// detail change: it acts when isActive equals detailHidden. An overlay is
// seen when its image is enabled (foil) and its object active (detail).
//
// SetShade (alpha): the shade image keeps its colour and takes this alpha;
// the card-visual pool passes (1 - brightness) x 0.95 of the day light.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cards/CardData.h"
#include "cards/CardFaceLayout.h"
#include "cards/MonsterData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Material;
class Sprite;
class Text;
}  // namespace engine
class CardArtLoadedEvent;

class CardFaceView : public engine::Component {
    ENGINE_COMPONENT(CardFaceView)

public:
    using MaterialList = std::vector<std::shared_ptr<engine::Material>>;
    // The built tree's rectangle, in canvas units (a card is 63 x 88 mm).
    static constexpr float kFaceWidth = 630.0f;
    static constexpr float kFaceHeight = 880.0f;

    void SetCard(const CardData& card);
    void SetFoilMaterialsPrimary(const MaterialList& materials);
    void SetFoilMaterialsSecondary(const MaterialList& materials);
    void SetFoilLayersActive(bool isActive);
    void HideDetail();
    void ShowDetail();
    void SetShade(float alpha);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Builds the face tree on this face's object (see above); a face with
    // its references wired keeps them. BuildTree builds the whole tree at
    // once. EnsureTree builds it once, unless the face is wired, with the
    // ordinary layout only: the special face and the two alternative faces
    // are added the first time a card needs them (a face that only ever
    // draws ordinary cards never holds them).
    void BuildTree();
    void EnsureTree();
    // The card number text of a card ("001").
    static std::string CardNumberText(const CardData& card);
    // Whether the face waits for its art.
    bool isListening() const { return listening_; }

    // --- editor references ----------------------------------------------------
    engine::Ref<engine::GameObject> normalRoot;
    engine::Ref<engine::GameObject> specialRoot;
    engine::Ref<CardFaceView> destinyFace;
    engine::Ref<CardFaceView> ghostFace;
    engine::Ref<engine::GameObject> foilObject;
    std::vector<engine::Ref<engine::Image>> foilOverlays;
    std::vector<engine::Ref<engine::Image>> foilOverlays2;
    std::vector<engine::Ref<engine::Image>> tintedImages;
    engine::Ref<engine::GameObject> editionStamp;
    engine::Ref<engine::Image> expansionIcon, artImage, frameImage, frameImage2, elementIcon;
    engine::Ref<engine::Image> specialArt, specialArt2;
    engine::Ref<engine::Image> shadeImage;
    engine::Ref<engine::Text> nameText, numberText, valueText, effectText, altTextBlock, rarityText, stat1Text,
        stat2Text, stat3Text, artistText;
    std::string stat1Format = "<size=40>{0}</size>{1}";
    std::vector<std::shared_ptr<engine::Sprite>> frameSprites;
    std::vector<std::shared_ptr<engine::Sprite>> elementSprites;
    std::vector<engine::Ref<engine::GameObject>> altTextObjects;
    std::vector<engine::Ref<engine::GameObject>> detailObjects;

    // --- run-time state -------------------------------------------------------
    CardData cardData;
    MonsterData monsterData;  // a copy of the record (empty without one)
    bool hasMonsterData = false;
    CardFaceLayout layout;
    CardBorder border = CardBorder::Base;
    bool isFoil = false;
    bool isDestiny = false;
    bool hideEffectText = false;
    std::vector<bool> detailStates;
    bool detailHidden = false;

    // Kept for holders and tests: the material sets last given, the shade
    // alpha, and whether ShowDetail (true) or HideDetail (false) came last.
    MaterialList foilMaterialsPrimary;
    MaterialList foilMaterialsSecondary;
    float shadeAlpha = 0.0f;
    bool isDetailShown = false;

private:
    void DrawSpecial();
    void DrawCommon(CardFaceView& face);
    void DrawDestinyOn(CardFaceView& face);
    void DrawGhostOn(CardFaceView& face);
    void ShowLayout(bool normal, bool special, bool destiny, bool ghost);
    void ApplyFoil(CardFaceView& face, bool foil) const;
    void SetArt(engine::Image* image, std::shared_ptr<engine::Sprite> sprite, std::string_view waitFor);
    void StartListening(std::string_view artName);
    std::shared_ptr<engine::Sprite> ExpansionSprite(CardExpansion expansion);
    std::string_view NameText() const;
    void StopListening();
    void OnCardArtLoaded(const CardArtLoadedEvent& evt);
    void FitToHost();
    void BuildOwnTree(bool whole);
    // The special root, and the Destiny or Ghost face, of the face's own
    // tree, made when first asked for; null on a wired face without them.
    engine::GameObject* SpecialPart();
    CardFaceView* AlternativeFace(bool destiny);
    // Puts the layouts made so far in the tree's order (the shade last).
    void PlaceParts();
    void SwitchFoilLayers(bool isActive);
    // Puts in the awaited art when the cache holds it by now.
    void TakeArtThatCame();

    std::string listenName_;
    // Kept from card to card so drawing a card makes no strings: the art
    // name asked for and the text being composed.
    std::string artName_;
    std::string scratch_;
    std::array<std::shared_ptr<engine::Sprite>, 8> expansionSprites_{};
    std::array<bool, 8> expansionLooked_{};
    bool listening_ = false;
    bool registered_ = false;
    bool treeChecked_ = false;
    bool artRecheck_ = false;
    engine::Ref<engine::GameObject> fitted_;    // the built root that follows a screen host's size
    engine::Ref<engine::GameObject> treeRoot_;  // the root of the face's own tree
    bool ownTree_ = false;                      // the tree is the face's own (its parts come when needed)
    bool foilLayersShown_ = true;               // the last switch of the foil layers
};
