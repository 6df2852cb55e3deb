/*
 * Runs the music picker: the first opening makes one button per track, and each opening then
 * resets the selection to the current phase of the day. A tapped BGMItem reports to MusicView,
 * which moves the selection and plays the track. The choice reaches GameState only through
 * OnPressDone; until then it lives in curBgm. Closing or QuickLeave plays the stored track again,
 * which ends a preview.
 */
#include "phone_ui/MusicView.h"

#include "core/AudioLoader.h"
#include "core/DayTimeManager.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "shop/GameDataCatalog.h"

namespace {

// A function-local static, so the reference is constructed on first use and does not depend on the
// initialisation order of other files.
engine::Ref<MusicView>& Instance() {
    static engine::Ref<MusicView> instance;
    return instance;
}

void ShowTitle(const engine::Ref<engine::Text>& ref, const std::string& bgm) {
    if (engine::Text* t = ref.Get()) {
        t->set_supportRichText(false);
        t->set_text(MusicView::TrackTitle(bgm));
    }
}

void SetAlpha(const engine::Ref<engine::CanvasGroup>& ref, float alpha) {
    if (engine::CanvasGroup* g = ref.Get()) g->set_alpha(alpha);
}

bool IsDayPhase() { return DayTimeManager::IsMorning() || DayTimeManager::IsAfternoon(); }

}  // namespace

std::string MusicView::TrackTitle(const std::string& bgm) {
    std::string title = bgm;
    // The search resumes where the prefix was cut out, so prefixes in a row all go: "BGM_BGM_Rain"
    // becomes "Rain".
    for (size_t at = title.find("BGM_"); at != std::string::npos; at = title.find("BGM_", at)) title.erase(at, 4);
    return title;
}

MusicView* MusicView::Existing() { return Instance().Get(); }

void MusicView::Start() {
    UIScreen::Start();
    Instance() = this;
    if (engine::GameObject* g = timeGrp.Get()) g->SetActive(true);
    // Listeners add up, so a second Start must not bind again, or one press would run its handler
    // twice.
    if (bound_) return;
    bound_ = true;
    engine::Ref<MusicView> self(this);
    // Each listener keeps its own copy of the reference and resolves it when clicked, so it does
    // not depend on this local or on a raw pointer.
    auto bind = [&self](const engine::Ref<engine::Button>& ref, void (MusicView::*op)()) {
        if (engine::Button* b = ref.Get())
            b->onClick.AddListener([self, op] {
                if (MusicView* v = self.Get()) (v->*op)();
            });
    };
    bind(dayBtn, &MusicView::OnPressDayBgm);
    bind(nightBtn, &MusicView::OnPressNightBgm);
    if (engine::GameObject* done = doneBtn.Get())
        if (auto* b = done->GetComponent<engine::Button>())
            bind(engine::Ref<engine::Button>(b), &MusicView::OnPressDone);
}

void MusicView::Open() {
    UIScreen::Open();
    // The buttons are made once and kept for later openings; only QuickView runs every time.
    if (!itemsMade_) {
        itemsMade_ = true;
        UIScreen::Init();  // the close button
        const GameDataCatalog* catalog = GameDataCatalog::Instance();
        if (catalog)
            for (const std::string& name : catalog->textData.gameMusic) {
                // The name is the key of itemDict, so a second button for it would replace the
                // first there and leave that one's marker out of reach of HideAllMarkers.
                if (itemDict.count(name)) {
                    engine::Log::Warningf("MusicView: track '{}' is listed twice; one button", name);
                    continue;
                }
                engine::GameObject* made = engine::Instantiate(bgmItem, itemGrp.Get());
                BGMItem* item = made ? made->GetComponentInChildren<BGMItem>(true) : nullptr;
                if (!item) {
                    engine::Log::Error("MusicView: its track template makes no BGMItem");
                    break;
                }
                made->SetActive(true);
                item->OnInit(this, name);
                itemDict[name] = item;
            }
        ShowTitle(dayBgmTxt, GameState::Music_Day);
        ShowTitle(nightBgmTxt, GameState::Music_Night);
    }
    QuickView();
}

void MusicView::Close() {
    // Reads the stored tracks, not curBgm, which may still hold a preview; the next Open sets
    // curBgm anew.
    PlayPhaseMusic();
    UIScreen::Close();
}

void MusicView::PlayPhaseMusic() {
    AudioLoader::PlayMusic(IsDayPhase() ? GameState::Music_Day : GameState::Music_Night, 1.0f, true);
}

void MusicView::SetEditedSlot(Slot slot) {
    editedSlot = slot;
    SetAlpha(dayBtnGrp, slot == Slot::Day ? 1.0f : kDayDimAlpha);
    SetAlpha(nightBtnGrp, slot == Slot::Night ? 1.0f : kNightDimAlpha);
}

