/*
 * Runs the talk with a worker through two popups and builds their screens. Open stores the worker
 * and shows the commands; the buttons wired in Awake then act on that stored worker, end its
 * interaction and close the popup. Restocking takes a detour through a second panel, whose answer
 * is stored along with the task. Workers and popups are held by reference and looked up at each
 * click, so a worker that has gone is skipped while the popup still closes.
 */
#include "agents/WorkerCommandPopup.h"

#include "agents/Employee.h"
#include "agents/WorkerManager.h"
#include "core/AudioLoader.h"
#include "core/UIScreen.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone_ui/AdsController.h"
#include "phone_ui/ScreenKit.h"

namespace {

using screen_kit::SetText;

// The panel is activated and set to scale zero before the tween starts, so each opening grows from
// nothing, even if the panel was left at full size.
void PopIn(engine::Transform* panel) {
    if (!panel) return;
    panel->gameObject().SetActive(true);
    panel->set_localScale(engine::Vector3(0.0f));
    engine::Tweens::Scale(panel, 1.0f, WorkerCommandPopup::kPopInSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
}

void Hide(engine::Transform* panel) {
    if (panel) panel->gameObject().SetActive(false);
}

// The listener holds a reference instead of a raw pointer, so a click after the popup has gone
// does nothing. An empty button reference is skipped silently.
template <class F>
void Wire(const engine::Ref<engine::Button>& ref, engine::Ref<WorkerCommandPopup> self, F action) {
    if (engine::Button* b = ref.Get())
        b->onClick.AddListener([self, action] {
            if (WorkerCommandPopup* popup = self.Get()) action(*popup);
        });
}

// Lists the tasks by name, so a new WorkerTask value has to be added here or
// WorkerTaskConfirmPopup::Open refuses it.
bool IsWorkerTask(int value) {
    switch (static_cast<WorkerTask>(value)) {
        case WorkerTask::Rest:
        case WorkerTask::ManCounter:
        case WorkerTask::RestockShelf:
        case WorkerTask::GoBackHome:
        case WorkerTask::Fired: return true;
    }
    return false;
}

}  // namespace

// The search runs only while the cached reference is empty, and its find is stored for the next
// call. Callers have to expect null, both during quitting and when no popup is found.
WorkerCommandPopup* WorkerCommandPopup::Existing() {
    if (IsQuitting()) return nullptr;
    if (WorkerCommandPopup* cached = InstanceClone().Get()) return cached;
    WorkerCommandPopup* found = engine::FindObjectOfType<WorkerCommandPopup>();
    if (found) InstanceClone() = found;
    return found;
}

void WorkerCommandPopup::Awake() {
    // Guards against wiring twice, which would run each command twice per click. The buttons have
    // to be assigned before the first call, since Wire skips empty ones and there is no second
    // pass.
    if (bound_) return;
    bound_ = true;
    engine::Ref<WorkerCommandPopup> self(this);
    Wire(backBtn, self, [](WorkerCommandPopup& p) { p.Back(); });
    Wire(counterBtn, self, [](WorkerCommandPopup& p) { p.GiveTask(WorkerTask::ManCounter); });
    Wire(restockBtn, self, [](WorkerCommandPopup& p) { p.AskFillWithoutLabel(); });
    Wire(restBtn, self, [](WorkerCommandPopup& p) { p.GiveTask(WorkerTask::Rest); });
    Wire(terminateBtn, self, [](WorkerCommandPopup& p) { p.FireWorker(); });
    Wire(withoutLabelYesBtn, self, [](WorkerCommandPopup& p) { p.ConfirmRestock(true); });
    Wire(withoutLabelNoBtn, self, [](WorkerCommandPopup& p) { p.ConfirmRestock(false); });
}

// Goes by the alpha because Close leaves the root object active; the active flag would not tell
// shown from hidden.
bool WorkerCommandPopup::IsShown() const {
    const engine::CanvasGroup* group = grp.Get();
    return group && group->alpha() > 0.0f;
}

void WorkerCommandPopup::Open(Employee* talkedTo) {
    WorkerCommandPopup* popup = Existing();
    if (!popup) {
        engine::Log::Error("WorkerCommandPopup::Open: the scene has no worker popup; the talk cannot be ended");
        return;
    }
    // Leaves before anything is changed, so a null worker neither shows the popup nor replaces the
    // stored one.
    if (!talkedTo) return;
    popup->worker = talkedTo;
    const WorkerProfile& profile = talkedTo->GetProfile();
    SetText(popup->taskNameText, WorkerManager::GetTaskName(talkedTo->task));
    SetText(popup->checkoutSpeedText, profile.GetCheckoutSpeedText());
    SetText(popup->restockSpeedText, profile.GetRestockSpeedText());
    SetText(popup->salaryText, profile.GetSalaryText());
    if (engine::CanvasGroup* group = popup->grp.Get()) {
        group->set_blocksRaycasts(true);
        group->set_alpha(1.0f);
    }
    PopIn(popup->animGrp.Get());
    // The previous talk may have ended on the question, and Close leaves both panels as they were.
    // Each opening therefore brings the commands back and hides the question.
    Hide(popup->animGrp2.Get());
    AudioLoader::PlayOpenScreenSound();
    SetTouchControlsShown(false);
    if (AdsController* ads = AdsController::Existing()) ads->ShowAd();
}

void WorkerCommandPopup::GiveTask(WorkerTask task) {
    // Restocking needs an answer first, so nothing is set yet: the talk goes on and the popup
    // stays open until ConfirmRestock.
    if (task == WorkerTask::RestockShelf) {
        AskFillWithoutLabel();
        return;
    }
    if (Employee* w = worker.Get()) {
        w->SetTask(task);
        w->keptTask = task;
        AudioLoader::PlayConfirmSound();
        w->EndInteraction();
    }
    // Stands outside the check, so that the popup closes and the touch controls return even if the
    // worker has gone.
    Close();
}

// Swaps the panels within the open popup. The group stays shown and the stored worker stays in
// place for ConfirmRestock.
void WorkerCommandPopup::AskFillWithoutLabel() {
    Hide(animGrp.Get());
    PopIn(animGrp2.Get());
    AudioLoader::PlayOpenScreenSound();
}

void WorkerCommandPopup::ConfirmRestock(bool isFillShelfWithoutLabel) {
    if (Employee* w = worker.Get()) {
        // Set before SetTask, so the answer is already on the worker when the task is given.
        // SetTask is called directly because GiveTask would lead back to the question.
        w->fillWithoutLabel = isFillShelfWithoutLabel;
        w->SetTask(WorkerTask::RestockShelf);
        w->keptTask = WorkerTask::RestockShelf;
        AudioLoader::PlayConfirmSound();
        w->EndInteraction();
    }
    Close();
}

void WorkerCommandPopup::FireWorker() {
    if (Employee* w = worker.Get()) {
        w->Fire();
        AudioLoader::PlayConfirmSound();
        // Uses the same pointer after Fire, so Fire must not delete the worker on the spot.
        w->EndInteraction();
    }
    Close();
}

// Ends the talk without touching the worker's task or keptTask.
void WorkerCommandPopup::Back() {
    if (Employee* w = worker.Get()) w->EndInteraction();
    AudioLoader::PlayCancelSound();
    Close();
}

// Hides through alpha and raycasts only. The stored worker is kept until the next Open overwrites
// it.
void WorkerCommandPopup::Close() {
    if (engine::CanvasGroup* group = grp.Get()) {
        group->set_blocksRaycasts(false);
        group->set_alpha(0.0f);
    }
    AudioLoader::PlayCloseScreenSound();
    SetTouchControlsShown(true);
}

// --- the stand-alone question ------------------------------------------------------------

void WorkerTaskConfirmPopup::Open(Employee* talkedTo, int task) {
    // Checked before anything is stored, because Confirm casts taskIndex back to WorkerTask
    // without a test of its own. A refused number leaves the earlier worker and task in place.
    if (!IsWorkerTask(task)) {
        engine::Log::Errorf("WorkerTaskConfirmPopup::Open: {} is no worker task; the question is not asked", task);
        return;
    }
    worker = talkedTo;
    taskIndex = task;
    if (engine::GameObject* r = root.Get()) r->SetActive(true);
    AudioLoader::PlayOpenScreenSound();
}

void WorkerTaskConfirmPopup::Confirm(bool isFillShelfWithoutLabel) {
    if (Employee* w = worker.Get()) {
        const WorkerTask task = static_cast<WorkerTask>(taskIndex);
        // Written whatever the task is, not only for restocking.
        w->fillWithoutLabel = isFillShelfWithoutLabel;
        w->SetTask(task);
        w->keptTask = task;
        AudioLoader::PlayConfirmSound();
        w->EndInteraction();
    }
    Close();
}

// Unlike the command popup, this one is hidden by deactivating its root, which is why Open has to
// activate it again.
void WorkerTaskConfirmPopup::Close() {
    if (engine::GameObject* r = root.Get()) r->SetActive(false);
    AudioLoader::PlayCloseScreenSound();
    SetTouchControlsShown(true);
}

// --- building -------------------------------------------------------------------------

namespace {

using namespace screen_kit;
using engine::Vector2;

// The name goes to the object and the term through localisation, which happens once, as the button
// is built.
engine::Button* Button(engine::Transform* parent, const std::string& name, const std::string& term, Vector2 at,
                       Vector2 box, const engine::Color& color = kButtonColor) {
    engine::Button* b = BuildButton(name, parent, engine::Localization::Get(term), at, box);
    StyleButton(b->gameObject(), color);
    return b;
}

}  // namespace

WorkerCommandPopup* BuildWorkerCommandPopup(engine::Transform* canvas) {
    ScreenFrame frame = BuildScreenFrame("WorkerCommandPopup", canvas, 620.0f, 520.0f);
    engine::Transform* p = frame.panel;
    // Dark like the phone's screens, so the light labels read.
    if (auto* back = p->gameObject().GetComponent<engine::Image>()) PhonePanel(*back);
    auto* popup = frame.root->AddComponent<WorkerCommandPopup>();
    popup->grp = frame.root->GetComponent<engine::CanvasGroup>();
    popup->animGrp = p;
    Label(p, "Title", engine::Localization::Get("Worker"), 30, {0.0f, 215.0f}, {560.0f, 46.0f});
    const char* captions[] = {"Task", "Checkout Speed", "Restock Speed", "Salary"};
    // Pointers to the popup's own references let the loop fill them. The order has to match the
    // captions, or a value would stand beside the wrong one. The rows lie at y 150, 102, 54 and 6.
    engine::Ref<engine::Text>* values[] = {&popup->taskNameText, &popup->checkoutSpeedText, &popup->restockSpeedText,
                                           &popup->salaryText};
    for (int i = 0; i < 4; ++i) {
        const float y = 150.0f - 48.0f * static_cast<float>(i);
        Label(p, std::string("Caption") + std::to_string(i), engine::Localization::Get(captions[i]), 22, {-140.0f, y},
              {260.0f, 40.0f}, kDimTextColor);
        *values[i] = Label(p, std::string("Value") + std::to_string(i), "", 22, {140.0f, y}, {260.0f, 40.0f});
    }
    popup->counterBtn = Button(p, "ManCounterButton", "Man Counter", {-150.0f, -60.0f}, {260.0f, 64.0f});
    popup->restockBtn = Button(p, "RestockButton", "Restock Shelves", {150.0f, -60.0f}, {260.0f, 64.0f});
    popup->restBtn = Button(p, "RestButton", "Rest", {-150.0f, -140.0f}, {260.0f, 64.0f});
    popup->terminateBtn = Button(p, "FireButton", "Fire", {150.0f, -140.0f}, {260.0f, 64.0f}, kFallColor);
    popup->backBtn = Button(p, "BackButton", "Back", {0.0f, -215.0f}, {260.0f, 56.0f}, kRowColor);

    // Placed under the root and not under the command panel, because AskFillWithoutLabel
    // deactivates that panel and would hide the question with it.
    engine::GameObject* question =
        BuildElement("LabelQuestion", &frame.root->transform(), {0.0f, 0.0f}, {620.0f, 300.0f});
    PhonePanel(*question->AddComponent<engine::Image>());
    engine::Transform* q = &question->transform();
    Label(q, "Question", engine::Localization::Get("Fill shelves without a price label?"), 24, {0.0f, 70.0f},
          {560.0f, 80.0f});
    popup->withoutLabelYesBtn = Button(q, "YesButton", "Yes", {-120.0f, -60.0f}, {200.0f, 64.0f}, kRiseColor);
    popup->withoutLabelNoBtn = Button(q, "NoButton", "No", {120.0f, -60.0f}, {200.0f, 64.0f}, kFallColor);
    popup->animGrp2 = q;
    question->SetActive(false);

    engine::CanvasGroup* group = popup->grp.Get();
    group->set_alpha(0.0f);
    group->set_blocksRaycasts(false);
    // Comes after the buttons are assigned, since Awake can wire only those already in place. The
    // alpha of 0 set above keeps the active popup invisible until Open.
    frame.root->SetActive(true);
    return popup;
}

WorkerTaskConfirmPopup* BuildWorkerTaskConfirmPopup(engine::Transform* canvas) {
    ScreenFrame frame = BuildScreenFrame("WorkerTaskConfirmPopup", canvas, 620.0f, 300.0f);
    engine::Transform* p = frame.panel;
    if (auto* back = p->gameObject().GetComponent<engine::Image>()) PhonePanel(*back);
    auto* popup = frame.root->AddComponent<WorkerTaskConfirmPopup>();
    popup->root = frame.root;
    popup->text = Label(p, "Question", engine::Localization::Get("Fill shelves without a price label?"), 24,
                        {0.0f, 70.0f}, {560.0f, 80.0f});
    // This popup has no Awake to wire its buttons, so the listeners are added here, again through
    // a reference that is checked at the click.
    engine::Ref<WorkerTaskConfirmPopup> self(popup);
    engine::Button* yes = Button(p, "YesButton", "Yes", {-120.0f, -60.0f}, {200.0f, 64.0f}, kRiseColor);
    yes->onClick.AddListener([self] {
        if (WorkerTaskConfirmPopup* c = self.Get()) c->Confirm(true);
    });
    engine::Button* no = Button(p, "NoButton", "No", {120.0f, -60.0f}, {200.0f, 64.0f}, kFallColor);
    no->onClick.AddListener([self] {
        if (WorkerTaskConfirmPopup* c = self.Get()) c->Confirm(false);
    });
    frame.root->SetActive(true);
    // Ends inactive, so the question stays hidden until Open activates the root.
    frame.root->SetActive(false);
    return popup;
}
