// The card-art cache against a loopback server run by the test: memory and
// file hits, one request per name, what a bad answer leaves behind, the
// retry, a damaged stored file, refused names, the loaded event and the
// limit of transfers at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cards/RemoteTextureCache.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/LoopbackHttpServer.h"

using engine::testing::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

namespace {

// Keeps each loaded event as a pair of success and art name, in the order heard, so tests can
// check how many events came as well as what they said.
class ArtEvents : public engine::Component {
    ENGINE_COMPONENT(ArtEvents)
    void OnEnable() override { EventBus::AddListener(EventDelegate<CardArtLoadedEvent>(this, &ArtEvents::OnArt)); }
    void OnArt(const CardArtLoadedEvent& e) { heard.emplace_back(e.isSuccess(), e.artName()); }
    std::vector<std::pair<bool, std::string>> heard;
};

// A w x h PNG of one colour, with bytes after its end that a decoder skips:
// a re-encoded copy could never match them.
std::string Png(int w, int h, uint8_t red = 200) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 255);
    // Every byte starts at 255 and only each fourth one is overwritten, so a pixel reads back as
    // (red, 255, 255, 255). The tests compare against exactly that colour.
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red;
    const std::vector<uint8_t> png = engine::image::EncodePNG(w, h, rgba.data());
    return std::string(png.begin(), png.end()) + "trailer";
}

// Sets only the body and the content type and leaves the status at what Reply starts with. Bad
// answers are built from it too, by handing it a body that is no usable picture.
Reply Ok(std::string body) {
    Reply r;
    r.body = std::move(body);
    r.headers = {{"Content-Type", "image/png"}};
    return r;
}

// Gives each test its own loopback server and a listener. The server is a member, so it already
// exists when SetUp asks it for an address.
class ArtCacheTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The listener is in place before a test can request anything, so no result goes unheard.
        events_ = engine::GameObject::Create("events")->AddComponent<ArtEvents>();
        cache_ = RemoteTextureCache::Instance();
        ASSERT_NE(cache_, nullptr);
        // Has to be set before the first GetSprite, or requests would not go to the test's server.
        // RequestsFor and the routes spell out the same folder path.
        cache_->baseUrl = server_.Url("/art/streamTexture/");
    }

    // The file under which the cache stores a name. Tests read it to see what was written, and
    // also write to it to plant a stored file before asking.
    std::string PathOf(const std::string& name) const { return dataDir() + "/" + name + ".png"; }

    // Frames (with real time passing) until no transfer is left, then two
    // more so the events are delivered.
    void FinishTransfers() {
        // The deadline turns a transfer that never ends into failed expectations after ten seconds
        // rather than a test that hangs. Running out of time is not reported here; the caller's
        // checks show it.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (cache_->transferCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        RunFrames(2);
    }

    // Matches the whole request path, so a name that is only the beginning of another one is not
    // counted with it.
    int RequestsFor(const std::string& name) const {
        const auto seen = server_.requests();
        return int(std::count(seen.begin(), seen.end(), "/art/streamTexture/" + name + ".png"));
    }

    LoopbackHttpServer server_;
    RemoteTextureCache* cache_ = nullptr;
    ArtEvents* events_ = nullptr;
};

