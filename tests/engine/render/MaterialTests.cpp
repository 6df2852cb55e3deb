// Materials: properties, keywords, copies, per-renderer instances; colours.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Checks how a material stores its properties and how a renderer moves from a shared material to
// an instance of its own. The renderer tests build cube objects through one helper and then
// compare both pointers and values: pointers show whether a copy was made, values show what it
// holds. The other tests work on Material and colour values directly, without the fixture or a
// scene object. Reading a renderer's material can replace the one it uses, so the order of the
// checks matters.
class MaterialTest : public engine::testing::EngineTest {};

// Assigns through set_sharedMaterial, so the renderer starts without an instance and the first
// material() call makes the copy. The returned pointer is a plain one to a component on the
// created object; callers never delete it.
MeshRenderer* MakeRenderer(const std::string& name, std::shared_ptr<Material> shared) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<MeshFilter>()->set_sharedMesh(PrimitiveMesh::Cube());
    auto* r = go->AddComponent<MeshRenderer>();
    r->set_sharedMaterial(std::move(shared));
    return r;
}

TEST_F(MaterialTest, InstanceIsACopyThatLeavesTheSharedMaterialAlone) {
    auto shared = std::make_shared<Material>("Standard");
    shared->set_name("Wood");
    shared->set_color(Color::red);
    shared->SetFloat("_Outline", 0.0f);
    // Two renderers on one material, so that a change leaking out of a's copy would also show
    // through b.
    MeshRenderer* a = MakeRenderer("a", shared);
    MeshRenderer* b = MakeRenderer("b", shared);

    // This getter has a side effect: the first call copies the shared material and puts the copy
    // into the renderer's slot.
    std::shared_ptr<Material> instance = a->material();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, shared);
    EXPECT_EQ(instance->name(), "Wood (Instance)");
    EXPECT_EQ(instance->color(), Color::red);  // starts as a copy

    // A colour, a float and a keyword are changed in turn, so a copy that still shared one of
    // these with its source would fail below.
    instance->set_color(Color(1, 1, 1, 0.4f));
    instance->SetFloat("_Outline", 1.0f);
    instance->EnableKeyword("_EMISSION");
    EXPECT_EQ(shared->color(), Color::red);
    EXPECT_EQ(shared->GetFloat("_Outline"), 0.0f);
    EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));

    // The renderer now draws with its instance; later calls return the same one.
    EXPECT_EQ(a->sharedMaterial(), instance);
    EXPECT_EQ(a->material(), instance);
    EXPECT_TRUE(a->HasInstancedMaterial());
    // The other renderer still uses the shared material and gets its own copy.
    EXPECT_EQ(b->sharedMaterial(), shared);
    // b's copy is made only here, after a's instance was edited. That it is still red proves it
    // came from the shared material and not from a's copy.
    EXPECT_NE(b->material(), instance);
    EXPECT_EQ(b->material()->color(), Color::red);
}

TEST_F(MaterialTest, AssigningMaterialsDecidesWhetherTheNextMaterialCallCopies) {
    auto first = std::make_shared<Material>();
    auto second = std::make_shared<Material>();
    MeshRenderer* r = MakeRenderer("r", first);
    // Holding this pointer keeps the first instance alive, so a later copy cannot land at the same
    // address and spoil the comparison further down.
    auto instance = r->material();

    r->set_sharedMaterial(second);  // a shared material again: copied on demand
    EXPECT_EQ(r->sharedMaterial(), second);
    EXPECT_FALSE(r->HasInstancedMaterial());
    // This call makes the new copy, which is why HasInstancedMaterial() has to be checked before
    // it.
    EXPECT_NE(r->material(), second);
    EXPECT_NE(r->material(), instance);

    auto own = std::make_shared<Material>();
    r->set_material(own);  // taken as the renderer's own: no copy
    EXPECT_EQ(r->material(), own);

    // Every slot, empty ones stay empty.
    r->set_sharedMaterials({first, nullptr, second});
    // Copies every filled slot in one call and stores the copies in the renderer, as the last
    // check of this test shows for slot 2.
    auto all = r->materials();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(all[0], first);
    EXPECT_EQ(all[1], nullptr);
    EXPECT_NE(all[2], second);
    EXPECT_EQ(r->sharedMaterials()[2], all[2]);
}

