// The music screen: the slot of the phase is edited, previews and Done, slot
// switches, closing restores the phase's music, and names the list lacks or
// that carry markup.
#include <gtest/gtest.h>

#include "PhoneSceneFixture.h"
#include "core/AudioLoader.h"
#include "core/DayTimeManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "phone_ui/MusicView.h"

using namespace engine;

namespace {

class MusicViewTest : public PhoneSceneTest {
protected:
    void SetUp() override {
        PhoneSceneTest::SetUp();
        view = dynamic_cast<MusicView*>(phone->musicView.Get());
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(MusicView::Existing(), view);
        GameState::Music_Day = "BGM_ShopDay";
        GameState::Music_Night = "BGM_ShopNight";
    }
    // The shop loaded from a save made in that phase of the day.
    void OpenIn(int phase) {
        const int hours[] = {9, 13, 17, 19, 21};
        DayCycleSaveData saved;
        saved.dayPhase = phase;
        saved.clockHour = hours[phase];
        engine::SceneManager::LoadScene(cardgame::kSceneName);
        Frames(40);
        // The music player of the title scene, which the game keeps across loads.
        // Silent clips of every listed track stand in for the music files.
        for (const std::string& name : GameDataCatalog::Instance()->textData.gameMusic)
            AudioClipLibrary::Register("SFX/" + name, AudioClip::CreateSilent(name, 30.0f));
        // The player with its music sources answers PlayMusic. The shop scene
        // built alone (no boot scene) may have made an empty one on first use;
        // it gives way, or the new one would destroy itself as a second copy.
        if (AudioLoader* empty = AudioLoader::InstanceClone().Get(); empty && !empty->musicSource1) {
            engine::Destroy(&empty->gameObject());
            AudioLoader::InstanceClone().Reset();
        }
        if (!AudioLoader::InstanceClone().Get()) ASSERT_NE(AudioLoader::CreateWithSources(2), nullptr);
        AudioLoader::Instance()->clipCache.clear();  // names looked up before the clips existed
        GameState::DayCycleState = saved;            // the clock writes its record every frame until the load
        EventBus::Raise<GameLoadedEvent>();
        Frames(2);
        phone = PhoneManager::Instance();
        home = phone->homeScreen.Get();
        view = dynamic_cast<MusicView*>(phone->musicView.Get());
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(DayTimeManager::GetDayPhase(), phase);
        PhoneManager::OpenPhone();
        home->MusicViewOpen();
        ASSERT_TRUE(view->IsShow());
    }
    bool Marked(const std::string& bgm) const {
        const auto it = view->itemDict.find(bgm);
        return it != view->itemDict.end() && it->second->m_ChosenObj->activeSelf();
    }
    int MarkedCount() const {
        int n = 0;
        for (const auto& [name, item] : view->itemDict) n += item->m_ChosenObj->activeSelf();
        return n;
    }
    bool DoneShown() const { return view->doneBtn->activeSelf(); }
    float DayAlpha() const { return view->dayBtnGrp->alpha(); }
    float NightAlpha() const { return view->nightBtnGrp->alpha(); }
    // The music that is coming in (or playing alone).
    static std::string Incoming() {
        AudioLoader* a = AudioLoader::Instance();
        if (!a) return "";
        const AudioSource* in = a->isSecondMusicActive ? a->musicSource2.Get() : a->musicSource1.Get();
        return in && in->clip() ? in->clip()->name() : "";
    }
    void Tap(const std::string& bgm) { view->itemDict.at(bgm)->OnPressItem(); }

    MusicView* view = nullptr;
};

}  // namespace

