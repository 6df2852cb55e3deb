// How the GL renderer reads materials and decides visibility, sizes and pixels.
#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "engine/backend/GLShaders.h"
#include "engine/backend/RenderRules.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

using namespace engine;

// A material that sets nothing reads as a white, lit, opaque draw without texture, glow or
// outline. Every later test starts from these values and changes only what it names.
TEST(MaterialDrawTest, DefaultsColourTextureAndEmission) {
    Material plain;
    const MaterialDraw d = ReadMaterialDraw(plain);
    EXPECT_EQ(d.color, Color::white);
    EXPECT_EQ(d.texture, nullptr);
    EXPECT_EQ(d.texST, Vector4(1, 1, 0, 0));
    EXPECT_EQ(d.emission, Vector3(0, 0, 0));
    // A cutoff of -1 stands for no alpha test. LitFeaturesOf turns it into alphaTest off, as long
    // as the colour's alpha is not negative.
    EXPECT_FLOAT_EQ(d.cutoff, -1.0f);
    EXPECT_TRUE(d.lit);
    EXPECT_FALSE(d.translucent);
    EXPECT_FLOAT_EQ(d.outline, 0.0f);

    Material m;
    auto tex = std::make_shared<Texture2D>(2, 2);
    m.set_mainTexture(tex);
    m.set_mainTextureScale(Vector2(2, 3));
    // Scale and offset use four different numbers, so a swapped pair or axis in texST would show.
    // The scale goes into x and y, the offset into z and w: (2, 3, 0.25, 0.5).
    m.set_mainTextureOffset(Vector2(0.25f, 0.5f));
    m.SetColor("_EmissionColor", Color(0.5f, 0.25f, 0.125f));
    // The emission colour counts only while the keyword is on.
    EXPECT_EQ(ReadMaterialDraw(m).emission, Vector3(0, 0, 0));
    m.EnableKeyword("_EMISSION");
    const MaterialDraw e = ReadMaterialDraw(m);
    EXPECT_EQ(e.emission, Vector3(0.5f, 0.25f, 0.125f));
    EXPECT_EQ(e.texture, tex);
    EXPECT_EQ(e.texST, Vector4(2, 3, 0.25f, 0.5f));
    // The colour is not set again here, so the return to zero has to come from the keyword alone,
    // read afresh on each call.
    m.DisableKeyword("_EMISSION");
    EXPECT_EQ(ReadMaterialDraw(m).emission, Vector3(0, 0, 0));
}

// Two separate choices are read from a material. It is translucent when its alpha is below 1 or
// its queue lies past the last opaque one; it has a cutoff when its queue runs from the alpha test
// queue to the last opaque one, both ends included.
TEST(MaterialDrawTest, GhostsTransparentQueuesCutoutsAndUnlit) {
    struct Case {
        const char* what;
        float alpha;
        int queue;
        bool translucent;
        float cutoff;
    };
    // The rows sit on the limits: alpha 0.999 already blends, the last opaque queue does not. The
    // queue one below alpha test gives -1, the alpha test queue gives 0.5, and the transparent
    // queue is back at -1, so the cutoff range is closed at both ends.
    const Case cases[] = {
        {"opaque", 1.0f, Material::kGeometryQueue, false, -1.0f},
        {"placement ghost", 0.4f, Material::kGeometryQueue, true, -1.0f},
        {"barely see-through", 0.999f, Material::kGeometryQueue, true, -1.0f},
        {"transparent queue", 1.0f, Material::kTransparentQueue, true, -1.0f},
        {"last opaque queue", 1.0f, Material::kLastOpaqueQueue, false, 0.5f},
        {"alpha test", 1.0f, Material::kAlphaTestQueue, false, 0.5f},
        {"just below alpha test", 1.0f, Material::kAlphaTestQueue - 1, false, -1.0f},
    };
    for (const Case& c : cases) {
        Material m;
        m.set_color(Color(1, 1, 1, c.alpha));
        m.set_renderQueue(c.queue);
        const MaterialDraw d = ReadMaterialDraw(m);
        EXPECT_EQ(d.translucent, c.translucent) << c.what;
        EXPECT_FLOAT_EQ(d.cutoff, c.cutoff) << c.what;
    }
    Material cut;
    cut.set_renderQueue(Material::kAlphaTestQueue);
    // The table's materials never set this property and got 0.5, so 0.5 is the fallback and a
    // value on the material replaces it.
    cut.SetFloat("_Cutoff", 0.2f);
    EXPECT_FLOAT_EQ(ReadMaterialDraw(cut).cutoff, 0.2f);

    // The shader's name decides, and only by how it begins: "Unlit" and "Unlit/Texture" are unlit,
    // while "Custom/Unlit" merely contains the word and stays lit.
    EXPECT_FALSE(ReadMaterialDraw(Material("Unlit/Texture")).lit);
    EXPECT_FALSE(ReadMaterialDraw(Material("Unlit")).lit);
    EXPECT_TRUE(ReadMaterialDraw(Material("Standard")).lit);
    EXPECT_TRUE(ReadMaterialDraw(Material("Custom/Unlit")).lit);
}

