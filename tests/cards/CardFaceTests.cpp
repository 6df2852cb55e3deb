// Card faces: numbers, the four layouts and their texts, the hidden effect
// text, the edition stamp, the foil/detail matrix, the art-loaded listener
// (also for a card that changed before its art came) and the built tree.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/CardFaceAtlas.h"
#include "cards/CardFaceView.h"
#include "cards/RemoteTextureCache.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/platform/Localization.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"
#include "shop/GameDataCatalog.h"

namespace {

const std::string kEnglishTerms = std::string(CARDSHOP_CONTENT_DIR) + "/localization/en.json";

// The border goes in as the raw stored index, so GetBorder still applies its own rules to it.
// Fields not named here keep the defaults of a new CardData.
CardData Card(CardExpansion e, MonsterType m, int border = 0, bool foil = false, bool destiny = false) {
    CardData c;
    c.expansionType = e;
    c.monsterType = m;
    c.borderType = border;
    c.isFoil = foil;
    c.isDestiny = destiny;
    return c;
}

// Reads the object's own switch, not its parents', and an empty reference counts as inactive. A
// check that something is inactive therefore also passes when it was never built; tests that care
// assert its existence first.
bool Active(const engine::Ref<engine::GameObject>& o) { return o.Get() && o->activeSelf(); }
// For a component this looks at its game object and leaves the component's own enabled flag out,
// so the tests check enabled() separately where it matters.
template <class C>
bool Active(const engine::Ref<C>& c) {
    return c.Get() && c->gameObject().activeSelf();
}

// Each call makes a texture of its own, so two such sprites never share one in the draw list. The
// name lets a test or a tree dump tell which picture is shown.
std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name) {
    auto t = std::make_shared<engine::Texture2D>(4, 4);
    auto s = engine::Sprite::Create(t, engine::Rect(0, 0, 4, 4), engine::Vector2(0, 0));
    s->set_name(name);
    return s;
}

class CardFaceTest : public engine::testing::EngineTest {
protected:
    // The texts and monster data are loaded before any face draws a card. An ASSERT that fails in
    // here makes gtest skip the test body, so the tests can rely on both being loaded.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::Localization::LoadFile(kEnglishTerms));
        ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
        // Every art the faces ask for stays on its way until a test says so.
        Reply stall;
        stall.stall = true;
        for (const char* name : {"Velloran_EvilEye", "Velloran_Inky", "Destiny_EvilEye", "Special_EarlyPlayer"})
            server_.Route(std::string("/streamTexture/") + name + ".png", stall);
        // The cache has to point at the loopback server before the first SetCard, since that call
        // may already ask for art.
        RemoteTextureCache::Instance()->baseUrl = server_.Url("/streamTexture/");
        face_ = engine::GameObject::Create("CardQuad")->AddComponent<CardFaceView>();
        // Builds all layouts at once, so tests can reach into destinyFace or ghostFace before such
        // a card was drawn. Faces that build as they go are made separately, without this call.
        face_->BuildTree();
    }

    using Reply = engine::testing::LoopbackHttpServer::Reply;
    engine::testing::LoopbackHttpServer server_;
    // Belongs to its game object; the fixture just keeps a pointer and does not delete it.
    CardFaceView* face_ = nullptr;
};

