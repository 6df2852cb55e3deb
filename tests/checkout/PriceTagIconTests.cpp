// Price tags show the generated icon of what they price: an item's
// PartInfo.icon, a furniture kind's furniture icon.
#include <gtest/gtest.h>

#include "checkout/PriceTagDisplay.h"
#include "core/ArtStyles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shop/GameDataCatalog.h"
#include "shop/ShopTemplates.h"

using namespace engine;

namespace {

// Needs the designer data, since the icon names expected below are read from the catalogue's
// items.
class PriceTagIconTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(GameDataCatalog::LoadDesignerData());
    }
    // Makes a new tag from the shelf template, or gives null when the template yields no object or
    // no display on it; the caller asserts on that.
    PriceTagDisplay* Tag() {
        GameObject* g = Instantiate(ShopTemplates::ItemShelfPriceTagTemplate());
        return g ? g->GetComponent<PriceTagDisplay>() : nullptr;
    }
};

}  // namespace

TEST_F(PriceTagIconTest, ItemAndFurnitureTagsShowTheirGeneratedIcons) {
    // Exactly one of the two is set in each case; the other is None and picks the branch below.
    struct Case {
        ItemType item;
        ObjectType furniture;
    };
    const Case cases[] = {{ItemType::BasicCardPack, ObjectType::None},
                          {ItemType::Deodorant, ObjectType::None},
                          {ItemType::Boardgame_Dadarevov_ZodideVezi2, ObjectType::None},
                          {ItemType::None, ObjectType::Shelf},
                          {ItemType::None, ObjectType::CashCounter}};
    for (const Case& c : cases) {
        // A new tag per case, so an icon left from the case before can't pass for the right one.
        PriceTagDisplay* tag = Tag();
        ASSERT_NE(tag, nullptr);
        std::string expected;
        if (c.item != ItemType::None) {
            tag->SetItemIcon(c.item);
            expected = GameDataCatalog::GetItemData(c.item).icon;
        } else {
            tag->SetFurnitureIcon(c.furniture);
            // Furniture icon names are derived from the name of the object type, whereas an item
            // carries its icon name in its data.
            expected = art::FurnitureIconName(ObjectTypeName(c.furniture));
        }
        const Image* icon = tag->iconImage.Get();
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->enabled()) << expected;
        ASSERT_NE(icon->sprite(), nullptr) << expected;
        EXPECT_EQ(icon->sprite()->name(), expected);
        EXPECT_EQ(icon->color(), Color::white) << "the picture is drawn untinted";
    }
}

namespace {

// A tag element's box in its canvas (every element is centred on its anchor).
Rect BoxOf(const UIBehaviour& element) {
    const RectTransform& r = element.rectTransform();
    const Vector2 p = r.anchoredPosition(), s = r.sizeDelta();
    // The anchored position is the centre, so half the size is taken off: centre 10 and width 4
    // give a box from 8 to 12. Two boxes can be compared only if their elements share the same
    // anchor point.
    return Rect(p.x - s.x * 0.5f, p.y - s.y * 0.5f, s.x, s.y);
}

}  // namespace

TEST_F(PriceTagIconTest, PricesFillTheirBoxBesideTheIconAndShrinkOnlyWhenTooWide) {
    const Template templates[] = {ShopTemplates::ItemShelfPriceTagTemplate(),
                                  ShopTemplates::WarehouseShelfPriceTagTemplate(),
                                  ShopTemplates::CardShelfPriceTagTemplate(), ShopTemplates::ItemBoxPriceTagTemplate(),
                                  ShopTemplates::FurnitureBoxPriceTagTemplate()};
    // A long price after a short one, then a short one again: the size
    // comes back once the figures fit.
    const float prices[] = {3.25f, 987654.32f, 42.0f};
    // Each kind of tag has its own layout and font size, so the limits are read from the tag and
    // not written here as numbers.
    for (const Template& t : templates) {
        GameObject* g = Instantiate(t);
        ASSERT_NE(g, nullptr);
        PriceTagDisplay* tag = g->GetComponent<PriceTagDisplay>();
        ASSERT_NE(tag, nullptr);
        Text* price = tag->priceText.Get();
        ASSERT_NE(price, nullptr);
        // The size is read before the first SetPrice, and the prices below 100 have to come back
        // to it.
        const int designed = tag->priceFontSize;
        ASSERT_GT(designed, 0) << t.name();
        EXPECT_FALSE(BoxOf(*price).Overlaps(BoxOf(*tag->iconImage.Get()))) << t.name();
        EXPECT_FALSE(BoxOf(*price).Overlaps(BoxOf(*tag->amountText.Get()))) << t.name();
        // The same tag takes the three prices in turn. With a new tag for each, a size that stayed
        // small after the long price would go unnoticed.
        for (float p : prices) {
            tag->SetPrice(p);
            // The text's own width at its present font size has to fit the width of its box.
            const float room = price->rectTransform().rect().width;
            EXPECT_LE(price->preferredWidth(), room) << t.name() << " " << price->text();
            if (p < 100.0f)
                EXPECT_EQ(price->fontSize(), designed) << t.name() << " " << price->text();
            else
                EXPECT_LT(price->fontSize(), designed) << t.name() << " " << price->text();
        }
    }
}
