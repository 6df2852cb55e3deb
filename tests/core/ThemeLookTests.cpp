// The UI theme on the built screens: the loading screen shows its percent
// on the theme's panel over the backdrop, buttons show the picture of their
// state, and a save-slot row never lays its empty-slot note over a button.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/GameLook.h"
#include "core/LoadingScreen.h"
#include "core/LobbyForm.h"
#include "core/ThemeLook.h"
#include "core/UIScreen.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Builds real screens with the shipped theme loaded and checks what they show and where it lies.
// The fixture loads the theme before any screen is built, and its rectangle helpers turn laid-out
// objects into world rectangles that can be compared. Expected pictures are read from the theme
// and not written out, so exchanging them in the content does not break a test. Where a button's
// state changes, a frame is run before its picture is read.
class ThemeLookTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A failure here is fatal and skips the test body, so no screen is built without a theme.
        ASSERT_TRUE(GameLook::Load(CARDSHOP_CONTENT_DIR));
    }
    // Corners 0 and 2 lie opposite each other and serve as minimum and maximum, which is right as
    // long as the object is not rotated. The object must have a RectTransform.
    static Rect WorldRect(const GameObject& g) {
        const auto* rt = g.GetComponent<RectTransform>();
        const auto c = rt->GetWorldCorners();
        return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    }
    // The comparisons are strict, so rectangles that only touch do not overlap: with 0 to 10 and
    // 10 to 20 the test 10 < 10 fails.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // Edges may coincide here, so a rectangle lies inside itself.
    static bool Inside(const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    }
};

// Gives the first object with that name, or null when there is none, so callers check before use.
GameObject* ChildNamed(GameObject& root, const std::string& name) {
    std::vector<Transform*> all;
    root.GetComponentsInChildren<Transform>(all, true);
    for (Transform* t : all)
        if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
}

}  // namespace

TEST_F(ThemeLookTest, TheLoadingScreenShowsThePercentOnTheThemePanelOverTheBackdrop) {
    LoadingScreen* screen = BuildLoadingScreen();
    GameObject* overlay = screen->overlay.Get();
    ASSERT_NE(overlay, nullptr);
    const Image* backdrop = overlay->GetComponent<Image>();
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(backdrop->sprite(), nullptr) << "the backdrop shows the theme's pattern, not a black screen";
    EXPECT_EQ(backdrop->sprite()->name(), GameLook::Theme().backdropPattern);

    // Found by its name, so renaming the object in the builder breaks this lookup.
    GameObject* panel = ChildNamed(*overlay, "PercentPanel");
    ASSERT_NE(panel, nullptr);
    const Image* panelImage = panel->GetComponent<Image>();
    ASSERT_NE(panelImage->sprite(), nullptr);
    EXPECT_EQ(panelImage->sprite()->name(), GameLook::Theme().panel.name);
    // The panel picture has to be drawn sliced, which keeps its borders unstretched at any panel
    // size.
    EXPECT_EQ(panelImage->type(), Image::Type::Sliced);
    Text* percent = screen->percentText.Get();
    ASSERT_NE(percent, nullptr);
    EXPECT_TRUE(Inside(WorldRect(percent->gameObject()), WorldRect(*panel))) << "the percent sits on the panel";
    // Lower siblings are drawn first. The comparison means something only while the panel and the
    // text share a parent.
    EXPECT_LT(panel->transform().GetSiblingIndex(), percent->transform().GetSiblingIndex()) << "drawn behind the text";
    LoadingScreen::Show();
    LoadingScreen::SetPercent(42);
    // Read through the pointer taken before Show, so showing the screen must keep the same text
    // object.
    EXPECT_EQ(percent->text(), "42%");
}

