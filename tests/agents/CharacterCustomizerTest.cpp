// The look customiser on a small character: preset fallbacks, padding and
// cutting, parts rebound to the body's bones by name, per-character
// materials, body scale and foot offsets after animation, and saving a look
// to the player's preset file and loading it back. Also checks the shipped
// looks cover every name the customer and worker managers ask for.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "agents/CharacterCustomizer.h"
#include "agents/CharacterRandomModel.h"
#include "agents/LookBones.h"
#include "agents/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/testing/EngineTest.h"
#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "engine/core/Scene.h"
#include "scenes/CardGameScene.h"
#include "scenes/CharacterLookBuilder.h"
#include "scenes/SceneRegistry.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// One hair slot; hat, top and shoe slots.
const char* kParts = R"({
  "skeleton": [["Hips", ""], ["Spine", "Hips"], ["Chest", "Spine"], ["Head", "Chest"],
               ["UpperArm.L", "Chest"], ["LowerLeg.L", "Hips"]],
  "meshPartCatalogs": [{"tag": "Hair", "colorProperty": "_Hair_Color", "entries": [
      {"name": "HairA", "color": "#FFFFFF", "boxes": [{"bone": "Head", "center": [0, 0.2, 0], "size": [0.2, 0.05, 0.2]}]},
      {"name": "HairB", "color": "#FFFFFF", "boxes": [{"bone": "Head", "center": [0, 0.2, 0], "size": [0.3, 0.05, 0.3]},
                                                      {"bone": "Head", "center": [0, 0.1, -0.1], "size": [0.2, 0.2, 0.05]}]},
      {"name": "Bald"}]}],
  "apparelCatalogs": [
    {"tag": "Hat", "title": "Hats", "entries": [
      {"name": "Cap", "color": "#FFFFFF", "boxes": [{"bone": "Head", "center": [0, 0.25, 0], "size": [0.25, 0.07, 0.25]}],
       "palettes": [{"name": "Red", "swatches": [{"tint": "#FF0000"}]}, {"name": "Blue", "swatches": [{"tint": "#0000FF"}]}]}]},
    {"tag": "Top", "title": "Tops", "entries": [
      {"name": "Jacket", "followBones": true, "color": "#FFFFFF",
       "boxes": [{"bone": "Chest", "center": [0, 0, 0], "size": [0.4, 0.3, 0.3]},
                 {"bone": "UpperArm.L", "center": [0, -0.1, 0], "size": [0.1, 0.2, 0.1]}]}]},
    {"tag": "Shoes", "title": "Shoes", "entries": [
      {"name": "Flats", "color": "#FFFFFF", "boxes": [{"bone": "LowerLeg.L", "center": [0, -0.4, 0], "size": [0.1, 0.05, 0.2]}]},
      {"name": "Boots", "color": "#FFFFFF", "footOffset": {"height": 2, "footRotation": 5, "ballRotation": 7},
       "boxes": [{"bone": "LowerLeg.L", "center": [0, -0.4, 0], "size": [0.1, 0.1, 0.2]}]}]}],
  "defaultPresets": [
    {"presetName": "First", "meshPartNames": ["HairA"], "apparelNames": ["", "", "Flats"],
     "colors": [{"name": "_Color", "value": "112233FF", "materialIndex": 0, "meshTag": "Body"}]},
    {"presetName": "Second", "meshPartNames": ["HairB"]}]
})";

// The player's file as a test writes it.
const char* kFile = R"({"presets": [
  {"presetName": "FromFile", "meshPartNames": ["HairB", "extra"], "apparelNames": ["Cap", "Jacket", "Boots", "x", "y"],
   "apparelMaterials": [1, 0, 0, 0, 0],
   "partColors": [{"name": "_Color", "value": "102030FF", "meshTag": "Hair"}],
   "scalars": [{"name": "Height", "floatValue": 1.2}, {"name": "Width", "floatValue": 0.9}],
   "colors": [{"name": "_Color", "value": "AABBCCFF", "materialIndex": 1, "meshTag": "Body"},
              {"name": "_Color", "value": "not a colour", "materialIndex": 0, "meshTag": "Body"}]}]})";

