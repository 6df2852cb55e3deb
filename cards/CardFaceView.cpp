#include "cards/CardFaceView.h"

#include <fmt/format.h>

#include "cards/CardFaceAtlas.h"
#include "cards/RemoteTextureCache.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone_ui/ScreenKit.h"
#include "shop/GameDataCatalog.h"

namespace {

using screen_kit::SetText;

void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (engine::GameObject* o = ref.Get(); o && o->activeSelf() != on) o->SetActive(on);
}

template <class C>
void SetObjectActive(const engine::Ref<C>& ref, bool on) {
    if (C* c = ref.Get(); c && c->gameObject().activeSelf() != on) c->gameObject().SetActive(on);
}

// Decimal digits of a number, on the stack.
struct Digits {
    explicit Digits(int value) { size = fmt::format_to_n(chars, sizeof chars, "{}", value).size; }
    std::string_view view() const { return std::string_view(chars, size); }
    char chars[16];
    size_t size = 0;
};

void SetSprite(const engine::Ref<engine::Image>& ref, std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* i = ref.Get()) i->set_sprite(std::move(sprite));
}

template <class T>
std::shared_ptr<engine::Sprite> At(const std::vector<std::shared_ptr<engine::Sprite>>& list, T index) {
    const int i = static_cast<int>(index);
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : nullptr;
}

std::shared_ptr<engine::Sprite> Placeholder() {
    RemoteTextureCache* cache = RemoteTextureCache::Instance();
    return cache ? cache->placeholderSprite : nullptr;
}

}  // namespace

// The icon of each expansion is looked up once per face.
std::shared_ptr<engine::Sprite> CardFaceView::ExpansionSprite(CardExpansion expansion) {
    const int i = static_cast<int>(expansion);
    if (i < 0 || size_t(i) >= expansionSprites_.size()) return nullptr;
    if (!expansionLooked_[size_t(i)]) {
        GameDataCatalog* catalog = GameDataCatalog::InstanceClone().Get();
        if (!catalog) return nullptr;
        expansionLooked_[size_t(i)] = true;
        const std::string name = catalog->monsterData.GetExpansionSprite(expansion);
        expansionSprites_[size_t(i)] = name.empty() ? nullptr : card_face_atlas::Get(name);
    }
    return expansionSprites_[size_t(i)];
}

std::string CardFaceView::CardNumberText(const CardData& card) {
    const int border = static_cast<int>(card.GetBorder());
    const int variants = GameState::GetCardVariantCount(card.expansionType, true);
    int n = border + variants * (static_cast<int>(card.monsterType) - 1) + 1;
    if (card.isFoil) n += 6;
    if (n >= 0 && n < 10) return "00" + std::to_string(n);
    if (n >= 0 && n < 100) return "0" + std::to_string(n);
    return std::to_string(n);
}

void CardFaceView::SetCard(const CardData& card) {
    EnsureTree();
    cardData = card;
    StopListening();
    // The copies always describe the card drawn last, the special one too.
    border = card.GetBorder();
    isDestiny = card.isDestiny;
    isFoil = card.isFoil;
    hideEffectText = card.hideEffectText;
    if (static_cast<int>(card.monsterType) < 0) {
        hasMonsterData = false;
        monsterData = MonsterData{};
        DrawSpecial();
        return;
    }
    const MonsterData* record = GameDataCatalog::GetMonsterData(card.monsterType);
    hasMonsterData = record != nullptr;
    // Copied over the last record, whose strings keep their room.
    if (record)
        monsterData = *record;
    else
        monsterData = MonsterData{};
    layout = GameDataCatalog::GetCardFaceLayout(card.expansionType);
    if (card.expansionType == CardExpansion::Ghost) {
        if (CardFaceView* ghost = AlternativeFace(false)) {
            DrawGhostOn(*ghost);
            ShowLayout(false, false, false, true);
            return;
        }
    } else if (card.expansionType == CardExpansion::Destiny) {
        if (CardFaceView* destiny = AlternativeFace(true)) {
            DrawDestinyOn(*destiny);
            ShowLayout(false, false, true, false);
            return;
        }
    }
    DrawCommon(*this);
    ShowLayout(true, false, false, false);
}