TEST_F(ThemeLookTest, ButtonsShowThePictureOfTheirState) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Button* button = BuildButton("Btn", &canvas->transform(), "Go", {0.0f, 0.0f}, {300.0f, 80.0f});
    // The picture is read after a frame, in which the button can bring it in line with its state.
    RunFrames(1);
    const Image* image = button->GetComponent<Image>();
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name(), GameLook::Theme().button.name);
    EXPECT_EQ(image->type(), Image::Type::Sliced);
    button->set_interactable(false);
    RunFrames(1);
    EXPECT_EQ(image->sprite()->name(), GameLook::Theme().buttonDisabled.name);
    // Switching back shows that the normal picture returns and the disabled one does not stick.
    button->set_interactable(true);
    RunFrames(1);
    EXPECT_EQ(image->sprite()->name(), GameLook::Theme().button.name);
    const Text* label = button->GetComponentInChildren<Text>(true);
    ASSERT_NE(label, nullptr);
    // At a height of 80 the limit is 80 * 0.45 + 1 = 37; the 1 leaves room for rounding the font
    // size.
    EXPECT_LE(label->fontSize(), 80 * 0.45f + 1) << "the label fits the button's height";
}

// The picture follows every change of the canvas groups above the button, in
// the frame it is made: the button keeps what the groups said only until one
// of them (or the hierarchy) changes.
TEST_F(ThemeLookTest, AButtonFollowsTheCanvasGroupsAboveIt) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // The button sits under Panel. Locked is a sibling of Panel with a blocking group and affects
    // the button only once Panel is moved below it.
    GameObject* panel = GameObject::Create("Panel", &canvas->transform());
    panel->AddComponent<RectTransform>();
    GameObject* locked = GameObject::Create("Locked", &canvas->transform());
    locked->AddComponent<RectTransform>();
    locked->AddComponent<CanvasGroup>()->set_interactable(false);
    Button* button = BuildButton("Btn", &panel->transform(), "Go", {0.0f, 0.0f}, {300.0f, 80.0f});
    const Image* image = button->GetComponent<Image>();
    const std::string normal = GameLook::Theme().button.name;
    const std::string disabled = GameLook::Theme().buttonDisabled.name;
    // Settles the button in its normal state first, so it already holds an answer that the changes
    // below must replace.
    RunFrames(1);
    ASSERT_EQ(image->sprite()->name(), normal);

    // A separate root outside the canvas; it counts only while the canvas is parented to it.
    GameObject* frame = GameObject::Create("Frame");
    frame->AddComponent<CanvasGroup>()->set_interactable(false);
    // Filled by the first step and used by the later ones through the reference capture, so that
    // step must stay first.
    CanvasGroup* group = nullptr;
    // The steps build on each other and cannot be reordered. For instance, the ignore flag shields
    // the button from Locked only while its own group is enabled: with that group off the button
    // is disabled, with it on again it is normal. After the destroy step group is no longer used,
    // and the button stays disabled because Panel is still under Locked.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool shownDisabled;
    } steps[] = {
        {"a group added above", [&] { group = panel->AddComponent<CanvasGroup>(); }, false},
        {"its interactable flag off", [&] { group->set_interactable(false); }, true},
        {"the group disabled", [&] { group->set_enabled(false); }, false},
        {"the group enabled again", [&] { group->set_enabled(true); }, true},
        {"its flag on again", [&] { group->set_interactable(true); }, false},
        {"moved under a locked panel", [&] { panel->transform().SetParent(&locked->transform(), false); }, true},
        {"its group ignores the parents", [&] { group->set_ignoreParentGroups(true); }, false},
        {"that group switched off: the parents count again", [&] { group->set_enabled(false); }, true},
        {"the locked panel's group switched off", [&] { locked->GetComponent<CanvasGroup>()->set_enabled(false); },
         false},
        {"and on again", [&] { locked->GetComponent<CanvasGroup>()->set_enabled(true); }, true},
        {"the ignoring group on again", [&] { group->set_enabled(true); }, false},
        {"it heeds them again", [&] { group->set_ignoreParentGroups(false); }, true},
        {"its group destroyed", [&] { engine::Destroy(group); }, true},
        {"moved out again", [&] { panel->transform().SetParent(&canvas->transform(), false); }, false},
        {"the whole canvas put into a locked frame", [&] { canvas->transform().SetParent(&frame->transform()); }, true},
        {"and taken out again", [&] { canvas->transform().SetParent(nullptr); }, false},
    };
    for (const Step& step : steps) {
        // Adds the step's name to a failure, which the shared checks below would not tell.
        SCOPED_TRACE(step.what);
        step.change();
        // A single frame per change: an answer that lags by one more frame fails.
        RunFrames(1);
        EXPECT_EQ(image->sprite()->name(), step.shownDisabled ? disabled : normal);
        // Compares the button's own answer with one worked out from the groups on the spot, so an
        // outdated answer is caught even if the picture happens to be right.
        EXPECT_EQ(button->IsInteractable(), CanvasGroup::Evaluate(button->gameObject()).interactable)
            << "what a fresh look at the groups says";
    }
}