// Each monster takes twelve numbers: six borders plain, then six foil. The rows fit (monster - 1)
// * 12 + border + 1, plus 6 for foil. Monster 9 with border 3 gives 96 + 3 + 1 = 100, and monster
// 8 with border 5 in foil gives 84 + 5 + 1 + 6 = 96. Alpha, id 1000, gives 999 * 12 + 1 = 11989,
// so three digits are a minimum width and longer numbers are not cut.
TEST(CardFaceNumber, NumbersFollowBorderMonsterAndFoilWithThreeDigits) {
    struct Case {
        CardData card;
        const char* number;
    };
    const Case cases[] = {
        {Card(CardExpansion::Velloran, MonsterType(1)), "001"},
        {Card(CardExpansion::Velloran, MonsterType(1), 0, true), "007"},
        {Card(CardExpansion::Velloran, MonsterType(9), 3), "100"},
        {Card(CardExpansion::Destiny, MonsterType(1), 2), "003"},
        {Card(CardExpansion::Velloran, MonsterType(8), 5, true), "096"},
        // Ghost: two variants, effective border FullArt.
        {Card(CardExpansion::Ghost, MonsterType(1)), "006"},
        {Card(CardExpansion::Ghost, MonsterType(1), 0, true), "012"},
        {Card(CardExpansion::Cogstride, MonsterType::Alpha), "11989"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardFaceView::CardNumberText(c.card), c.number)
            << int(c.card.expansionType) << " " << int(c.card.monsterType);
}

TEST_F(CardFaceTest, EachKindOfCardDrawsItsOwnLayout) {
    // The layouts must exist before the loop, because Active also reports false for an empty
    // reference and would hide a missing layout.
    ASSERT_TRUE(face_->normalRoot.Get() && face_->specialRoot.Get() && face_->destinyFace.Get() &&
                face_->ghostFace.Get());
    enum Layout { Normal, Special, Destiny, Ghost };
    struct Case {
        const char* name;
        CardData card;
        Layout layout;
    };
    const Case cases[] = {
        {"Velloran", Card(CardExpansion::Velloran, MonsterType::EvilEye), Normal},
        {"Pawtrade", Card(CardExpansion::Pawtrade, MonsterType::EX0Teacher), Normal},
        {"Destiny", Card(CardExpansion::Destiny, MonsterType::EvilEye, 4), Destiny},
        {"Ghost white", Card(CardExpansion::Ghost, MonsterType::Geonus), Ghost},
        {"Ghost black", Card(CardExpansion::Ghost, MonsterType::Geonus, 0, false, true), Ghost},
        {"special", Card(CardExpansion::Velloran, MonsterType::EarlyPlayer), Special},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same face takes one card after another, so a layout left on from the previous case
        // fails the checks below as surely as one that did not come on.
        face_->SetCard(c.card);
        EXPECT_EQ(face_->cardData, c.card);
        EXPECT_EQ(Active(face_->normalRoot), c.layout == Normal);
        EXPECT_EQ(Active(face_->specialRoot), c.layout == Special);
        EXPECT_EQ(Active(face_->destinyFace), c.layout == Destiny);
        EXPECT_EQ(Active(face_->ghostFace), c.layout == Ghost);
    }

    // The ordinary face's texts.
    face_->SetCard(Card(CardExpansion::Velloran, MonsterType::EvilEye));
    EXPECT_EQ(face_->nameText->text(), "Evil Eye");
    EXPECT_EQ(face_->numberText->text(), "001");
    EXPECT_EQ(face_->rarityText->text(), "Common");
    // The first stat is 500: its first digit is wrapped in a size tag and the other two follow at
    // the normal size. The next stat, 31, is expected without any tag.
    EXPECT_EQ(face_->stat1Text->text(), "<size=40>5</size>00") << "first character apart";
    EXPECT_EQ(face_->stat2Text->text(), "31");
    EXPECT_EQ(face_->stat3Text->text(), "39") << "the fourth stat";
    EXPECT_EQ(face_->artistText->text(), "Illus. Teodor Vasko");
    EXPECT_EQ(face_->frameImage->sprite(), face_->frameSprites[0]);

    // The Destiny face carries the value score; the Ghost face plain stats and its frame by colour.
    const CardData destiny = Card(CardExpansion::Destiny, MonsterType::EvilEye, 4);
    face_->SetCard(destiny);
    CardFaceView& d = *face_->destinyFace;
    // The expected score is asked from GameState instead of being written out, so a change to the
    // pricing data does not break this check.
    EXPECT_EQ(d.valueText->text(), std::to_string(GameState::GetCardBaseValue(destiny)));
    EXPECT_EQ(d.nameText->text(), "Evil Eye");
    // The nested face has its own frame list, and the card's border index, here 4, picks the entry
    // from it.
    EXPECT_EQ(d.frameImage->sprite(), d.frameSprites[4]);
    // The flag that means Destiny elsewhere chooses the colour of a Ghost card: false takes frame
    // 0 and ghostArt, true takes frame 1 and ghostBlackArt.
    for (bool black : {false, true}) {
        const CardData ghost = Card(CardExpansion::Ghost, MonsterType::Geonus, 0, true, black);
        face_->SetCard(ghost);
        CardFaceView& g = *face_->ghostFace;
        EXPECT_EQ(g.frameImage->sprite(), g.frameSprites[black ? 1 : 0]);
        EXPECT_EQ(g.valueText->text(), std::to_string(GameState::GetCardBaseValue(ghost)));
        const MonsterData* geonus = GameDataCatalog::GetMonsterData(MonsterType::Geonus);
        EXPECT_EQ(g.stat1Text->text(), std::to_string(geonus->stats[0])) << "plain number on the Ghost face";
        // Stops the test on an empty picture, since the next check reads its name through the
        // pointer.
        ASSERT_NE(g.artImage->sprite(), nullptr);
        EXPECT_EQ(g.artImage->sprite()->name(), black ? geonus->ghostBlackArt : geonus->ghostArt)
            << "shipped Ghost art";
    }
}

TEST_F(CardFaceTest, HiddenEffectTextAndEditionStamp) {
    CardData c = Card(CardExpansion::Velloran, MonsterType::EvilEye);
    // Hidden comes first and shown second on the same face, so the second pass also proves that
    // the texts come back and the alternative text goes away again.
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide);
        c.hideEffectText = hide;
        face_->SetCard(c);
        EXPECT_EQ(Active(face_->effectText), !hide);
        EXPECT_EQ(Active(face_->artistText), !hide);
        // The value text is checked in the hidden state alone; its state on a card with visible
        // effect text is left open here.
        if (hide) EXPECT_FALSE(Active(face_->valueText));
        EXPECT_EQ(face_->altTextBlock->enabled(), hide);
        for (const auto& o : face_->altTextObjects) EXPECT_EQ(Active(o), hide);
    }
    // Goes through all six effective borders. The stamp starts at Silver and stays on for the
    // borders numbered above it.
    for (int b = 0; b < 6; ++b) {
        face_->SetCard(Card(CardExpansion::Velloran, MonsterType::EvilEye, b));
        EXPECT_EQ(Active(face_->editionStamp), b >= int(CardBorder::Silver)) << b;
    }
}