void CardFaceView::ShowLayout(bool normal, bool special, bool destiny, bool ghost) {
    SetActive(normalRoot, normal);
    SetActive(specialRoot, special);
    SetObjectActive(destinyFace, destiny);
    SetObjectActive(ghostFace, ghost);
}

void CardFaceView::DrawSpecial() {
    const MonsterType monster = cardData.monsterType;
    std::shared_ptr<engine::Sprite> icon = GameDataCatalog::GetMonsterIcon(monster);
    // A special art still on its way shows the placeholder until it comes.
    MonsterData named;
    named.monsterId = monster;
    named.WriteArtName(CardExpansion::None, artName_);
    SpecialPart();
    SetArt(specialArt.Get(), icon, icon ? std::string_view() : std::string_view(artName_));
    SetArt(specialArt2.Get(), icon, std::string_view());
    ShowLayout(false, true, false, false);
    SetActive(foilObject, true);
    ApplyFoil(*this, true);  // a special face always shines
}

void CardFaceView::SetArt(engine::Image* image, std::shared_ptr<engine::Sprite> sprite, std::string_view waitFor) {
    if (image) image->set_sprite(sprite ? sprite : Placeholder());
    if (!sprite && !waitFor.empty()) StartListening(waitFor);
}

void CardFaceView::ApplyFoil(CardFaceView& face, bool foil) const {
    const engine::Color tint = foil ? engine::Color(0.95f, 0.95f, 0.95f, 1.0f) : engine::Color::white;
    for (const auto& ref : face.tintedImages)
        if (engine::Image* i = ref.Get()) i->set_color(tint);
    for (const auto* list : {&face.foilOverlays, &face.foilOverlays2})
        for (const auto& ref : *list)
            if (engine::Image* i = ref.Get()) i->set_enabled(foil);
}

// Steps 3 to 8 on a face: the ordinary face, and the shared part of the
// Destiny face.
void CardFaceView::DrawCommon(CardFaceView& face) {
    const CardExpansion expansion = cardData.expansionType;
    std::shared_ptr<engine::Sprite> art = hasMonsterData ? monsterData.GetArtSprite(expansion) : nullptr;
    if (hasMonsterData)
        monsterData.WriteArtName(expansion, artName_);
    else
        artName_.clear();
    SetArt(face.artImage.Get(), art, artName_);
    SetSprite(face.expansionIcon, ExpansionSprite(expansion));
    SetActive(face.foilObject, isFoil);
    ApplyFoil(face, isFoil);
    SetActive(face.editionStamp, static_cast<int>(border) >= static_cast<int>(CardBorder::Silver));
    SetSprite(face.frameImage, At(face.frameSprites, border));
    SetSprite(face.frameImage2, At(face.frameSprites, border));
    SetSprite(face.elementIcon, hasMonsterData ? At(face.elementSprites, monsterData.element) : nullptr);
    SetText(face.nameText, NameText());
    SetText(face.numberText, CardNumberText(cardData));
    if (hideEffectText) {
        SetObjectActive(face.valueText, false);
        SetObjectActive(face.effectText, false);
        SetObjectActive(face.artistText, false);
    } else {
        scratch_.clear();
        if (hasMonsterData) monsterData.WriteEffectText(scratch_);
        SetText(face.effectText, scratch_);
        SetObjectActive(face.effectText, true);
        scratch_.clear();
        if (hasMonsterData) monsterData.WriteArtistLine(scratch_);
        SetText(face.artistText, scratch_);
        SetObjectActive(face.artistText, true);
    }
    if (engine::Text* alt = face.altTextBlock.Get()) alt->set_enabled(hideEffectText);
    for (const auto& ref : face.altTextObjects) SetActive(ref, hideEffectText);
    SetText(face.rarityText,
            hasMonsterData ? engine::Localization::GetView(MonsterRarityName(monsterData.rarity)) : std::string_view());
    scratch_.clear();
    if (hasMonsterData) {
        const Digits first(monsterData.stats[0]);
        const std::string_view digits = first.view();
        try {
            fmt::format_to(std::back_inserter(scratch_), fmt::runtime(face.stat1Format), digits.substr(0, 1),
                           digits.substr(1));
        } catch (const fmt::format_error&) {
            engine::Log::Errorf("CardFaceView '{}': stat1Format '{}' is no format of two arguments",
                                gameObject().name(), face.stat1Format);
            scratch_.assign(digits);
        }
    }
    SetText(face.stat1Text, scratch_);
    SetText(face.stat2Text, hasMonsterData ? Digits(monsterData.stats[1]).view() : std::string_view());
    SetText(face.stat3Text, hasMonsterData ? Digits(monsterData.stats[3]).view() : std::string_view());
}

