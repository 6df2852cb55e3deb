/*
 * Unlocks the pack-opening options as the component starts and keeps their groups matched to the
 * toggle. Start binds AutoPack to the cover's button and then runs it itself; AutoPack subscribes
 * to the toggle, applies its present value through Init and last switches off its own object.
 */
#include "cards/OpenPackEvent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"

void OpenPackEvent::Start() {
    if (engine::Button* cover = button.Get()) {
        const engine::Ref<OpenPackEvent> self = this;
        cover->onClick.AddListener([self] {
            if (OpenPackEvent* block = self.Get()) block->AutoPack();
        });
    }
    AutoPack();
}

void OpenPackEvent::AutoPack() {
    for (const engine::Ref<engine::GameObject>& ref : m_UnlockObjs)
        if (engine::GameObject* object = ref.Get()) object->SetActive(true);
    // AutoPack runs at start and again on a button click; the flag keeps a second listener off the
    // toggle.
    if (!isInit) {
        isInit = true;
        if (engine::Toggle* toggle = m_OneClickTog.Get()) {
            const engine::Ref<OpenPackEvent> self = this;
            toggle->onValueChanged.AddListener([self](bool) {
                if (OpenPackEvent* block = self.Get()) block->Init();
            });
        }
    }
    Init();
    gameObject().SetActive(false);
}

void OpenPackEvent::Init() {
    const engine::Toggle* toggle = m_OneClickTog.Get();
    if (!toggle) return;
    const bool oneClick = toggle->isOn();
    for (const engine::Ref<engine::CanvasGroup>& ref : m_PackGroups) {
        engine::CanvasGroup* group = ref.Get();
        if (!group) continue;
        group->set_alpha(oneClick ? 0.25f : 1.0f);
        group->set_interactable(!oneClick);
        group->set_blocksRaycasts(!oneClick);
    }
}