// Two independent switches decide whether an overlay shows: the card's foil flag sets the image's
// enabled(), and the detail level sets its object's active state. Kept apart, a new card does not
// undo the detail level and a detail change does not undo the foil state.
TEST_F(CardFaceTest, OverlaysShowOnlyOnFoilCardsInFullDetail) {
    struct Case {
        bool foil;
        bool detailHidden;
    };
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "foil " << c.foil << " hidden " << c.detailHidden);
        face_->SetCard(Card(CardExpansion::Velloran, MonsterType::EvilEye, 0, c.foil));
        // The pool's order: foil layers first, then the detail itself.
        face_->SetFoilLayersActive(!c.detailHidden);
        if (c.detailHidden)
            face_->HideDetail();
        else
            face_->ShowDetail();
        for (const auto* list : {&face_->foilOverlays, &face_->foilOverlays2})
            for (const auto& image : *list) {
                EXPECT_EQ(image->enabled(), c.foil);
                EXPECT_EQ(Active(image), !c.detailHidden);
            }
        EXPECT_EQ(Active(face_->foilObject), c.foil);
        // Foil takes the red channel down to 0.95 and leaves alpha at 1, so the tinted pictures
        // stay opaque.
        const engine::Color tint = face_->tintedImages.front()->color();
        EXPECT_FLOAT_EQ(tint.r, c.foil ? 0.95f : 1.0f);
        EXPECT_FLOAT_EQ(tint.a, 1.0f);
        EXPECT_EQ(Active(face_->detailObjects.front()), !c.detailHidden);
        // Back to full detail, in the pool's order.
        face_->SetFoilLayersActive(true);
        face_->ShowDetail();
    }
    // SetFoilLayersActive acts only as a detail change.
    face_->SetCard(Card(CardExpansion::Velloran, MonsterType::EvilEye, 0, true));
    face_->SetFoilLayersActive(false);
    face_->HideDetail();
    // Repeats the value already in force. The call must neither switch the layers back on nor
    // disturb what the hide has recorded.
    face_->SetFoilLayersActive(false);
    EXPECT_FALSE(Active(face_->foilOverlays.front())) << "off stays off";
    // A real change takes effect even while HideDetail is in force, so the foil layers follow
    // their own state and not the one of the detail objects.
    face_->SetFoilLayersActive(true);
    EXPECT_TRUE(Active(face_->foilOverlays.front())) << "on while detail is hidden";
    face_->ShowDetail();
    // By now the layers are already on, so both calls repeat the current state and must leave them
    // visible.
    face_->SetFoilLayersActive(true);
    face_->SetFoilLayersActive(true);
    EXPECT_TRUE(Active(face_->foilOverlays.front()));
}

