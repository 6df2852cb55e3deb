// CardFaceView: the face tree a face builds for itself when nothing is wired
// (see CardFaceView.h), and the fit of that tree to a screen host.
#include <initializer_list>

#include "cards/CardFaceAtlas.h"
#include "cards/CardFaceView.h"
#include "cards/CardFaceViewPictures.h"
#include "cards/RemoteTextureCache.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shop/GameDataCatalog.h"

namespace {

// True while a tree is being built: the alternative faces made inside it
// are wired by the builder and must not build trees of their own.
bool g_building = false;

constexpr float W = CardFaceView::kFaceWidth, H = CardFaceView::kFaceHeight;

struct Box {
    float x, y, w, h;  // face units from the bottom-left corner
};

engine::GameObject* Node(const char* name, engine::Transform& parent, Box b) {
    engine::GameObject* o = engine::GameObject::Create(name, &parent);
    engine::RectTransform& r = engine::EnsureRectTransform(*o);
    r.set_anchorMin(engine::Vector2(b.x / W, b.y / H));
    r.set_anchorMax(engine::Vector2((b.x + b.w) / W, (b.y + b.h) / H));
    r.set_sizeDelta(engine::Vector2(0.0f, 0.0f));
    r.set_anchoredPosition(engine::Vector2(0.0f, 0.0f));
    return o;
}

constexpr Box kFull{0, 0, W, H};

engine::Image* Img(const char* name, engine::Transform& parent, Box b, std::shared_ptr<engine::Sprite> sprite,
                   engine::Color color = engine::Color::white) {
    engine::Image* image = Node(name, parent, b)->AddComponent<engine::Image>();
    image->set_sprite(std::move(sprite));
    image->set_color(color);
    image->set_raycastTarget(false);  // faces never catch pointers
    return image;
}

engine::Text* Txt(const char* name, engine::Transform& parent, Box b, int size, engine::TextAnchor align,
                  engine::Color color, engine::FontStyle style = engine::FontStyle::Normal) {
    engine::Text* text = Node(name, parent, b)->AddComponent<engine::Text>();
    text->set_fontSize(size);
    text->set_alignment(align);
    text->set_color(color);
    text->set_fontStyle(style);
    text->set_raycastTarget(false);
    return text;
}

std::shared_ptr<engine::Sprite> Picture(std::string_view name) { return card_face_atlas::Get(name); }

std::shared_ptr<engine::Sprite> PlaceholderArt() {
    RemoteTextureCache* cache = RemoteTextureCache::Instance();
    return cache ? cache->placeholderSprite : nullptr;
}

std::vector<std::shared_ptr<engine::Sprite>> ElementSprites() {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    if (GameDataCatalog* catalog = GameDataCatalog::InstanceClone().Get())
        for (const std::string& name : catalog->monsterData.elementSprites) sprites.push_back(Picture(name));
    return sprites;
}

enum class Kind { Normal, Destiny, Ghost };

constexpr Box kArtBox{card_face_atlas::kArtWindow.x * W, card_face_atlas::kArtWindow.y* H,
                      card_face_atlas::kArtWindow.width* W, card_face_atlas::kArtWindow.height* H};

// The ordinary or Destiny layout on `face`, its objects under `root`. The
// order is the drawing order, which the renderer draws as three runs of one
// texture each: the art (under the frame, whose art window is open), every
// picture of the face atlas, then every text (the glyphs). Detail pictures
// and detail texts are two objects so the runs stay whole.
void BuildCardLayout(CardFaceView& face, engine::Transform& root, Kind kind) {
    using A = engine::TextAnchor;
    const bool dark = kind == Kind::Destiny;
    const engine::Color ink = dark ? engine::Color(0.96f, 0.93f, 1.0f, 1.0f) : engine::Color(0.12f, 0.1f, 0.1f, 1.0f);
    for (int b = 0; b < 6; ++b)
        face.frameSprites.push_back(Picture(dark ? card_pictures::DestinyFrame(b) : card_pictures::Frame(b)));
    face.elementSprites = ElementSprites();
    face.artImage = Img("Art", root, kArtBox, PlaceholderArt());
    face.frameImage = Img("Frame", root, kFull, face.frameSprites[0]);
    face.frameImage2 = Img("Frame2", root, kFull, face.frameSprites[0], engine::Color(1, 1, 1, 0.35f));
    face.tintedImages = {face.frameImage, face.frameImage2};
    face.foilOverlays = {Img("ArtFoil", root, kArtBox, Picture(card_pictures::kFoilSheen))};
    face.expansionIcon = Img("ExpansionIcon", root, {480, 795, 50, 50}, nullptr);
    face.elementIcon = Img("ElementIcon", root, {540, 790, 60, 60}, nullptr);
    engine::GameObject* detailPictures = Node("DetailPictures", root, kFull);
    engine::Transform& dp = detailPictures->transform();
    face.editionStamp =
        &Img("EditionStamp", dp, {545, 345, 45, 45}, Picture(card_pictures::kEditionStamp))->gameObject();
    engine::GameObject* altSparkle =
        &Img("AltSparkle", dp, {40, 110, 550, 175}, Picture(card_pictures::kFoilSparkle))->gameObject();
    altSparkle->SetActive(false);
    face.altTextObjects = {altSparkle};
    engine::Image* sparkle = Img("Foil", root, kFull, Picture(card_pictures::kFoilSparkle));
    face.foilObject = &sparkle->gameObject();
    face.foilObject->SetActive(false);
    face.foilOverlays2 = {
        Img("CardFoil", root, kFull, Picture(card_pictures::kFoilSheen), engine::Color(1, 1, 1, 0.6f))};
    for (const auto* list : {&face.foilOverlays, &face.foilOverlays2})
        for (const auto& ref : *list) ref->set_enabled(false);
    face.nameText = Txt("Name", root, {40, 785, 430, 70}, 46, A::MiddleLeft, ink, engine::FontStyle::Bold);
    engine::GameObject* detail = Node("Detail", root, kFull);
    engine::Transform& d = detail->transform();
    face.detailObjects = {detailPictures, detail};
    face.rarityText = Txt("Rarity", d, {40, 345, 300, 45}, 30, A::MiddleLeft, ink, engine::FontStyle::Italic);
    face.stat1Text = Txt("Stat1", d, {40, 290, 180, 50}, 34, A::MiddleLeft, ink, engine::FontStyle::Bold);
    face.stat2Text = Txt("Stat2", d, {230, 290, 180, 50}, 34, A::MiddleCenter, ink, engine::FontStyle::Bold);
    face.stat3Text = Txt("Stat3", d, {420, 290, 170, 50}, 34, A::MiddleRight, ink, engine::FontStyle::Bold);
    face.effectText = Txt("Effect", d, {40, 110, 550, 175}, 28, A::UpperLeft, ink);
    face.altTextBlock = Txt("AltText", d, {40, 110, 550, 175}, 44, A::MiddleCenter, ink, engine::FontStyle::Bold);
    face.altTextBlock->set_text("\xe2\x98\x85 \xe2\x98\x85 \xe2\x98\x85");
    face.altTextBlock->set_enabled(false);
    face.artistText = Txt("Artist", d, {40, 62, 400, 40}, 22, A::MiddleLeft, ink, engine::FontStyle::Italic);
    face.numberText = Txt("Number", d, {40, 20, 200, 40}, 24, A::MiddleLeft, ink);
    face.valueText = Txt("Value", d, {390, 20, 200, 40}, 26, A::MiddleRight, ink, engine::FontStyle::Bold);
}

void BuildGhostLayout(CardFaceView& face, engine::Transform& root) {
    using A = engine::TextAnchor;
    const engine::Color ink(0.1f, 0.1f, 0.16f, 1.0f);
    face.frameSprites = {Picture(card_pictures::GhostFrame(0)), Picture(card_pictures::GhostFrame(1))};
    face.elementSprites = ElementSprites();
    face.artImage = Img("Art", root, kFull, PlaceholderArt());
    face.foilOverlays = {Img("ArtFoil", root, kFull, Picture(card_pictures::kFoilSheen))};
    face.frameImage = Img("Frame", root, kFull, face.frameSprites[0]);
    face.frameImage2 = Img("Frame2", root, kFull, face.frameSprites[0], engine::Color(1, 1, 1, 0.35f));
    face.tintedImages = {face.frameImage, face.frameImage2};
    face.elementIcon = Img("ElementIcon", root, {545, 795, 60, 60}, nullptr);
    engine::Image* sparkle = Img("Foil", root, kFull, Picture(card_pictures::kFoilSparkle));
    face.foilObject = &sparkle->gameObject();
    face.foilObject->SetActive(false);
    face.foilOverlays2 = {
        Img("CardFoil", root, kFull, Picture(card_pictures::kFoilSheen), engine::Color(1, 1, 1, 0.6f))};
    for (const auto* list : {&face.foilOverlays, &face.foilOverlays2})
        for (const auto& ref : *list) ref->set_enabled(false);
    face.nameText = Txt("Name", root, {35, 190, 560, 60}, 44, A::MiddleLeft, ink, engine::FontStyle::Bold);
    engine::GameObject* detail = Node("Detail", root, kFull);
    engine::Transform& d = detail->transform();
    face.detailObjects = {detail};
    face.stat1Text = Txt("Stat1", d, {35, 120, 180, 55}, 34, A::MiddleLeft, ink, engine::FontStyle::Bold);
    face.stat2Text = Txt("Stat2", d, {225, 120, 180, 55}, 34, A::MiddleCenter, ink, engine::FontStyle::Bold);
    face.stat3Text = Txt("Stat3", d, {415, 120, 180, 55}, 34, A::MiddleRight, ink, engine::FontStyle::Bold);
    face.valueText = Txt("Value", d, {35, 40, 560, 55}, 30, A::MiddleRight, ink, engine::FontStyle::Bold);
}

CardFaceView* SubFace(const char* name, engine::Transform& root, Kind kind) {
    engine::GameObject* o = Node(name, root, kFull);
    CardFaceView* face = o->AddComponent<CardFaceView>();
    face->EnsureTree();  // wired below: it builds none of its own
    if (kind == Kind::Ghost)
        BuildGhostLayout(*face, o->transform());
    else
        BuildCardLayout(*face, o->transform(), kind);
    o->SetActive(false);
    return face;
}

// Sets g_building for the life of a build (builds nest when a part is made
// while a card is drawn).
struct Building {
    Building() : was(g_building) { g_building = true; }
    ~Building() { g_building = was; }
    bool was;
};

}  // namespace