TEST_F(ArtCacheTest, OneDownloadServesMemoryAndFileHitsAndKeepsTheBytesAsReceived) {
    const std::string png = Png(32, 24);
    server_.Route("/art/streamTexture/Velloran_EvilEye.png", Ok(png));

    EXPECT_EQ(cache_->GetSprite("Velloran_EvilEye"), nullptr);
    // The first call has already started the download. This one must join it, which the single
    // pending entry, single request and single event below confirm.
    EXPECT_EQ(cache_->GetSprite("Velloran_EvilEye"), nullptr) << "a second face asking gets nothing yet";
    EXPECT_EQ(cache_->pending, std::vector<std::string>{"Velloran_EvilEye"});
    FinishTransfers();
    EXPECT_EQ(RequestsFor("Velloran_EvilEye"), 1) << "one request for two faces";
    EXPECT_TRUE(cache_->pending.empty());
    EXPECT_EQ(events_->heard, (std::vector<std::pair<bool, std::string>>{{true, "Velloran_EvilEye"}}));

    const auto sprite = cache_->GetSprite("Velloran_EvilEye");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name(), "Velloran_EvilEye");
    EXPECT_EQ(sprite->rect().width, 32.0f);
    EXPECT_EQ(sprite->rect().height, 24.0f);
    EXPECT_EQ(sprite->normalizedPivot(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(sprite->texture()->GetPixel32(3, 3).r, 200);
    EXPECT_EQ(engine::File::ReadAll(PathOf("Velloran_EvilEye")), png) << "the bytes as they came, not re-encoded";
    EXPECT_EQ(cache_->loadedSprites.size(), 1u);

    // A new run: nothing in memory, the stored file serves without a request.
    cache_->cache.clear();
    const auto fromFile = cache_->GetSprite("Velloran_EvilEye");
    ASSERT_NE(fromFile, nullptr);
    // A different object shows that the picture was built again from the file and not handed out
    // from memory.
    EXPECT_NE(fromFile, sprite);
    EXPECT_EQ(fromFile->rect().width, 32.0f);
    EXPECT_EQ(cache_->GetSprite("Velloran_EvilEye"), fromFile) << "then from memory";
    // Frames are run although nothing should be in progress, so that a wrongly started request or
    // a late event would show up in the two counts below.
    FinishTransfers();
    EXPECT_EQ(RequestsFor("Velloran_EvilEye"), 1);
    EXPECT_EQ(events_->heard.size(), 1u) << "no event without a download";
}

TEST_F(ArtCacheTest, DownloadedAndStoredArtReadTheirFileAgainOnceTheirMemoryCopyWent) {
    server_.Route("/art/streamTexture/Velloran_EvilEye.png", Ok(Png(32, 24, 120)));
    EXPECT_EQ(cache_->GetSprite("Velloran_EvilEye"), nullptr);
    FinishTransfers();
    const auto downloaded = cache_->GetSprite("Velloran_EvilEye");
    ASSERT_NE(downloaded, nullptr);
    // Without this the second GetSprite would return the downloaded sprite, and the path through
    // the stored file would go untested.
    cache_->cache.clear();
    const auto stored = cache_->GetSprite("Velloran_EvilEye");
    ASSERT_NE(stored, nullptr);
    for (const auto& [how, sprite] : {std::pair{"downloaded", downloaded}, std::pair{"stored", stored}}) {
        engine::Texture2D& texture = *sprite->texture();
        EXPECT_TRUE(texture.pixelsReloadable()) << how;
        // Drops the pixels held in memory. The size must still be known afterwards, and the next
        // pixel read has to bring the data back from the file.
        texture.ReleasePixels();
        EXPECT_FALSE(texture.pixelsResident()) << how;
        EXPECT_EQ(texture.width(), 32) << how;
        // (31, 23) is the last pixel of a 32 x 24 picture, so a reload that stopped early would
        // not give the right colour.
        EXPECT_EQ(texture.GetPixel32(31, 23), engine::Color32(120, 255, 255, 255)) << how;
    }
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Warning) + log().CountLevel(engine::LogLevel::Error), 0)
        << log().Dump();
}

TEST_F(ArtCacheTest, StoredArtIsCheckedWholeThenHoldsNoMemoryCopyUntilDrawnOrRead) {
    // Faces ask for the art of every card they hold, drawn or not; what a
    // stored file gives stays on disk until the GPU or a read wants it.
    ASSERT_TRUE(engine::File::WriteAtomic(PathOf("Velloran_Ash"), Png(32, 24, 90)));
    const auto sprite = cache_->GetSprite("Velloran_Ash");
    ASSERT_NE(sprite, nullptr);
    engine::Texture2D& texture = *sprite->texture();
    // Must be checked before any pixel is read, because GetPixel32 below loads them.
    EXPECT_FALSE(texture.pixelsResident());
    // Taken before the first read, so that the comparison further down covers both the single
    // pixel and the whole-picture read.
    const uint64_t version = texture.version();
    EXPECT_EQ(texture.width(), 32);
    EXPECT_EQ(texture.height(), 24);
    EXPECT_EQ(texture.GetPixel32(0, 0), engine::Color32(90, 255, 255, 255));
    EXPECT_EQ(texture.GetPixels32().size(), 32u * 24u);
    EXPECT_EQ(texture.version(), version) << "reading back is no change the GPU must see";
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Warning) + log().CountLevel(engine::LogLevel::Error), 0)
        << log().Dump();
}