TEST(MaterialDrawTest, OutlineValueAndWidth) {
    Material m;
    m.SetFloat("_Outline", 5.0f);
    EXPECT_FLOAT_EQ(ReadMaterialDraw(m).outline, 5.0f);
    // NaN has to be turned into 0 while reading: it fails ordinary comparisons, so a later test
    // such as width <= 0 would let it through.
    m.SetFloat("_Outline", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(ReadMaterialDraw(m).outline, 0.0f);
    m.SetInt("_Outline", 2);  // an int property reads as a float
    EXPECT_FLOAT_EQ(ReadMaterialDraw(m).outline, 2.0f);

    EXPECT_FLOAT_EQ(OutlineWidthPixels(5.0f, 1080), 5.0f);
    // The value is a width in pixels on a screen 1080 high and grows with the height: 5 * 2160 /
    // 1080 = 10.
    EXPECT_FLOAT_EQ(OutlineWidthPixels(5.0f, 2160), 10.0f);
    // 0.02 * 720 / 1080 is about 0.013 pixel, which is raised to 1. The minimum holds only for
    // values above zero; zero and negative ones must stay at 0, or materials without an outline
    // would get a thin one.
    EXPECT_FLOAT_EQ(OutlineWidthPixels(0.02f, 720), 1.0f);  // tiny values still show
    EXPECT_FLOAT_EQ(OutlineWidthPixels(0.0f, 720), 0.0f);
    EXPECT_FLOAT_EQ(OutlineWidthPixels(-3.0f, 720), 0.0f);
    // Infinity would pass a plain "greater than zero" check, so it has to be caught by itself and
    // means no outline.
    EXPECT_FLOAT_EQ(OutlineWidthPixels(std::numeric_limits<float>::infinity(), 720), 0.0f);
}

// Each step doubles the side of the square map and so takes four times the texels.
TEST(RenderRulesTest, ShadowMapSizes) {
    EXPECT_EQ(ShadowMapSize(ShadowResolution::Low), 512);
    EXPECT_EQ(ShadowMapSize(ShadowResolution::Medium), 1024);
    EXPECT_EQ(ShadowMapSize(ShadowResolution::High), 2048);
    EXPECT_EQ(ShadowMapSize(ShadowResolution::VeryHigh), 4096);
}

TEST(RenderRulesTest, FrustumKeepsWhatTheCameraSees) {
    // A camera at the origin looking along +z (the engine's convention).
    const Matrix4x4 proj = glm::perspectiveLH_NO(60.0f * Deg2Rad, 16.0f / 9.0f, 0.3f, 100.0f);
    // Half the field of view is 30 degrees, so at z = 10 the view reaches 5.77 up and 5.77 * 16 /
    // 9 = 10.26 to the side. The straddling box spans x from -13 to -7 and crosses that edge, so
    // it is kept although part of it is outside.
    const ViewFrustum f(proj);
    struct Case {
        const char* what;
        Vector3 center;
        Vector3 size;
        bool visible;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 10}, {1, 1, 1}, true},
        {"behind", {0, 0, -10}, {1, 1, 1}, false},
        {"far left", {-50, 0, 10}, {1, 1, 1}, false},
        {"straddling the left edge", {-10, 0, 10}, {6, 1, 1}, true},
        {"beyond the far plane", {0, 0, 120}, {1, 1, 1}, false},
        {"around the camera", {0, 0, 0}, {4, 4, 4}, true},
        {"high above", {0, 40, 10}, {1, 1, 1}, false},
        {"a zero-size point ahead", {0, 0, 5}, {0, 0, 0}, true},
    };
    // Visibility has to be judged on the whole box, not its centre: the box around the camera has
    // its centre behind the near plane at 0.3 but reaches to z = 2, and must be drawn.
    for (const Case& c : cases) EXPECT_EQ(f.Visible(Bounds(c.center, c.size)), c.visible) << c.what;
    // The same with a moved camera: the view matrix is part of the frustum.
    const Matrix4x4 view = glm::lookAtLH(Vector3(100, 0, 0), Vector3(100, 0, 1), Vector3(0, 1, 0));
    // The view comes first for a point, so it stands on the right. The box at (100, 0, 10) lands
    // at (0, 0, 10) before the camera, while the one at (0, 0, 10) lands 100 to the left and is
    // dropped.
    const ViewFrustum moved(proj * view);
    EXPECT_TRUE(moved.Visible(Bounds(Vector3(100, 0, 10), Vector3(1))));
    EXPECT_FALSE(moved.Visible(Bounds(Vector3(0, 0, 10), Vector3(1))));
}

