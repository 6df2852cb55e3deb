// The shop style screen in the shop scene: browsing and closing keeps the
// stored style, the preview camera's flight, Done in do-it-yourself mode and
// the capacity bonus, the bonus and description texts, the stored theme on
// switching modes, stored indices outside the styles, renaming.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhoneSceneFixture.h"
#include "agents/CustomerManager.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "phone_ui/ShopNamePrompt.h"
#include "phone_ui/ShopStyleView.h"
#include "phone_ui/TutorialManager.h"

using namespace engine;

namespace {

// Opens and closes the style screen in the loaded shop scene and compares three things: the
// indices being browsed in the view, the models active in the scene and the choice stored in
// GameState. The waits of 12 frames let the phone or the preview camera finish moving before the
// next step.
class ShopStyleTest : public PhoneSceneTest {
protected:
    void SetUp() override {
        PhoneSceneTest::SetUp();
        // The names and descriptions in the shipped language.
        Localization::LoadFile(GameDataCatalog::DefaultFolder() + "/localization/en.json");
        Attach();
    }
    // Fetches the pointers anew from the phone manager. It has to run again after each scene load,
    // because the old ones belong to the scene that was replaced. At least four styles are
    // required since the tests go up to index 3, and both model lists must be equally long because
    // one theme index picks from both.
    void Attach() {
        phone = PhoneManager::Instance();
        home = phone->homeScreen.Get();
        view = dynamic_cast<ShopStyleView*>(phone->styleView.Get());
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(ShopStyleView::Existing(), view);
        ASSERT_GE(view->StyleCount(), 4);
        ASSERT_EQ(view->m_StyleIndoorModels.size(), view->m_StyleOutdoorModels.size());
    }
    void OpenView() {
        PhoneManager::OpenPhone();
        Frames(12);
        home->ShopStyleViewOpen();
        ASSERT_TRUE(view->IsShow());
        Frames(12);  // the flight out
    }
    // Leaves without Done, so whatever was browsed is dropped and the stored style comes back.
    void CloseView() {
        view->CloseScreen();
        Frames(12);  // the flight back
    }
    // The shop scene loaded again with this style stored.
    void ReloadWith(bool custom, int theme, int front, int inside) {
        // The stored values are written before the load, as the new scene takes its look from
        // them.
        GameState::isCustomStyle = custom;
        GameState::theme = theme;
        GameState::storefrontStyle = front;
        GameState::interiorAreaStyle = inside;
        // Cleared before loading, so later counts cover the messages of this load alone.
        log().Clear();
        SceneManager::LoadScene(cardgame::kSceneName);
        Frames(40);
        // The test raises the event itself, then gives the listeners two frames before it fetches
        // the new pointers.
        EventBus::Raise<GameLoadedEvent>();
        Frames(2);
        Attach();
    }
    static bool Shown(const std::vector<Ref<StyleModels>>& list, int i) {
        return list.at(static_cast<size_t>(i))->gameObject().activeSelf();
    }
    static int ShownCount(const std::vector<Ref<StyleModels>>& list) {
        int n = 0;
        for (const auto& m : list) n += m->gameObject().activeSelf();
        return n;
    }
    // The shop shows exactly this storefront and this interior.
    void ExpectShows(int front, int inside) const {
        // One active model in each list, together with the right index being active, leaves no
        // room for a second style showing at the same time.
        EXPECT_EQ(ShownCount(view->m_StyleOutdoorModels), 1);
        EXPECT_EQ(ShownCount(view->m_StyleIndoorModels), 1);
        EXPECT_TRUE(Shown(view->m_StyleOutdoorModels, front)) << "storefront " << front;
        EXPECT_TRUE(Shown(view->m_StyleIndoorModels, inside)) << "interior " << inside;
    }
    // Gives a reference that can be written through, since some tests change a style's bonus or
    // the place of its sign.
    StyleModels& Front(int i) const { return *view->m_StyleOutdoorModels.at(static_cast<size_t>(i)); }
    // Every piece of a style on the layer.
    static bool OnLayer(const StyleModels& style, int layer) {
        // The root and its pieces carry their own layers, so a change that reached the root alone
        // would give false.
        bool all = style.gameObject().layer() == layer;
        for (const Ref<GameObject>& piece : style.m_Models) all = all && piece->layer() == layer;
        return all;
    }
    // The capacity a rebuild with this bonus gives.
    static int CapacityWith(float bonus) {
        // Does a real rebuild, reads the result and puts the old capacity back, so asking does not
        // change the shop. The result also depends on the manager's current state, such as
        // seatedCount, so compare only values taken under the same conditions.
        CustomerManager* customers = CustomerManager::Instance();
        const int before = customers->maxCustomers;
        customers->RebuidMaxCustomerCount(bonus);
        const int with = customers->maxCustomers;
        customers->maxCustomers = before;
        return with;
    }

