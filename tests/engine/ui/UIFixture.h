/*
 * Gives UI tests a small scene that they drive by hand: input is scripted, a frame passes only
 * when a test asks for it, and the results are read back afterwards. SetUp builds the scene on top
 * of EngineTest, and the builders then add elements to it through their parents. Recorders
 * attached to elements all write to one shared trail, which a test empties between checks.
 * Scripted input is acted on when a frame runs, so a press and its release are put in separate
 * frames.
 */
#pragma once
// Shared fixture: scripted input, an event system and one screen-overlay
// canvas (1920 x 1080, the headless screen), plus element builders and an
// event recorder.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

namespace engine::testing {

// Logs "<object>:<event>" for every pointer event it receives.
class EventRecorder : public Component,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler,
                      public IScrollHandler {
public:
    ENGINE_COMPONENT(EventRecorder)
    explicit EventRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("beginDrag"); }
    void OnDrag(PointerEventData& e) override {
        Add("drag");
        // Overwritten by each drag event, so only the last delta can be read.
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Add("endDrag"); }
    void OnScroll(PointerEventData& e) override {
        Add("scroll");
        lastScroll = e.scrollDelta;
    }
    Vector2 lastDelta{0.0f}, lastScroll{0.0f};

private:
    // The object's name is read when the event arrives, so the log shows the name it has at that
    // moment.
    void Add(const char* what) { log_->push_back(gameObject().name() + ":" + what); }
    // Not owned; the vector must outlive the recorder.
    std::vector<std::string>* log_;
};

class UITest : public EngineTest {
protected:
    // A derived fixture that overrides this must call it first, because its elements need the
    // canvas made here.
    void SetUp() override {
        EngineTest::SetUp();
        in = &ScriptedInput::Install();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas("Canvas", 0);
    }

    void Frame() { RunFrames(1, 0.02f); }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        auto* c = GameObject::Create(name)->AddComponent<Canvas>();
        c->set_sortingOrder(sortingOrder);
        return c;
    }

    // An element placed by its bottom-left corner in its parent's rectangle.
    GameObject* MakeElement(const std::string& name, Component* parent, float x, float y, float w, float h) {
        auto* g = GameObject::Create(name, &parent->transform());
        auto& rt = EnsureRectTransform(*g);
        // With both anchors and the pivot at zero, the anchored position is the distance between
        // the two bottom-left corners, and the size delta is the size itself.
        rt.set_anchorMin({0, 0});
        rt.set_anchorMax({0, 0});
        rt.set_pivot({0, 0});
        rt.set_sizeDelta({w, h});
        rt.set_anchoredPosition({x, y});
        return g;
    }
    GameObject* MakeElement(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
        return MakeElement(name, &parent->transform(), x, y, w, h);
    }
    Image* MakeImage(const std::string& name, Component* parent, float x, float y, float w, float h) {
        return MakeElement(name, parent, x, y, w, h)->AddComponent<Image>();
    }
    // The image comes first and gives the button its graphic. A counter passed in clicks is kept
    // by pointer, so it must stay in place as long as the button can be clicked; with null no
    // listener is added.
    Button* MakeButton(const std::string& name, Component* parent, float x, float y, float w, float h,
                       int* clicks = nullptr) {
        auto* img = MakeImage(name, parent, x, y, w, h);
        auto* b = img->gameObject().AddComponent<Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Recorders share one trail, so the order of events across several objects can be checked.
    EventRecorder* Record(Component* on) { return on->gameObject().AddComponent<EventRecorder>(&trail); }

    // A left click at a point: press in one frame, release in the next.
    void Click(Vector2 p) {
        in->MoveMouseTo(p);
        in->PressMouseButton(0);
        Frame();
        in->ReleaseMouseButton(0);
        Frame();
    }
    void Tap(int finger, Vector2 p) {
        in->TouchBegin(finger, p);
        Frame();
        in->TouchEnd(finger);
        Frame();
    }

    std::vector<std::string> Take() {
        // Copies and then clears the same vector, since the recorders hold its address. The next
        // call returns just the events that came after this one.
        auto out = trail;
        trail.clear();
        return out;
    }

    ScriptedInput* in = nullptr;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> trail;
};

using Events = std::vector<std::string>;

}  // namespace engine::testing
