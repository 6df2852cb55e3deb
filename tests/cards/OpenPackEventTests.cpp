// The one-click pack-opening option: AutoPack opens the options and the
// per-pack option groups follow its toggle; the settings slider label
// re-applies it whenever it is enabled.
#include <gtest/gtest.h>

#include <vector>

#include "cards/OpenPackEvent.h"
#include "core/SettingsScreen.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// Builds an options block with a toggle and two pack groups as its children, wired to the
// OpenPackEvent on the block. The tests switch the toggle, then apply it by calling Init, by
// letting the block start, or by enabling a slider label, and compare the groups' alpha and input
// state each time.
class OpenPackEventTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* block = GameObject::Create("OpenPackOptions");
        option = block->AddComponent<OpenPackEvent>();
        toggle = GameObject::Create("OneClick", &block->transform())->AddComponent<Toggle>();
        option->m_OneClickTog = toggle;
        for (int i = 0; i < 2; ++i) {
            groups.push_back(GameObject::Create("PackGroup", &block->transform())->AddComponent<CanvasGroup>());
            option->m_PackGroups.push_back(groups.back());
        }
        // The fixture's own list leaves out this null entry, so ExpectGroups can read every
        // pointer it holds.
        option->m_PackGroups.push_back(nullptr);  // a group that is gone is skipped
    }

    // Every group has that alpha and that input state.
    void ExpectGroups(float alpha, bool takesInput, const char* what) const {
        for (const CanvasGroup* g : groups) {
            EXPECT_FLOAT_EQ(g->alpha(), alpha) << what;
            EXPECT_EQ(g->blocksRaycasts(), takesInput) << what;
            EXPECT_EQ(g->interactable(), takesInput) << what;
        }
    }

    OpenPackEvent* option = nullptr;
    Toggle* toggle = nullptr;
    std::vector<CanvasGroup*> groups;
};

}  // namespace

// No frame runs in this test, so the block has not started and Init is called by hand after each
// change of the toggle.
TEST_F(OpenPackEventTest, InitDimsAndBlocksEveryGroupWhileTheToggleIsOnAndRestoresThemWhenOff) {
    toggle->set_isOn(true);
    option->Init();
    ExpectGroups(0.25f, false, "on");
    toggle->set_isOn(false);
    option->Init();
    ExpectGroups(1.0f, true, "off");
}

TEST_F(OpenPackEventTest, InitWithoutAToggleLeavesTheGroupsAlone) {
    // The groups are dimmed first, so that an Init which took the missing toggle for "off" would
    // show up as alpha 1 instead of 0.25.
    toggle->set_isOn(true);
    option->Init();
    option->m_OneClickTog.Reset();
    toggle->set_isOn(false);
    option->Init();
    ExpectGroups(0.25f, false, "unchanged");
}

TEST_F(OpenPackEventTest, AutoPackOpensTheOptionsAndFollowsEveryChangeOfTheToggle) {
    GameObject* options = GameObject::Create("Options");
    options->SetActive(false);
    // The null entry checks that an object which is gone is skipped while the others are still
    // activated.
    option->m_UnlockObjs = {options, nullptr};
    toggle->set_isOn(true);
    RunFrames(1);  // the block starts
    EXPECT_TRUE(option->isInit);
    EXPECT_FALSE(option->gameObject().activeSelf()) << "the locked cover is gone";
    EXPECT_TRUE(options->activeSelf());
    ExpectGroups(0.25f, false, "applied at the start");
    // The block, and with it the toggle, is inactive by now and no further frame runs. The groups
    // change through the toggle's own change notification.
    toggle->set_isOn(false);
    ExpectGroups(1.0f, true, "toggle off");
    toggle->set_isOn(true);
    ExpectGroups(0.25f, false, "toggle on again");
    // Run again, it still follows the toggle once per change.
    option->AutoPack();
    toggle->set_isOn(false);
    ExpectGroups(1.0f, true, "after a second AutoPack");
}

TEST_F(OpenPackEventTest, TheSliderLabelReappliesTheOptionWhenItIsEnabled) {
    GameObject* row = GameObject::Create("SpeedRow");
    Slider* slider = row->AddComponent<Slider>();
    SliderValue* label = GameObject::Create("SpeedValue", &row->transform())->AddComponent<SliderValue>();
    label->m_Slider = slider;
    label->m_Txt = label->gameObject().AddComponent<Text>();
    label->openPackEvent = option;
    toggle->set_isOn(false);
    // Lets the block start with the toggle off, so the groups begin at full alpha. The label sits
    // on a separate row and stays usable once the block is hidden.
    RunFrames(1);

    label->gameObject().SetActive(false);
    // Changes the value without calling the listeners. The groups therefore keep the old state,
    // and only the enabling of the label can bring them to 0.25.
    toggle->SetIsOnWithoutNotify(true);
    ExpectGroups(1.0f, true, "not yet applied");
    label->gameObject().SetActive(true);
    ExpectGroups(0.25f, false, "applied as the label is enabled");

    // A label without a linked option is enabled as before.
    label->openPackEvent.Reset();
    label->gameObject().SetActive(false);
    // There is nothing to compare: the test passes if enabling the label without an option does
    // not crash.
    label->gameObject().SetActive(true);
}