// Gives each test a freshly written preset file and the small catalogues above. Make builds a
// character but does not call SetupLook, so a test can still change its parent or defaults before
// the look is applied.
class CharacterCustomizerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        looks = ReadCharacterLooks(kParts);
        resource = engine::Paths::Join(dataDir(), "shipped.json");
        // Some tests point the static override elsewhere, so setting it again after this write
        // keeps one test's path out of the next.
        ASSERT_TRUE(engine::File::WriteAtomic(resource, kFile));
        CharacterCustomizer::OverrideResourcePath(resource);
    }

    struct Character {
        GameObject* root;
        CharacterCustomizer* look;
        SkinnedMeshRenderer* body;
        Transform* head;
        Transform* hips;
    };

    // Builds a root with six bones, a body renderer with four materials and three foot adjusters
    // on the lower leg, then adds the customiser with the catalogues. The tests lean on these
    // numbers: material indexes 0 and 1, hips at height 1, and the order of the adjusters.
    Character Make(const std::string& preset) {
        GameObject* root = GameObject::Create("Model");
        std::map<std::string, Transform*> bones;
        for (const char* name : {"Hips", "Spine", "Chest", "Head", "UpperArm.L", "LowerLeg.L"}) {
            const std::string n = name;
            // The names are listed parent first. operator[] on a name not yet made would insert a
            // null pointer, and the bone would get no parent.
            Transform* up = n == "Hips"                         ? &root->transform()
                            : n == "Spine" || n == "LowerLeg.L" ? bones["Hips"]
                            : n == "Chest"                      ? bones["Spine"]
                                                                : bones["Chest"];
            bones[n] = &GameObject::Create(n, up)->transform();
            // Hips stand at height 1 and each other bone 0.2 above its parent, so the head is at 1
            // + 3 * 0.2 = 1.6. The lift checks further down measure from the hips' 1.
            bones[n]->set_localPosition({0.0f, n == "Hips" ? 1.0f : 0.2f, 0.0f});
        }
        GameObject* holder = GameObject::Create("Body", &root->transform());
        auto* body = holder->AddComponent<SkinnedMeshRenderer>();
        body->rootBone = bones["Hips"];
        body->bones = {bones["Chest"]};
        auto mesh = std::make_shared<BodyMesh>();
        mesh->parts.push_back({0, engine::PrimitiveMesh::Cube()});
        body->sharedMesh = mesh;
        // Characters made in one test get the same four material objects, so a colour written to a
        // shared one would show on the others too.
        for (int i = 0; i < 4; ++i) body->sharedMaterials.push_back(shared[i]);
        body->Rebuild();
        // The order Height, Foot, Ball is what the foot offset test relies on when it reads
        // adjusters 1 to 3.
        for (const char* kind : {"Height", "Foot", "Ball"}) {
            auto* a = bones["LowerLeg.L"]->gameObject().AddComponent<FootOffsetAdjuster>();
            a->kind = std::string(kind) == "Height" ? FootOffsetAdjuster::OffsetKind::Height
                      : std::string(kind) == "Foot" ? FootOffsetAdjuster::OffsetKind::FootRotation
                                                    : FootOffsetAdjuster::OffsetKind::BallRotation;
        }
        CharacterCustomizer* look = AddCharacterLook(*root, *body);
        look->meshPartCatalogs = looks->meshPartCatalogs;
        look->apparelCatalogs = looks->apparelCatalogs;
        look->defaultPresets = looks->defaultPresets;
        look->presetName = preset;
        return {root, look, body, bones["Head"], bones["Hips"]};
    }

    std::shared_ptr<const CharacterLookData> looks;
    std::string resource;
    std::shared_ptr<engine::Material> shared[4] = {
        std::make_shared<engine::Material>(), std::make_shared<engine::Material>(),
        std::make_shared<engine::Material>(), std::make_shared<engine::Material>()};
};

