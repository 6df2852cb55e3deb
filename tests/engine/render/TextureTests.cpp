// Textures: pixel access, PNG encode / decode, pictures read again from their
// file, sprites, render textures.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/File.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Adds nothing to the engine fixture. The tests use its log() to count messages and its dataDir()
// for the files they write.
class TextureTest : public engine::testing::EngineTest {};

// --- a minimal PNG writer (stored deflate blocks), independent of the engine --

uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    // Inverted here and again on return, so the result of one call can be passed in as crc to
    // carry on over more bytes.
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        // Handles one bit without a branch: 0 minus the lowest bit is either all ones or zero, so
        // the polynomial is applied only when that bit was set.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes the highest byte first, the order PNG uses for its numbers: 258 becomes 0, 0, 1, 2. The
// counter has to be signed, because the loop ends when it drops below zero.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// Appends one chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers the type and the data but not the length. Exactly four characters are read from
// type.
void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    Put32(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Put32(png, Crc32(body.data(), body.size()));
}

// rows: top row first, RGBA bytes.
std::vector<uint8_t> HandMadePng(int w, int h, const std::vector<Color32>& topFirst) {
    // The bytes before compression: each row is one filter byte followed by four bytes per pixel.
    // A 2 x 2 picture gives 2 * (1 + 8) = 18 bytes.
    std::vector<uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < w; ++x) {
            const Color32& c = topFirst[static_cast<size_t>(y * w + x)];
            raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
        }
    }
    // The two-byte zlib header, then the byte that opens a deflate block marked as last and stored
    // without compression.
    std::vector<uint8_t> z{0x78, 0x01, 0x01};
    // One stored block has a 16-bit length, so the writer is for small pictures only: h * (1 + 4 *
    // w) must not go above 65535.
    const auto len = static_cast<uint16_t>(raw.size());
    // The length, low byte first, followed by its complement, which a decoder compares with it.
    // For 18 bytes this is 12 00 ED FF in hex. Since ~len is computed as an int, each half is
    // masked back to one byte.
    z.insert(z.end(), {static_cast<uint8_t>(len & 0xFF), static_cast<uint8_t>(len >> 8),
                       static_cast<uint8_t>(~len & 0xFF), static_cast<uint8_t>((~len >> 8) & 0xFF)});
    z.insert(z.end(), raw.begin(), raw.end());
    // The Adler-32 sum that closes the zlib stream. It is taken over the raw bytes, not the stored
    // block, and written high byte first, unlike the block length above.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, static_cast<uint32_t>(w));
    Put32(ihdr, static_cast<uint32_t>(h));
    // Eight bits per channel, colour type 6 for RGBA, then the standard compression and filter
    // methods and no interlacing. This has to agree with the four bytes per pixel written above.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255);

TEST_F(TextureTest, LoadImagePutsTheFilesTopRowAtTheTop) {
    // File rows: top = red, green; bottom = blue, white.
    const auto png = HandMadePng(2, 2, {kRed, kGreen, kBlue, kWhite});
    // Starts at another size than the picture, so the checks show that loading resizes the
    // texture.
    Texture2D tex(1, 1);
    const uint64_t version = tex.version();
    ASSERT_TRUE(tex.LoadImage(png)) << log().Dump();
    EXPECT_EQ(tex.width(), 2);
    EXPECT_EQ(tex.height(), 2);
    EXPECT_GT(tex.version(), version);
    // Row 0 of a texture is the bottom one, while a PNG file starts with the top row, so loading
    // has to turn the rows over. Four different colours would reveal a flip in either direction.
    EXPECT_EQ(tex.GetPixel32(0, 0), kBlue);  // bottom-left
    EXPECT_EQ(tex.GetPixel32(1, 0), kWhite);
    EXPECT_EQ(tex.GetPixel32(0, 1), kRed);  // top-left
    EXPECT_EQ(tex.GetPixel32(1, 1), kGreen);
}

