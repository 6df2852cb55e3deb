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
#include "shop/GameDataCatalog.h"
#include "shop/ShopTemplates.h"

using namespace engine;

namespace {

class PriceTagIconTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(GameDataCatalog::LoadDesignerData());
    }
    PriceTagDisplay* Tag() {
        GameObject* g = Instantiate(ShopTemplates::ItemShelfPriceTagTemplate());
        return g ? g->GetComponent<PriceTagDisplay>() : nullptr;
    }
};

}  // namespace

TEST_F(PriceTagIconTest, ItemAndFurnitureTagsShowTheirGeneratedIcons) {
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
        PriceTagDisplay* tag = Tag();
        ASSERT_NE(tag, nullptr);
        std::string expected;
        if (c.item != ItemType::None) {
            tag->SetItemIcon(c.item);
            expected = GameDataCatalog::GetItemData(c.item).icon;
        } else {
            tag->SetFurnitureIcon(c.furniture);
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
