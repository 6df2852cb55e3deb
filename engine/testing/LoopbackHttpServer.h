#pragma once
// LoopbackHttpServer: a small HTTP/1.1 server on 127.0.0.1 (a free port) for
// tests and benchmarks of code that downloads. It runs on threads of its own
// so the code under test can poll its transfers on the calling thread.
//
// Each path answers with its Reply (unknown paths: 404 "not found"). Every
// answer closes its connection. The server records the paths asked for, in
// arrival order, and the most connections it served at one time.
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine::testing {

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;  // besides length and connection
        std::string raw;                                           // when set, sent as it is instead of an HTTP answer
        bool stall = false;      // reads the request and never answers (until the server stops)
        int delayMs = 0;         // waits this long before answering
        bool sendLength = true;  // false: no Content-Length, the body ends with the connection
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Route(const std::string& path, Reply reply);
    // "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const;
    int port() const { return port_; }

    std::vector<std::string> requests() const;
    int maxConcurrent() const { return maxActive_.load(); }
    // Stops answering: stalled connections are closed, no new ones served.
    void Stop();

private:
    void AcceptLoop();
    void Serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> active_{0};
    std::atomic<int> maxActive_{0};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::map<std::string, Reply> routes_;
    std::vector<std::string> requests_;
    std::thread acceptor_;
    std::vector<std::thread> connections_;
};

}  // namespace engine::testing