TEST_F(CardFaceTest, ShowDetailRestoresWhatHideDetailFound) {
    ASSERT_GE(face_->detailObjects.size(), 3u) << "the alternative faces' detail goes along";
    // Switched off by hand before the hide. If ShowDetail simply turned everything on, this object
    // would wrongly appear.
    face_->detailObjects[1]->SetActive(false);
    face_->HideDetail();
    for (const auto& o : face_->detailObjects) EXPECT_FALSE(Active(o));
    // At this point all the objects are off. Recording their states again would overwrite the mix
    // of on and off that the first hide found, and ShowDetail would then leave object 0 dark.
    face_->HideDetail();  // a second hide must not forget the states
    face_->ShowDetail();
    EXPECT_TRUE(Active(face_->detailObjects[0]));
    EXPECT_FALSE(Active(face_->detailObjects[1])) << "was hidden before";
    // The recorded states are used up by the show, so nothing from this hide is left for a later
    // one.
    EXPECT_TRUE(face_->detailStates.empty());
}

TEST_F(CardFaceTest, AFaceWaitsForItsCurrentArtOnlyAndTakesItWhenItComes) {
    RemoteTextureCache* cache = RemoteTextureCache::Instance();
    face_->SetCard(Card(CardExpansion::Velloran, MonsterType::EvilEye));
    // Compared by pointer with the cache's own placeholder: the server stalls the reply, so no
    // real art can have arrived.
    EXPECT_EQ(face_->artImage->sprite(), cache->placeholderSprite);
    EXPECT_TRUE(face_->isListening());
    // The card changes before its art comes: the old name no longer counts.
    face_->SetCard(Card(CardExpansion::Velloran, MonsterType::Inky));
    // Reports success for the art of the previous card. The face must compare the name with the
    // one it waits for now; otherwise it would stop listening before its own art came.
    EventBus::Raise<CardArtLoadedEvent>(true, "Velloran_EvilEye");
    // Frames run before the checks, so an event that is delivered during a frame has reached its
    // listeners.
    RunFrames(2);
    EXPECT_TRUE(face_->isListening());
    EXPECT_EQ(face_->artImage->sprite(), cache->placeholderSprite);

    // A failed download ends the wait; the placeholder stays.
    EventBus::Raise<CardArtLoadedEvent>(false, "Velloran_Inky");
    RunFrames(2);
    EXPECT_FALSE(face_->isListening());
    EXPECT_EQ(face_->artImage->sprite(), cache->placeholderSprite);

    // Drawn again it waits again; a disabled face does not hear.
    face_->SetCard(Card(CardExpansion::Velloran, MonsterType::Inky));
    const auto inky = MakeSprite("Velloran_Inky");
    // The event carries a result and a name but no picture, so the sprite has to be in the cache
    // before the event is raised.
    cache->cache["Velloran_Inky"] = inky;
    face_->set_enabled(false);
    EventBus::Raise<CardArtLoadedEvent>(true, "Velloran_Inky");
    RunFrames(2);
    EXPECT_EQ(face_->artImage->sprite(), cache->placeholderSprite);
    face_->set_enabled(true);
    // The event is raised once more after the face is enabled again. The case without a second
    // event is the one tested next.
    EventBus::Raise<CardArtLoadedEvent>(true, "Velloran_Inky");
    RunFrames(2);
    EXPECT_FALSE(face_->isListening());
    EXPECT_EQ(face_->artImage->sprite(), inky);
}