std::string_view CardFaceView::NameText() const {
    return hasMonsterData ? engine::Localization::GetView(monsterData.nameKey) : std::string_view();
}

void CardFaceView::DrawDestinyOn(CardFaceView& face) {
    DrawCommon(face);
    SetText(face.valueText, Digits(GameState::GetCardBaseValue(cardData)).view());
    if (!hideEffectText) SetObjectActive(face.valueText, true);
}

void CardFaceView::DrawGhostOn(CardFaceView& face) {
    const bool black = cardData.isDestiny;
    // The texts sit on the frame's band: light on the black frame, dark on the white.
    const engine::Color ink = black ? engine::Color(0.95f, 0.92f, 1.0f, 1.0f) : engine::Color(0.1f, 0.1f, 0.16f, 1.0f);
    for (const auto* text : {&face.nameText, &face.stat1Text, &face.stat2Text, &face.stat3Text, &face.valueText})
        if (engine::Text* t = text->Get()) t->set_color(ink);
    SetText(face.nameText, NameText());
    SetText(face.stat1Text, hasMonsterData ? Digits(monsterData.stats[0]).view() : std::string_view());
    SetText(face.stat2Text, hasMonsterData ? Digits(monsterData.stats[1]).view() : std::string_view());
    SetText(face.stat3Text, hasMonsterData ? Digits(monsterData.stats[3]).view() : std::string_view());
    SetText(face.valueText, Digits(GameState::GetCardBaseValue(cardData)).view());
    SetActive(face.foilObject, isFoil);
    ApplyFoil(face, isFoil);
    SetSprite(face.elementIcon, hasMonsterData ? At(face.elementSprites, monsterData.element) : nullptr);
    const CardExpansion expansion = cardData.expansionType;
    std::shared_ptr<engine::Sprite> art;
    if (hasMonsterData)
        art = black ? monsterData.GetGhostBlackArtSprite(expansion) : monsterData.GetArtSprite(expansion);
    if (hasMonsterData)
        monsterData.WriteArtName(expansion, artName_);
    else
        artName_.clear();
    SetArt(face.artImage.Get(), art, artName_);
    SetSprite(face.frameImage, At(face.frameSprites, black ? 1 : 0));
    SetSprite(face.frameImage2, At(face.frameSprites, black ? 1 : 0));
}

// --- art-loaded listener ----------------------------------------------------------------

void CardFaceView::StartListening(std::string_view artName) {
    listenName_.assign(artName);
    listening_ = true;
    if (!registered_ && isActiveAndEnabled()) {
        EventBus::AddListener(EventDelegate<CardArtLoadedEvent>(this, &CardFaceView::OnCardArtLoaded));
        registered_ = true;
    }
}

void CardFaceView::StopListening() {
    listening_ = false;
    listenName_.clear();
    if (registered_ && EventBus::InstanceClone().Get())
        EventBus::RemoveListener(EventDelegate<CardArtLoadedEvent>(this, &CardFaceView::OnCardArtLoaded));
    registered_ = false;
}

void CardFaceView::TakeArtThatCame() {
    artRecheck_ = false;
    if (!listening_) return;
    const RemoteTextureCache* cache = RemoteTextureCache::Instance();
    if (!cache) return;
    const auto it = cache->cache.find(listenName_);
    if (it == cache->cache.end() || !it->second) return;
    StopListening();
    SetCard(cardData);
}

