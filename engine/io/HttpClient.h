#pragma once
// HttpClient: GET requests on libcurl's multi interface, driven by Poll() on
// the main thread (no threads of its own). Each request ends exactly once, in
// a later Poll(), with its callback.
//
// Rules every request follows:
// - Only "http://", "https://" and "file://" URLs are fetched; any other
//   scheme (or no scheme) ends the request with Result::Refused and no
//   network or file access.
// - Redirects are followed only to http and https addresses, at most
//   maxRedirects of them; a redirect elsewhere (file:, ftp: ...) or one too
//   many ends the request with an error and nothing of the target read.
// - A transfer that has not finished after timeoutSeconds ends with
//   Result::TimedOut.
// - A body longer than maxBodyBytes ends the transfer with
//   Result::TooLarge as soon as the size is known (from the length the
//   server announces or from the bytes received); the body is dropped.
// - At most maxTransfers requests run at once (0: no limit); further ones
//   wait and start in the order they were made.
// An HTTP answer with any status (404 too) is Result::Completed: the caller
// judges `status`. A file URL that completes has status 0.
//
// Destroying the client cancels what is still running; their callbacks are
// not called.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct HttpResponse {
    enum class Result {
        Completed,  // an answer arrived in full (see status)
        Refused,    // the URL's scheme is not allowed; nothing was fetched
        TimedOut,
        TooLarge,
        Failed,  // connection, protocol, redirect or file error (see error)
        Cancelled,
    };
    Result result = Result::Failed;
    long status = 0;    // HTTP status of the final answer; 0 for file URLs and failures
    std::string body;   // the bytes received (empty unless Completed)
    std::string error;  // the reason, in words, unless Completed
    std::string url;    // as requested
    int redirects = 0;  // redirects followed

    bool ok() const { return result == Result::Completed; }
};

class HttpClient {
public:
    struct Options {
        double timeoutSeconds = 30.0;
        size_t maxBodyBytes = 4u * 1024u * 1024u;
        int maxRedirects = 3;
        int maxTransfers = 0;  // 0: unlimited
    };
    using Callback = std::function<void(const HttpResponse&)>;
    using RequestId = uint64_t;

    HttpClient();
    explicit HttpClient(const Options& options);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    const Options& options() const;

    // Queues a GET of url; the callback runs from a later Poll().
    RequestId Get(const std::string& url, Callback done);
    // Drops a request (running or waiting) without calling its callback.
    void Cancel(RequestId id);
    // Moves every transfer on without waiting, starts waiting requests while
    // there is room and calls the callbacks of the finished ones.
    void Poll();

    // Requests running now / waiting for room / both.
    int runningCount() const;
    int waitingCount() const;
    bool idle() const { return runningCount() == 0 && waitingCount() == 0; }

    // Whether a URL's scheme is one the client fetches (http, https, file).
    static bool IsAllowedUrl(const std::string& url);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