const std::string& MusicView::EditedTrack() const {
    return editedSlot == Slot::Day ? GameState::Music_Day : GameState::Music_Night;
}

void MusicView::HideAllMarkers() {
    for (auto& [name, ref] : itemDict)
        if (BGMItem* item = ref.Get())
            if (engine::GameObject* marker = item->m_ChosenObj.Get()) marker->SetActive(false);
}

void MusicView::ShowMarker(const std::string& bgm, bool shown) {
    const auto it = itemDict.find(bgm);
    // A stored track may have no button, so an unknown name is ignored.
    if (it == itemDict.end()) return;
    if (BGMItem* item = it->second.Get())
        if (engine::GameObject* marker = item->m_ChosenObj.Get()) marker->SetActive(shown);
}

void MusicView::QuickView() {
    HideAllMarkers();
    const bool day = IsDayPhase();
    // Without a button for the day track the night track becomes the selection, yet the edited
    // slot below still follows the phase.
    if (day && itemDict.count(GameState::Music_Day)) {
        curBgm = GameState::Music_Day;
        ShowMarker(curBgm, true);
    } else {
        curBgm = GameState::Music_Night;
        ShowMarker(curBgm, true);
    }
    SetEditedSlot(day ? Slot::Day : Slot::Night);
    if (engine::GameObject* done = doneBtn.Get()) done->SetActive(false);
}

// Drops a preview as Close does, but leaves the screen open.
void MusicView::QuickLeave() {
    QuickView();
    PlayPhaseMusic();
}

void MusicView::OnPressBGMItem(const std::string& bgm) {
    // A tap on the selected track must not restart it.
    if (bgm == curBgm) return;
    ShowMarker(curBgm, false);
    curBgm = bgm;
    AudioLoader::PlayMusic(bgm, 1.0f, true);
    // With "BGM_A" stored in the edited slot, tapping "BGM_B" shows Done and tapping "BGM_A" again
    // hides it.
    if (engine::GameObject* done = doneBtn.Get()) done->SetActive(curBgm != EditedTrack());
}

void MusicView::OnPressDayBgm() {
    if (editedSlot == Slot::Day) return;
    SetEditedSlot(Slot::Day);
    // Clears all markers, not just the one of curBgm, before the slot's own track is marked.
    HideAllMarkers();
    curBgm = GameState::Music_Day;
    ShowMarker(curBgm, true);
    AudioLoader::PlayMusic(curBgm, 1.0f, true);
    if (engine::GameObject* done = doneBtn.Get()) done->SetActive(false);
}

void MusicView::OnPressNightBgm() {
    if (editedSlot == Slot::Night) return;
    SetEditedSlot(Slot::Night);
    HideAllMarkers();
    curBgm = GameState::Music_Night;
    ShowMarker(curBgm, true);
    AudioLoader::PlayMusic(curBgm, 1.0f, true);
    if (engine::GameObject* done = doneBtn.Get()) done->SetActive(false);
}

// The chosen track is already playing as a preview, so it is only stored and titled here; Done
// goes because selection and slot now match.
void MusicView::OnPressDone() {
    if (editedSlot == Slot::Day) {
        GameState::Music_Day = curBgm;
        ShowTitle(dayBgmTxt, curBgm);
    } else {
        GameState::Music_Night = curBgm;
        ShowTitle(nightBgmTxt, curBgm);
    }
    if (engine::GameObject* done = doneBtn.Get()) done->SetActive(false);
}

// --- track buttons ----------------------------------------------------------------------------

void BGMItem::OnInit(MusicView* _view, const std::string& _bgm) {
    musicView = _view;
    bgm = _bgm;
    if (engine::Text* t = m_TitleTxt.Get()) {
        t->set_supportRichText(false);
        t->set_text(MusicView::TrackTitle(bgm));
    }
    if (engine::GameObject* marker = m_ChosenObj.Get()) marker->SetActive(false);
    // Title and track may be set again, but the click is bound once.
    if (bound_) return;
    bound_ = true;
    if (engine::Button* b = button.Get()) {
        engine::Ref<BGMItem> self(this);
        b->onClick.AddListener([self] {
            if (BGMItem* item = self.Get()) item->OnPressItem();
        });
    }
}

void BGMItem::OnPressItem() {
    // The view goes first: it hides the old marker while curBgm still names the old track, then
    // this item lights its own.
    if (MusicView* view = musicView.Get()) view->OnPressBGMItem(bgm);
    if (engine::GameObject* marker = m_ChosenObj.Get()) marker->SetActive(true);
}
