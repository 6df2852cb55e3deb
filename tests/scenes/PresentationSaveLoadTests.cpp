// What the phone's presentation apps change, through a save and a load in the
// game's own scenes: a shelf bought in the furniture app (still in its box),
// shop room 0 bought in the expansion app, a do-it-yourself style stored with
// Done and a day track stored in the music app; saved into slot 2 from the
// pause menu, back to the title, slot 2 loaded from the slot list. The slot
// file holds them, the day reports keep their costs, and the shop that comes
// back shows the style, the room, the box and plays the track.
#include <gtest/gtest.h>

#include <string>

#include "GameFlowFixture.h"
#include "SceneLookup.h"
#include "agents/CustomerManager.h"
#include "core/AudioLoader.h"
#include "core/GameState.h"
#include "core/LobbyForm.h"
#include "core/PauseMenu.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "phone_ui/ExpansionShopScreen.h"
#include "phone_ui/FurnitureShopUIScreen.h"
#include "phone_ui/MusicView.h"
#include "phone_ui/PhoneHomeScreen.h"
#include "phone_ui/PhoneManager.h"
#include "phone_ui/ShopStyleView.h"
#include "scenes/CardGameScene.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShelfPackagingBox.h"

using namespace engine;

namespace {

class PresentationSaveLoadTest : public GameFlowTest {
protected:
    static constexpr int kSlot = 2;
    static constexpr const char* kDayTrack = "BGM_MorningRush";

    // Silent clips stand in for the music files, so the music player shows
    // which track it plays.
    static void RegisterTracks() {
        for (const std::string& name : GameDataCatalog::Instance()->textData.gameMusic)
            AudioClipLibrary::Register("SFX/" + name, AudioClip::CreateSilent(name, 30.0f));
        if (AudioLoader* audio = AudioLoader::Instance()) audio->clipCache.clear();
    }
    // The music that is coming in (or playing alone).
    static std::string Incoming() {
        const AudioLoader* a = AudioLoader::Instance();
        if (!a) return "";
        const AudioSource* in = a->isSecondMusicActive ? a->musicSource2.Get() : a->musicSource1.Get();
        return in && in->clip() ? in->clip()->name() : "";
    }
    static PhoneManager& Phone() { return *PhoneManager::Instance(); }
    static PhoneHomeScreen& Home() { return *Phone().homeScreen.Get(); }
    static ShopStyleView& Style() { return *dynamic_cast<ShopStyleView*>(Phone().styleView.Get()); }
    static bool Shown(const std::vector<Ref<StyleModels>>& list, int i) {
        return list.at(static_cast<size_t>(i))->gameObject().activeSelf();
    }
    static int ShownCount(const std::vector<Ref<StyleModels>>& list) {
        int n = 0;
        for (const auto& m : list) n += m->gameObject().activeSelf();
        return n;
    }
    static int BoxedShelves() {
        int n = 0;
        for (const Ref<ShelfPackagingBox>& box : RestockDeliveryManager::GetFurnitureBoxes())
            if (box && box->GetPackedObjectType() == ObjectType::Shelf) ++n;
        return n;
    }
};

}  // namespace

