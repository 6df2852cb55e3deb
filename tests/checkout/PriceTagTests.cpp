// Price tags: the cull of the displays, what a display shows, the events it
// follows, and the shelf label the player aims at and clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../player/PlayerDispatchTestRig.h"
#include "checkout/CardPriceTag.h"
#include "checkout/PriceTagDisplay.h"
#include "checkout/PriceTagManager.h"
#include "checkout/SetPriceScreen.h"
#include "checkout/ShelfPriceTag.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameEvents.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "player/WalkerController.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "shop/ItemShelf.h"

using namespace engine;

namespace {

// Adds to the player rig the tag manager, a level view along +z and helpers that place bare
// displays around the player.
class PriceTagTest : public PlayerRigTest {
protected:
    void SetUp() override {
        PlayerRigTest::SetUp();
        // The manager outlives no assumption about its list: displays put there by the rig come
        // before the ones a test adds.
        tags = PriceTagManager::Instance();
        // The view straight ahead along +z.
        player->lookCamera->SetAngles(0.0f, 0.0f);
        Frames(1);
    }
    // A bare display whose visual root stands at the point, facing along
    // the yaw (0: the way the camera looks).
    PriceTagDisplay* TagAt(const Vector3& point, float yaw) {
        // The display and its visual root are separate objects, so the cull can switch the visual
        // off while the display itself stays active.
        GameObject* g = GameObject::Create("Tag");
        auto* d = g->AddComponent<PriceTagDisplay>();
        GameObject* root = GameObject::Create("Visual", &g->transform());
        root->transform().SetPositionAndRotation(point, Euler(0.0f, yaw, 0.0f));
        d->visualRoot = &root->transform();
        // These displays aren't spawned by the manager, so they have to be put on its list by hand
        // or the cull wouldn't see them.
        tags->tags.push_back(d);
        return d;
    }
    static bool Shown(const PriceTagDisplay* d) { return d->visualRoot->gameObject().activeSelf(); }
    Vector3 Body() const { return player->walker->transform().position(); }
    // A point at the eye's height whose distance to the body is `distance`,
    // in the horizontal direction `degrees` off the view (positive: right).
    Vector3 AtDistance(float distance, float degrees) const {
        // The point is at eye height but the distance is measured to the body, so the height h is
        // one side of a right triangle: with h = 3 and distance = 5 the flat part is 4. A distance
        // shorter than h gives 0, a point straight above the body whatever the direction.
        const float h = Eye().y - Body().y;
        const float flat = std::sqrt(std::max(distance * distance - h * h, 0.0f));
        const float r = degrees * 0.01745329f;
        // The view runs along +z, so the cosine goes to z and the sine to x.
        return Vector3(Body().x + flat * std::sin(r), Eye().y, Body().z + flat * std::cos(r));
    }
    PriceTagManager* tags = nullptr;
};

}  // namespace

