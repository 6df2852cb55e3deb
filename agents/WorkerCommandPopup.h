#pragma once
// WorkerCommandPopup: the popup a clicked worker opens. It shows the worker's
// task, its two speed ratings and its salary and offers the commands: man a
// counter, restock (then the question whether shelves without a price label
// may be filled), rest, fire and back. Every command ends the talk and closes
// the popup; choosing the current task again changes nothing on the worker.
//
// Shown: the group at alpha 1 and blocking touches, one of its two panels
// popped in (out-back, 0.3 s, unscaled time), the touch controls hidden, an
// interstitial asked of the advertising controller. Closing puts the touch
// controls back.
#include "agents/WorkerEnums.h"
#include "core/NewSingleton.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
class Transform;
}  // namespace engine
class Employee;

class WorkerCommandPopup : public NewSingleton<WorkerCommandPopup> {
    ENGINE_COMPONENT(WorkerCommandPopup)

    engine::Ref<engine::CanvasGroup> grp;
    engine::Ref<engine::Transform> animGrp;   // the commands
    engine::Ref<engine::Transform> animGrp2;  // the price-label question
    engine::Ref<engine::Text> taskNameText;
    engine::Ref<engine::Text> checkoutSpeedText;
    engine::Ref<engine::Text> restockSpeedText;
    engine::Ref<engine::Text> salaryText;
    engine::Ref<Employee> worker;
    engine::Ref<engine::Button> backBtn, counterBtn, restockBtn, restBtn, terminateBtn;
    engine::Ref<engine::Button> withoutLabelYesBtn, withoutLabelNoBtn;

    static constexpr float kPopInSeconds = 0.3f;

    void Awake() override;
    static void Open(Employee* worker);
    void GiveTask(WorkerTask task);
    void AskFillWithoutLabel();
    void ConfirmRestock(bool isFillShelfWithoutLabel);
    void FireWorker();
    void Back();
    void Close();
    bool IsShown() const;

    // The existing popup, or none (never creates one).
    static WorkerCommandPopup* Existing();

private:
    bool bound_ = false;
};

// The stand-alone form of the price-label question: Open stores the worker
// and the task to give (a number that is no task is refused with a log
// line); Confirm gives it with the answer and ends the talk.
class WorkerTaskConfirmPopup : public engine::Component {
    ENGINE_COMPONENT(WorkerTaskConfirmPopup)

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Text> text;  // not written by the code
    engine::Ref<Employee> worker;
    int taskIndex = 0;

    void Open(Employee* worker, int taskIndex);
    void Confirm(bool isFillShelfWithoutLabel);
    void Close();
};

// The popup (hidden) and the stand-alone question (hidden) under the canvas.
WorkerCommandPopup* BuildWorkerCommandPopup(engine::Transform* canvas);
WorkerTaskConfirmPopup* BuildWorkerTaskConfirmPopup(engine::Transform* canvas);