TEST_F(MusicViewTest, OpeningEditsTheSlotOfThePhase) {
    const struct {
        int phase;
        bool day;
    } phases[] = {{DayTimeManager::kMorning, true}, {1, true}, {DayTimeManager::kEvening, false}, {3, false}};
    for (const auto& p : phases) {
        OpenIn(p.phase);
        EXPECT_EQ(view->editedSlot, p.day ? MusicView::Slot::Day : MusicView::Slot::Night) << p.phase;
        EXPECT_FLOAT_EQ(DayAlpha(), p.day ? 1.0f : 0.025f) << p.phase;
        EXPECT_FLOAT_EQ(NightAlpha(), p.day ? 0.1f : 1.0f) << p.phase;
        EXPECT_EQ(view->curBgm, p.day ? "BGM_ShopDay" : "BGM_ShopNight");
        EXPECT_TRUE(Marked(view->curBgm));
        EXPECT_EQ(MarkedCount(), 1);
        EXPECT_FALSE(DoneShown());
    }
    const size_t tracks = GameDataCatalog::Instance()->textData.gameMusic.size();
    EXPECT_EQ(view->itemDict.size(), tracks) << "one button per track, made once";
    EXPECT_EQ(view->dayBgmTxt->text(), "ShopDay");
}

TEST_F(MusicViewTest, AnEveningEditStoresTheNightSlotAndClosingRestoresThePhaseMusic) {
    OpenIn(DayTimeManager::kEvening);
    const std::string other = "BGM_MorningRush";
    Tap("BGM_ShopNight");
    EXPECT_FALSE(DoneShown()) << "the selected track again does nothing";
    Tap(other);
    EXPECT_EQ(view->curBgm, other);
    EXPECT_TRUE(DoneShown());
    EXPECT_FALSE(Marked("BGM_ShopNight"));
    EXPECT_TRUE(Marked(other));
    RunFor(1.5f, kDt);
    EXPECT_EQ(Incoming(), other) << "previewed";
    Tap("BGM_ShopNight");
    EXPECT_FALSE(DoneShown()) << "the slot's own track changes nothing";
    Tap(other);
    view->OnPressDone();
    EXPECT_EQ(GameState::Music_Night, other);
    EXPECT_EQ(GameState::Music_Day, "BGM_ShopDay");
    EXPECT_EQ(view->nightBgmTxt->text(), "MorningRush");
    EXPECT_FALSE(DoneShown());

    // Back to the day slot: its track plays, Done hides; a preview left
    // unstored is dropped at closing, which plays the evening's night track.
    view->OnPressDayBgm();
    EXPECT_EQ(view->editedSlot, MusicView::Slot::Day);
    EXPECT_FLOAT_EQ(DayAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(NightAlpha(), 0.1f);
    EXPECT_EQ(view->curBgm, "BGM_ShopDay");
    RunFor(1.5f, kDt);
    EXPECT_EQ(Incoming(), "BGM_ShopDay");
    Tap("BGM_ShopNight");
    EXPECT_TRUE(DoneShown());
    view->OnPressDayBgm();
    EXPECT_EQ(view->curBgm, "BGM_ShopNight") << "pressing the edited slot again does nothing";
    view->CloseScreen();
    RunFor(1.5f, kDt);
    EXPECT_EQ(GameState::Music_Day, "BGM_ShopDay");
    EXPECT_EQ(Incoming(), other);
}

TEST_F(MusicViewTest, UnknownAndMarkedUpNamesKeepTheirTitlesWithoutMarkersOrMarkup) {
    GameState::Music_Night = "BGM_<b>Gone</b>";
    OpenIn(DayTimeManager::kEvening);
    EXPECT_EQ(view->curBgm, "BGM_<b>Gone</b>");
    EXPECT_EQ(MarkedCount(), 0) << "not in the list: no marker";
    EXPECT_EQ(view->nightBgmTxt->text(), "<b>Gone</b>");
    EXPECT_FALSE(view->nightBgmTxt->supportRichText());
    for (const auto& [name, item] : view->itemDict) EXPECT_FALSE(item->m_TitleTxt->supportRichText()) << name;
    Tap("BGM_ShopDay");
    EXPECT_TRUE(DoneShown());
    EXPECT_EQ(MusicView::TrackTitle("BGM_BGM_x"), "x");
}
