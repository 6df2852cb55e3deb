/*
 * Runs a picker with an expansion page and a rarity page and reports the choice through EventBus
 * events. An Open function stores and marks the current choice, activates its page and calls Show;
 * pressing a toggle or the return button then raises a selection event and hides the popup. Return
 * raises an event too, carrying the stored choice, so whoever asked gets an answer either way.
 * Rarity toggles sit one above their rarity value, because toggle 0 means any rarity. Hiding works
 * through the canvas group's alpha and raycast flag, and the object itself stays active.
 */
#include "cards/CardFilterPopup.h"

#include "cards/MonsterData.h"
#include "core/AudioLoader.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/UIScreen.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "phone_ui/ScreenKit.h"
#include "shop/GameDataCatalog.h"

// Hooks the toggles and the return button that are wired at this moment; bound_ stops a second run
// from adding the listeners twice, which would raise each event twice per press. References filled
// in after this has run get no listener.
void CardFilterPopup::Awake() {
    if (bound_) return;
    bound_ = true;
    engine::Ref<CardFilterPopup> self(this);
    auto hook = [&self](std::vector<engine::Ref<engine::Toggle>>& toggles, bool rarity) {
        for (size_t i = 0; i < toggles.size(); ++i)
            if (engine::Toggle* toggle = toggles[i].Get()) {
                engine::Ref<engine::Toggle> tab(toggle);
                const int index = static_cast<int>(i);
                // The captured Refs are looked up again on each call, so a callback that outlives
                // the popup or its toggle does nothing. A toggle going off only has its label
                // recoloured; a choice is made by the one going on.
                toggle->onValueChanged.AddListener([self, tab, index, rarity](bool on) {
                    CardFilterPopup* p = self.Get();
                    if (!p) return;
                    if (engine::Toggle* t = tab.Get()) screen_kit::ColourTabLabel(*t, p->labelColors);
                    if (!on) return;
                    if (rarity)
                        p->OnPressButton2(index - 1);
                    else
                        p->OnPressButton(index);
                });
            }
    };
    hook(expansionToggles, false);
    hook(rarityToggles, true);
    if (engine::Button* back = returnBtn.Get())
        back->onClick.AddListener([self] {
            if (CardFilterPopup* p = self.Get()) p->OnReturnEvent();
        });
}

// By code, so no callback runs; the labels take their [off, on] colours
// here, as the callback would have, so the current choice stands out.
void CardFilterPopup::Mark(std::vector<engine::Ref<engine::Toggle>>& toggles, int index) {
    // An index that matches no toggle leaves them all off. Null entries are skipped but keep their
    // position, so later indices still fit.
    for (size_t i = 0; i < toggles.size(); ++i)
        if (engine::Toggle* t = toggles[i].Get()) {
            // With a notification, the listener from Awake would treat this as a press, raise the
            // event and close the popup while it is being opened.
            t->SetIsOnWithoutNotify(static_cast<int>(i) == index);
            screen_kit::ColourTabLabel(*t, labelColors);
        }
}

