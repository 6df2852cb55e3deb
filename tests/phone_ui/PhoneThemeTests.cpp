// The phone's screens wear the theme's dark phone look: every app's panel,
// its list rows and tabs show the generated pictures, not flat colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhoneSceneFixture.h"
#include "checkout/BillsScreen.h"
#include "checkout/CheckPriceScreen.h"
#include "core/GameLook.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "phone_ui/RestockAppScreen.h"
#include "phone_ui/RestockItemEntry.h"

using namespace engine;

namespace {

using PhoneThemeTest = PhoneSceneTest;

// A missing image and an image without a sprite both give an empty name, so callers can compare
// names without checking for null first.
std::string SpriteName(const Image* image) { return image && image->sprite() ? image->sprite()->name() : ""; }

}  // namespace

// Compares pictures by sprite name against the loaded theme, so another theme with other pictures
// still passes. The app panels are checked without opening the phone; the rows and tabs are read
// after the restock app has been opened.
TEST_F(PhoneThemeTest, AppPanelsRowsAndTabsShowThePhonePictures) {
    const art::UITheme& theme = GameLook::Theme();
    const std::vector<std::pair<const char*, UIScreen*>> screens = {
        {"home", phone->homeScreen.Get()},         {"restock", phone->restockApp.Get()},
        {"furniture", phone->furnitureShop.Get()}, {"expansion", phone->expansionShop.Get()},
        {"prices", phone->checkPriceApp.Get()},    {"hiring", phone->hiringApp.Get()},
        {"bills", phone->billsApp.Get()},          {"reviews", phone->reviewsApp.Get()},
    };
    for (const auto& [what, screen] : screens) {
        ASSERT_NE(screen, nullptr) << what;
        // The object a screen uses as its animGrp is also the one that carries its background
        // image.
        Transform* panel = screen->animGrp.Get();
        ASSERT_NE(panel, nullptr) << what;
        const Image* back = panel->gameObject().GetComponent<Image>();
        EXPECT_EQ(SpriteName(back), theme.phonePanel.name) << what;
        EXPECT_EQ(back->color(), Color::white) << what << ": the picture is drawn untinted";
    }

    PhoneManager::OpenPhone();
    home->OpenRestockApp();
    RestockAppScreen* app = phone->restockApp.Get();
    // front() needs at least one row, so an empty list has to end the test here.
    ASSERT_FALSE(app->rows.empty());
    const Image* row = app->rows.front()->GetComponent<Image>();
    EXPECT_EQ(SpriteName(row), theme.phoneRow.name);
    ASSERT_FALSE(app->tabToggles.empty());
    // Every tab is checked, while the first row stands for the whole list.
    for (const auto& tab : app->tabToggles)
        EXPECT_EQ(SpriteName(dynamic_cast<const Image*>(tab->targetGraphic())), theme.phoneTab.name);
}

namespace {

// A label's box in its parent (the row's labels are centred on their anchor).
Rect BoxOf(const Text& text) {
    // The anchored position is the centre, so half the size is taken off to get the corner: a 100
    // by 20 label at (50, 10) gives a box from (0, 0) to (100, 20). Two boxes can be compared only
    // if their labels share a parent and an anchor.
    const RectTransform& r = text.rectTransform();
    const Vector2 p = r.anchoredPosition(), s = r.sizeDelta();
    return Rect(p.x - s.x * 0.5f, p.y - s.y * 0.5f, s.x, s.y);
}

}  // namespace

// For each row, a title must need no more width than its own box has, and that box must not touch
// the box of the price beside it. Checking only the width would miss two boxes laid over each
// other.
TEST_F(PhoneThemeTest, RestockNamesAndLicenceTitlesFitOnOneLineClearOfTheirPrices) {
    PhoneManager::OpenPhone();
    home->OpenRestockApp();
    RestockAppScreen* app = phone->restockApp.Get();
    ASSERT_FALSE(app->rows.empty());
    int locked = 0;
    for (const auto& ref : app->rows) {
        const RestockItemEntry* row = ref.Get();
        // Rows with a negative index are left out of the check.
        if (!row || row->GetIndex() < 0) continue;
        struct Pair {
            const Text* title;
            const Text* price;
        };
        // The name is paired with both the unit and the box price, the licence title with the
        // licence price. All three pairs are measured on every row, whether or not its locked
        // panel is showing.
        const Pair pairs[] = {{row->nameText.Get(), row->unitPriceText.Get()},
                              {row->nameText.Get(), row->boxPriceText.Get()},
                              {row->lockedTitleText.Get(), row->licensePriceText.Get()}};
        for (const Pair& p : pairs) {
            ASSERT_NE(p.title, nullptr);
            ASSERT_NE(p.price, nullptr);
            EXPECT_LE(p.title->preferredWidth(), p.title->rectTransform().rect().width) << p.title->text();
            EXPECT_FALSE(BoxOf(*p.title).Overlaps(BoxOf(*p.price))) << p.title->text();
        }
        locked += row->lockedPanel->activeSelf();
    }
    // Makes sure that the list included rows which really display their licence title.
    EXPECT_GT(locked, 0) << "a new game's restock list shows locked licences";
}

// The same wallpaper name must turn up in two places: as a sprite on the home screen's panel and
// as the main texture on the phone model's "Screen" child.
TEST_F(PhoneThemeTest, TheHomeScreenAndThePhonesFaceShowTheWallpaper) {
    const std::string& wallpaper = GameLook::Theme().phoneWallpaper;
    Transform* panel = home->animGrp.Get();
    ASSERT_NE(panel, nullptr);
    Transform* picture = panel->Find("Wallpaper");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->gameObject().activeSelf());
    EXPECT_EQ(SpriteName(picture->gameObject().GetComponent<Image>()), wallpaper);
    // Drawn first: under the clock and the app buttons.
    EXPECT_LT(picture->GetSiblingIndex(), home->clockText->transform().GetSiblingIndex());
    // Siblings are drawn in index order, so a lower index puts the wallpaper beneath the buttons.
    EXPECT_LT(picture->GetSiblingIndex(), home->appButtons.front()->transform().GetSiblingIndex());

    Transform* model = phone->phoneModel.Get();
    ASSERT_NE(model, nullptr);
    Transform* face = model->Find("Screen");
    ASSERT_NE(face, nullptr);
    // The face is part of the 3D model, so its picture is reached through the renderer's material
    // and not through a UI image. Each link is asserted before the next one is followed.
    const auto* renderer = face->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    const auto texture = renderer->sharedMaterial()->mainTexture();
    ASSERT_NE(texture, nullptr) << "the face shows a picture, not a flat colour";
    EXPECT_EQ(texture->name(), wallpaper);
}