TEST_F(PriceTagTest, DisplaysShowWhenNearOrInViewAndFacingTheCamera) {
    struct Row {
        const char* name;
        float distance;   // to the body
        float direction;  // degrees off the view
        float facing;     // the tag's yaw against the camera's
        bool shown;
    };
    // Near tags are shown whatever the view direction, but the limit of 110 degrees on the tag's
    // own facing holds for them too. Farther ones also need to be within 6 m and close enough to
    // the view's centre.
    const Row rows[] = {
        {"near, looking away", 0.5f, 180.0f, 0.0f, true},
        {"near but turned past 110 degrees", 0.5f, 180.0f, 111.0f, false},
        {"ahead", 3.0f, 0.0f, 0.0f, true},
        {"ahead, turned 109 degrees", 3.0f, 0.0f, 109.0f, true},
        {"ahead, turned 111 degrees", 3.0f, 0.0f, 111.0f, false},
        {"just inside 6 m", 5.9f, 0.0f, 0.0f, true},
        {"6.1 m away", 6.1f, 0.0f, 0.0f, false},
        {"beside the view", 3.0f, 80.0f, 0.0f, false},
        {"60 degrees off the view", 3.0f, 60.0f, 0.0f, false},  // dot 0.5 < 0.65
    };
    std::vector<PriceTagDisplay*> made;
    for (const Row& r : rows) made.push_back(TagAt(AtDistance(r.distance, r.direction), r.facing));
    // One frame is enough because these few tags are well below the hundred the cull tests in a
    // frame.
    Frames(1);
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(Shown(made[i]), rows[i].shown) << rows[i].name;

    // The widest field of view lowers the threshold to 0.35.
    GameBuilder::fovSetting = 1.0f;
    // The manager takes the new field of view over from this event; changing the setting alone
    // isn't what the test relies on.
    EventBus::Raise<SettingsAppliedEvent>();
    Frames(2);
    EXPECT_FLOAT_EQ(tags->viewThreshold, 0.35f);
    // The last row is the tag 60 degrees off the view: cos 60 = 0.5 failed against 0.65 and passes
    // against 0.35.
    EXPECT_TRUE(Shown(made.back())) << "60 degrees off the view, now in view";
    GameBuilder::fovSetting = 5.0f;  // clamped to 1
    EventBus::Raise<SettingsAppliedEvent>();
    Frames(2);
    EXPECT_FLOAT_EQ(tags->viewThreshold, 0.35f);
    // The setting is static and would otherwise carry over into later tests.
    GameBuilder::fovSetting = 0.5f;

    // A display that ignores the cull keeps its state.
    PriceTagDisplay* far = made[6];
    // Entry 6 is the tag 6.1 m away, which the cull has hidden. Switched on by hand, it would be
    // hidden again in the next frame if the flag weren't respected.
    far->visualRoot->gameObject().SetActive(true);
    far->ignoreCull = true;
    Frames(1);
    EXPECT_TRUE(Shown(far));
}

TEST_F(PriceTagTest, TheCullTestsAHundredTagsAFrameAndDropsDeadEntriesWhenItWraps) {
    // Displays that the set-up may have listed are taken out and the cursor goes back to the
    // start, so the counts below are exact.
    tags->tags.clear();
    tags->cullCursor = 0;
    std::vector<PriceTagDisplay*> made;
    // At 20 m a tested tag gets hidden, so a tag still shown is one the cursor hasn't reached.
    for (int i = 0; i < 250; ++i) made.push_back(TagAt(AtDistance(20.0f, 0.0f), 0.0f));
    // Called directly, not through a frame, so that exactly one pass is made.
    tags->CullTags();
    EXPECT_EQ(tags->testedThisFrame, 100);
    EXPECT_FALSE(Shown(made[99]));
    EXPECT_TRUE(Shown(made[100])) << "not yet tested";
    // Indices 0, 3, ... 249 are 84 tags, which leaves 166 of the 250.
    for (int i = 0; i < 250; i += 3) Destroy(&made[static_cast<size_t>(i)]->gameObject());
    Frames(1);  // the destroys happen at the end of the frame; the cull walks on
    // The frame's own pass has gone on from tag 100; this one reaches the end of the list, where
    // the dead entries are taken out.
    tags->CullTags();
    EXPECT_EQ(tags->tags.size(), 166u) << "the dead left the list as the cursor wrapped";
    // Instance ids rise in the order of creation, so rising ids in the list show that taking
    // entries out didn't shuffle it.
    for (size_t i = 0; i + 1 < tags->tags.size(); ++i)
        EXPECT_LT(tags->tags[i]->GetInstanceID(), tags->tags[i + 1]->GetInstanceID()) << "order kept";
    EXPECT_FALSE(Shown(made[1]));

    // No player, no cull.
    Destroy(&player->gameObject());
    // The destroy takes effect at the end of a frame, so the cull is called after one.
    Frames(1);
    tags->CullTags();
    EXPECT_EQ(tags->testedThisFrame, 0);
}