TEST_F(ArtCacheTest, ABadAnswerLeavesNothingBehindAndTheNextRequestTriesAgain) {
    Reply notFound;
    notFound.status = 404;
    notFound.body = "<html>gone</html>";
    Reply html = Ok("<html><body>not a picture</body></html>");
    // Ten bytes more than the largest body the cache accepts.
    Reply huge = Ok(std::string(RemoteTextureCache::kMaxBodyBytes + 10, 'x'));
    // A PNG that decodes without trouble, so its width of 2049 is the only thing that can get it
    // turned away.
    Reply wide = Ok(Png(2049, 1));
    std::string cut = Png(16, 16);
    // A PNG opens with an 8-byte signature and a 25-byte header chunk, 33 bytes in all. Cutting at
    // 40 keeps the size readable but loses the pixel data.
    cut.resize(40);
    Reply truncated = Ok(cut);
    Reply redirectToFile;
    redirectToFile.status = 302;
    // Points the transfer at a local file address. Following it would let a server's answer read
    // from the player's disk, so it has to count as a failure.
    redirectToFile.headers = {{"Location", "file://" + engine::Paths::PersistentData() + "/"}};
    Reply garbage;
    // Sent as it stands, without an HTTP status line, to cover an answer that cannot be parsed at
    // all.
    garbage.raw = "garbage\r\n\r\n";
    const std::vector<std::pair<std::string, Reply>> cases = {
        {"Destiny_Inky", notFound}, {"Destiny_Pyro", html},      {"Destiny_Ash", huge},
        {"Destiny_Lily", wide},     {"Destiny_Finn", truncated}, {"Destiny_Echo", redirectToFile},
        {"Destiny_Soil", garbage},
    };
    for (const auto& [name, reply] : cases) server_.Route("/art/streamTexture/" + name + ".png", reply);
    for (const auto& c : cases) EXPECT_EQ(cache_->GetSprite(c.first), nullptr);
    FinishTransfers();
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(engine::File::Exists(PathOf(name))) << "nothing written";
        EXPECT_EQ(cache_->cache.count(name), 0u) << "nothing cached";
        // Searched for rather than compared by position, since the seven transfers may finish in a
        // different order from the one they were asked in.
        EXPECT_NE(std::find(events_->heard.begin(), events_->heard.end(), std::make_pair(false, name)),
                  events_->heard.end());
    }
    EXPECT_TRUE(cache_->pending.empty());
    // One error line per failed name, seven here; a second line for the same failure would break
    // the count.
    EXPECT_EQ(log().Count("Error: "), int(cases.size())) << log().Dump();

    // Once the server has the picture, the next request fetches it.
    const std::string png = Png(8, 8);
    // Replaces the 404 answer for this path. Because the failure was not cached, the same name can
    // simply be asked for again.
    server_.Route("/art/streamTexture/Destiny_Inky.png", Ok(png));
    EXPECT_EQ(cache_->GetSprite("Destiny_Inky"), nullptr);
    FinishTransfers();
    // The first request, answered with 404, plus this one.
    EXPECT_EQ(RequestsFor("Destiny_Inky"), 2);
    EXPECT_NE(cache_->GetSprite("Destiny_Inky"), nullptr);
    EXPECT_EQ(engine::File::ReadAll(PathOf("Destiny_Inky")), png);
    EXPECT_EQ(events_->heard.back(), std::make_pair(true, std::string("Destiny_Inky")));
}

TEST_F(ArtCacheTest, AStoredFileThatDoesNotDecodeIsDeletedAndDownloadedAgain) {
    const std::string png = Png(10, 12);
    server_.Route("/art/streamTexture/Cogstride_Alpha.png", Ok(png));
    // One file is no PNG at all. The other starts as one but ends at byte 30, inside the header
    // chunk that runs to byte 33.
    for (const std::string& damaged : {std::string("not a png at all"), Png(4, 4).substr(0, 30)}) {
        SCOPED_TRACE(damaged.size());
        // The first round ends with the good sprite in memory, which would answer the second round
        // before the damaged file was ever opened.
        cache_->cache.clear();
        ASSERT_TRUE(engine::File::WriteAtomic(PathOf("Cogstride_Alpha"), damaged));
        log().Clear();
        EXPECT_EQ(cache_->GetSprite("Cogstride_Alpha"), nullptr);
        // Checked before any frame runs, so the download that GetSprite has just started cannot
        // have put a new file there yet.
        EXPECT_FALSE(engine::File::Exists(PathOf("Cogstride_Alpha")));
        EXPECT_EQ(log().Count("Stored card art"), 1) << log().Dump();
        FinishTransfers();
        EXPECT_EQ(engine::File::ReadAll(PathOf("Cogstride_Alpha")), png);
        EXPECT_NE(cache_->GetSprite("Cogstride_Alpha"), nullptr);
    }
    // One download per damaged file, so two rounds make two requests.
    EXPECT_EQ(RequestsFor("Cogstride_Alpha"), 2);
}