    ShopStyleView* view = nullptr;
};

}  // namespace

TEST_F(ShopStyleTest, BrowsingThemesAndClosingKeepsTheStoredThemeWhileThePreviewCameraFliesOutAndBack) {
    ExpectShows(0, 0);
    const int styleLayer = LayerMask::NameToLayer(StyleModels::kStyleLayer);
    ASSERT_GT(styleLayer, 20) << "a layer of its own, not the play tables' stand-spot layer";
    Transform* cam = view->styleCamTrans.Get();
    ASSERT_NE(cam, nullptr);
    EXPECT_FALSE(cam->gameObject().activeSelf()) << "off while the screen is closed";
    // Taken before the first opening moves the camera, to have the place it must reach on each
    // flight.
    const Vector3 viewpoint = cam->position();

    PhoneManager::OpenPhone();
    Frames(12);
    home->ShopStyleViewOpen();
    EXPECT_TRUE(cam->gameObject().activeSelf());
    // Checked before another frame runs, while the camera still stands at its starting point.
    EXPECT_LT(Distance(cam->position(), player->playerCamera->transform().position()), 1e-3f)
        << "it starts in the player's eye";
    EXPECT_FLOAT_EQ(view->grp->alpha(), 0.0f) << "the canvas waits for the camera";
    Frames(12);
    EXPECT_LT(Distance(cam->position(), viewpoint), 1e-3f) << "flown out to its own placement";
    EXPECT_FLOAT_EQ(view->grp->alpha(), 1.0f);
    EXPECT_TRUE(view->grp->blocksRaycasts());
    EXPECT_TRUE(OnLayer(Front(0), 0)) << "the previewed storefront is on the default layer";

    // Two steps from theme 0 lead to theme 2, which sets storefront and interior together.
    view->OnPressRightStyle();
    view->OnPressRightStyle();
    EXPECT_EQ(view->curBundleIdx, 2);
    ExpectShows(2, 2);
    EXPECT_EQ(view->m_StyleEffectTxt->text(), "15%");
    EXPECT_TRUE(view->m_StyleEffectTxt->gameObject().activeSelf());
    EXPECT_EQ(view->m_StyleTxt->text(), "Neon Arcade");
    const std::string description = view->m_StyleDetialTxt->text();
    EXPECT_EQ(description.rfind("Neon Arcade: ", 0), 0u) << description;
    EXPECT_TRUE(view->m_LeftBundleBtn->interactable());

    // Closing without Done: the stored basic style again, its texts and no bonus.
    view->CloseScreen();
    EXPECT_EQ(GameState::theme, 0);
    ExpectShows(0, 0);
    EXPECT_FLOAT_EQ(view->grp->alpha(), 0.0f) << "the canvas goes at once";
    EXPECT_EQ(view->m_StyleTxt->text(), "Basic");
    EXPECT_EQ(view->m_StyleDetialTxt->text(), "Basic") << "no description of its own: the name";
    EXPECT_EQ(view->m_StyleEffectTxt->text(), "");
    EXPECT_FALSE(view->m_StyleEffectTxt->gameObject().activeSelf()) << "no bonus: empty and hidden";
    EXPECT_TRUE(OnLayer(Front(0), styleLayer)) << "the shop's own look is back on the style layer";
    // The screen is already closed here, but the phone has to stay open until the return flight
    // ends.
    EXPECT_FALSE(PhoneManager::CanClose()) << "not before the camera is back";
    Frames(12);
    EXPECT_FALSE(cam->gameObject().activeSelf());
    EXPECT_TRUE(PhoneManager::CanClose());

    // The arrows stop at the ends; a later opening flies to the same viewpoint.
    home->ShopStyleViewOpen();
    Frames(12);
    // The opening moves the camera to the player's eye, so the viewpoint must have been kept from
    // before; otherwise a second flight would end somewhere else.
    EXPECT_LT(Distance(cam->position(), viewpoint), 1e-3f);
    EXPECT_EQ(view->curBundleIdx, 0);
    EXPECT_FALSE(view->m_LeftBundleBtn->interactable());
    // More presses than there are styles: the index must stop at the last one and not run on or
    // start over.
    for (int i = 0; i < 10; ++i) view->OnPressRightStyle();
    EXPECT_EQ(view->curBundleIdx, view->StyleCount() - 1);
    EXPECT_FALSE(view->m_RightBundleBtn->interactable());
    EXPECT_TRUE(view->m_LeftBundleBtn->interactable());
    ExpectShows(view->StyleCount() - 1, view->StyleCount() - 1);
}

