// The UI's kept component lookups: whatever kinds are asked for on an
// object, in whatever order and nesting, each answers what GetComponents
// answers at that moment, through components added, destroyed and objects
// reset between frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/internal/ComponentCache.h"

using namespace engine;
using namespace engine::testing;

namespace {

using ui_internal::FindOn;
using ui_internal::FirstOn;

template <class T>
std::vector<T*> Kept(const GameObject& g) {
    std::vector<T*> out;
    FindOn<T>(g, [&](T* c) {
        out.push_back(c);
        return false;
    });
    return out;
}
template <class T>
std::vector<T*> Live(const GameObject& g) {
    std::vector<T*> out;
    g.GetComponents<T>(out);
    return out;
}

// Every kind on the object, asked for in the given order: each must match
// GetComponents, and FirstOn its first.
void ExpectAllMatch(const GameObject& g, const std::string& order) {
    for (char k : order) {
        SCOPED_TRACE(std::string("kind ") + k);
        switch (k) {
            case 'r':
                EXPECT_EQ(Kept<RectTransform>(g), Live<RectTransform>(g));
                EXPECT_EQ(FirstOn<RectTransform>(g), g.GetComponent<RectTransform>());
                break;
            case 'g':
                EXPECT_EQ(Kept<Graphic>(g), Live<Graphic>(g));
                EXPECT_EQ(FirstOn<Graphic>(g), g.GetComponent<Graphic>());
                break;
            case 'l': EXPECT_EQ(Kept<LayoutElement>(g), Live<LayoutElement>(g)); break;
            case 'c': EXPECT_EQ(Kept<CanvasGroup>(g), Live<CanvasGroup>(g)); break;
            case 'm': EXPECT_EQ(FirstOn<Mask>(g), g.GetComponent<Mask>()); break;
        }
    }
}

}  // namespace

TEST_F(UITest, KeptLookupsAnswerWhatTheObjectCarriesWhateverIsAskedAndChanged) {
    GameObject* a = GameObject::Create("A", &canvas->transform());
    GameObject* b = GameObject::Create("B", &canvas->transform());
    EnsureRectTransform(*a);
    auto* image = a->AddComponent<Image>();
    a->AddComponent<LayoutElement>();
    auto* second = a->AddComponent<LayoutElement>();
    EnsureRectTransform(*b);
    struct Case {
        const char* name;
        std::function<void()> change;  // before the lookups
        const char* order;
    };
    const Case cases[] = {
        {"first lookups", [] {}, "rglcm"},
        {"the other order", [] {}, "mclgr"},
        {"a graphic added", [&] { a->AddComponent<Text>(); }, "glr"},
        {"added on another object", [&] { b->AddComponent<CanvasGroup>(); }, "cgrl"},
        {"one of two destroyed", [&] { Destroy(second); }, "lrg"},
        {"a frame later", [&] { RunFrames(1); }, "rlgcm"},
        {"the first graphic destroyed", [&] { Destroy(image); }, "grl"},
        {"after that frame", [&] { RunFrames(1); }, "mglr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        for (GameObject* g : {a, b}) ExpectAllMatch(*g, c.order);
    }

    // A lookup of another kind inside a walk (which may move the kept
    // lists) leaves the walk whole.
    a->AddComponent<Mask>();
    a->AddComponent<LayoutElement>();
    std::vector<LayoutElement*> walked;
    FindOn<LayoutElement>(*a, [&](LayoutElement* e) {
        walked.push_back(e);
        ExpectAllMatch(*a, "gcmr");
        return false;
    });
    EXPECT_EQ(walked, Live<LayoutElement>(*a));
}