TEST_F(PriceTagTest, ADisplayShowsTheDashAtNoPriceAndFollowsItsItemAndCard) {
    PriceTagDisplay* d = PriceTagManager::Instance()->SpawnItemShelfPriceTag(player->transform(), player->transform());
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->priceText.Get(), nullptr);
    // A price of 0 means that none has been set, so it shows as a dash and not as an amount of
    // zero.
    d->SetPrice(0.0f);
    EXPECT_EQ(d->priceText->text(), "-");
    EXPECT_TRUE(d->hasNoPrice);
    d->SetPrice(2.5f);
    // The expected text comes from the same formatter the game uses, so the test doesn't fix a
    // currency sign or separator.
    EXPECT_EQ(d->priceText->text(), FormatUtility::FormatMoney(2.5f, true, true, false, "F2"));
    EXPECT_FALSE(d->hasNoPrice);
    d->SetAmount(7);
    EXPECT_EQ(d->amountText->text(), "7");

    d->SetItemIcon(ItemType::BasicCardPack);
    GameState::SetItemPrice(ItemType::RareCardPack, 9.0f);
    GameState::SetItemPrice(ItemType::BasicCardPack, 4.0f);
    // Price changes reach the display as events, so frames have to pass before the new price is
    // read.
    Frames(2);
    EXPECT_FLOAT_EQ(d->price, 4.0f) << "only its own item type";

    // A card tag: the Destiny card at the same index is another card.
    CardData velloran;
    velloran.monsterType = MonsterType::EvilEye;
    velloran.expansionType = CardExpansion::Velloran;
    CardData destiny = velloran;
    // The two cards differ in nothing but the expansion, so a comparison by monster or index alone
    // would mix them up.
    destiny.expansionType = CardExpansion::Destiny;
    PriceTagDisplay* card =
        PriceTagManager::Instance()->SpawnCardShelfPriceTag(player->transform(), player->transform());
    card->SetCardData(velloran);
    // The other card's price comes first and has to leave this tag at 0.
    GameState::SetCardPrice(destiny, 8.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(card->price, 0.0f);
    GameState::SetCardPrice(velloran, 6.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(card->price, 6.0f);

    // A new display takes the current brightness.
    PriceTagManager::SetBrightness(0.0f);
    PriceTagDisplay* dark = PriceTagManager::Instance()->SpawnItemBoxPriceTag(player->transform(), player->transform());
    // At brightness 0 the overlay stops at 0.975, just short of opaque.
    EXPECT_FLOAT_EQ(dark->dimOverlay->color().a, 0.975f);
    // The brightness is set through a static call, so it is put back for what follows.
    PriceTagManager::SetBrightness(1.0f);
}

TEST_F(PriceTagTest, TheAimedShelfLabelOpensTheSetPriceScreenAndShowsTheNewPrice) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SetPriceScreen* screen = BuildSetPriceScreen(&canvas->transform());
    // The shelf stands 1.6 m ahead, turned by 180 degrees so that its front and labels face the
    // player.
    auto* shelf = Spawn<ItemShelf>(ObjectType::Shelf, {0.0f, 0.0f, 1.6f}, 180.0f);
    ShelfCompartment* c = CompartmentAt(*shelf, 0);
    Fill(*c, ItemType::BasicCardPack, 3);
    c->SetLabelsVisible(true);
    ShelfPriceTag* tag = c->priceTags.front().Get();
    Frames(2);
    // The aim goes to the middle of the label's collider, since the label is found by a ray and
    // not by its position on screen.
    LookAt(tag->gameObject().GetComponent<Collider>()->bounds().center);
    ASSERT_EQ(player->aimedObject.Get(), tag) << "the aim's second ray finds the label";
    Click(0);
    ASSERT_TRUE(screen->IsShown());
    EXPECT_EQ(screen->itemType, ItemType::BasicCardPack);
    // A decimal comma is accepted: "12,5" has to become 12.5, neither 125 nor 12.
    screen->priceInput->onEndEdit.Invoke("12,5");
    // Done comes after the end of editing, because the typed text is handed over by the first and
    // the price confirmed by the second.
    screen->doneBtn->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FLOAT_EQ(GameState::GetItemPrice(ItemType::BasicCardPack, false), 12.5f);
    EXPECT_EQ(tag->GetDisplay()->priceText->text(), FormatUtility::FormatMoney(12.5f, true, true, false, "F2"));

    // A label-only tag never opens the screen.
    tag->isLabelOnly = true;
    // The handler is called directly, so the flag alone has to keep the screen shut.
    tag->OnMouseButtonUp();
    EXPECT_FALSE(screen->IsShown());

    // Right click on a filled compartment's label keeps the type; on an
    // empty one it clears it and hides the labels.
    tag->OnRightMouseButtonUp();
    EXPECT_EQ(c->itemType, ItemType::BasicCardPack);
    while (ShopItem* item = c->TakeItem(true)) ShopItemPool::ReturnItem(item);
    // The loop has returned the items to the pool until none was left, so the same click now finds
    // an empty compartment and clears its type.
    tag->OnRightMouseButtonUp();
    EXPECT_EQ(c->itemType, ItemType::None);
    EXPECT_FALSE(tag->gameObject().activeSelf());
}