// Switched off when its art came (a card visual hidden by the pool, a
// closed album page), a face still gets the art once it is on again.
TEST_F(CardFaceTest, AFaceThatWasOffWhenItsArtCameTakesItWhenSwitchedOnAgain) {
    RemoteTextureCache* cache = RemoteTextureCache::Instance();
    face_->SetCard(Card(CardExpansion::Velloran, MonsterType::EvilEye));
    ASSERT_TRUE(face_->isListening());
    // Here the whole object is switched off, not just the component, as happens when a parent
    // system hides the card.
    face_->gameObject().SetActive(false);
    const auto art = MakeSprite("Velloran_EvilEye");
    cache->cache["Velloran_EvilEye"] = art;
    EventBus::Raise<CardArtLoadedEvent>(true, "Velloran_EvilEye");
    RunFrames(1);
    EXPECT_EQ(face_->artImage->sprite(), cache->placeholderSprite) << "off: nothing is drawn";
    // No second event follows. The face has to look into the cache by itself when it comes back
    // on, or it would keep the placeholder for a picture that is already there.
    face_->gameObject().SetActive(true);
    RunFrames(1);
    EXPECT_FALSE(face_->isListening());
    EXPECT_EQ(face_->artImage->sprite(), art);
}

// Id 777 lies in the gap between 181 and 1000, so it has neither a name nor art. The face still
// picks the normal layout, leaves the name empty and does not listen, because no event would ever
// end that wait.
TEST_F(CardFaceTest, ADamagedSavedMonsterDrawsThePlaceholderWithoutAsking) {
    face_->SetCard(Card(CardExpansion::Velloran, MonsterType(777), 2));
    EXPECT_TRUE(Active(face_->normalRoot));
    EXPECT_EQ(face_->artImage->sprite(), RemoteTextureCache::Instance()->placeholderSprite);
    EXPECT_FALSE(face_->isListening());
    EXPECT_EQ(face_->nameText->text(), "");
    // SetUp draws no card, so an empty pending list means that this SetCard started no download.
    EXPECT_TRUE(RemoteTextureCache::Instance()->pending.empty());
}

TEST_F(CardFaceTest, FoilMaterialsGoToTheOverlaysOfEveryLayout) {
    auto a = std::make_shared<engine::Material>("FoilA"), b = std::make_shared<engine::Material>("FoilB");
    // The two lists hold the same materials in opposite order. The first overlay takes the first
    // entry of its list, FoilA for the primary set and FoilB for the secondary, so mixed-up lists
    // would show at once.
    face_->SetFoilMaterialsPrimary({a, b});
    face_->SetFoilMaterialsSecondary({b, a});
    // The materials are set on the outer face alone; finding them on the nested Destiny and Ghost
    // faces proves that they are passed on.
    for (CardFaceView* f : {face_, face_->destinyFace.Get(), face_->ghostFace.Get()}) {
        EXPECT_EQ(f->foilOverlays.front()->material(), a);
        EXPECT_EQ(f->foilOverlays2.front()->material(), b);
    }
    face_->SetShade(0.4f);
    EXPECT_FLOAT_EQ(face_->shadeImage->color().a, 0.4f);
    EXPECT_FLOAT_EQ(face_->shadeImage->color().r, 0.0f) << "the shade keeps its colour";
}