void CardFilterPopup::Show() {
    AudioLoader::PlayOpenScreenSound();
    isShown = true;
    engine::CanvasGroup* group = grp.Get();
    if (!group) {
        engine::Log::Error("CardFilterPopup: no canvas group is set; the picker cannot show");
        return;
    }
    group->set_alpha(1.0f);
    // Presses are held off until the pop-in has finished, so nothing can be chosen while the panel
    // is still growing.
    group->set_blocksRaycasts(false);
    if (engine::Transform* panel = animGrp.Get()) {
        panel->set_localScale(engine::Vector3(0.0f));
        engine::Ref<engine::CanvasGroup> g(group);
        engine::Tweens::Scale(panel, 1.0f, UIScreen::kPopInSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetUpdate(true)
            .OnComplete([g] {
                if (engine::CanvasGroup* c = g.Get()) c->set_blocksRaycasts(true);
            });
    } else {
        // Without a panel there is no tween to turn input on at its end, so it is turned on here.
        group->set_blocksRaycasts(true);
    }
}

void CardFilterPopup::OpenExpansionPicker(CardExpansion initCardExpansion) {
    CardFilterPopup* popup = Instance();
    if (!popup) return;
    // The enum value serves directly as toggle index, so the toggles must be wired in enum order
    // starting from value 0.
    popup->chosenExpansion = static_cast<int>(initCardExpansion);
    popup->Mark(popup->expansionToggles, popup->chosenExpansion);
    if (engine::GameObject* g = popup->expansionGrp.Get()) g->SetActive(true);
    if (engine::GameObject* g = popup->rarityGrp.Get()) g->SetActive(false);
    popup->Show();
}

void CardFilterPopup::OpenRarityPicker(MonsterRarity initCardRarity) {
    CardFilterPopup* popup = Instance();
    if (!popup) return;
    // Shifts the rarity to its toggle: -1 (any) marks toggle 0, and value 2 marks toggle 3.
    popup->chosenRarityToggle = static_cast<int>(initCardRarity) + 1;
    popup->Mark(popup->rarityToggles, popup->chosenRarityToggle);
    if (engine::GameObject* g = popup->rarityGrp.Get()) g->SetActive(true);
    if (engine::GameObject* g = popup->expansionGrp.Get()) g->SetActive(false);
    popup->Show();
}

void CardFilterPopup::OnPressButton(int index) {
    chosenExpansion = index;
    EventBus::Raise<CardExpansionSelectedEvent>(index);
    CloseScreen();
    AudioLoader::PlayConfirmSound();
}

void CardFilterPopup::OnPressButton2(int index) {
    // Takes the rarity value, not the toggle position. Pressing toggle 3 arrives as 2, is stored
    // as 3 and raised as 2.
    chosenRarityToggle = index + 1;
    EventBus::Raise<CardRaritySelectedEvent>(index);
    CloseScreen();
    AudioLoader::PlayConfirmSound();
}

void CardFilterPopup::OnReturnEvent() {
    // The active page decides which event answers, so the Open functions must keep exactly one
    // page on. Without an expansion group the rarity event is raised.
    const engine::GameObject* expansions = expansionGrp.Get();
    if (expansions && expansions->activeSelf())
        EventBus::Raise<CardExpansionSelectedEvent>(chosenExpansion);
    else
        EventBus::Raise<CardRaritySelectedEvent>(chosenRarityToggle - 1);
    CloseScreen();
    AudioLoader::PlayCloseScreenSound();
}

void CardFilterPopup::CloseScreen() {
    isShown = false;
    if (engine::CanvasGroup* group = grp.Get()) {
        group->set_alpha(0.0f);
        group->set_blocksRaycasts(false);
    }
}

CardFilterPopup* BuildCardFilterPopup(engine::Transform* canvas) {
    using namespace screen_kit;
    ScreenFrame frame = BuildScreenFrame("CardFilterPopup", canvas, 560.0f, 560.0f);
    engine::Transform* p = frame.panel;
    PhonePanel(*p->gameObject().GetComponent<engine::Image>());
    BuildLabel("Title", p, engine::Localization::Get("Expansion"), 30, {0.0f, 235.0f}, {400.0f, 50.0f})
        ->set_color(kTextColor);
    auto* popup = frame.root->AddComponent<CardFilterPopup>();
    popup->grp = frame.root->GetComponent<engine::CanvasGroup>();
    popup->animGrp = p;
    engine::GameObject* expansions = BuildElement("Expansions", p, {0.0f, 0.0f}, {500.0f, 420.0f});
    popup->expansionGrp = expansions;
    // Appending in enum order gives each tab the index that Mark and the listeners use. Rows are
    // 62 apart and 54 high, which leaves a gap of 8.
    for (int e = static_cast<int>(CardExpansion::Velloran); e <= static_cast<int>(CardExpansion::Pawtrade); ++e) {
        engine::Toggle* tab = BuildTab("Expansion" + std::to_string(e), &expansions->transform(),
                                       GameDataCatalog::GetExpansionName(static_cast<CardExpansion>(e)),
                                       {0.0f, 160.0f - 62.0f * static_cast<float>(e)}, {420.0f, 54.0f});
        if (GameDataCatalog* catalog = GameDataCatalog::InstanceClone().Get())
            AddTabPicture(*tab, catalog->monsterData.GetExpansionLogoSprite(static_cast<CardExpansion>(e)));
        popup->expansionToggles.emplace_back(tab);
    }
    // The rarity page: any rarity first, then each rarity.
    engine::GameObject* rarities = BuildElement("Rarities", p, {0.0f, 0.0f}, {500.0f, 420.0f});
    popup->rarityGrp = rarities;
    // Starting at -1 puts the any-rarity tab at index 0 and y = 160; rarity 0 follows at index 1
    // and y = 98.
    for (int r = -1; r <= static_cast<int>(MonsterRarity::SuperLegend); ++r) {
        const std::string label =
            r < 0 ? engine::Localization::Get("Filter_AnyRarity")
                  : engine::Localization::Get(std::string(MonsterRarityName(static_cast<MonsterRarity>(r))));
        popup->rarityToggles.emplace_back(BuildTab("Rarity" + std::to_string(r + 1), &rarities->transform(), label,
                                                   {0.0f, 160.0f - 62.0f * static_cast<float>(r + 1)},
                                                   {420.0f, 54.0f}));
    }
    rarities->SetActive(false);
    popup->returnBtn =
        BuildButton("ReturnButton", p, engine::Localization::Get("Back"), {0.0f, -235.0f}, {200.0f, 60.0f});
    StyleButton(popup->returnBtn->gameObject(), kRowColor);
    // Comes after the toggles and the button are in place, since Awake hooks just what it finds.
    frame.root->SetActive(true);
    popup->CloseScreen();
    return popup;
}