TEST_F(ShopStyleTest, DoItYourselfDoneStoresTheChoiceAndRebuildsTheCapacityWithTheStorefrontsBonus) {
    CustomerManager* customers = CustomerManager::Instance();
    ASSERT_NE(customers, nullptr);
    customers->seatedCount = 20;  // so that a bonus shows in the count
    const float bonus3 = Front(3).m_StyleEffect;
    ASSERT_GT(bonus3, 0.0f);
    // If both capacities were equal, the later comparisons would hold with or without the bonus.
    ASSERT_NE(CapacityWith(bonus3), CapacityWith(0.0f));

    OpenView();
    // Switching one mode on turns the other off and swaps the two groups of controls. The toggle
    // of the active mode cannot be pressed, so one mode is always chosen.
    view->m_DIYToggle->set_isOn(true);
    EXPECT_FALSE(view->m_BundleToggle->isOn());
    EXPECT_TRUE(view->m_DIYGrp->activeSelf());
    EXPECT_FALSE(view->m_BundleGrp->activeSelf());
    EXPECT_FALSE(view->m_DIYToggle->interactable());
    EXPECT_TRUE(view->m_BundleToggle->interactable());
    // The two rows of arrows work independently: three steps take the storefront from 0 to 3, one
    // step takes the interior from 0 to 1.
    for (int i = 0; i < 3; ++i) view->OnPressRightStyleDIY1();
    view->OnPressRightStyleDIY2();
    ExpectShows(3, 1);
    EXPECT_EQ(view->m_StyleTxt1->text(), "Garden Corner");
    EXPECT_EQ(view->m_StyleTxt2->text(), "Market Stall") << "interior names come from the storefronts";
    EXPECT_EQ(view->m_StyleEffectDIYTxt->text(), view->StyleBonus(3)) << "the interior leaves the bonus alone";
    view->OnPressDone();
    EXPECT_TRUE(GameState::isCustomStyle);
    EXPECT_EQ(GameState::storefrontStyle, 3);
    EXPECT_EQ(GameState::interiorAreaStyle, 1);
    // Done in this mode stores the two separate indices and leaves the stored theme alone.
    EXPECT_EQ(GameState::theme, 0);
    EXPECT_FALSE(view->IsShow());
    // The capacity is already rebuilt when Done returns, before the camera has flown back.
    EXPECT_EQ(customers->maxCustomers, CapacityWith(bonus3));
    Frames(12);
    ExpectShows(3, 1);

    // Storefront 0 rebuilds with 0 whatever its own bonus says.
    Front(0).m_StyleEffect = 0.5f;
    customers->seatedCount = 20;  // the shop's own counting may have moved it
    ASSERT_NE(CapacityWith(0.5f), CapacityWith(0.0f));
    home->ShopStyleViewOpen();
    Frames(12);
    EXPECT_TRUE(view->m_DIYToggle->isOn()) << "the stored mode";
    // The screen opens on the stored storefront 3, so three steps back reach 0, where the left
    // arrow switches off.
    for (int i = 0; i < 3; ++i) view->OnPressLeftStyleDIY1();
    EXPECT_FALSE(view->m_LeftDIYBtn1->interactable());
    view->OnPressDone();
    EXPECT_EQ(GameState::storefrontStyle, 0);
    EXPECT_EQ(customers->maxCustomers, CapacityWith(0.0f));
}

TEST_F(ShopStyleTest, AStoredStyleShowsFromTheLoadOnAndThemeModeShowsTheStoredThemeNotTheLastBrowsed) {
    // Theme, storefront and interior get three different indices, so the models on show tell which
    // stored value was used.
    ReloadWith(true, 1, 2, 3);
    ExpectShows(2, 3);
    EXPECT_TRUE(view->m_DIYToggle->isOn());
    EXPECT_FALSE(view->m_BundleToggle->isOn());
    EXPECT_TRUE(OnLayer(Front(2), LayerMask::NameToLayer(StyleModels::kStyleLayer)));

    OpenView();
    view->m_BundleToggle->set_isOn(true);
    EXPECT_EQ(view->curBundleIdx, 1);
    ExpectShows(1, 1);
    view->OnPressRightStyle();  // theme 2, browsed only
    view->m_DIYToggle->set_isOn(true);
    ExpectShows(2, 3);  // the do-it-yourself indices are kept
    view->m_BundleToggle->set_isOn(true);
    EXPECT_EQ(view->curBundleIdx, 1) << "the stored theme";
    ExpectShows(1, 1);
    // Theme mode was the last one on the screen, yet closing goes by the stored mode and brings
    // back storefront 2 and interior 3.
    CloseView();
    ExpectShows(2, 3);  // do-it-yourself is what is stored
    EXPECT_TRUE(GameState::isCustomStyle);
}