// A face draws in at most three runs of one texture (the renderer draws a
// run at once): its art, every picture of the face atlas, every text. The
// frames come from the atlas with the art window open, so the art under it
// shows.
TEST_F(CardFaceTest, EveryLayoutDrawsInThreeRunsOverTheFaceAtlas) {
    // Art is put into the cache beforehand so that SetCard finds it at once. Inky is left out on
    // purpose: the last case draws the placeholder, which has to keep within the same limit.
    RemoteTextureCache* cache = RemoteTextureCache::Instance();
    for (const char* name : {"Velloran_EvilEye", "Destiny_EvilEye", "Special_EarlyPlayer"})
        cache->cache[name] = MakeSprite(name);
    const std::shared_ptr<engine::Texture2D> atlas = card_face_atlas::Texture();
    ASSERT_NE(atlas, nullptr) << "the face pictures are in the build's art folder";
    struct Case {
        const char* what;
        CardData card;
    };
    const Case cases[] = {
        {"plain", Card(CardExpansion::Velloran, MonsterType::EvilEye)},
        {"gold foil: stamp and overlays", Card(CardExpansion::Velloran, MonsterType::EvilEye, 3, true)},
        {"destiny", Card(CardExpansion::Destiny, MonsterType::EvilEye, 1, true)},
        {"ghost", Card(CardExpansion::Ghost, MonsterType(1))},
        {"special", Card(CardExpansion::Velloran, MonsterType::EarlyPlayer)},
        {"art still on its way", Card(CardExpansion::Velloran, MonsterType::Inky)},
    };
    engine::UISystem* ui = engine::UISystem::Get();
    ASSERT_NE(ui, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        face_->SetCard(c.card);
        RunFrames(1);
        ui->BuildDrawList();
        const engine::Canvas* canvas = engine::Canvas::Of(face_->normalRoot->transform().parent()->gameObject());
        const engine::UICanvasBatch* batch = nullptr;
        // The batch is looked up again after each BuildDrawList, because the pointer refers into
        // the list that the call has just built.
        for (const engine::UICanvasBatch& b : ui->drawList().batches)
            if (b.canvas.Get() == canvas) batch = &b;
        ASSERT_NE(batch, nullptr);
        int runs = 0, atlasItems = 0;
        const engine::UIDrawItem* last = nullptr;
        for (const engine::UIDrawItem& item : batch->items) {
            // Neighbouring items form one run when they are of the same kind and share a texture;
            // texts count as one run whatever their texture. Art, then frame and stamp from the
            // atlas, then three texts makes 3. An atlas picture placed between two texts would
            // split them and start extra runs, so the order of the children matters as much as the
            // atlas.
            const bool sameRun = last && last->kind == item.kind &&
                                 (item.kind == engine::UIDrawKind::Text || last->texture == item.texture);
            runs += sameRun ? 0 : 1;
            atlasItems += item.texture == atlas ? 1 : 0;
            last = &item;
        }
        EXPECT_LE(runs, 3);
        EXPECT_GE(atlasItems, 1) << "the frame comes from the atlas";
    }
    // The frame's art window is open, its border is not.
    std::shared_ptr<engine::Sprite> frame = card_face_atlas::Get("CardFrame_Base");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->texture(), atlas);
    const engine::Rect r = frame->rect();
    const engine::Rect& w = card_face_atlas::kArtWindow;
    // The art window is given in fractions of the frame, so its centre is scaled by the frame's
    // size and moved to the frame's place in the atlas. A window starting at 0.1 with width 0.8
    // would be read at half the frame's width. Alpha 0 there lets the art below show through.
    EXPECT_EQ(atlas->GetPixel32(int(r.x + r.width * (w.x + w.width / 2)), int(r.y + r.height * (w.y + w.height / 2))).a,
              0);
    // Two pixels in from the left edge, at half height, lies on the border, which has to stay
    // opaque.
    EXPECT_EQ(atlas->GetPixel32(int(r.x + 2), int(r.y + r.height / 2)).a, 255);
    // The atlas holds the frame, so the frame's own memory copy went (its file gives it again).
    const std::shared_ptr<engine::Texture2D> base = engine::TextureLibrary::Get("CardFrame_Base");
    ASSERT_NE(base, nullptr);
    EXPECT_FALSE(base->pixelsResident());
    // The atlas paints itself again when read after its memory copy went.
    const std::vector<engine::Color32> painted = atlas->GetPixels32();
    EXPECT_TRUE(atlas->pixelsReloadable());
    atlas->ReleasePixels();
    EXPECT_EQ(atlas->GetPixels32(), painted);
    // Reads the same spot in the frame's own texture and in the atlas, offset by the frame's place
    // there. Equal pixels also mean that the frame was copied at its own size, without scaling.
    EXPECT_EQ(base->GetPixel32(2, int(r.height / 2)), atlas->GetPixel32(int(r.x + 2), int(r.y + r.height / 2)));
}