void CardFaceView::EnsureTree() {
    if (treeChecked_) return;
    treeChecked_ = true;
    // Wired by a builder, a template or the tree of an outer face.
    if (g_building || normalRoot.Get() || artImage.Get()) return;
    BuildOwnTree(false);
}

void CardFaceView::BuildTree() {
    treeChecked_ = true;
    if (!normalRoot.Get()) {
        BuildOwnTree(true);
        return;
    }
    // A tree built for the first card: the parts it has not needed yet.
    if (!ownTree_) return;
    SpecialPart();
    AlternativeFace(true);
    AlternativeFace(false);
}

void CardFaceView::BuildOwnTree(bool whole) {
    Building building;
    engine::GameObject& host = gameObject();
    const bool onScreen = engine::Canvas::Of(host) != nullptr || host.GetComponent<engine::RectTransform>() != nullptr;
    engine::GameObject* root = engine::GameObject::Create("CardFace", &host.transform());
    engine::RectTransform& rect = engine::EnsureRectTransform(*root);
    rect.set_anchorMin(engine::Vector2(0.5f, 0.5f));
    rect.set_anchorMax(engine::Vector2(0.5f, 0.5f));
    rect.set_sizeDelta(engine::Vector2(W, H));
    rect.set_anchoredPosition(engine::Vector2(0.0f, 0.0f));
    if (onScreen) {
        fitted_ = root;
        FitToHost();
    } else {
        // Over the host's unit square (the card quad), a hair towards the
        // viewer, who looks along +z.
        root->AddComponent<engine::Canvas>()->set_renderMode(engine::RenderMode::WorldSpace);
        root->transform().set_localScale(engine::Vector3(1.0f / W, 1.0f / H, 1.0f));
        root->transform().set_localPosition(engine::Vector3(0.0f, 0.0f, -0.0004f));
    }
    treeRoot_ = root;
    ownTree_ = true;
    engine::GameObject* normal = Node("Normal", root->transform(), kFull);
    normalRoot = normal;
    BuildCardLayout(*this, normal->transform(), Kind::Normal);
    if (whole) {
        SpecialPart();
        AlternativeFace(true);
        AlternativeFace(false);
    }
    shadeImage = Img("Shade", root->transform(), kFull, nullptr, engine::Color(0, 0, 0, 0));
    // What was given before the tree existed.
    SetShade(shadeAlpha);
    if (!foilMaterialsPrimary.empty()) SetFoilMaterialsPrimary(MaterialList(foilMaterialsPrimary));
    if (!foilMaterialsSecondary.empty()) SetFoilMaterialsSecondary(MaterialList(foilMaterialsSecondary));
}