TEST_F(TextureTest, EncodeToPngThenLoadImageGivesThePixelsBack) {
    Texture2D src(5, 3);
    // Every channel depends on the position, so swapped rows, columns or channels would show. The
    // largest values are 200, 200 and 42, and the alpha goes down to 119, so nothing wraps around.
    // The varying alpha also checks that translucent pixels keep their colour.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            src.SetPixel(x, y,
                         Color(Color32(static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100),
                                       static_cast<uint8_t>(x * 10 + y), static_cast<uint8_t>(255 - x * y * 17))));
    const auto png = src.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 4), (std::vector<uint8_t>{0x89, 'P', 'N', 'G'}));

    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 5);
    EXPECT_EQ(back.height(), 3);
    EXPECT_EQ(back.GetPixels32(), src.GetPixels32());
}

TEST_F(TextureTest, LoadImageOfBadBytesFailsAndKeepsTheTexture) {
    Texture2D tex(3, 2);
    tex.Fill(kGreen);
    auto png = HandMadePng(2, 2, {kRed, kGreen, kBlue, kWhite});
    // The last entry stops after 20 bytes: 8 of signature, 8 of chunk length and type, and 4 for
    // the width. The signature is right, but the header is not complete.
    const std::vector<std::vector<uint8_t>> bad{
        {}, {1, 2, 3, 4, 5}, std::vector<uint8_t>(png.begin(), png.begin() + 20),  // cut short
    };
    for (const auto& bytes : bad) {
        EXPECT_FALSE(tex.LoadImage(bytes));
        EXPECT_EQ(tex.width(), 3);
        EXPECT_EQ(tex.height(), 2);
        EXPECT_EQ(tex.GetPixel32(2, 1), kGreen);
    }
    // One warning for each of the three refused inputs.
    EXPECT_EQ(log().CountLevel(LogLevel::Warning), 3);
}