TEST_F(CardFaceTest, TheFaceIsDrawnOnAWorldCanvasOrInsideAScreenHost) {
    face_->SetCard(Card(CardExpansion::Velloran, MonsterType::EvilEye));
    engine::Canvas* canvas = engine::Canvas::Of(face_->normalRoot->transform().parent()->gameObject());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::WorldSpace);
    RunFrames(1);
    engine::UISystem* ui = engine::UISystem::Get();
    ASSERT_NE(ui, nullptr);
    ui->BuildDrawList();
    // ItemOf gives null for something that is not in the draw list, so it tells what is really
    // drawn and not just what exists.
    EXPECT_NE(ui->drawList().ItemOf(face_->artImage.Get()), nullptr);
    EXPECT_NE(ui->drawList().ItemOf(face_->nameText.Get()), nullptr);
    EXPECT_EQ(ui->drawList().ItemOf(face_->destinyFace->artImage.Get()), nullptr) << "inactive layouts draw nothing";

    // On a screen: a child that keeps the card's shape inside the host's rectangle.
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    screen->AddComponent<engine::Canvas>();
    engine::GameObject* host = engine::GameObject::Create("Host", &screen->transform());
    // The host gets its size before the face is added, so the face can fit its tree to that
    // rectangle when the first card is drawn.
    engine::EnsureRectTransform(*host).set_sizeDelta(engine::Vector2(126, 200));
    CardFaceView* onScreen = host->AddComponent<CardFaceView>();
    EXPECT_EQ(onScreen->normalRoot.Get(), nullptr) << "no tree before a card is drawn";
    onScreen->SetCard(Card(CardExpansion::Velloran, MonsterType::Inky));
    RunFrames(1);
    // The face uses the canvas it finds above it; a world canvas of its own in between would be
    // returned here instead.
    EXPECT_EQ(engine::Canvas::Of(*onScreen->normalRoot.Get()), screen->GetComponent<engine::Canvas>());
    // The width sets the scale: a host 126 wide shrinks or enlarges the child by 126 over the
    // face's own width. The scale sits on the parent of the layouts, so all of them share it.
    EXPECT_FLOAT_EQ(onScreen->normalRoot->transform().parent()->localScale().x, 126.0f / CardFaceView::kFaceWidth);
}

}  // namespace

namespace {

// What a face's tree shows, in drawing order: every active object (an
// inactive one shows nothing, nor does anything under it), each image's
// picture, colour, switch and material, each text's words, colour and
// switch. `shape` gives the names of every object, active or not.
void DumpTree(const engine::Transform& t, int depth, bool shape, std::string& out) {
    const engine::GameObject& o = t.gameObject();
    // Leaves out the whole branch, so a layout that is built but switched off reads the same as
    // one that was never built. The comparison of a partly built face with a whole one rests on
    // this.
    if (!shape && !o.activeSelf()) return;
    // The indent makes the nesting part of the text, so an object under the wrong parent changes
    // the dump even when its name is right.
    out.append(size_t(depth) * 2, ' ').append(o.name());
    if (!shape) {
        auto color = [&](const engine::Color& c) {
            out += " (" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
                   std::to_string(c.a) + ")";
        };
        if (const auto* image = o.GetComponent<engine::Image>()) {
            // A missing picture is written as a dash, which keeps it apart from a picture with an
            // empty name and avoids reading through a null pointer.
            out += " image " + (image->sprite() ? image->sprite()->name() : std::string("-"));
            color(image->color());
            out += image->enabled() ? " enabled" : " disabled";
            out += " material " + (image->material() ? image->material()->name() : std::string("-"));
        }
        if (const auto* text = o.GetComponent<engine::Text>()) {
            out += " text '" + text->text() + "'";
            color(text->color());
            out += text->enabled() ? " enabled" : " disabled";
        }
    }
    out += '\n';
    // Children are written in sibling order, so two trees with the same objects in a different
    // order do not compare equal.
    for (int i = 0; i < t.childCount(); ++i) DumpTree(*t.GetChild(i), depth + 1, shape, out);
}

// The dump starts with the face's own object, so faces to be compared must carry the same object
// name; the test below calls them all CardQuad.
std::string Tree(const CardFaceView& face, bool shape = false) {
    std::string out;
    DumpTree(face.transform(), 0, shape, out);
    return out;
}

}  // namespace