TEST_F(ThemeLookTest, ASaveSlotRowNeverLaysItsEmptyNoteOverAButton) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    LobbyForm* lobby = BuildLobbyForm(&canvas->transform());
    int rows = 0;
    // Goes through the rows as the builder filled them in, with no saves prepared by the test.
    for (const Ref<SaveSlotRow>& ref : lobby->rows) {
        SaveSlotRow* row = ref.Get();
        ASSERT_NE(row, nullptr);
        ++rows;
        GameObject* note = row->emptySlotMarker.Get();
        ASSERT_NE(note, nullptr);
        const Rect noteRect = WorldRect(*note);
        // Both buttons of the row are tested against the note, whichever of them would be usable
        // for the slot.
        for (GameObject* button : {row->saveBtn.Get(), row->loadBtn.Get()}) {
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(Overlap(noteRect, WorldRect(*button))) << "slot " << row->saveSlotIndex;
        }
        // These two texts have no reference checked here and are found by object name below the
        // row.
        for (const char* label : {"SlotName", "ShopName"}) {
            GameObject* other = ChildNamed(row->gameObject(), label);
            ASSERT_NE(other, nullptr);
            EXPECT_FALSE(Overlap(noteRect, WorldRect(*other))) << label << " of slot " << row->saveSlotIndex;
        }
    }
    // Without this count an empty row list would pass, as the loop would check nothing.
    EXPECT_EQ(rows, 4);
}

// A square app button is narrower than its label at the theme's size: the
// label shrinks until every word fits on a line of its own, so the wrap
// breaks only between words ("Restock List" on two lines, never "Restoc k").
TEST_F(ThemeLookTest, AButtonLabelShrinksUntilItsWidestWordFitsTheButton) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    struct Row {
        const char* label;
        Vector2 size;
    };
    // The width sets the limit: 130 * 0.9 = 117 for the square buttons and 180 for the last one.
    // Restock List has two words, each of which must fit by itself.
    const Row rows[] = {{"Restock", {130.0f, 120.0f}},
                        {"Restock List", {130.0f, 120.0f}},
                        {"Expansion", {130.0f, 120.0f}},
                        {"Close", {200.0f, 64.0f}}};
    for (const Row& row : rows) {
        Button* button = BuildButton(row.label, &canvas->transform(), row.label, {0.0f, 0.0f}, row.size);
        Text* label = button->GetComponentInChildren<Text>();
        ASSERT_NE(label, nullptr);
        // Has to come before the loop below, which overwrites the label to measure its words.
        EXPECT_EQ(label->text(), row.label) << "the label keeps its text";
        const std::string text = row.label;
        // Cuts at spaces. For Restock List the first pass takes 0 to 7, the next starts at 8,
        // finds no space and ends at 12, and 13 ends the loop. The min turns a failed search into
        // the end of the text.
        for (size_t start = 0; start < text.size();) {
            size_t end = std::min(text.find(' ', start), text.size());
            // Putting one word into the label itself measures it with the font and size the
            // builder chose.
            label->set_text(text.substr(start, end - start));
            EXPECT_LE(label->preferredWidth(), row.size.x * 0.9f) << row.label << ": " << label->text();
            start = end + 1;
        }
        // Shrinking has a floor: the words must fit without the font going below 12.
        EXPECT_GE(label->fontSize(), 12);
    }
}
