#pragma once
// Selectable: base of the interactive widgets. It tracks its visual state
// (Normal, Highlighted while the pointer is over it, Pressed while pressed,
// Selected while it is the selected object, Disabled when not interactable)
// and selects itself on a left press. IsInteractable() is false when its own
// interactable flag is off or a canvas group above it is not interactable;
// a non-interactable widget still catches pointers (nothing below gets them)
// but does not react.
//
// targetGraphic (optional) is the graphic that shows the state; its colour
// is not changed here, a renderer or game code reads currentState().
#include <vector>

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public UIBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    ENGINE_COMPONENT(Selectable)

    bool interactable() const { return interactable_; }
    void set_interactable(bool v);
    bool IsInteractable() const;
    SelectionState currentState() const;
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void set_targetGraphic(Graphic* g) { targetGraphic_ = g; }

    void Select();

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnDisable() override;

protected:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    // What the canvas groups above say (CanvasGroup::Evaluate), kept until
    // one of the run-wide counts it depends on moves and a closer look finds
    // a change that may matter: a group's flag set, a component added or
    // removed anywhere, this object or an ancestor re-parented (or moved:
    // the world stamp), or one of the groups seen on the way up (every one
    // to the root) destroyed, enabled or disabled. Elsewhere in the scene
    // objects are re-parented and components switched every frame while
    // things move; those leave the verdict as it is.
    bool GroupsUnchanged() const;
    void SeeGroups() const;
    struct GroupStamp {
        uint64_t flags = ~0ull, components = ~0ull, hierarchy = ~0ull, enabled = ~0ull;
        bool operator==(const GroupStamp&) const = default;
    };
    struct SeenGroup {
        Ref<CanvasGroup> group;
        bool enabled;
    };
    mutable GroupStamp groupStamp_;
    mutable uint64_t groupWorldStamp_ = 0;
    mutable std::vector<SeenGroup> groupsSeen_;
    mutable bool groupsInteractable_ = true;
};

}  // namespace engine