TEST_F(ShopStyleTest, StoredIndicesOutsideTheStylesShowTheBasicStyleAreStoredAsZeroAndLoggedOnce) {
    // Each case gives the stored values, the models expected on show and the number of log lines,
    // one for each bad index. With four styles, 4 is already out of range: the last case has a bad
    // theme and a bad interior, logs two lines and keeps its good storefront 1.
    const struct {
        bool custom;
        int theme, front, inside;
        int shownFront, shownInside;
        int lines;
    } cases[] = {
        {false, 99, 0, 0, 0, 0, 1},
        {false, -1, 2, 2, 0, 0, 1},
        {true, 2, -3, 42, 0, 0, 2},
        {true, 4, 1, 9, 1, 0, 2},
    };
    for (const auto& c : cases) {
        ReloadWith(c.custom, c.theme, c.front, c.inside);
        SCOPED_TRACE(::testing::Message() << c.theme << " " << c.front << " " << c.inside);
        // All three indices are checked whatever the mode, since one that is not in use now would
        // be used after a change of mode.
        EXPECT_GE(GameState::theme, 0);
        EXPECT_LT(GameState::theme, view->StyleCount());
        EXPECT_GE(GameState::storefrontStyle, 0);
        EXPECT_LT(GameState::storefrontStyle, view->StyleCount());
        EXPECT_GE(GameState::interiorAreaStyle, 0);
        EXPECT_LT(GameState::interiorAreaStyle, view->StyleCount());
        ExpectShows(c.shownFront, c.shownInside);
        EXPECT_EQ(log().Count("is not one of the"), c.lines) << log().Dump();
        // Neither a second load event nor opening and closing the screen may log again: the bad
        // values were replaced by 0, so there is nothing left to complain about.
        EventBus::Raise<GameLoadedEvent>();
        Frames(2);
        OpenView();
        CloseView();
        EXPECT_EQ(log().Count("is not one of the"), c.lines) << "once";
        ExpectShows(c.shownFront, c.shownInside);
    }
    // The log is cleared on each reload, so this looks at the last case alone, where the interior
    // was 9.
    EXPECT_EQ(log().Count("the stored interior 9 is not one of the 4 styles"), 1);
}

TEST_F(ShopStyleTest, AStorefrontPlacesTheShopNameAndTheRenameButtonOpensTheNamingPanel) {
    ShopNamePrompt* prompt = TutorialManager::Instance()->shopNamePrompt.Get();
    ASSERT_NE(prompt, nullptr);
    Text* name = prompt->signText.Get();
    // The style refers to the same text object that the naming prompt uses for the sign, so moving
    // it for a storefront moves the real sign.
    ASSERT_EQ(Front(2).m_ShopNameTxt.Get(), name);
    // Place and width are set before the screen opens, to values the test can recognise once
    // storefront 2 is browsed.
    Front(2).m_ShopNamePivot->SetPositionAndRotation({0.5f, 3.1f, 9.3f}, Euler(0.0f, 170.0f, 0.0f));
    Front(2).m_ShopNameWidth = 900.0f;
    OpenView();
    view->OnPressRightStyle();
    view->OnPressRightStyle();
    // The sign follows the storefront while browsing; Done has not been pressed.
    EXPECT_LT(Distance(name->transform().position(), Vector3(0.5f, 3.1f, 9.3f)), 1e-4f);
    EXPECT_FLOAT_EQ(name->gameObject().GetComponent<RectTransform>()->sizeDelta().x, 900.0f);
    EXPECT_TRUE(name->hasGradient());

    ASSERT_NE(prompt->inputPanel.Get(), nullptr);
    EXPECT_FALSE(prompt->inputPanel->activeSelf());
    // Presses the button instead of opening the panel directly, so its wiring to the prompt is
    // tested too.
    view->m_ChangeNameBTn->Press();
    EXPECT_TRUE(prompt->inputPanel->activeSelf());
}