// --- pictures that their file can give again -------------------------------------

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The size is passed along because PNG data contains zero bytes. A failed ASSERT leaves only
    // this helper, not the test that called it; gtest allows it here because the function returns
    // void.
    ASSERT_TRUE(File::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

TEST_F(TextureTest, AReleasedFilePictureGivesTheSamePixelsToEveryRead) {
    const std::string path = dataDir() + "/picture.png";
    WriteBytes(path, HandMadePng(2, 2, {kRed, kGreen, kBlue, kWhite}));
    // The order in which GetPixels32() gives the pixels of the file below: blue and white, the
    // bottom row, come first.
    const std::vector<Color32> bottomFirst{kBlue, kWhite, kRed, kGreen};
    using Read = std::function<std::vector<Color32>(const Texture2D&)>;
    // Every way of reading pixels has to bring released ones back by itself. Each gets a texture
    // of its own in the loop, because the first read makes the pixels resident again and would
    // hide a fault in the next.
    const std::vector<std::pair<const char*, Read>> reads{
        {"GetPixels32", [](const Texture2D& t) { return t.GetPixels32(); }},
        {"GetPixel32",
         [](const Texture2D& t) {
             return std::vector<Color32>{t.GetPixel32(0, 0), t.GetPixel32(1, 0), t.GetPixel32(0, 1),
                                         t.GetPixel32(1, 1)};
         }},
        {"GetPixel", [](const Texture2D& t) { return std::vector<Color32>{Color32(t.GetPixel(1, 1))}; }},
        {"EncodeToPNG",
         [](const Texture2D& t) {
             Texture2D back(1, 1);
             back.LoadImage(t.EncodeToPNG());
             return back.GetPixels32();
         }},
    };
    for (const auto& [name, read] : reads) {
        Texture2D tex(1, 1);
        ASSERT_TRUE(tex.LoadImageFile(path)) << log().Dump();
        const std::vector<Color32> before = read(tex);
        const uint64_t version = tex.version();
        EXPECT_TRUE(tex.pixelsReloadable()) << name;
        tex.ReleasePixels();
        EXPECT_FALSE(tex.pixelsResident()) << name;
        EXPECT_EQ(tex.width(), 2) << name;
        EXPECT_EQ(tex.height(), 2) << name;
        // Releasing drops the copy in memory without changing the picture, so the version must
        // stay the same and no new upload is asked for.
        EXPECT_EQ(tex.version(), version) << name << ": the GPU's copy is still right";
        EXPECT_EQ(read(tex), before) << name;
        EXPECT_TRUE(tex.pixelsResident()) << name;
        EXPECT_EQ(tex.GetPixels32(), bottomFirst) << name;
    }
    EXPECT_EQ(log().CountLevel(LogLevel::Warning) + log().CountLevel(LogLevel::Error), 0) << log().Dump();
}

TEST_F(TextureTest, AChangedFilePictureKeepsItsChangeAndNoLongerLetsItsPixelsGo) {
    const std::string path = dataDir() + "/picture.png";
    const std::vector<uint8_t> png = HandMadePng(2, 2, {kRed, kGreen, kBlue, kWhite});
    WriteBytes(path, png);
    struct Case {
        const char* name;
        std::function<void(Texture2D&)> change;
        std::vector<Color32> after;  // bottom row first
    };
    const std::vector<Case> cases{
        // One pixel changed: the others are still the file's.
        {"SetPixel",
         [](Texture2D& t) { t.SetPixel(1, 1, Color::black); },
         {kBlue, kWhite, kRed, Color32(0, 0, 0, 255)}},
        {"SetPixels32", [](Texture2D& t) { t.SetPixels32(std::vector<Color32>(4, kGreen)); },
         std::vector<Color32>(4, kGreen)},
        {"Fill", [](Texture2D& t) { t.Fill(kRed); }, std::vector<Color32>(4, kRed)},
        {"Reinitialize", [](Texture2D& t) { t.Reinitialize(1, 2); }, std::vector<Color32>(2, Color32())},
        {"LoadImage", [&](Texture2D& t) { t.LoadImage(HandMadePng(1, 1, {kGreen})); }, {kGreen}},
    };
    for (const Case& c : cases) {
        // Each change is also made to a texture whose pixels are released. For SetPixel this means
        // the file has to be read first, or the three untouched pixels would be lost.
        for (bool releasedFirst : {false, true}) {
            // Written anew on each pass, because the pass ends by removing the file.
            WriteBytes(path, png);
            Texture2D tex(1, 1);
            ASSERT_TRUE(tex.LoadImageFile(path));
            if (releasedFirst) tex.ReleasePixels();
            c.change(tex);
            EXPECT_FALSE(tex.pixelsReloadable()) << c.name;
            // After a change the file no longer matches the picture, so this call must leave the
            // pixels in memory.
            tex.ReleasePixels();
            EXPECT_TRUE(tex.pixelsResident()) << c.name << ": the memory copy is the only one";
            // With the file gone, the pixels compared below can only come from memory.
            ASSERT_TRUE(File::Remove(path));
            EXPECT_EQ(tex.GetPixels32(), c.after) << c.name << (releasedFirst ? " after a release" : "");
        }
    }
    EXPECT_EQ(log().CountLevel(LogLevel::Warning) + log().CountLevel(LogLevel::Error), 0) << log().Dump();
}

TEST_F(TextureTest, AFilePictureWhoseFileIsGoneOrChangedBecomesTransparentWithOneError) {
    const std::string path = dataDir() + "/picture.png";
    // Each trouble happens after the pixels are released, so the texture finds out only when it is
    // read.
    const std::vector<std::pair<const char*, std::function<void()>>> troubles{
        {"removed", [&] { ASSERT_TRUE(File::Remove(path)); }},
        {"another size",
         [&] {
             WriteBytes(path, HandMadePng(3, 1, {kRed, kRed, kRed}));
         }},
        {"no image",
         [&] {
             WriteBytes(path, {1, 2, 3, 4, 5});
         }},
    };
    for (const auto& [name, trouble] : troubles) {
        WriteBytes(path, HandMadePng(2, 2, {kRed, kGreen, kBlue, kWhite}));
        Texture2D tex(1, 1);
        tex.set_name("picture");
        ASSERT_TRUE(tex.LoadImageFile(path));
        tex.ReleasePixels();
        trouble();
        // Clears whatever came before, so that the count below covers the two reads alone.
        log().Clear();
        // The texture keeps its 2 x 2 size even when the file now holds a 3 x 1 picture, so four
        // transparent pixels come back.
        EXPECT_EQ(tex.GetPixels32(), std::vector<Color32>(4, Color32())) << name;
        EXPECT_EQ(tex.GetPixel32(1, 1), Color32()) << name;
        // There were two reads but only one error: after the first failure the texture holds
        // transparent pixels and does not try the file again.
        EXPECT_EQ(log().CountLevel(LogLevel::Error), 1) << name << log().Dump();
        EXPECT_FALSE(tex.pixelsReloadable()) << name;
    }
}

TEST_F(TextureTest, LoadImageFileOfAMissingOrBadFileFailsAndKeepsTheTexture) {
    WriteBytes(dataDir() + "/bad.png", {1, 2, 3, 4, 5});
    for (const std::string name : {"missing.png", "bad.png"}) {
        Texture2D tex(3, 2);
        tex.Fill(kGreen);
        log().Clear();
        EXPECT_FALSE(tex.LoadImageFile(dataDir() + "/" + name)) << name;
        EXPECT_EQ(log().CountLevel(LogLevel::Warning), 1) << name << log().Dump();
        EXPECT_EQ(tex.width(), 3);
        EXPECT_EQ(tex.GetPixel32(2, 1), kGreen) << name;
        EXPECT_FALSE(tex.pixelsReloadable()) << name;
    }
}

TEST_F(TextureTest, APictureWithAMakerIsMadeAgainWhenReadAfterARelease) {
    int calls = 0;
    std::vector<Color32> made{kRed, kGreen};
    Texture2D tex(2, 1);
    tex.SetPixels32(made);
    // The maker is set after the pixels, since writing pixels afterwards would forget it. It
    // captures made by reference, so it returns whatever the list holds when it is called.
    tex.SetPixelMaker([&] {
        ++calls;
        return made;
    });
    EXPECT_TRUE(tex.pixelsReloadable());
    tex.ReleasePixels();
    EXPECT_FALSE(tex.pixelsResident());
    EXPECT_EQ(tex.GetPixel32(1, 0), kGreen);
    // The maker ran for the read, not when it was set and not at the release.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tex.GetPixels32(), made) << "made once, then held";
    EXPECT_EQ(calls, 1);

    // A change forgets the maker.
    tex.SetPixel(0, 0, Color::blue);
    tex.ReleasePixels();
    EXPECT_TRUE(tex.pixelsResident());
    EXPECT_EQ(tex.GetPixel32(0, 0), kBlue);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 0);

    // A maker that gives the wrong number of pixels leaves it transparent, with one error.
    made = {kRed};
    // Returns one pixel for a texture of two.
    tex.SetPixelMaker([&] { return made; });
    tex.ReleasePixels();
    EXPECT_EQ(tex.GetPixels32(), std::vector<Color32>(2, Color32()));
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 1) << log().Dump();
    // The maker is dropped after its failure, so later reads do not call it again.
    EXPECT_FALSE(tex.pixelsReloadable());
}

