#include "cards/OpenPackEvent.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"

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
