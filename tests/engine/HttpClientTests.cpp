// The HTTP client against a loopback server run by the test itself: what
// each kind of answer (or no answer) turns into, the scheme and redirect
// rules, the size cap and timeout, and the limit on transfers at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/HttpClient.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/LoopbackHttpServer.h"

namespace engine {
namespace {

using Reply = testing::LoopbackHttpServer::Reply;
using Result = HttpResponse::Result;

// Polls until every request made so far has ended (or 10 s have passed,
// which only a broken client reaches).
void PollUntilIdle(HttpClient& client) {
    // The deadline uses the steady clock, so a change of the system time cannot cut the wait short
    // or stretch it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!client.idle() && std::chrono::steady_clock::now() < giveUp) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The loop body does not run when the client is idle on entry. This extra call guarantees at
    // least one Poll, which the cancel test relies on to give a stray callback its chance to run.
    client.Poll();
}

// Makes one request and waits for its end, so a test can read the response as a plain value. The
// callback writes into a local by reference, so the request has to end inside PollUntilIdle. An
// empty optional means the callback did not run.
std::optional<HttpResponse> Fetch(HttpClient& client, const std::string& url) {
    std::optional<HttpResponse> got;
    client.Get(url, [&](const HttpResponse& r) { got = r; });
    PollUntilIdle(client);
    return got;
}

class HttpClientTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so folder and server start without files,
    // routes or recorded requests from another test.
    void SetUp() override { folder_ = testing::MakeTempDir("cardshop-http"); }
    void TearDown() override { testing::RemoveTree(folder_); }

    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ + "/" + name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is returned. Binary mode keeps them unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    testing::LoopbackHttpServer server_;
    std::string folder_;
};

TEST_F(HttpClientTest, EachKindOfAnswerEndsTheRequestAsItShould) {
    const std::string secret = WriteFile("secret.txt", "must not be read");
    const std::string big(5 * 1024 * 1024, 'x');
    Reply ok;
    // The length is given because the body contains a NUL: 8 bytes, the NUL and 4 letters make 13.
    // Without it the string would end after 8 bytes and a body cut at a NUL would go unnoticed.
    ok.body = std::string("\x89PNG\r\n\x1a\n\0data", 13);
    server_.Route("/ok", ok);
    Reply garbage;
    garbage.raw = "this is not an http answer\r\n\r\n";
    server_.Route("/garbage", garbage);
    Reply huge;
    huge.body = big;
    server_.Route("/huge", huge);
    Reply hugeUnannounced = huge;
    // With no length announced, the client can only notice the excess by counting bytes as they
    // arrive.
    hugeUnannounced.sendLength = false;
    server_.Route("/huge-unannounced", hugeUnannounced);
    Reply stall;
    stall.stall = true;
    server_.Route("/stall", stall);
    Reply toFile;
    toFile.status = 302;
    // The target exists and is readable, so a Failed result comes from the redirect rule and not
    // from a missing file.
    toFile.headers = {{"Location", "file://" + secret}};
    server_.Route("/to-file", toFile);
    Reply toFtp;
    toFtp.status = 302;
    toFtp.headers = {{"Location", "ftp://127.0.0.1/x"}};
    server_.Route("/to-ftp", toFtp);
    // Builds a chain that counts down: /hop4 leads to /hop3 and so on to /hop0, which answers with
    // the body. The number in the path is therefore the number of redirects needed.
    for (int i = 1; i <= 4; ++i) {
        Reply hop;
        hop.status = 302;
        hop.headers = {{"Location", server_.Url("/hop" + std::to_string(i - 1))}};
        server_.Route("/hop" + std::to_string(i), hop);
    }
    server_.Route("/hop0", ok);

    struct Case {
        const char* name;
        std::string url;
        Result result;
        // Status and redirects are compared for Completed rows alone; a file URL completes with
        // status 0 because no HTTP answer is involved.
        long status;
        std::string body;
        int redirects;
    };
    const std::vector<Case> cases = {
        {"success", server_.Url("/ok"), Result::Completed, 200, ok.body, 0},
        {"404 is an answer", server_.Url("/nowhere"), Result::Completed, 404, "not found", 0},
        {"garbage", server_.Url("/garbage"), Result::Failed, 0, "", 0},
        {"oversized body, length announced", server_.Url("/huge"), Result::TooLarge, 0, "", 0},
        {"oversized body, no length", server_.Url("/huge-unannounced"), Result::TooLarge, 0, "", 0},
        {"stall past the timeout", server_.Url("/stall"), Result::TimedOut, 0, "", 0},
        {"redirect to file:", server_.Url("/to-file"), Result::Failed, 0, "", 0},
        {"redirect to ftp:", server_.Url("/to-ftp"), Result::Failed, 0, "", 0},
        {"three redirects are followed", server_.Url("/hop3"), Result::Completed, 200, ok.body, 3},
        {"a fourth is not", server_.Url("/hop4"), Result::Failed, 0, "", 0},
        {"file URL", "file://" + secret, Result::Completed, 0, "must not be read", 0},
        {"missing file", "file://" + folder_ + "/none.png", Result::Failed, 0, "", 0},
        {"ftp is refused", "ftp://127.0.0.1/x", Result::Refused, 0, "", 0},
        {"no scheme is refused", "/etc/hostname", Result::Refused, 0, "", 0},
    };
    HttpClient::Options options;
    // Short, so that the stalling route costs the test a fraction of a second.
    options.timeoutSeconds = 0.3;
    // 1 MiB against the 5 MiB body, so both oversized routes pass the cap long before their end.
    options.maxBodyBytes = 1024 * 1024;
    // One client serves the whole table, so each row after a failure also shows that the failure
    // left the client usable.
    HttpClient client(options);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<HttpResponse> got = Fetch(client, c.url);
        ASSERT_TRUE(got.has_value()) << "the callback never ran";
        EXPECT_EQ(got->result, c.result) << got->error;
        // Also checked for failures: an oversized transfer must hand over an empty body, not the
        // part that had arrived.
        EXPECT_EQ(got->body, c.body);
        // The response carries the URL that was asked for, even after redirects: the /hop3 row
        // expects /hop3, not /hop0.
        EXPECT_EQ(got->url, c.url);
        if (c.result == Result::Completed) {
            EXPECT_EQ(got->status, c.status);
            EXPECT_EQ(got->redirects, c.redirects);
            EXPECT_TRUE(got->error.empty());
        } else {
            EXPECT_FALSE(got->error.empty()) << "a failure names its reason";
        }
    }
}

