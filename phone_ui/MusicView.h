#pragma once
// The phone's music screen: lists every track of the game, previews a tapped
// one and stores it in the edited slot with Done. The day slot plays in the
// morning and afternoon, the night slot in the evening and at night
// (GameState::Music_Day, GameState::Music_Night, saved with the game).
//
// - The edited slot is a state of its own (editedSlot); the two slot buttons'
//   alphas follow it: the day button 1 while the day slot is edited, else
//   0.025; the night button 1 while the night slot is edited, else 0.1.
// - Opening (and QuickView) edits the slot of the current phase. In the day
//   the day track is selected when it has a button, else the night track.
// - Tapping a track previews it (AudioLoader::PlayMusic, speed 1, linear)
//   and shows Done exactly when it differs from the edited slot's track;
//   switching slots plays that slot's track and hides Done.
// - Closing plays the phase's stored music again: a preview not stored with
//   Done is dropped.
// - Titles are the track names with every "BGM_" removed, shown with rich
//   text off (a name with markup shows as typed). A stored track that is not
//   in the list shows no marker but keeps its title on the slot label.
#include <map>
#include <string>

#include "core/UIScreen.h"
#include "engine/core/Template.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine
class BGMItem;

class MusicView : public UIScreen {
    ENGINE_COMPONENT(MusicView)

    enum class Slot { Day, Night };

    engine::Ref<engine::GameObject> timeGrp;
    engine::Ref<engine::CanvasGroup> dayBtnGrp, nightBtnGrp;
    engine::Ref<engine::Text> dayBgmTxt, nightBgmTxt;
    engine::Ref<engine::Button> dayBtn, nightBtn;
    engine::Ref<engine::GameObject> doneBtn;
    engine::Template bgmItem;  // builds one BGMItem
    engine::Ref<engine::Transform> itemGrp;
    std::map<std::string, engine::Ref<BGMItem>> itemDict;
    std::string curBgm;
    Slot editedSlot = Slot::Day;

    static constexpr float kDayDimAlpha = 0.025f;
    static constexpr float kNightDimAlpha = 0.1f;

    // The screen's own instance (set when it starts); null before.
    static MusicView* Existing();

    void Start() override;
    void Open() override;
    void Close() override;
    void OnPressDayBgm();
    void OnPressNightBgm();
    void OnPressDone();
    void OnPressBGMItem(const std::string& bgm);
    void QuickView();
    void QuickLeave();

    // The title of a track name: every "BGM_" removed.
    static std::string TrackTitle(const std::string& bgm);

private:
    void SetEditedSlot(Slot slot);
    void HideAllMarkers();
    void ShowMarker(const std::string& bgm, bool shown);
    const std::string& EditedTrack() const;
    static void PlayPhaseMusic();
    bool itemsMade_ = false;
    bool bound_ = false;
};

class BGMItem : public engine::Component {
    ENGINE_COMPONENT(BGMItem)

    engine::Ref<engine::Text> m_TitleTxt;
    engine::Ref<engine::GameObject> m_ChosenObj;
    engine::Ref<MusicView> musicView;
    std::string bgm;
    engine::Ref<engine::Button> button;

    void OnInit(MusicView* _view, const std::string& _bgm);
    void OnPressItem();

private:
    bool bound_ = false;
};