TEST_F(TextureTest, AnOpenedFilePictureIsDecodedOnlyWhenFirstRead) {
    const std::string path = dataDir() + "/picture.png";
    const std::vector<uint8_t> png = HandMadePng(2, 2, {kRed, kGreen, kBlue, kWhite});
    WriteBytes(path, png);
    Texture2D tex(1, 1);
    const uint64_t version = tex.version();
    // Opening takes the size from the file's header and leaves the pixels undecoded, which is why
    // the width is known below while nothing is resident.
    ASSERT_TRUE(tex.OpenImageFile(path)) << log().Dump();
    EXPECT_EQ(tex.width(), 2);
    EXPECT_EQ(tex.height(), 2);
    EXPECT_GT(tex.version(), version) << "the GPU takes the new picture";
    EXPECT_FALSE(tex.pixelsResident());
    EXPECT_TRUE(tex.pixelsReloadable());
    EXPECT_EQ(tex.GetPixels32(), (std::vector<Color32>{kBlue, kWhite, kRed, kGreen}));
    EXPECT_TRUE(tex.pixelsResident());
    EXPECT_EQ(log().CountLevel(LogLevel::Warning) + log().CountLevel(LogLevel::Error), 0) << log().Dump();

    // A file that is no image is refused at once; one whose header is whole
    // but whose pixels are cut short is found out when first read.
    WriteBytes(dataDir() + "/bad.png", {1, 2, 3, 4, 5});
    for (const std::string name : {"missing.png", "bad.png"}) {
        Texture2D refused(3, 2);
        log().Clear();
        EXPECT_FALSE(refused.OpenImageFile(dataDir() + "/" + name)) << name;
        EXPECT_EQ(log().CountLevel(LogLevel::Warning), 1) << name << log().Dump();
        EXPECT_EQ(refused.width(), 3) << name;
        EXPECT_FALSE(refused.pixelsReloadable()) << name;
    }
    // 40 bytes hold the signature (8) and the whole header chunk (25), and end 7 bytes into the
    // next chunk. So opening succeeds with a size of 2 x 2, and only the first read fails, giving
    // four transparent pixels and one error.
    WriteBytes(dataDir() + "/cut.png", std::vector<uint8_t>(png.begin(), png.begin() + 40));
    Texture2D cut(1, 1);
    log().Clear();
    ASSERT_TRUE(cut.OpenImageFile(dataDir() + "/cut.png")) << log().Dump();
    EXPECT_EQ(cut.GetPixels32(), std::vector<Color32>(4, Color32()));
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 1) << log().Dump();
}