void CardFaceView::OnCardArtLoaded(const CardArtLoadedEvent& evt) {
    if (!listening_ || evt.artName() != listenName_) return;  // another card's art: keep waiting
    StopListening();
    if (!evt.isSuccess()) return;
    // Drawn again, so the art lands on whichever face shows it.
    SetCard(cardData);
}

void CardFaceView::OnEnable() {
    if (listening_ && !registered_) {
        EventBus::AddListener(EventDelegate<CardArtLoadedEvent>(this, &CardFaceView::OnCardArtLoaded));
        registered_ = true;
        // The art may have come while the face was switched off; the next
        // late frame looks for it (not now: the face's objects are being
        // switched on).
        artRecheck_ = true;
    }
}

void CardFaceView::OnDisable() {
    // Stops hearing while disabled; still waiting, it listens again when enabled.
    if (registered_ && EventBus::InstanceClone().Get())
        EventBus::RemoveListener(EventDelegate<CardArtLoadedEvent>(this, &CardFaceView::OnCardArtLoaded));
    registered_ = false;
}

// --- foil and detail --------------------------------------------------------------------

namespace {

void ApplyMaterials(std::vector<engine::Ref<engine::Image>>& images, const CardFaceView::MaterialList& materials,
                    const engine::GameObject& owner) {
    if (materials.size() < images.size() && !materials.empty())
        engine::Log::Errorf("CardFaceView '{}': {} foil materials for {} overlay images", owner.name(),
                            materials.size(), images.size());
    for (size_t i = 0; i < images.size() && i < materials.size(); ++i)
        if (engine::Image* image = images[i].Get()) image->set_material(materials[i]);
}

}  // namespace

void CardFaceView::SetFoilMaterialsPrimary(const MaterialList& materials) {
    foilMaterialsPrimary = materials;
    ApplyMaterials(foilOverlays, materials, gameObject());
    if (CardFaceView* f = destinyFace.Get()) f->SetFoilMaterialsPrimary(materials);
    if (CardFaceView* f = ghostFace.Get()) f->SetFoilMaterialsPrimary(materials);
}

void CardFaceView::SetFoilMaterialsSecondary(const MaterialList& materials) {
    foilMaterialsSecondary = materials;
    ApplyMaterials(foilOverlays2, materials, gameObject());
    if (CardFaceView* f = destinyFace.Get()) f->SetFoilMaterialsSecondary(materials);
    if (CardFaceView* f = ghostFace.Get()) f->SetFoilMaterialsSecondary(materials);
}

void CardFaceView::SetFoilLayersActive(bool isActive) {
    // A detail change only: on while detail is hidden (about to be shown),
    // off while it is shown (about to be hidden).
    if (isActive != detailHidden) return;
    SwitchFoilLayers(isActive);
}

void CardFaceView::SwitchFoilLayers(bool isActive) {
    if (ownTree_) foilLayersShown_ = isActive;  // what layouts made later take
    for (const auto* list : {&foilOverlays, &foilOverlays2})
        for (const auto& ref : *list) SetObjectActive(ref, isActive);
    // The alternative faces' detail is this face's (their own detail state
    // never changes), so their layers follow this face's change.
    for (CardFaceView* f : {destinyFace.Get(), ghostFace.Get()})
        if (f && f != this) f->SwitchFoilLayers(isActive);
}

void CardFaceView::HideDetail() {
    isDetailShown = false;
    if (detailHidden) return;
    detailStates.clear();
    for (const auto& ref : detailObjects) {
        engine::GameObject* o = ref.Get();
        detailStates.push_back(o && o->activeSelf());
        if (o && o->activeSelf()) o->SetActive(false);
    }
    detailHidden = true;
}

void CardFaceView::ShowDetail() {
    isDetailShown = true;
    if (!detailHidden) return;
    for (size_t i = 0; i < detailObjects.size() && i < detailStates.size(); ++i)
        SetActive(detailObjects[i], detailStates[i]);
    detailStates.clear();
    detailHidden = false;
}

void CardFaceView::SetShade(float alpha) {
    shadeAlpha = alpha;
    if (engine::Image* shade = shadeImage.Get()) {
        engine::Color c = shade->color();
        c.a = alpha;
        shade->set_color(c);
    }
}