TEST_F(HttpClientTest, RefusedSchemesNeverReachTheNetworkAndAnswerInAPoll) {
    HttpClient client;
    bool called = false;
    // The port belongs to the running server, so an attempt to connect would find something
    // listening.
    client.Get("gopher://127.0.0.1:" + std::to_string(server_.port()) + "/x",
               [&](const HttpResponse&) { called = true; });
    EXPECT_FALSE(called) << "callbacks only run from Poll";
    // A single Poll has to be enough, since a refusal has no transfer to wait for.
    client.Poll();
    EXPECT_TRUE(called);
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(HttpClientTest, AtMostMaxTransfersRunAndTheRestStartInRequestOrder) {
    Reply slow;
    slow.body = "x";
    // The delay keeps transfers open long enough to overlap; with instant answers the concurrency
    // check would prove little.
    slow.delayMs = 60;
    std::vector<std::string> paths;
    for (int i = 0; i < 7; ++i) {
        paths.push_back("/slow" + std::to_string(i));
        server_.Route(paths.back(), slow);
    }
    HttpClient::Options options;
    options.maxTransfers = 3;
    HttpClient client(options);
    std::vector<std::string> finished;
    for (const std::string& p : paths)
        client.Get(server_.Url(p), [&finished, p](const HttpResponse& r) {
            EXPECT_TRUE(r.ok()) << r.error;
            finished.push_back(p);
        });
    // Get only queues. All 7 requests wait until the first Poll, which starts 3 and leaves 4.
    EXPECT_EQ(client.waitingCount(), 7);
    client.Poll();
    EXPECT_EQ(client.runningCount(), 3);
    EXPECT_EQ(client.waitingCount(), 4);
    PollUntilIdle(client);
    EXPECT_EQ(finished.size(), paths.size());
    EXPECT_LE(server_.maxConcurrent(), 3);
    // The first three start together (their arrival order is the network's),
    // the next three when those end, the last one after them.
    std::vector<std::string> seen = server_.requests();
    // Must stop the test on a mismatch, because the partial sorts below step up to six elements
    // into the vector.
    ASSERT_EQ(seen.size(), paths.size());
    // Sorting inside each group of three removes the network's ordering but keeps the groups
    // apart: /slow4 among the first three would still fail the comparison.
    std::sort(seen.begin(), seen.begin() + 3);
    std::sort(seen.begin() + 3, seen.begin() + 6);
    EXPECT_EQ(seen, paths);
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
    Reply slow;
    slow.body = "x";
    slow.delayMs = 50;
    server_.Route("/slow", slow);
    HttpClient::Options options;
    // With one slot, the first request is running and the second still waiting after a Poll, so
    // Cancel is tried on both states.
    options.maxTransfers = 1;
    HttpClient client(options);
    int calls = 0;
    const auto running = client.Get(server_.Url("/slow"), [&](const HttpResponse&) { ++calls; });
    const auto waiting = client.Get(server_.Url("/slow"), [&](const HttpResponse&) { ++calls; });
    client.Poll();
    client.Cancel(running);
    client.Cancel(waiting);
    EXPECT_TRUE(client.idle());
    PollUntilIdle(client);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