// A face that builds its layouts as its cards need them shows, after any
// run of calls, exactly what a face built whole at once shows, and holds
// only the layouts it has drawn.
TEST_F(CardFaceTest, AFaceBuiltAsItsCardsNeedItShowsWhatAWholeTreeShows) {
    CardFaceView* lazy = engine::GameObject::Create("CardQuad")->AddComponent<CardFaceView>();
    lazy->SetCard(Card(CardExpansion::Velloran, MonsterType::EvilEye, 3, true));
    // Detail changes are made before the check because they too must not build layouts that no
    // card has asked for.
    lazy->SetFoilLayersActive(false);
    lazy->HideDetail();
    lazy->SetFoilLayersActive(true);
    lazy->ShowDetail();
    EXPECT_TRUE(lazy->normalRoot.Get());
    EXPECT_FALSE(lazy->specialRoot.Get() || lazy->destinyFace.Get() || lazy->ghostFace.Get())
        << "ordinary cards only: no other layout";
    engine::Destroy(&lazy->gameObject());

    using Step = std::function<void(CardFaceView&)>;
    // The card is captured by value, since the step is stored and runs long after this call has
    // returned.
    auto draw = [](CardData c) { return Step([c](CardFaceView& f) { f.SetCard(c); }); };
    const Step far = [](CardFaceView& f) {
        f.SetFoilLayersActive(false);
        f.HideDetail();
    };
    const Step near = [](CardFaceView& f) {
        f.SetFoilLayersActive(true);
        f.ShowDetail();
    };
    // Both faces receive the same two materials. The dump compares them by name, so the names have
    // to differ for a swap to be seen.
    auto a = std::make_shared<engine::Material>("FoilA"), b = std::make_shared<engine::Material>("FoilB");
    const Step materials = [a, b](CardFaceView& f) {
        f.SetFoilMaterialsPrimary({a, b});
        f.SetFoilMaterialsSecondary({b, a});
    };
    const Step shade = [](CardFaceView& f) { f.SetShade(0.4f); };
    const CardData ordinary = Card(CardExpansion::Velloran, MonsterType::EvilEye, 2, true);
    const CardData destiny = Card(CardExpansion::Destiny, MonsterType::EvilEye, 4, true);
    const CardData ghostBlack = Card(CardExpansion::Ghost, MonsterType::Geonus, 0, true, true);
    const CardData ghost = Card(CardExpansion::Ghost, MonsterType::Geonus);
    const CardData special = Card(CardExpansion::Velloran, MonsterType::EarlyPlayer);
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The sequences put settings before the layout they concern exists. In the second, the Ghost
    // layout is first built after the materials were set and while detail is hidden; it has to
    // start with both applied and then come back properly with near.
    const Case cases[] = {
        {"ordinary, then Destiny", {draw(ordinary), draw(destiny), draw(ordinary)}},
        {"materials first, Ghost drawn far, then near", {materials, draw(ordinary), far, draw(ghostBlack), near}},
        {"far before the first card", {far, draw(destiny), near, draw(ghost)}},
        {"special while far, then the rest", {draw(ordinary), far, draw(special), draw(destiny), near, draw(ghost)}},
        {"shade, then every kind", {shade, draw(ghost), materials, draw(destiny), draw(special), draw(ordinary)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole tree is built where the face's first card builds one.
        CardFaceView* whole = engine::GameObject::Create("CardQuad")->AddComponent<CardFaceView>();
        lazy = engine::GameObject::Create("CardQuad")->AddComponent<CardFaceView>();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i](*lazy);
            // The lazy face goes first, and its normalRoot tells that it has begun building. The
            // other face is then built whole before it takes the same step, so both meet earlier
            // steps without a tree and their first card with one.
            if (lazy->normalRoot.Get() && !whole->normalRoot.Get()) whole->BuildTree();
            c.steps[i](*whole);
            // Compared after each step and not just at the end, so a difference that a later card
            // would cover up is still caught, with the step that caused it.
            EXPECT_EQ(Tree(*lazy), Tree(*whole)) << "after step " << i;
        }
        // Built whole afterwards, it has every layout in the same places.
        lazy->BuildTree();
        // With shape set, inactive objects are listed too, so layouts added late must land at the
        // same place among their siblings as in a tree built in one go.
        EXPECT_EQ(Tree(*lazy, true), Tree(*whole, true));
        engine::Destroy(&whole->gameObject());
        engine::Destroy(&lazy->gameObject());
        // Gives the destroyed faces a frame to go before the next case makes new ones under the
        // same name.
        RunFrames(1);
    }
}