TEST_F(MaterialTest, RendererWithoutMaterialGivesNull) {
    GameObject* go = GameObject::Create("bare");
    auto* r = go->AddComponent<MeshRenderer>();
    // With nothing assigned, material() makes no default material to copy: it returns null.
    EXPECT_EQ(r->material(), nullptr);
    EXPECT_EQ(r->sharedMaterial(), nullptr);
    EXPECT_TRUE(r->materials().empty());
}

TEST(MaterialProperties, RoundTripsAndDefaults) {
    Material m("Custom/Shop");
    EXPECT_EQ(m.shaderName(), "Custom/Shop");
    // A new material has a white "_Color" and an empty "_MainTex".
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_EQ(m.color(), Color::white);
    EXPECT_EQ(m.mainTexture(), nullptr);
    EXPECT_FALSE(m.HasProperty("_Outline"));

    auto tex = std::make_shared<Texture2D>(4, 2);
    // 0.75 has an exact float form, so the exact comparison below is sound.
    m.SetFloat("_Outline", 0.75f);
    m.SetInt("_Mode", 3);
    m.SetColor("_EmissionColor", Color(0.1f, 0.2f, 0.3f, 0.4f));
    m.SetVector("_Wind", Vector4(1, 2, 3, 4));
    m.SetTexture("_BumpMap", tex);
    // The two named setters write the ordinary "_Color" and "_MainTex" properties, which are read
    // back by name below.
    m.set_color(Color(1, 1, 1, 0.35f));
    m.set_mainTexture(tex);

    EXPECT_EQ(m.GetFloat("_Outline"), 0.75f);
    EXPECT_EQ(m.GetInt("_Mode"), 3);
    // Numbers convert both ways on reading: the int 3 reads as 3.0, and the float 0.75 reads as 0,
    // where rounding would give 1.
    EXPECT_EQ(m.GetFloat("_Mode"), 3.0f);
    EXPECT_EQ(m.GetInt("_Outline"), 0);  // truncated
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    // A colour can be read as a vector, with r, g, b, a in the places of x, y, z, w.
    EXPECT_EQ(m.GetVector("_EmissionColor"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetVector("_Wind"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.GetTexture("_BumpMap"), tex);
    EXPECT_EQ(m.GetColor("_Color"), Color(1, 1, 1, 0.35f));
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);
    for (const char* name : {"_Outline", "_Mode", "_EmissionColor", "_Wind", "_BumpMap"})
        EXPECT_TRUE(m.HasProperty(name)) << name;

    // Missing properties read as zero / nothing.
    EXPECT_EQ(m.GetFloat("_Nope"), 0.0f);
    EXPECT_EQ(m.GetInt("_Nope"), 0);
    // A missing colour has alpha 0 as well, so it is neither opaque black nor the white that
    // "_Color" starts with.
    EXPECT_EQ(m.GetColor("_Nope"), Color(0, 0, 0, 0));
    EXPECT_EQ(m.GetTexture("_Nope"), nullptr);
    EXPECT_FALSE(m.HasProperty("_Nope"));

    // Writing a float over an int property makes it a float.
    m.SetFloat("_Mode", 2.5f);
    EXPECT_EQ(m.GetFloat("_Mode"), 2.5f);
    // The name has to leave the int table on a float write, or the old 3 would stay beside the new
    // 2.5.
    EXPECT_EQ(m.ints().count("_Mode"), 0u);
}

TEST(MaterialProperties, TextureOffsetAndScalePerTexture) {
    Material m;
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0, 0));
    EXPECT_EQ(m.mainTextureScale(), Vector2(1, 1));
    // A texture name that was never set still has scale 1, not 0.
    EXPECT_EQ(m.GetTextureScale("_Unknown"), Vector2(1, 1));

    m.set_mainTextureOffset(Vector2(0.25f, 0.5f));
    // The offset is set through the main-texture call and the scale by name, then each is read the
    // other way, which shows both reach the same entry.
    m.SetTextureScale("_MainTex", Vector2(2, 3));
    m.SetTextureOffset("_DetailTex", Vector2(0.1f, 0.2f));
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.25f, 0.5f));
    EXPECT_EQ(m.mainTextureScale(), Vector2(2, 3));
    EXPECT_EQ(m.GetTextureOffset("_DetailTex"), Vector2(0.1f, 0.2f));
    // Setting only the offset must leave the scale at its default of 1.
    EXPECT_EQ(m.GetTextureScale("_DetailTex"), Vector2(1, 1));
    // Replacing the texture keeps its offset and scale.
    m.set_mainTexture(std::make_shared<Texture2D>(2, 2));
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.25f, 0.5f));
}