TEST_F(ArtCacheTest, UnsafeNamesGiveNothingWithOneLogLineAndNoRequestOrFile) {
    // Between them the names try emptiness, path separators, dots, a space, a percent sign,
    // non-ASCII bytes, a hyphen, 65 characters and an embedded NUL. The last one is built with an
    // explicit length, as it would otherwise end at the NUL.
    const std::vector<std::string> refused = {
        "",      "../../etc/passwd",   "sub/Velloran_Inky",      "Velloran_Inky.png", "a b", "Inky%2e", "Ink\xc3\xbd",
        "Ink-y", std::string(65, 'a'), std::string("In\0ky", 5),
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        log().Clear();
        EXPECT_EQ(cache_->GetSprite(name), nullptr);
        EXPECT_EQ(log().Count("refused"), 1);
    }
    EXPECT_TRUE(cache_->pending.empty());
    EXPECT_EQ(cache_->transferCount(), 0);
    FinishTransfers();
    // Looked at only after frames have run, so a transfer started by mistake would have had time
    // to reach the server.
    EXPECT_TRUE(server_.requests().empty());
    EXPECT_TRUE(events_->heard.empty());
    // The longest name allowed is asked for.
    EXPECT_EQ(cache_->GetSprite(std::string(64, 'a')), nullptr);
    EXPECT_EQ(cache_->pending.size(), 1u);
}

TEST_F(ArtCacheTest, AtMostSixTransfersRunAndTheOthersWaitInRequestOrder) {
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) {
        names.push_back("Mythwander_Art" + std::to_string(i));
        Reply slow = Ok(Png(4, 4));
        // Holds every answer back for 80 ms so that transfers overlap; with instant answers the
        // server might never see several at once and the limit would not be tested.
        slow.delayMs = 80;
        server_.Route("/art/streamTexture/" + names.back() + ".png", slow);
    }
    for (const std::string& n : names) cache_->GetSprite(n);
    RunFrames(1);
    // The count includes transfers that are still waiting: all ten are in it although at most six
    // may be running.
    EXPECT_EQ(cache_->transferCount(), 10);
    FinishTransfers();
    EXPECT_LE(server_.maxConcurrent(), RemoteTextureCache::kMaxTransfers);
    std::vector<std::string> seen = server_.requests();
    // Stops the test here if requests are missing, since the iterators below step six entries into
    // the list.
    ASSERT_EQ(seen.size(), names.size());
    // The first six start together; the four that waited come after them.
    std::sort(seen.begin(), seen.begin() + 6);
    std::vector<std::string> firstSix(names.begin(), names.begin() + 6);
    for (std::string& n : firstSix) n = "/art/streamTexture/" + n + ".png";
    // Requests that start together can reach the server in any order, so both lists are sorted and
    // only the membership of the first six is compared.
    std::sort(firstSix.begin(), firstSix.end());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 6), firstSix);
    EXPECT_EQ(events_->heard.size(), names.size());
    for (const auto& [ok, name] : events_->heard) EXPECT_TRUE(ok) << name;
}

TEST(ArtCacheAddress, OnlyHttpAddressesOfTheArtFolderAreTaken) {
    struct Case {
        const char* value;
        bool taken;
    };
    const Case cases[] = {
        {"https://cdn.example.com/game/streamTexture/", true}, {"http://127.0.0.1:8080/streamTexture/", true},
        {"ftp://cdn.example.com/streamTexture/", false},       {"file:///home/someone/streamTexture/", false},
        {"https://cdn.example.com/game/other/", false},        {"https://cdn.example.com/streamTexture", false},
        {"https://cdn.example.com/a b/streamTexture/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The last argument lets each case overwrite the value left by the one before.
        setenv("CARDSHOP_ART_URL", c.value, 1);
        const std::string url = RemoteTextureCache::ConfiguredBaseUrl();
        // An accepted address comes back unchanged; a refused one is replaced as a whole by the
        // default, never repaired.
        EXPECT_EQ(url == c.value, c.taken);
        if (!c.taken) EXPECT_EQ(url, RemoteTextureCache::DefaultBaseUrl());
    }
    // The environment belongs to the whole process, so the variable must not stay set for tests
    // that run later.
    unsetenv("CARDSHOP_ART_URL");
    const std::string def = RemoteTextureCache::DefaultBaseUrl();
    // Searching from position 0 only makes this a test for the prefix. The default is itself a
    // file address, a kind that the variable is not allowed to supply.
    EXPECT_EQ(def.rfind("file:///", 0), 0u) << def;
    EXPECT_TRUE(def.ends_with("/streamTexture/")) << def;
}

}  // namespace