TEST_F(TextureTest, LibraryPicturesAreDecodedWhenFirstReadAndCanLetTheirMemoryCopyGo) {
    WriteBytes(dataDir() + "/Poster.png", HandMadePng(2, 1, {kRed, kBlue}));
    // The folder belongs to the library and not to the fixture, so the test sets it again at its
    // end.
    TextureLibrary::SetFolder(dataDir());
    const std::shared_ptr<Texture2D> poster = TextureLibrary::Get("Poster");
    ASSERT_TRUE(poster);
    EXPECT_EQ(poster->width(), 2);
    EXPECT_FALSE(poster->pixelsResident()) << "nothing decoded before it is drawn or read";
    EXPECT_EQ(poster->GetPixel32(1, 0), kBlue);
    EXPECT_TRUE(poster->pixelsReloadable());
    poster->ReleasePixels();
    // The library hands out the same object again. Releasing the pixels does not make it load a
    // second copy.
    EXPECT_EQ(TextureLibrary::Get("Poster"), poster);
    EXPECT_EQ(poster->GetPixels32(), (std::vector<Color32>{kRed, kBlue}));
    TextureLibrary::SetFolder("");
}

TEST_F(TextureTest, PixelAccessClampsReadsAndIgnoresWritesOutside) {
    Texture2D tex(2, 2);
    EXPECT_EQ(tex.GetPixel32(0, 0), Color32(0, 0, 0, 0));
    tex.SetPixel(1, 0, Color::red);
    tex.SetPixel(5, 5, Color::blue);  // ignored
    tex.SetPixel(-1, 0, Color::blue);
    EXPECT_EQ(tex.GetPixel(1, 0), Color::red);
    // Each coordinate is clamped on its own: 9 becomes 1 and -3 becomes 0. Writes are not clamped,
    // or the two before would have coloured an edge pixel.
    EXPECT_EQ(tex.GetPixel(9, -3), Color::red);  // clamped to (1, 0)
    EXPECT_EQ(tex.GetPixel32(0, 1), Color32(0, 0, 0, 0));

    const uint64_t version = tex.version();
    // Three pixels for a texture of four: the whole call is refused with an error, and no part of
    // the list is written.
    tex.SetPixels32(std::vector<Color32>(3, kWhite));  // wrong count
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(tex.GetPixel(1, 0), Color::red);
    tex.SetPixels32(std::vector<Color32>(4, kWhite));
    EXPECT_EQ(tex.GetPixel32(0, 1), kWhite);
    EXPECT_EQ(tex.version(), version);  // only Apply marks it for upload
    tex.Apply();
    EXPECT_GT(tex.version(), version);
}