// FromFile stands only in the file and Second only in the defaults. Nobody is in neither, so it
// takes the hair of the first default, HairA, but keeps the asked name.
TEST_F(CharacterCustomizerTest, APresetComesFromTheFileElseTheDefaultsElseTheFirstDefaultUnderTheAskedName) {
    struct Case {
        std::string asked;
        std::string hair;
    } cases[] = {{"FromFile", "HairB"}, {"Second", "HairB"}, {"Nobody", "HairA"}};
    for (const Case& c : cases) {
        Character ch = Make(c.asked);
        ch.look->SetupLook();
        EXPECT_EQ(ch.look->currentPreset.presetName, c.asked) << c.asked;
        ASSERT_EQ(ch.look->currentPreset.meshPartNames.size(), 1u) << c.asked;
        EXPECT_EQ(ch.look->currentPreset.meshPartNames[0], c.hair) << c.asked;
    }
    // The defaults themselves are never changed by a look made from them.
    EXPECT_EQ(looks->defaultPresets->presets[0].presetName, "First");

    // Without defaults and without a match: an empty look of that name.
    Character bare = Make("Nobody");
    bare.look->defaultPresets.reset();
    bare.look->SetupLook();
    EXPECT_EQ(bare.look->currentPreset.presetName, "Nobody");
    // The empty look is still padded to the one hair slot, hence one empty string and not an empty
    // list.
    EXPECT_EQ(bare.look->currentPreset.meshPartNames, std::vector<std::string>{""});

    // An empty name: set up, nothing applied.
    Character none = Make("");
    none.look->SetupLook();
    // The set-up counts as done although no look was applied, and the hair slot holds no instance.
    EXPECT_TRUE(none.look->isInitialised);
    EXPECT_FALSE(none.look->meshPartInstances[0]);
}

// Two ways of being off are told apart: an inactive parent must not stop the dressing, while a
// body object switched off itself must not take the new colour.
TEST_F(CharacterCustomizerTest, ACharacterSwitchedOffIsDressedAllTheSameButItsOwnHiddenPartsAreNot) {
    Character ch = Make("FromFile");
    GameObject* parked = GameObject::Create("Parked");
    ch.root->transform().SetParent(&parked->transform());
    parked->SetActive(false);  // workers are dressed while parked
    ch.look->SetupLook();
    EXPECT_EQ(ch.body->materials()[1]->color(), *ParseHtmlColor("#AABBCCFF"));
    ch.body->gameObject().SetActive(false);  // a renderer the look itself hides is left alone
    // Red would show at material 1 if the hidden renderer were painted; the old colour has to
    // remain.
    ch.look->SetColorProperty({"_Color", "", 0.0f, 1, "Body"}, engine::Color::red, false);
    EXPECT_EQ(ch.body->materials()[1]->color(), *ParseHtmlColor("#AABBCCFF"));
}