// The special and the alternative layouts of a face's own tree are made
// the first time a card needs them: most faces only ever draw ordinary
// cards, and each layout is a few dozen objects. One made late is put in
// the place the whole tree gives it (under the shade) and takes what the
// face was given before: foil materials, foil layers switched off, hidden
// detail.
engine::GameObject* CardFaceView::SpecialPart() {
    if (engine::GameObject* made = specialRoot.Get()) return made;
    engine::GameObject* root = treeRoot_.Get();
    if (!ownTree_ || !root) return nullptr;
    Building building;
    engine::GameObject* special = Node("Special", root->transform(), kFull);
    specialRoot = special;
    specialArt2 =
        Img("SpecialBackdrop", special->transform(), kFull, PlaceholderArt(), engine::Color(1.0f, 1.0f, 1.0f, 0.3f));
    specialArt = Img("SpecialArt", special->transform(), {60, 300, 510, 520}, PlaceholderArt());
    Img("SpecialFrame", special->transform(), kFull, Picture(card_pictures::kSpecialFrame));
    special->SetActive(false);
    PlaceParts();
    return special;
}

CardFaceView* CardFaceView::AlternativeFace(bool destiny) {
    engine::Ref<CardFaceView>& ref = destiny ? destinyFace : ghostFace;
    if (CardFaceView* made = ref.Get()) return made;
    engine::GameObject* root = treeRoot_.Get();
    if (!ownTree_ || !root) return nullptr;
    CardFaceView* sub = nullptr;
    {
        Building building;
        sub = SubFace(destiny ? "Destiny" : "Ghost", root->transform(), destiny ? Kind::Destiny : Kind::Ghost);
    }
    ref = sub;
    // The alternative faces' detail goes with this face's.
    for (const auto& obj : sub->detailObjects) {
        // Hidden detail (with the states it found) hides this part too.
        const bool hidden = detailHidden && detailStates.size() == detailObjects.size();
        detailObjects.push_back(obj);
        if (!hidden) continue;
        engine::GameObject* o = obj.Get();
        detailStates.push_back(o && o->activeSelf());
        if (o && o->activeSelf()) o->SetActive(false);
    }
    if (!shadeImage.Get()) return sub;  // the whole tree being built: the rest follows
    if (!foilMaterialsPrimary.empty()) sub->SetFoilMaterialsPrimary(foilMaterialsPrimary);
    if (!foilMaterialsSecondary.empty()) sub->SetFoilMaterialsSecondary(foilMaterialsSecondary);
    if (!foilLayersShown_) sub->SwitchFoilLayers(false);
    PlaceParts();
    return sub;
}

void CardFaceView::PlaceParts() {
    engine::Image* shade = shadeImage.Get();
    if (!shade) return;  // still in the order it is built in
    engine::GameObject* parts[] = {normalRoot.Get(), specialRoot.Get(),
                                   destinyFace.Get() ? &destinyFace->gameObject() : nullptr,
                                   ghostFace.Get() ? &ghostFace->gameObject() : nullptr, &shade->gameObject()};
    for (engine::GameObject* part : parts)
        if (part) part->transform().SetAsLastSibling();
}

void CardFaceView::FitToHost() {
    engine::GameObject* root = fitted_.Get();
    if (!root) return;
    const engine::RectTransform* host = gameObject().GetComponent<engine::RectTransform>();
    if (!host) return;
    const engine::Rect hostRect = host->rect();
    const float scale = std::min(hostRect.width / W, hostRect.height / H);
    if (!(scale > 0.0f)) return;
    const engine::Vector3 wanted(scale, scale, 1.0f);
    if (root->transform().localScale() != wanted) root->transform().set_localScale(wanted);
}

void CardFaceView::LateUpdate() {
    if (artRecheck_) TakeArtThatCame();
    FitToHost();
}