TEST(MaterialProperties, KeywordsAndRenderQueue) {
    Material m;
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    m.EnableKeyword("_EMISSION");
    // Enabling twice must not list the keyword twice. The list also comes back in alphabetical
    // order, not in the order of enabling.
    m.EnableKeyword("_EMISSION");
    m.EnableKeyword("_ALPHABLEND_ON");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"_ALPHABLEND_ON", "_EMISSION"}));
    m.DisableKeyword("_EMISSION");
    // Disabling a keyword that was never enabled does nothing and leaves the others alone.
    m.DisableKeyword("_NEVER_SET");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));

    EXPECT_EQ(m.renderQueue(), Material::kGeometryQueue);
    m.set_renderQueue(Material::kTransparentQueue);
    EXPECT_EQ(m.renderQueue(), 3000);
}

TEST(MaterialProperties, CopyIsIndependent) {
    Material original("Standard");
    original.SetFloat("_Outline", 1.0f);
    original.EnableKeyword("_EMISSION");
    original.set_renderQueue(3000);
    original.SetTextureOffset("_MainTex", Vector2(0.5f, 0));

    Material copy(original);
    EXPECT_EQ(copy.GetFloat("_Outline"), 1.0f);
    EXPECT_TRUE(copy.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(copy.renderQueue(), 3000);
    EXPECT_EQ(copy.mainTextureOffset(), Vector2(0.5f, 0));

    // Changes the copy after the values were seen to match, so state shared between the two would
    // now show up in the original.
    copy.SetFloat("_Outline", 0.0f);
    copy.DisableKeyword("_EMISSION");
    copy.SetTextureOffset("_MainTex", Vector2(0, 0));
    EXPECT_EQ(original.GetFloat("_Outline"), 1.0f);
    EXPECT_TRUE(original.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(original.mainTextureOffset(), Vector2(0.5f, 0));
}

TEST(ColorValues, LerpAndBytes) {
    EXPECT_EQ(Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Lerp(Color::black, Color::white, 2.0f), Color::white);  // clamped
    EXPECT_EQ(Lerp(Color::black, Color::white, -1.0f), Color::black);
    // Without clamping, 0 + (1 - 0) * 2 = 2: a Color channel may lie above 1.
    EXPECT_EQ(LerpUnclamped(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 2.0f), Color(2, 2, 2, 2));
    EXPECT_EQ(Color::clear, Color(0, 0, 0, 0));
    // Multiplying by a number scales alpha too: (1, 0, 0, 1) becomes (0.5, 0, 0, 0.5).
    EXPECT_EQ(Color::red * 0.5f, Color(0.5f, 0, 0, 0.5f));

    // Every byte survives Color32 -> Color -> Color32.
    for (int v = 0; v < 256; ++v) {
        // Red and alpha run upwards while green runs downwards, so swapped channels would be
        // noticed as well as a lost byte.
        Color32 c(static_cast<uint8_t>(v), static_cast<uint8_t>(255 - v), 0, static_cast<uint8_t>(v));
        EXPECT_EQ(Color32(Color(c)), c) << v;
    }
    // Out-of-range channels clamp.
    EXPECT_EQ(Color32(Color(2.0f, -1.0f, 0.5f, 1.0f)), Color32(255, 0, 128, 255));
    // Halfway between 0 and 255 is 127.5, which rounds up to 128 in each channel.
    EXPECT_EQ(Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f), Color32(128, 128, 128, 128));
}

}  // namespace