TEST(RenderRulesTest, PixelRectsRoundAndStayInside) {
    EXPECT_EQ(ToPixelRect(Rect(0, 0, 1280, 720), 1280, 720), (PixelRect{0, 0, 1280, 720}));
    // Positions round to the nearest pixel instead of being cut down: 0.4 gives 0, but 0.6 gives
    // 1.
    EXPECT_EQ(ToPixelRect(Rect(0.4f, 0.6f, 639.5f, 359.9f), 1280, 720), (PixelRect{0, 1, 640, 360}));
    // Clipping moves the near corner and takes the lost part off the size. From x = -100 with
    // width 300 the right edge is 200, so 200 pixels remain, not 300; in y, -50 + 200 leaves 150.
    EXPECT_EQ(ToPixelRect(Rect(-100, -50, 300, 200), 1280, 720), (PixelRect{0, 0, 200, 150}));
    // On the far side only the size shrinks: 1280 - 1200 = 80 and 720 - 700 = 20.
    EXPECT_EQ(ToPixelRect(Rect(1200, 700, 300, 300), 1280, 720), (PixelRect{1200, 700, 80, 20}));
    // A rect wholly off the target, one of negative width and one of NaN all end with width 0,
    // never a negative one, so a caller can test the width for zero to find an empty rect.
    EXPECT_EQ(ToPixelRect(Rect(2000, 0, 10, 10), 1280, 720).width, 0);
    EXPECT_EQ(ToPixelRect(Rect(0, 0, -10, 10), 1280, 720).width, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(ToPixelRect(Rect(nan, 0, nan, 10), 1280, 720).width, 0);
}

TEST(LitFeaturesTest, EachDrawGetsTheFeaturesItsPixelsNeed) {
    // The colour's alpha is set apart from the cutoff, because the two together decide whether a
    // pixel can be discarded.
    auto material = [](float cutoff, float alpha, bool textured, bool lit) {
        MaterialDraw m;
        m.cutoff = cutoff;
        m.color.a = alpha;
        if (textured) m.texture = std::make_shared<Texture2D>(1, 1);
        m.lit = lit;
        return m;
    };
    struct Case {
        const char* what;
        MaterialDraw m;
        bool shadowMap;
        bool alphaTest, texture, shadows;
        int points;
    };
    // The alpha test is on for a cutoff above zero, however small, and for a negative colour alpha
    // even when the cutoff is -1. A cutoff of exactly 0 leaves it off at alpha 1, so such draws do
    // not pay for a discard.
    const Case cases[] = {
        {"opaque, no cutoff", material(-1.0f, 1.0f, false, true), true, false, false, true, 3},
        {"a zero cutoff discards nothing", material(0.0f, 1.0f, true, true), false, false, true, false, 3},
        {"a cutout discards below its cutoff", material(0.5f, 1.0f, true, true), true, true, true, true, 3},
        {"a tiny cutoff still discards", material(1e-6f, 1.0f, false, true), false, true, false, false, 3},
        {"a negative colour alpha falls below any cutoff", material(-1.0f, -0.5f, false, true), false, true, false,
         false, 3},
        {"unlit: no lights, no shadows", material(-1.0f, 1.0f, true, false), true, false, true, false, 0},
    };
    for (const Case& c : cases) {
        const LitFeatures f = LitFeaturesOf(c.m, c.shadowMap, true, 3, 1);
        EXPECT_EQ(f.alphaTest, c.alphaTest) << c.what;
        EXPECT_EQ(f.texture, c.texture) << c.what;
        EXPECT_EQ(f.shadows, c.shadows) << c.what;
        // Soft shadows are asked for in each row, so the flag has to follow the shadows flag:
        // where nothing is looked up there is no soft lookup either.
        EXPECT_EQ(f.softShadows, c.shadows) << c.what;
        EXPECT_EQ(f.pointCount, c.points) << c.what;
        EXPECT_EQ(f.fogMode, 1) << c.what;
    }
    // Out-of-range counts are brought into what the programs are built for.
    EXPECT_EQ(LitFeaturesOf(material(-1, 1, false, true), false, false, 12, 7).pointCount, 8);
    // Twelve lights become 8 and fog mode 7 becomes 3, the upper ends of the ranges that the key
    // test below walks through.
    EXPECT_EQ(LitFeaturesOf(material(-1, 1, false, true), false, false, 12, 7).fogMode, 3);
    // The directional ones are some of the further lights, none when unlit.
    const MainLightDraw sun;
    // The last argument says how many of the further lights are directional. It is held between 0
    // and the light count after that count's own limit: 5 of 3 gives 3, 12 of 12 gives 8, and -2
    // gives 0.
    EXPECT_EQ(LitFeaturesOf(material(-1, 1, false, true), sun, 3, 0, 1).directionalCount, 1);
    EXPECT_EQ(LitFeaturesOf(material(-1, 1, false, true), sun, 3, 0, 5).directionalCount, 3);
    EXPECT_EQ(LitFeaturesOf(material(-1, 1, false, true), sun, 12, 0, 12).directionalCount, 8);
    EXPECT_EQ(LitFeaturesOf(material(-1, 1, false, true), sun, 3, 0, -2).directionalCount, 0);
    EXPECT_EQ(LitFeaturesOf(material(-1, 1, false, false), sun, 3, 0, 2).directionalCount, 0);
}

TEST(LitFeaturesTest, DifferentProgramsNeverShareAKey) {
    // Every set of features that builds a different program has its own
    // key; sets that build the same program share one.
    std::map<uint32_t, std::string> seen;
    // The five low bits switch one flag each. With 9 light counts and 4 fog modes this makes 32 *
    // 9 * 4 = 1152 sets, many of which build the same program.
    for (int bits = 0; bits < 32; ++bits)
        for (int points = 0; points <= 8; ++points)
            for (int fog = 0; fog <= 3; ++fog) {
                LitFeatures f;
                f.texture = bits & 1;
                f.alphaTest = bits & 2;
                f.lit = bits & 4;
                f.shadows = bits & 8;
                f.softShadows = bits & 16;
                f.pointCount = points;
                f.fogMode = fog;
                // What the program is built from (LitFragmentSource's macros).
                const std::string program =
                    fmt::format("{}{}{}{}{}{}{}", f.texture, f.alphaTest, f.lit, f.lit && f.shadows,
                                f.lit && f.shadows && f.softShadows, f.lit ? points : 0, fog);
                // emplace keeps the first program stored under a key and leaves it alone
                // afterwards, so a later set with the same key but another program fails the
                // comparison below.
                auto [it, added] = seen.emplace(f.Key(), program);
                EXPECT_EQ(it->second, program) << "key " << f.Key();
            }
    // An unlit program ignores shadows and lights, which leaves 1 form; a lit one has 3 shadow
    // forms (none, hard, soft) times 9 light counts. With texture, alpha test and 4 fogs that is 2
    // * 2 * 28 * 4 = 448. More keys would mean one program built twice.
    EXPECT_EQ(seen.size(), 2u * 2u * (1u + 3u * 9u) * 4u);
}

// The cover tells what is known about the shadow over a whole draw, so the program can leave out
// the lookup or even the main light. Only an unsettled cover, on a lit draw with a map and a
// shadow of some strength, needs the lookup.
TEST(LitFeaturesTest, TheMainLightsShadowCoverDecidesItsTerms) {
    MaterialDraw m;
    struct Case {
        const char* what;
        MainLightDraw light;
        bool lit;
        bool mainLight, shadows, inShadow;
    };
    auto light = [](bool present, bool map, float strength, ShadowCover cover) {
        MainLightDraw l;
        l.present = present;
        l.shadowMap = map;
        // Soft in every row, so softShadows must come out equal to shadows: when the cover removes
        // the lookup, the soft flag has to go with it, or equal programs would be asked for in two
        // ways.
        l.softShadows = true;
        l.shadowStrength = strength;
        l.cover = cover;
        return l;
    };
    // Dark alone does not remove the light. At strength 1 nothing of it is left, so mainLight goes
    // off; at 0.6 part still arrives, so the light stays and inShadow dims it without a lookup.
    // With no map, or at strength 0, the cover has no effect.
    const Case cases[] = {
        {"shade differs between pixels: looked up", light(true, true, 1, ShadowCover::Lookup), true, true, true, false},
        {"nothing between it and the light", light(true, true, 1, ShadowCover::Lit), true, true, false, false},
        {"wholly in full shadow: the light adds nothing", light(true, true, 1, ShadowCover::Dark), true, false, false,
         false},
        {"wholly in a partial shadow: dimmed", light(true, true, 0.6f, ShadowCover::Dark), true, true, false, true},
        {"a shadow of no strength changes nothing", light(true, true, 0, ShadowCover::Lookup), true, true, false,
         false},
        {"no shadow map: the cover means nothing", light(true, false, 1, ShadowCover::Dark), true, true, false, false},
        {"no main light", light(false, true, 1, ShadowCover::Lookup), true, false, false, false},
        {"unlit", light(true, true, 1, ShadowCover::Lookup), false, false, false, false},
    };
    for (const Case& c : cases) {
        m.lit = c.lit;
        const LitFeatures f = LitFeaturesOf(m, c.light, 2, 0);
        EXPECT_EQ(f.mainLight, c.mainLight) << c.what;
        EXPECT_EQ(f.shadows, c.shadows) << c.what;
        EXPECT_EQ(f.softShadows, c.shadows) << c.what;
        EXPECT_EQ(f.inShadow, c.inShadow) << c.what;
        // The further lights do not depend on the main light's shadow: both stay even when
        // mainLight is off, and only an unlit draw drops them.
        EXPECT_EQ(f.pointCount, c.lit ? 2 : 0) << c.what;
    }
}

namespace {

// The features of one case of the tables below: the seven flags from the
// low bits of `bits`, then the further lights and the fog.
LitFeatures FeaturesFrom(int bits, int points, int directional, int fog) {
    // The flags are set without regard to each other, so sets such as soft shadows without
    // shadows, or a main light on an unlit draw, come out too. The key has to agree with the
    // program for those as well.
    LitFeatures f;
    f.texture = bits & 1;
    f.alphaTest = bits & 2;
    f.lit = bits & 4;
    f.mainLight = bits & 8;
    f.shadows = bits & 16;
    f.softShadows = bits & 32;
    f.inShadow = bits & 64;
    f.pointCount = points;
    f.directionalCount = directional;
    f.fogMode = fog;
    return f;
}

}  // namespace

TEST(LitFeaturesTest, KeysMatchTheProgramsBuilt) {
    // Two sets of features share a key exactly when they build the same
    // fragment program.
    std::map<uint32_t, std::string> byKey;
    // The second map looks the other way. byKey catches one key for two programs, which would draw
    // with the wrong one; bySource catches two keys for one program, which would build it twice.
    std::map<std::string, uint32_t> bySource;
    // Further lights as (count, directional ones among them); more
    // directional than lights builds the program of all directional.
    const std::pair<int, int> lights[] = {{0, 0}, {3, 0}, {3, 1}, {3, 3}, {2, 5}, {0, 2}};
    // All 128 flag sets meet six light pairs and two fogs. Among them (0, 2) has no lights for its
    // two directional ones to be part of, so it must build the program, and have the key, of (0,
    // 0).
    for (int bits = 0; bits < 128; ++bits)
        for (auto [points, directional] : lights)
            for (int fog : {0, 2}) {
                const LitFeatures f = FeaturesFrom(bits, points, directional, fog);
                const std::string source = gl::LitFragmentSource(f);
                auto [k, addedKey] = byKey.emplace(f.Key(), source);
                EXPECT_EQ(k->second, source) << "key " << f.Key();
                auto [s, addedSource] = bySource.emplace(source, f.Key());
                EXPECT_EQ(s->second, f.Key())
                    << "features " << bits << " " << points << " " << directional << " " << fog;
            }
}

// ProgramFeatures switches the texture on, so textured and untextured draws share a program and
// only half as many are needed. It relies on a white texture being bound for a draw without one,
// since white leaves the colour as it is.
TEST(LitFeaturesTest, ADrawWithoutATextureIsDrawnByItsTexturedTwin) {
    // The program a draw uses differs from the one its own features build
    // only in sampling the main texture (the white one when it has none):
    // every other feature, and so every term of its pixels, is kept.
    for (int bits = 0; bits < 128; ++bits)
        for (auto [points, directional] : {std::pair{0, 0}, {1, 1}, {4, 1}, {8, 8}})
            for (int fog : {0, 3}) {
                const LitFeatures f = FeaturesFrom(bits, points, directional, fog);
                const LitFeatures program = ProgramFeatures(f);
                std::string expected = gl::LitFragmentSource(f);
                const std::string untextured = "#define HAS_TEXTURE 0\n";
                // Features that already have a texture do not contain this line; their source is
                // then expected unchanged. Comparing the full text shows that no other define
                // moved.
                if (const size_t at = expected.find(untextured); at != std::string::npos)
                    expected.replace(at, untextured.size(), "#define HAS_TEXTURE 1\n");
                EXPECT_EQ(gl::LitFragmentSource(program), expected)
                    << "features " << bits << " " << points << " " << fog;
                // The key must change along with the source. Were it still the key of the
                // untextured set, the same program would be kept under two keys.
                LitFeatures twin = f;
                twin.texture = true;
                EXPECT_EQ(program.Key(), twin.Key()) << "features " << bits << " " << points << " " << fog;
            }
}

// AsShadedLit rewrites an unlit draw's features as those of a lit draw in full shadow: lit,
// without a main light term, but with the further lights of the place. Lit draws that stand in
// shade there can then use the very same program.
TEST(LitFeaturesTest, AnUnlitDrawSharesTheProgramOfTheShadedLitDrawsInItsPlace) {
    auto material = [](bool lit, bool textured, float cutoff) {
        MaterialDraw m;
        m.lit = lit;
        m.cutoff = cutoff;
        if (textured) m.texture = std::make_shared<Texture2D>(1, 1);
        return m;
    };
    MainLightDraw sun;
    sun.shadowMap = true;
    sun.softShadows = true;
    // Copied from the sun so that it keeps the shadow map: without a map the Dark cover would be
    // ignored and the main light would stay in the program.
    MainLightDraw fullShade = sun;
    fullShade.cover = ShadowCover::Dark;
    MainLightDraw partShade = fullShade;
    // At half strength a dark cover gives inShadow instead of dropping the main light, so this
    // light checks that the unlit draw's program does not take over the dimming.
    partShade.shadowStrength = 0.5f;
    MainLightDraw none;
    none.present = false;
    struct Case {
        const char* what;
        bool textured;
        float cutoff;
        int points, directional, fog;
        MainLightDraw light;  // what the frame's main light is where the unlit draw is
    };
    const Case cases[] = {
        {"a picture in sunlight, one directional further light", true, -1.0f, 1, 1, 0, sun},
        {"no texture, in a partial shadow, a local light and fog", false, -1.0f, 1, 0, 2, partShade},
        {"a cutout in full shadow, two directional and two local lights", true, 0.5f, 4, 2, 1, fullShade},
        {"no main light, no further lights", true, -1.0f, 0, 0, 3, none},
        {"eight further lights", false, 0.25f, 8, 8, 0, sun},
    };
    for (const Case& c : cases) {
        const LitFeatures unlit =
            LitFeaturesOf(material(false, c.textured, c.cutoff), c.light, c.points, c.fog, c.directional);
        // The counts are passed in again because LitFeaturesOf sets them to 0 for an unlit draw;
        // without them the program would match only shaded draws that have no further lights.
        const LitFeatures program = ProgramFeatures(AsShadedLit(unlit, c.points, c.directional));
        // Full shade is used here in place of the row's own light. A lit draw standing in the sun
        // needs the main light term and so a different program; the shared one is that of the
        // shaded draws.
        const LitFeatures shaded = ProgramFeatures(
            LitFeaturesOf(material(true, c.textured, c.cutoff), fullShade, c.points, c.fog, c.directional));
        EXPECT_EQ(program.Key(), shaded.Key()) << c.what;
        // No main light term, no lookup; the colour, cutout and fog as the
        // unlit draw's own.
        const std::string source = gl::LitFragmentSource(program);
        for (const char* line : {"#define LIT 1\n", "#define MAIN_LIGHT 0\n", "#define SHADOWS 0\n",
                                 "#define IN_SHADOW 0\n", "#define HAS_TEXTURE 1\n"})
            EXPECT_NE(source.find(line), std::string::npos) << c.what << ": " << line;
        EXPECT_EQ(program.alphaTest, unlit.alphaTest) << c.what;
        EXPECT_EQ(program.fogMode, unlit.fogMode) << c.what;
        // A lit draw keeps its own features.
        const LitFeatures lit =
            LitFeaturesOf(material(true, c.textured, c.cutoff), c.light, c.points, c.fog, c.directional);
        // The zero counts are there to be ignored: a set that is already lit comes back as it was,
        // with its lights and shadow terms, so the call can be made for lit and unlit draws alike.
        EXPECT_EQ(AsShadedLit(lit, 0, 0).Key(), lit.Key()) << c.what;
    }
}

namespace {

// A light straight down on a map 40 m across: u = x / 40 + 0.5, v = z / 40 +
// 0.5, depth 0.5 at the ground falling by 1/100 per metre up.
Matrix4x4 DownwardShadowMatrix() {
    // The matrix is indexed by column, then row, so m[2][1] carries world z into v and m[1][2]
    // carries height into depth. The point (10, 5, -10) gives u = 0.75, v = 0.25 and depth 0.5 -
    // 0.05 = 0.45. The last row leaves w at 1, so no division is needed.
    Matrix4x4 m(0.0f);
    m[0][0] = 1.0f / 40.0f;
    m[2][1] = 1.0f / 40.0f;
    m[1][2] = -1.0f / 100.0f;
    m[3] = Vector4(0.5f, 0.5f, 0.5f, 1.0f);
    return m;
}

}  // namespace

TEST(ShadowFootprintTest, HoldsEveryTexelALookupMayRead) {
    // Points of the box's surface, moved along any normal by the offset,
    // with the soft lookup's four taps 0.75 texel off and the texels each
    // tap filters (within one texel): every one lies in the footprint, in
    // map coordinates and in depth.
    const Matrix4x4 m = DownwardShadowMatrix();
    const int size = 512;
    // One texel is 40 / 512 = 0.078 m on the ground, so the offset of 0.12 m is about 1.5 texels.
    // A footprint that forgot either the offset or the filter's reach would come out too small.
    const float texel = 1.0f / size, offset = 0.12f;
    const Bounds boxes[] = {Bounds(Vector3(1, 2, -3), Vector3(2, 0.5f, 1)), Bounds(Vector3(-5, 0, 4), Vector3(6, 0, 6)),
                            Bounds(Vector3(0, 1, 0), Vector3(0.01f, 3, 0.01f))};
    for (const Bounds& box : boxes) {
        const ShadowFootprint f = ShadowFootprintOf(box, m, offset, 0.001f, size);
        for (int i = 0; i <= 4; ++i)
            for (int j = 0; j <= 4; ++j)
                for (int k = 0; k <= 4; ++k)
                    for (int d = 0; d < 6; ++d) {
                        // Five steps along each axis cover the corners, edges and faces of the
                        // box, along with points inside it, which must be held as well.
                        Vector3 p = box.min() + box.size() * Vector3(i, j, k) * 0.25f;
                        // d / 2 picks the axis and d % 2 the direction, so each point is pushed
                        // both ways along x, y and z.
                        p[d / 2] += (d % 2 ? offset : -offset);
                        const Vector4 s = m * Vector4(p, 1.0f);
                        EXPECT_GE(s.z, f.nearDepth);
                        EXPECT_LE(s.z, f.farDepth);
                        // 1.75 is the tap's 0.75 texel plus the one texel its filter reaches. The
                        // four corners of that square are enough, since the footprint is a
                        // rectangle along u and v.
                        for (float du : {-1.75f, 1.75f})
                            for (float dv : {-1.75f, 1.75f}) {
                                const float u = s.x + du * texel, v = s.y + dv * texel;
                                EXPECT_GE(u, f.u0);
                                EXPECT_LE(u, f.u1);
                                EXPECT_GE(v, f.v0);
                                EXPECT_LE(v, f.v1);
                            }
                    }
        // The box drawn for the queries is the grown one, about the same centre.
        EXPECT_EQ(f.box.center, box.center);
        // The growth has to exceed the offset alone, because the lookup's reach in the map comes
        // on top of it.
        EXPECT_GT(f.box.extents.x, box.extents.x + offset);
    }
}

TEST(ShadowFootprintTest, KnowsWhenEveryLookupFallsInsideTheMap) {
    const Matrix4x4 m = DownwardShadowMatrix();
    // The edge rows leave the map only slightly: x reaches 20.5, so u = 20.5 / 40 + 0.5 = 1.0125,
    // and z reaches -20.9, so v is about -0.02. The box at y = -60 is well placed in u and v, but
    // its depth is about 1.1, past the far end.
    struct Case {
        const char* what;
        Bounds box;
        bool inside;
    };
    const Case cases[] = {
        {"in the middle", Bounds(Vector3(0, 1, 0), Vector3(2, 2, 2)), true},
        {"over the right edge", Bounds(Vector3(19.5f, 1, 0), Vector3(2, 2, 2)), false},
        {"over the near edge", Bounds(Vector3(0, 1, -19.9f), Vector3(2, 2, 2)), false},
        {"beyond the far depth", Bounds(Vector3(0, -60, 0), Vector3(2, 2, 2)), false},
        {"not a number", Bounds(Vector3(std::numeric_limits<float>::quiet_NaN(), 0, 0), Vector3(1)), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShadowFootprintOf(c.box, m, 0.05f, 0.001f, 1024).insideMap, c.inside) << c.what;
    // Measured and inside are separate answers. A box over the edge still has a usable footprint;
    // one of NaN has none, and its queries must not be believed.
    EXPECT_TRUE(ShadowFootprintOf(cases[1].box, m, 0.05f, 0.001f, 1024).measured);
    EXPECT_FALSE(ShadowFootprintOf(cases[4].box, m, 0.05f, 0.001f, 1024).measured);
    // The queries compare the box's own depth less the bias, widened by a margin.
    const ShadowFootprint f = ShadowFootprintOf(cases[0].box, m, 0.05f, 0.001f, 1024);
    // The two shifts bracket the bias of 0.001. The light query compares slightly nearer the light
    // than the lookup does and the shade query slightly farther, so rounding makes them report too
    // much and not too little. The shade shift stays below zero, still nearer the light than the
    // box's own surface.
    EXPECT_LT(f.lightShift, -0.001f);
    EXPECT_GT(f.shadeShift, -0.001f);
    EXPECT_LT(f.shadeShift, 0.0f);
}

TEST(ShadowFootprintTest, QueriesDecideOnlyWhatTheyProve) {
    // The unmeasured footprint claims to be inside the map, so only its missing measurement can
    // hold back the answer.
    ShadowFootprint inside, outside, unmeasured;
    inside.measured = outside.measured = true;
    inside.insideMap = true;
    unmeasured.insideMap = true;
    struct Case {
        const ShadowFootprint* f;
        bool mayLight, mayShade;
        ShadowCover cover;
    };
    // A cover is settled only when exactly one query found something. Both mean a mixture, and
    // neither means nothing was tested, which proves nothing. Off the map, shade alone is not
    // enough for Dark, though light alone still gives Lit. Anything unsettled falls back to
    // Lookup, which costs time but not correctness.
    const Case cases[] = {
        {&inside, false, true, ShadowCover::Dark},       {&outside, false, true, ShadowCover::Lookup},
        {&inside, true, false, ShadowCover::Lit},        {&outside, true, false, ShadowCover::Lit},
        {&inside, true, true, ShadowCover::Lookup},      {&inside, false, false, ShadowCover::Lookup},
        {&outside, false, false, ShadowCover::Lookup},   {&outside, true, true, ShadowCover::Lookup},
        {&unmeasured, true, false, ShadowCover::Lookup}, {&unmeasured, false, true, ShadowCover::Lookup},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShadowCoverOf(*c.f, c.mayLight, c.mayShade), c.cover) << c.f->insideMap << c.mayLight << c.mayShade;
}

TEST(ShadowFootprintTest, ALookupReadsTexelsWithinItsReach) {
    // The texels a lookup filters are those whose centres lie within one
    // texel of a tap (the tap itself for a hard lookup, four taps 0.75
    // texel off for a soft one): all within the reach of the point's own
    // texel, and clamped at the map's edge.
    const int size = 64;
    // The positions put the point near a texel's start, middle and end and close to the map's
    // edges, because the texels read depend on where in its texel the point lies.
    for (bool soft : {false, true})
        for (float u : {0.0001f, 0.2f, 10.0f / 64.0f, 10.5f / 64.0f, 10.99f / 64.0f, 0.5f, 63.9f / 64.0f})
            for (float v : {0.3f, 31.01f / 64.0f, 0.9999f}) {
                const PixelRect r = ShadowTexelsRead(u, v, size, soft);
                // For u = 10.99 / 64 the own texel is 10. The soft taps fall at 10.24 and 11.74
                // and filter texels 9 to 12, so the reach has to be at least 2.
                const int tx = static_cast<int>(std::floor(u * size)), ty = static_cast<int>(std::floor(v * size));
                EXPECT_GE(r.x, std::max(tx - kShadowLookupReach, 0)) << soft << " " << u;
                EXPECT_LE(r.x + r.width - 1, std::min(tx + kShadowLookupReach, size - 1)) << soft << " " << u;
                EXPECT_GE(r.y, std::max(ty - kShadowLookupReach, 0)) << soft << " " << v;
                EXPECT_LE(r.y + r.height - 1, std::min(ty + kShadowLookupReach, size - 1)) << soft << " " << v;
                const float reach = soft ? kSoftShadowTapTexels : 0.0f;
                for (int k = 0; k < size; ++k) {
                    const float centre = (static_cast<float>(k) + 0.5f) / size;
                    for (float tap : {-reach, reach}) {
                        // Both axes move by the same sign, which is enough: columns and rows are
                        // checked separately, so the other two taps would repeat the same values.
                        const float x = u + tap / size, y = v + tap / size;
                        // Clamped to the edge: a filter off the map reads the edge texel.
                        const int kx = std::clamp(k, 0, size - 1);
                        // The comparison is strict because a bilinear filter gives a texel exactly
                        // one away no weight. A hard lookup at 10.5 therefore reads texel 10
                        // alone, not 9 or 11.
                        if (std::abs(centre - x) * size < 1.0f)
                            EXPECT_TRUE(kx >= r.x && kx < r.x + r.width) << soft << " " << u << " texel " << k;
                        if (std::abs(centre - y) * size < 1.0f)
                            EXPECT_TRUE(kx >= r.y && kx < r.y + r.height) << soft << " " << v << " texel " << k;
                    }
                }
            }
}

TEST(ShadowFootprintTest, BoxFacesTurnedToTheEye) {
    // The unit box spans -0.5 to 0.5 in its own space, so this one reaches 1, 0.5 and 2 from the
    // origin. That puts the eye at y = 0.5 in the plane of the top face, which then does not count
    // as turned to it.
    const Matrix4x4 plain = glm::scale(Matrix4x4(1.0f), Vector3(2, 1, 4));
    // The scale is applied first and then the turn. A quarter turn about y takes local +x to world
    // -z.
    const Matrix4x4 turned = glm::rotate(Matrix4x4(1.0f), Deg2Rad * 90.0f, Vector3(0, 1, 0)) * plain;
    // Mirroring reverses the winding of the corners, so a normal taken from a cross product of the
    // edges would point into the box. The outward side has to come out right here too.
    const Matrix4x4 mirrored = glm::scale(Matrix4x4(1.0f), Vector3(-1, 1, 1)) * plain;
    struct Case {
        const char* what;
        Matrix4x4 m;
        Vector3 eye;
        const char* faces;  // -x +x -y +y -z +z: 1 turned to the eye
    };
    // Seen from inside, no face is turned to the eye. For an eye of NaN all six count as turned,
    // so a face is never left out on the strength of a comparison that NaN made fail.
    const Case cases[] = {
        {"in front", plain, Vector3(0, 0, 10), "000001"},
        {"above and in front", plain, Vector3(0, 5, 10), "000101"},
        {"a corner", plain, Vector3(-5, -5, -5), "101010"},
        {"on a face's plane", plain, Vector3(0, 0.5f, 10), "000001"},
        {"inside", plain, Vector3(0.1f, 0.1f, 0.1f), "000000"},
        {"turned a quarter: local +x faces world -z", turned, Vector3(0, 0, -10), "010000"},
        {"mirrored: local -x faces world +x", mirrored, Vector3(10, 0, 0), "100000"},
        {"not a number", plain, Vector3(std::numeric_limits<float>::quiet_NaN()), "111111"},
    };
    for (const Case& c : cases) {
        std::string faces;
        // face / 2 is the axis and an odd face the positive side, which gives the order the
        // expected strings are written in.
        for (int face = 0; face < 6; ++face)
            faces += BoxFaceTurnedTo(c.m, face / 2, face % 2 ? 1 : -1, c.eye) ? '1' : '0';
        EXPECT_EQ(faces, c.faces) << c.what;
    }
    EXPECT_NEAR(BoxFaceNormal(turned, 0, 1).z, -1.0f, 1e-6f);
    EXPECT_NEAR(BoxFaceNormal(mirrored, 0, -1).x, 1.0f, 1e-6f);
}

namespace {

// The renderer's kind of shadow matrix: a light along `dir` over a map of
// 2 r metres centred on the origin, 60 m of depth margin toward the light.
Matrix4x4 SunShadowMatrix(const Vector3& dir, float r) {
    // A light close to vertical would run along the usual up vector, and lookAt would have no
    // sideways axis to build from, so x serves as up instead.
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    const Matrix4x4 view = glm::lookAtLH(Vector3(0.0f), glm::normalize(dir), up);
    // The near plane lies behind the origin, toward the light, so that casters standing outside
    // the lit area still fall into the depth range. With r = 20 that range is 20 + 60 + 20 = 100
    // m, or 0.01 of depth per metre.
    const Matrix4x4 proj = glm::orthoLH_NO(-r, r, -r, r, -r - 60.0f, r);
    // Read from the right: view, projection to -1..1, then halving and moving by 0.5, which brings
    // u, v and depth to 0..1. Moving before halving would give 0.25 as the centre.
    return glm::translate(Matrix4x4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4x4(1.0f), Vector3(0.5f)) * proj * view;
}

// A point is inside a convex quad when it lies on the same side of all four edges. The first
// non-zero cross product sets the side, so either winding works, and a point on an edge counts as
// inside.
bool InsideQuad(const ShadowFootprint& f, float u, float v) {
    float sign = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const Vector3 a = f.quad[i], b = f.quad[(i + 1) % 4];
        const float cross = (b.x - a.x) * (v - a.y) - (b.y - a.y) * (u - a.x);
        if (cross == 0.0f) continue;
        if (sign == 0.0f) sign = cross;
        if ((cross > 0.0f) != (sign > 0.0f)) return false;
    }
    return true;
}

// The quad's depth at (u, v): its plane through three corners.
float QuadDepth(const ShadowFootprint& f, float u, float v) {
    // Writes (u, v) as p + s * a + t * b, solves the two equations for s and t and applies them to
    // the depths. Corners 1 and 3 are the neighbours of corner 0. A quad seen edge-on has det = 0,
    // so this is only for footprints that were measured.
    const Vector3 p = f.quad[0], a = f.quad[1] - p, b = f.quad[3] - p;
    const float det = a.x * b.y - a.y * b.x;
    const float s = ((u - p.x) * b.y - (v - p.y) * b.x) / det, t = (a.x * (v - p.y) - a.y * (u - p.x)) / det;
    return p.z + s * a.z + t * b.z;
}

}  // namespace

TEST(ShadowFootprintTest, AFaceQueryPixelStandsForTheLookupsInItsTexel) {
    // Every lookup point of the face (a point of it moved along its normal
    // by the offset) falls in a texel whose centre the quad holds, and the
    // two queries' depths there bracket the point's depth less the bias.
    const int size = 256;
    const float offset = 0.05f, bias = 0.0005f;
    struct Case {
        const char* what;
        Vector3 light;
        Matrix4x4 box;
        int axis, sign;
    };
    // The floor's centre lies half its thickness below zero, so its top face is at y = 0, 12 m by
    // 8 m.
    const Matrix4x4 floor =
        glm::translate(Matrix4x4(1.0f), Vector3(1, -0.005f, 2)) * glm::scale(Matrix4x4(1.0f), Vector3(12, 0.01f, 8));
    const Matrix4x4 wall =
        glm::translate(Matrix4x4(1.0f), Vector3(-4, 1.8f, 0)) * glm::scale(Matrix4x4(1.0f), Vector3(0.2f, 3.6f, 9));
    const Matrix4x4 turned = glm::rotate(Matrix4x4(1.0f), 0.6f, Vector3(0.3f, 1, 0.2f)) * wall;
    const Case cases[] = {
        {"a floor under a low sun", Vector3(0.78f, -0.42f, 0.45f), floor, 1, 1},
        {"a wall facing the sun", Vector3(0.78f, -0.42f, 0.45f), wall, 0, -1},
        {"a floor under a high sun", Vector3(0.1f, -1.0f, 0.2f), floor, 1, 1},
        {"a turned box's face", Vector3(-0.5f, -0.7f, 0.3f), turned, 0, -1},
    };
    for (const Case& c : cases) {
        const Matrix4x4 m = SunShadowMatrix(c.light, 20.0f);
        const ShadowFootprint f = ShadowFaceFootprintOf(c.box, c.axis, c.sign, m, offset, bias, size);
        // Stops the test here because the quad means nothing for an unmeasured footprint, and
        // QuadDepth would divide by a zero or tiny det.
        ASSERT_TRUE(f.measured) << c.what;
        EXPECT_TRUE(f.face) << c.what;
        EXPECT_TRUE(f.insideMap) << c.what;
        const Vector3 n = BoxFaceNormal(c.box, c.axis, c.sign);
        int checked = 0;
        for (int i = 0; i <= 20; ++i)
            for (int j = 0; j <= 20; ++j) {
                Vector3 local(0.0f);
                // Fixes the point to the face and lets the other two axes run from -0.5 to 0.5.
                // For axis 1 those are 2 and 0, the remainder wrapping the index round.
                local[c.axis] = 0.5f * c.sign;
                local[(c.axis + 1) % 3] = i / 20.0f - 0.5f;
                local[(c.axis + 2) % 3] = j / 20.0f - 0.5f;
                const Vector4 q = m * Vector4(MultiplyPoint(c.box, local) + n * offset, 1.0f);
                // A query pixel is drawn at its texel's centre and answers for all lookups in that
                // texel. With q.x = 0.3 and 256 texels, 76.8 lies in texel 76, whose centre is
                // 76.5 / 256.
                const float cu = (std::floor(q.x * size) + 0.5f) / size, cv = (std::floor(q.y * size) + 0.5f) / size;
                // The centre can lie up to half a texel from the point, so the quad has to be
                // larger than the face, or the texels along its border would go without a query.
                ASSERT_TRUE(InsideQuad(f, cu, cv)) << c.what << " " << i << " " << j;
                const float z = QuadDepth(f, cu, cv);
                // The face's depth at the centre differs from that at the point, more so when the
                // light strikes at a low angle. The shifts have to cover this slope, so that the
                // light query is never farther than the lookup's depth and the shade query never
                // nearer.
                EXPECT_LE(z + f.lightShift, q.z - bias) << c.what << " " << i << " " << j;
                EXPECT_GE(z + f.shadeShift, q.z - bias) << c.what << " " << i << " " << j;
                EXPECT_GE(q.z, f.nearDepth) << c.what;
                EXPECT_LE(q.z, f.farDepth) << c.what;
                ++checked;
            }
        EXPECT_EQ(checked, 441) << c.what;
    }
    // A face nearly along the light proves nothing; one off the map is not inside it.
    const Matrix4x4 down = SunShadowMatrix(Vector3(0, -1, 0.01f), 20.0f);
    // The wall's side faces -x, at a right angle to this light, so in the map it shrinks to a line
    // that has no plane to take a depth from.
    EXPECT_FALSE(ShadowFaceFootprintOf(wall, 0, -1, down, offset, bias, size).measured);
    EXPECT_TRUE(ShadowFaceFootprintOf(floor, 1, 1, down, offset, bias, size).measured);
    // The box reaches from x = 17 to 21 while the map ends at 20. Its top is seen from straight
    // above and can be measured, but is not wholly inside.
    const Matrix4x4 far = glm::translate(Matrix4x4(1.0f), Vector3(19, 0, 0)) * glm::scale(Matrix4x4(1.0f), Vector3(4));
    EXPECT_FALSE(ShadowFaceFootprintOf(far, 1, 1, down, offset, bias, size).insideMap);
    EXPECT_TRUE(ShadowFaceFootprintOf(far, 1, 1, down, offset, bias, size).measured);
}

TEST(LightsPerDrawTest, ALightBeyondItsRangeOfABoxIsLeftOut) {
    // A box 2 x 2 x 2 m round (0, 1, 0); the light's falloff reaches zero at
    // its range, so only a light whose range ends short of every point of
    // the box can be left out.
    const Bounds box(Vector3(0, 1, 0), Vector3(2, 2, 2));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Vector4 light;
        bool reaches;
    };
    // What counts is the distance to the nearest point of the box. From (3, 1, 0) that is 2, and a
    // range of exactly 2 still reaches. From (2, 3, 2) it is the corner (1, 2, 1), sqrt(3) = 1.73
    // away: 1.8 reaches and 1.6 does not, although each axis alone is only 1 away. A w of 0 marks
    // a directional light, which has no range.
    const Case cases[] = {
        {"directional", Vector4(100, 100, 100, 0), true},
        {"inside the box", Vector4(0.5f, 1, 0, 0.1f), true},
        {"beside a face, in range", Vector4(3, 1, 0, 2.5f), true},
        {"beside a face, out of range", Vector4(3, 1, 0, 1.9f), false},
        {"off a corner: the corner is in range", Vector4(2, 3, 2, 1.8f), true},
        {"off a corner: only the faces' planes are", Vector4(2, 3, 2, 1.6f), false},
        {"just at the range: still reached", Vector4(3, 1, 0, 2.0f), true},
        {"far away", Vector4(50, 0, 0, 9), false},
        {"not a number", Vector4(nan, 1, 0, 2), true},
        {"a range not a number", Vector4(3, 1, 0, nan), true},
    };
    // NaN in the light, its range or the box counts as reached: one light too many only costs
    // time, while one left out would change the picture.
    for (const Case& c : cases) EXPECT_EQ(LightReaches(c.light, box), c.reaches) << c.what;
    // A box not a number is reached by every light.
    EXPECT_TRUE(LightReaches(Vector4(50, 0, 0, 1), Bounds(Vector3(nan, 0, 0), Vector3(1))));
}
