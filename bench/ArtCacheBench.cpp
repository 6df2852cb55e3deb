// The card-art cache fetching 100 arts from a loopback server: requested,
// transferred six at a time, checked, decoded, cached and written as
// received, with the transfers polled once a "frame" (no sleeping between
// polls). The time of an iteration is the whole fetch, from the first
// request to the last art in memory and on disk.
// - BM_ArtCacheFetch: goal at most 400 ms for the 100 arts; counter
//   poll_ms_max, the longest single poll of the same 100 transfers with the
//   decoding and writing left out (a bare HTTP client whose callbacks only
//   keep the bytes): goal at most 0.2 ms; poll_ms_avg and polls_over_0.2ms
//   (the share of polls above it) beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "cards/RemoteTextureCache.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/io/File.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Paths.h"
#include "engine/platform/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/testing/LoopbackHttpServer.h"

namespace {

constexpr int kArts = 100;
using Clock = std::chrono::steady_clock;

// Art as the build paints it when it is there, else a noisy 160 x 120 PNG
// of the same size class.
std::string ArtBytes(int i) {
    const std::string built = engine::Paths::Content("streamTexture") + "/Velloran_EvilEye.png";
    if (auto bytes = engine::File::ReadAll(built)) return *bytes;
    std::vector<uint8_t> rgba(160 * 120 * 4);
    uint32_t h = 2166136261u ^ uint32_t(i);
    for (uint8_t& b : rgba) b = uint8_t((h = h * 16777619u + 1u) >> 24);
    const auto png = engine::image::EncodePNG(160, 120, rgba.data());
    return std::string(png.begin(), png.end());
}

void BM_ArtCacheFetch(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::testing::LoopbackHttpServer server;
    std::vector<std::string> names;
    for (int i = 0; i < kArts; ++i) {
        names.push_back("Velloran_Bench" + std::to_string(i));
        engine::testing::LoopbackHttpServer::Reply reply;
        reply.body = ArtBytes(i);
        server.Route("/streamTexture/" + names.back() + ".png", reply);
    }
    const std::string folder = (std::filesystem::temp_directory_path() / "cardshop-bench-art").string();
    double pollMax = 0.0, pollSum = 0.0;
    long polls = 0, slowPolls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Runtime::Shutdown();
        engine::StaticReset::ResetAll();
        engine::Runtime::Create();
        std::filesystem::remove_all(folder);
        engine::Paths::SetPersistentDataOverride(folder);
        RemoteTextureCache* cache = RemoteTextureCache::Instance();
        cache->baseUrl = server.Url("/streamTexture/");
        state.ResumeTiming();

        for (const std::string& n : names) cache->GetSprite(n);
        while (cache->transferCount() > 0) cache->PollTransfers();
        if (cache->cache.size() != names.size()) state.SkipWithError("not every art arrived");

        state.PauseTiming();
        // The same transfers on a bare client: only the polling is timed.
        engine::HttpClient::Options options;
        options.maxTransfers = RemoteTextureCache::kMaxTransfers;
        engine::HttpClient client(options);
        int done = 0;
        for (const std::string& n : names)
            client.Get(server.Url("/streamTexture/" + n + ".png"), [&done](const engine::HttpResponse&) { ++done; });
        while (!client.idle()) {
            const auto t0 = Clock::now();
            client.Poll();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            pollMax = std::max(pollMax, ms);
            pollSum += ms;
            ++polls;
            if (ms > 0.2) ++slowPolls;
        }
        state.ResumeTiming();
    }
    state.counters["arts"] = kArts;
    state.counters["poll_ms_max"] = pollMax;
    state.counters["poll_ms_avg"] = polls ? pollSum / double(polls) : 0.0;
    state.counters["polls_over_0.2ms"] = polls ? double(slowPolls) / double(polls) : 0.0;
    engine::Runtime::Shutdown();
    engine::StaticReset::ResetAll();
    engine::Paths::SetPersistentDataOverride("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ArtCacheFetch)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