// Slots come from the catalogues, one for hair and three for apparel. FromFile brings two and five
// names and is cut; Second brings one and none and is padded.
TEST_F(CharacterCustomizerTest, SlotListsArePaddedAndCutToTheCharactersSlots) {
    Character file = Make("FromFile");  // two hair names, five apparel names
    file.look->SetupLook();
    const CharacterPreset& p = file.look->currentPreset;
    EXPECT_EQ(p.meshPartNames, std::vector<std::string>{"HairB"});
    EXPECT_EQ(p.apparelNames, (std::vector<std::string>{"Cap", "Jacket", "Boots"}));
    // The palette list is cut together with the names, so index 0 still belongs to the Cap and
    // keeps palette 1.
    EXPECT_EQ(p.apparelMaterials, (std::vector<int>{1, 0, 0}));

    Character second = Make("Second");  // no apparel, no colours
    second.look->SetupLook();
    EXPECT_EQ(second.look->currentPreset.apparelNames, (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(second.look->currentPreset.apparelMaterials, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(second.look->currentPreset.partColors.size(), 1u);
}

// Two characters wear the same preset and start from the same body materials, so what is done to a
// must be seen on a and not on b.
TEST_F(CharacterCustomizerTest, PartsHangOnTheBodysBonesAndColoursStayOnTheirCharacter) {
    Character a = Make("FromFile");
    Character b = Make("FromFile");
    a.look->SetupLook();
    b.look->SetupLook();
    RunFrames(1);

    // The hair part is drawn under the character's own head bone.
    GameObject* hair = a.look->meshPartInstances[0].Get();
    ASSERT_NE(hair, nullptr);
    auto* renderer = hair->GetComponentInChildren<SkinnedMeshRenderer>(true);
    ASSERT_EQ(renderer->bones.size(), 1u);
    EXPECT_EQ(renderer->bones[0].Get(), a.head);
    ASSERT_EQ(renderer->DrawnParts().size(), 1u);  // HairB's two boxes merged on its one bone
    EXPECT_EQ(renderer->DrawnParts()[0]->transform().parent(), a.head);
    // A Ref turns false once its object is destroyed, so it can be tested after the part is
    // replaced, when the plain pointer may no longer be used.
    const engine::Ref<SkinnedMeshRenderer> hairRef(renderer);
    const int headChildren = a.head->childCount();  // the hair's piece and the cap's

    // Colours land on the renderer's own copies, never on the shared material.
    EXPECT_EQ(a.body->materials()[1]->color(), *ParseHtmlColor("#AABBCCFF"));
    EXPECT_FALSE(shared[1]->HasProperty("_Color") && shared[1]->color() == *ParseHtmlColor("#AABBCCFF"));
    CustomizerProperty skin{"_Color", "", 0.0f, 1, "Body"};
    a.look->SetColorProperty(skin, engine::Color::red, true);
    EXPECT_EQ(a.body->materials()[1]->color(), engine::Color::red);
    EXPECT_EQ(b.body->materials()[1]->color(), *ParseHtmlColor("#AABBCCFF"));
    // The edit is stored under the same entry, not appended.
    ASSERT_EQ(a.look->currentPreset.colors.size(), 2u);
    // The file has two body colours, for index 1 and then index 0. The edit hits the first of
    // them, so the count stays at two and entry 0 becomes red, written as FF0000FF.
    EXPECT_EQ(a.look->currentPreset.colors[0].value, "FF0000FF");

    // The hair colour: the slot colour on the hair, and "_Hair_Color" with "_BaseColor" everywhere.
    a.look->SetPartColor({"_Color", "", 0.0f, -1, "Hair"}, engine::Color::green, 0, true);
    auto* hairMaterial = renderer->materials()[0].get();
    EXPECT_EQ(hairMaterial->color(), engine::Color::green);
    EXPECT_EQ(a.body->materials()[0]->GetColor("_Hair_Color"), engine::Color::green);
    EXPECT_EQ(a.body->materials()[0]->GetColor("_BaseColor"), engine::Color::green);
    EXPECT_EQ(a.look->currentPreset.partColors[0].value, "00FF00FF");

    // A part replaced: the old one and its drawn pieces go.
    a.look->SetMeshPartByName("Bald", 0);
    // A frame is run before the checks, which gives the replaced part time to be destroyed.
    RunFrames(1);
    EXPECT_FALSE(a.look->meshPartInstances[0]);
    EXPECT_FALSE(hairRef);
    // Only the hair's piece has left the head bone; the cap's piece, counted in headChildren,
    // stays.
    EXPECT_EQ(a.head->childCount(), headChildren - 1);
    EXPECT_EQ(a.look->currentPreset.meshPartNames[0], "Bald");
}

// Height sets x, y and z to 1.2 and width then multiplies x and y: 1.2 * 0.9 = 1.08, while z stays
// at 1.2.
TEST_F(CharacterCustomizerTest, HeightThenWidthScaleTheBodyAfterAnimationAndZeroNeverDividesByZero) {
    Character ch = Make("FromFile");  // Height 1.2, then Width 0.9
    ch.look->SetupLook();
    auto* scale = ch.hips->gameObject().GetComponent<BodyScaleBone>();
    ASSERT_NE(scale, nullptr);
    EXPECT_NEAR(scale->scale.x, 1.08f, 1e-5f);
    EXPECT_NEAR(scale->scale.y, 1.08f, 1e-5f);
    EXPECT_NEAR(scale->scale.z, 1.2f, 1e-5f);
    RunFrames(1);
    EXPECT_NEAR(ch.hips->localScale().x, 1.08f, 1e-5f);

    scale->mode = BodyScaleBone::ScaleMode::CounterScale;
    scale->SetHeight(0.0f);  // scale (0, 0, 0)
    // With a scale of 0 a plain division would give infinity or NaN, which isfinite catches on
    // each axis.
    const Vector3 counter = scale->BoneScale();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(counter[i])) << i;
    scale->SetHeight(2.0f);
    scale->SetWidth(1.0f);  // scale (2, 2, 2), k = 2 + (1 - 2) * 0.5 = 1.5
    // The counter scale is k divided by the scale: 1.5 / 2 = 0.75.
    EXPECT_NEAR(scale->BoneScale().x, 0.75f, 1e-5f);
}

TEST_F(CharacterCustomizerTest, FootOffsetsGoToEveryAdjusterByKindAndDoNotCreep) {
    Character ch = Make("Second");
    ch.look->SetupLook();
    std::vector<FootOffsetAdjuster*> adjusters;
    ch.root->GetComponentsInChildren(adjusters, true);
    // The list order, hips first and then the leg's three, is used below to pick adjusters by
    // index.
    ASSERT_EQ(adjusters.size(), 4u);           // the hips' from the look set-up, three on the leg
    ch.look->SetApparelByName("Flats", 2, 0);  // no foot offset: nothing changes
    for (FootOffsetAdjuster* a : adjusters) EXPECT_EQ(a->offset, Vector3(0.0f)) << a->gameObject().name();

    ch.look->SetApparelByName("Boots", 2, 0);
    // Each takes the value of its kind onto its axis (Y).
    EXPECT_EQ(adjusters[1]->offset, Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(adjusters[2]->offset, Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(adjusters[3]->offset, Vector3(0.0f, 7.0f, 0.0f));

    // Nothing animates the hips here: the lift stays 2 cm frame after frame.
    RunFrames(5);
    // Hips at 1 plus 2 cm is 1.02. A lift added again each frame would have reached 1.10 after
    // five.
    EXPECT_NEAR(ch.hips->position().y, 1.02f, 1e-4f);
}

// The same concern as in the test before, but with the root moving and turning, so height and
// rotation have to be measured against the root.
TEST_F(CharacterCustomizerTest, FootOffsetsDoNotCreepWhileTheCharacterWalksAndTurns) {
    Character ch = Make("Second");
    ch.look->SetupLook();
    ch.look->SetApparelByName("Boots", 2, 0);  // lifts 2 cm, turns the foot 5 and the ball 7 degrees
    Transform* leg = ch.hips->Find("LowerLeg.L");
    ASSERT_NE(leg, nullptr);
    // The offsets are applied while frames run, so the reference rotation is taken after two of
    // them.
    RunFrames(2);
    // Multiplying by the inverse of the root's rotation leaves the leg's turn relative to the
    // body. The root turns 60 * 3 = 180 degrees in the loop, so world rotations could not be
    // compared.
    const engine::Quaternion legInRoot = engine::Inverse(ch.root->transform().rotation()) * leg->rotation();
    // Walking ahead and turning a little every frame, as a customer does.
    for (int i = 0; i < 60; ++i) {
        Transform& root = ch.root->transform();
        root.SetPositionAndRotation(root.position() + root.forward() * 0.05f,
                                    root.rotation() * engine::Euler(0.0f, 3.0f, 0.0f));
        RunFrames(1);
    }
    const Transform& root = ch.root->transform();
    EXPECT_NEAR(ch.hips->position().y - root.position().y, 1.02f, 1e-3f) << "the lift stays 2 cm";
    EXPECT_LT(engine::Angle(engine::Inverse(root.rotation()) * leg->rotation(), legInRoot), 0.1f)
        << "the foot keeps its turn against the body";
}

// Palettes count from 0, so the Cap has 0 for red and 1 for blue, and 5 is out of range.
TEST_F(CharacterCustomizerTest, PalettesTintTheApparelAndABadPaletteIndexSkipsThem) {
    Character ch = Make("FromFile");  // Cap with palette 1 (blue)
    ch.look->SetupLook();
    GameObject* cap = ch.look->apparelInstances[0].Get();
    ASSERT_NE(cap, nullptr);
    auto* capRenderer = cap->GetComponentInChildren<SkinnedMeshRenderer>(true);
    EXPECT_EQ(capRenderer->materials()[0]->GetColor("_Tint"), engine::Color::blue);
    EXPECT_EQ(cap->GetComponentInChildren<SkinnedMeshRenderer>(true)->gameObject().layer(), 18);  // "Customer"

    ch.look->SetApparelByName("Cap", 0, 5);
    // Read again from the slot, as SetApparelByName may have replaced the instance that cap
    // pointed to.
    GameObject* bad = ch.look->apparelInstances[0].Get();
    ASSERT_NE(bad, nullptr);
    EXPECT_FALSE(bad->GetComponentInChildren<SkinnedMeshRenderer>(true)->materials()[0]->HasProperty("_Tint"));
    EXPECT_TRUE(log().Contains("has no palette 5"));
}

// The jacket has bones of its own, and the follower copies the body's pose onto them. So the same
// bone name is looked up twice, once under the hips and once under the jacket.
TEST_F(CharacterCustomizerTest, AFollowingPartCopiesTheBodysBonePosesAfterAnimation) {
    Character ch = Make("FromFile");  // Jacket follows the bones
    ch.look->SetupLook();
    GameObject* jacket = ch.look->apparelInstances[1].Get();
    ASSERT_NE(jacket, nullptr);
    auto* follower = jacket->GetComponent<BoneFollower>();
    ASSERT_NE(follower, nullptr);
    ASSERT_FALSE(follower->sourceBones.empty());
    Transform* chest = CharacterCustomizer::FindBoneByName("Chest", ch.hips);
    // Turned after the look was set up, so the jacket's chest can match only if the pose is copied
    // while the frame runs.
    chest->set_localEulerAngles({0.0f, 30.0f, 0.0f});
    RunFrames(1);
    Transform* partChest = CharacterCustomizer::FindBoneByName("Chest", &jacket->transform());
    ASSERT_NE(partChest, nullptr);
    EXPECT_LT(engine::Angle(partChest->rotation(), chest->rotation()), 0.01f);
    EXPECT_LT(engine::Distance(partChest->position(), chest->position()), 1e-4f);
}

TEST_F(CharacterCustomizerTest, ASavedLookIsWrittenToThePlayersFileAndTheNextStartUsesIt) {
    Character ch = Make("FromFile");
    ch.look->SetupLook();
    // The file says HairB; finding HairA on the next character proves that the saved file was
    // used.
    ch.look->SetMeshPartByName("HairA", 0);
    ch.look->SetScalarProperty({"Height", "", 1.1f}, true);
    std::string error;
    ASSERT_TRUE(ch.look->SavePreset(&error)) << error;
    const std::string user = CharacterCustomizer::UserPath();
    EXPECT_EQ(user, engine::Paths::Join(engine::Paths::PersistentData(), "CharacterCustomizer.json"));
    EXPECT_TRUE(engine::File::Exists(user));
    EXPECT_EQ(*engine::File::ReadAll(resource), kFile);  // the shipped file is never written

    // Taken after the save and before the next look, so the two checks below count only the reads
    // that follow: one for next, none for the five after it.
    const int reads = CharacterCustomizer::presetFileReads();
    Character next = Make("FromFile");
    next.look->SetupLook();
    EXPECT_EQ(next.look->currentPreset.meshPartNames[0], "HairA");
    EXPECT_EQ(next.look->currentPreset.objectName, "Model");
    EXPECT_EQ(CharacterCustomizer::presetFileReads(), reads + 1);  // read again after the save, once
    for (int i = 0; i < 5; ++i) Make("Second").look->SetupLook();
    EXPECT_EQ(CharacterCustomizer::presetFileReads(), reads + 1);

    // A player's file that does not parse: the shipped looks, with a warning.
    ASSERT_TRUE(engine::File::WriteAtomic(user, "{ broken"));
    // Without this the looks already read would still be served and the broken file would not be
    // opened.
    CharacterCustomizer::ForgetPresetFile();
    Character fallback = Make("FromFile");
    fallback.look->SetupLook();
    // HairB is the shipped file's hair; HairA would mean the earlier save or the defaults.
    EXPECT_EQ(fallback.look->currentPreset.meshPartNames[0], "HairB");
    EXPECT_TRUE(log().Contains("the looks come from the game's own preset file"));
}

// First a save that is refused, then a shipped file that does not exist. As the refused save
// leaves no player's file either, only the defaults remain for the second half.
TEST_F(CharacterCustomizerTest, AFailedSaveSaysWhyAndAMissingFileGivesTheDefaultsWithOneError) {
    Character ch = Make("FromFile");
    ch.look->SetupLook();
    engine::FileFaults::FailNextWrites(1, engine::FaultKind::NoPermission);
    std::string error;
    EXPECT_FALSE(ch.look->SavePreset(&error));
    EXPECT_NE(error.find("CharacterCustomizer.json"), std::string::npos);
    EXPECT_FALSE(engine::File::Exists(CharacterCustomizer::UserPath()));
    engine::FileFaults::Clear();

    CharacterCustomizer::OverrideResourcePath(engine::Paths::Join(dataDir(), "missing.json"));
    // FromFile has HairB in the earlier file, so HairA shows that its contents were dropped along
    // with the path. Three characters but one log line: the failed read is not repeated.
    for (int i = 0; i < 3; ++i) {
        Character d = Make("FromFile");
        d.look->SetupLook();
        EXPECT_EQ(d.look->currentPreset.meshPartNames[0], "HairA");  // the first default
    }
    EXPECT_EQ(log().Count("characters wear the default looks"), 1);  // one line, no retries
}

// The shipped data: every look the managers ask for exists, and every part it
// names is in the catalogues.
TEST_F(CharacterCustomizerTest, TheShippedLooksCoverEveryCustomerAndWorkerName) {
    CharacterCustomizer::OverrideResourcePath("");
    std::shared_ptr<const CharacterLookData> shipped = CharacterLooks();
    // The loops below index the catalogues by slot number, so a wrong count must stop the test
    // here.
    ASSERT_EQ(shipped->meshPartCatalogs.size(), 1u);
    ASSERT_EQ(shipped->apparelCatalogs.size(), 3u);
    std::shared_ptr<const CustomizerPresetFile> file = CharacterCustomizer::SharedPresetFile();
    ASSERT_NE(file, nullptr);
    std::vector<std::string> names;
    // Male0 to Male23, Female0 to Female12 and Worker0 to Worker11 make 24 + 13 + 12 = 49 names;
    // the first two loops include their end, the third does not.
    for (int i = 0; i <= 23; ++i) names.push_back("Male" + std::to_string(i));
    for (int i = 0; i <= 12; ++i) names.push_back("Female" + std::to_string(i));
    for (int i = 0; i < 12; ++i) names.push_back("Worker" + std::to_string(i));  // data/workers.json
    std::set<std::string> distinct;
    for (const std::string& n : names) {
        const CharacterPreset* p = file->Find(n);
        ASSERT_NE(p, nullptr) << n;
        // The look is compared as text from objectName onwards, so whatever is written before that
        // does not make two looks differ.
        distinct.insert(preset_json::Write({{*p}}).substr(preset_json::Write({{*p}}).find("objectName")));
        for (size_t s = 0; s < p->meshPartNames.size(); ++s) {
            // An empty hair name counts as found; apparel gets no such pass and needs an entry of
            // exactly that name.
            bool found = p->meshPartNames[s].empty();
            for (const auto& e : shipped->meshPartCatalogs[s]->entries) found |= e.name == p->meshPartNames[s];
            EXPECT_TRUE(found) << n << " hair " << p->meshPartNames[s];
        }
        for (size_t s = 0; s < p->apparelNames.size(); ++s) {
            const ApparelEntry* entry = nullptr;
            for (const auto& e : shipped->apparelCatalogs[s]->entries)
                if (e.name == p->apparelNames[s]) entry = &e;
            ASSERT_NE(entry, nullptr) << n << " apparel " << p->apparelNames[s];
            if (!entry->palettes.empty())
                EXPECT_LT(p->apparelMaterials[s], static_cast<int>(entry->palettes.size())) << n;
        }
    }
    EXPECT_EQ(distinct.size(), names.size());
}

// The shop's customers: each wears a look of the presets through its
// customiser (no random look beside it), and the looks differ.
TEST_F(CharacterCustomizerTest, EveryCustomerInTheShopWearsItsOwnPresetLook) {
    CharacterCustomizer::OverrideResourcePath("");
    scenes::RegisterAll();
    engine::SceneManager::LoadScene(cardgame::kSceneName);
    RunFrames(2);
    CustomerManager* manager = CustomerManager::Existing();
    ASSERT_NE(manager, nullptr);
    for (int i = 0; i < 6; ++i) manager->ActivatePooledCustomer(false);
    RunFrames(2);
    std::set<std::string> looks;
    int dressed = 0;
    for (const engine::Ref<Shopper>& ref : manager->GetCustomers()) {
        Shopper* customer = ref.Get();
        ASSERT_NE(customer, nullptr);
        EXPECT_EQ(customer->gameObject().GetComponentInChildren<CharacterRandomModel>(true), nullptr);
        CharacterCustomizer* look = customer->lookCustomizer.Get();
        ASSERT_NE(look, nullptr) << customer->gameObject().name();
        // The list can also hold customers that are not active; they need a customiser too, but
        // the look checks are for active ones.
        if (!customer->isActive) continue;
        ++dressed;
        EXPECT_TRUE(look->isInitialised);
        // rfind with position 0 can match only at the start, so it tests the prefix; Female3 does
        // not pass as Male.
        EXPECT_EQ(look->presetName.rfind(customer->isFemale ? "Female" : "Male", 0), 0u) << look->presetName;
        EXPECT_GT(look->bodyRenderer->DrawnParts().size(), 10u);
        // The look's shirt colour is on the customer's own body material.
        for (const CustomizerProperty& p : look->currentPreset.colors)
            if (p.meshTag == "Body" && p.materialIndex == 0)
                EXPECT_EQ(ColorToHex(look->bodyRenderer->materials()[0]->color()), p.value);
        looks.insert(preset_json::Write({{look->currentPreset}}));
    }
    // At least six, as the scene may have active customers of its own besides those activated
    // here.
    EXPECT_GE(dressed, 6);
    // Each look was put into the set as text, so equal sizes mean that no two active customers
    // wear the same.
    EXPECT_EQ(static_cast<int>(looks.size()), dressed);
    // Nothing about the looks went wrong (other parts of the scene may log their own gaps).
    EXPECT_EQ(log().Count("character_parts.json", engine::LogLevel::Error), 0) << log().Dump();
    EXPECT_EQ(log().Count("CharacterCustomizer.json", engine::LogLevel::Error), 0) << log().Dump();
    EXPECT_EQ(log().Count("T_Transparent"), 0) << log().Dump();
}

}  // namespace