TEST_F(PresentationSaveLoadTest, FurnitureARoomTheStyleTheMusicAndTheirCostsComeBackFromASavedSlot) {
    StartNewGameFromTitle();
    RegisterTracks();
    if (CustomerManager* customers = CustomerManager::Existing()) customers->spawningDisabled = true;
    GameState::TutorialStep = 1;  // named: the phone may be used
    GameState::ShopLevel = 4;     // room 0 is for sale from here
    GameState::ShopExp = 0;
    EventBus::Raise<SetMoneyEvent>(5000.0f);
    RunFrames(2);
    const float todayBefore = GameState::TodayReport.upgradeCosts;
    const float lifetimeBefore = GameState::LifetimeReport.upgradeCosts;

    PhoneManager::OpenPhone();
    RunFor(0.4f);
    // A shelf (120) from the furniture app.
    Home().OpenFurnitureShop();
    auto* furniture = dynamic_cast<FurnitureShopUIScreen*>(Phone().furnitureShop.Get());
    ASSERT_NE(furniture, nullptr);
    furniture->rows.at(1)->OnPressButton();
    furniture->Checkout();
    furniture->CloseScreen();
    RunFor(0.2f);
    // Shop room 0 (300) from the expansion app.
    Home().OpenExpansionShop();
    auto* expansion = dynamic_cast<ExpansionShopScreen*>(Phone().expansionShop.Get());
    ASSERT_NE(expansion, nullptr);
    expansion->rows.at(0)->OnPressButton();
    expansion->CloseScreen();
    RunFor(0.2f);
    // Storefront 3 with interior 1, stored with Done.
    Home().ShopStyleViewOpen();
    RunFor(0.4f);
    Style().m_DIYToggle->set_isOn(true);
    for (int i = 0; i < 3; ++i) Style().OnPressRightStyleDIY1();
    Style().OnPressRightStyleDIY2();
    Style().m_DoneBtn->Press();
    RunFor(0.4f);
    // A day track stored in the music app (the new game's morning edits the day slot).
    Home().MusicViewOpen();
    auto* music = dynamic_cast<MusicView*>(Phone().musicView.Get());
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->editedSlot, MusicView::Slot::Day);
    music->itemDict.at(kDayTrack)->OnPressItem();
    music->OnPressDone();
    music->CloseScreen();
    PhoneManager::ClosePhone();
    RunFor(1.5f);  // the layout is written a second after the purchases

    ASSERT_EQ(GameState::ShopRoomCount, 1);
    ASSERT_FLOAT_EQ(GameState::Money, 5000.0f - 420.0f);
    const float today = GameState::TodayReport.upgradeCosts;
    const float lifetime = GameState::LifetimeReport.upgradeCosts;
    ASSERT_FLOAT_EQ(today, todayBefore - 420.0f);
    ASSERT_FLOAT_EQ(lifetime, lifetimeBefore - 420.0f);
    ASSERT_EQ(BoxedShelves(), 1);
    ASSERT_EQ(Incoming(), kDayTrack) << "the stored track plays once the screen is closed";

    // Saved into the slot from the pause menu's slot screen.
    PauseMenu::TogglePauseMenu();
    PauseMenu::Instance()->saveBtn->Press();
    LobbyForm::Instance()->OnPressSaveGame(kSlot);
    const GameInfo saved = RecordInSlot(kSlot);
    EXPECT_TRUE(saved.isCustomStyle);
    EXPECT_EQ(saved.theme, 0);
    EXPECT_EQ(saved.storefrontStyle, 3);
    EXPECT_EQ(saved.interiorAreaStyle, 1);
    EXPECT_EQ(saved.Music_Day, kDayTrack);
    EXPECT_EQ(saved.Music_Night, "BGM_ShopNight");
    EXPECT_EQ(saved.m_ShopRoomCount, 1);
    EXPECT_FLOAT_EQ(saved.m_TodayReport.upgradeCosts, today);
    EXPECT_FLOAT_EQ(saved.m_LifetimeReport.upgradeCosts, lifetime);
    int boxedRecords = 0;
    ASSERT_TRUE(saved.m_ItemShelves.has_value());
    for (const ItemShelfSaveData& shelf : *saved.m_ItemShelves) boxedRecords += shelf.isBoxed;
    EXPECT_EQ(boxedRecords, 1) << "the bought shelf, still in its box";

    // Played on after the save with all of it changed, so that the load has
    // to bring each back.
    RunFor(2.2f);  // the slot screen holds still after a save
    LobbyForm::CloseScreen();
    GameState::isCustomStyle = false;
    GameState::theme = 2;
    GameState::storefrontStyle = 0;
    GameState::interiorAreaStyle = 0;
    GameState::Music_Day = "BGM_ShopDay";
    GameState::TodayReport.upgradeCosts = 0.0f;
    GameState::LifetimeReport.upgradeCosts = 0.0f;

    // To the title, and the slot loaded from its list.
    PauseMenu::Instance()->menuBtn->Press();
    RunFor(3.5f);
    ASSERT_EQ(Scene(), GameBuilder::kTitleScene);
    LoadSlotFromTitle(kSlot);
    RunFor(0.5f);
    EXPECT_FALSE(log().Contains("not loaded properly"));

    EXPECT_TRUE(GameState::isCustomStyle);
    EXPECT_EQ(GameState::storefrontStyle, 3);
    EXPECT_EQ(GameState::interiorAreaStyle, 1);
    ShopStyleView& style = Style();
    EXPECT_EQ(ShownCount(style.m_StyleOutdoorModels), 1);
    EXPECT_EQ(ShownCount(style.m_StyleIndoorModels), 1);
    EXPECT_TRUE(Shown(style.m_StyleOutdoorModels, 3)) << "the stored storefront shows from the load on";
    EXPECT_TRUE(Shown(style.m_StyleIndoorModels, 1));
    EXPECT_TRUE(style.m_DIYToggle->isOn());

    EXPECT_EQ(GameState::Music_Day, kDayTrack);
    EXPECT_EQ(Incoming(), kDayTrack) << "the clock plays the stored day track";

    EXPECT_EQ(GameState::ShopRoomCount, 1);
    GameObject* wall0 = scene_lookup::Find(cardgame::ShopRoomWallName(0));
    ASSERT_NE(wall0, nullptr);
    EXPECT_FALSE(wall0->activeSelf()) << "room 0's wall is gone";
    EXPECT_EQ(BoxedShelves(), 1) << "the shelf is back in its box";

    EXPECT_FLOAT_EQ(GameState::TodayReport.upgradeCosts, today);
    EXPECT_FLOAT_EQ(GameState::LifetimeReport.upgradeCosts, lifetime);
    EXPECT_FLOAT_EQ(GameState::Money, 5000.0f - 420.0f);
}