TEST_F(TextureTest, SpritesMustLieInsideTheirTexture) {
    auto tex = std::make_shared<Texture2D>(64, 32);
    tex->set_name("atlas");
    // The pivot is given as a fraction of the rectangle and kept in pixels: 0.5 * 32 = 16 and 0.25
    // * 16 = 4. The uv rectangle is divided by the texture size: 16 / 64 = 0.25 across, with a
    // size of 32 / 64 and 16 / 32.
    auto sprite = Sprite::Create(tex, Rect(16, 0, 32, 16), Vector2(0.5f, 0.25f), 100.0f, Vector4(2, 3, 4, 5));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), tex);
    EXPECT_EQ(sprite->pivot(), Vector2(16, 4));
    EXPECT_EQ(sprite->normalizedPivot(), Vector2(0.5f, 0.25f));
    EXPECT_EQ(sprite->border(), Vector4(2, 3, 4, 5));
    EXPECT_EQ(sprite->uvRect(), Rect(0.25f, 0, 0.5f, 0.5f));

    // Sticks out on the right, since 40 + 32 = 72 is more than 64. The next two have no width and
    // no texture. Each returns null and logs one error.
    EXPECT_EQ(Sprite::Create(tex, Rect(40, 0, 32, 16)), nullptr);
    EXPECT_EQ(Sprite::Create(tex, Rect(0, 0, 0, 16)), nullptr);
    EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 3);
}

TEST_F(TextureTest, RenderTextureHoldsAReadBackBuffer) {
    RenderTexture rt(4, 2, 24);
    EXPECT_EQ(rt.width(), 4);
    EXPECT_EQ(rt.height(), 2);
    EXPECT_EQ(rt.depth(), 24);
    EXPECT_EQ(RenderTexture(1, 1, 0).depth(), 0);
    // Depth is brought to one of 0, 16 or 24 bits: 8 goes up to 16, 32 comes down to 24, and 0
    // stays without a depth buffer.
    EXPECT_EQ(RenderTexture(1, 1, 8).depth(), 16);
    EXPECT_EQ(RenderTexture(1, 1, 32).depth(), 24);
    ASSERT_EQ(rt.GetPixels32().size(), 8u);
    EXPECT_EQ(rt.GetPixel(3, 1), Color(0, 0, 0, 0));

    std::vector<Color32> image(8, kBlue);
    // Pixels are stored row by row from the bottom, so index 7 is y * width + x = 1 * 4 + 3, the
    // pixel (3, 1).
    image[7] = kRed;  // top-right
    rt.SetPixels32(image);
    EXPECT_EQ(rt.GetPixel(3, 1), Color::red);
    EXPECT_EQ(rt.GetPixel(0, 0), Color::blue);
}

}  // namespace