TEST_F(PriceTagTest, AShelfLabelsPriceReadsLeftToRightOnTheLabelForThePlayerInFront) {
    // Placed relative to the body, so the shelf is right in front wherever the rig puts the
    // player.
    auto* shelf = Spawn<ItemShelf>(ObjectType::Shelf, Vector3(Body().x, 0.0f, Body().z + 1.6f), 180.0f);
    ShelfCompartment* c = CompartmentAt(*shelf, 0);
    Fill(*c, ItemType::BasicCardPack, 3);
    c->SetLabelsVisible(true);
    GameState::SetItemPrice(ItemType::BasicCardPack, 3.5f);
    ShelfPriceTag* tag = c->priceTags.front().Get();
    Frames(2);
    LookAt(tag->gameObject().GetComponent<Collider>()->bounds().center);
    Frames(4);
    PriceTagDisplay* d = tag->GetDisplay();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(Shown(d)) << "in front of the player and in view"
                          << Dot(d->visualRoot->forward(), player->playerCamera->transform().forward()) << " "
                          << Magnitude(d->visualRoot->position() - Eye()) << " body " << Body().x << "," << Body().z
                          << " eye " << Eye().x << "," << Eye().y << "," << Eye().z << " vis "
                          << d->visualRoot->position().x << "," << d->visualRoot->position().z;

    UISystem* ui = UISystem::Get();
    // The list is built on the spot so that it reflects the present tag. The pointers taken from
    // it below are good until it is built again.
    ui->BuildDrawList();
    // The world placement of a drawn graphic: its batch's canvas matrix.
    auto placed = [ui](const Graphic* g, const UIDrawItem*& item) -> const Matrix4x4* {
        // Searches the batches for the graphic and gives back its canvas matrix, with the drawn
        // item through the second parameter. Null means that the graphic isn't drawn at all, and
        // the item is then left unset.
        for (const UICanvasBatch& b : ui->drawList().batches)
            for (const UIDrawItem& i : b.items)
                if (i.graphic.Get() == g) {
                    item = &i;
                    return &b.canvasToWorld;
                }
        return nullptr;
    };
    const UIDrawItem* text = nullptr;
    const Matrix4x4* textToWorld = placed(d->priceText.Get(), text);
    ASSERT_NE(textToWorld, nullptr) << "the price is drawn";
    ASSERT_FALSE(text->runs.empty());
    // The camera's right is the reader's right; the checks below measure along it, so a label
    // turned or mirrored in the world shows up as a wrong sign or position.
    const Vector3 right = player->playerCamera->transform().right();
    // Letters advance along the batch's +x and are drawn unturned in it.
    EXPECT_GT(Dot(MultiplyVector(*textToWorld, Vector3(1.0f, 0.0f, 0.0f)), right), 0.0f)
        << "the letters run to the reader's right, not mirrored";

    const Graphic* background = d->visualRoot->Find("Background")->gameObject().GetComponent<Image>();
    const UIDrawItem* back = nullptr;
    const Matrix4x4* backToWorld = placed(background, back);
    ASSERT_NE(backToWorld, nullptr);
    // The origin of the first run is where the price's first letters begin, taken from canvas to
    // world space.
    const Vector3 start =
        MultiplyPoint(*textToWorld, Vector3(text->runs.front().origin.x, text->runs.front().origin.y, 0.0f));
    const Vector3 left = MultiplyPoint(*backToWorld, Vector3(back->corners[0].x, back->corners[0].y, 0.0f));
    const Vector3 far = MultiplyPoint(*backToWorld, Vector3(back->corners[3].x, back->corners[3].y, 0.0f));
    // Projected onto the reader's right, the three points become plain numbers that can be
    // compared.
    const float from = Dot(left, right), to = Dot(far, right), at = Dot(start, right);
    // The smaller and the larger end are sorted out here, so the check doesn't depend on which
    // corner lies to the left.
    EXPECT_GE(at, std::min(from, to)) << "the price starts on the label";
    EXPECT_LE(at, std::max(from, to));
}
