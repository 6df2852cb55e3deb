/*
 * Runs GET requests as curl easy handles on one multi handle, moved along only by Poll. A queued
 * request sits in waiting, then in running, or in ready when it ended without a transfer. Poll
 * starts waiting requests, lets curl work, has Collect turn ended transfers into responses, and
 * runs the callbacks last from a local list. No member container is therefore being walked while a
 * callback makes or cancels requests. Curl keeps raw pointers to started requests, so a handle
 * must be released before its request is destroyed.
 */
#include "engine/io/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

void GlobalInitOnce() {
    // curl's global set-up is not thread-safe; the client lives on the main
    // thread, so the first client does it once for the whole run.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

}  // namespace

struct HttpClient::Impl {
    // Curl holds the address of a started Request as write target, error buffer and private
    // pointer. Owning it through unique_ptr keeps that address fixed while ownership moves between
    // containers.
    struct Request {
        RequestId id = 0;
        std::string url;
        Callback done;
        CURL* easy = nullptr;
        std::string body;
        bool tooLarge = false;
        char errorText[CURL_ERROR_SIZE] = {0};
        size_t maxBytes = 0;
    };

    Options options;
    CURLM* multi = nullptr;
    RequestId nextId = 1;
    std::deque<std::unique_ptr<Request>> waiting;
    std::vector<std::unique_ptr<Request>> running;
    // Requests that ended without a transfer (refused URLs, set-up errors),
    // answered at the next Poll so every callback comes from Poll.
    std::vector<std::pair<std::unique_ptr<Request>, HttpResponse>> ready;

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        Request* r = static_cast<Request*>(user);
        const size_t n = size * count;
        // Counts the bytes that actually arrive, so the limit also holds when the server announces
        // no length. With maxBytes 10 and 8 bytes stored, a chunk of 2 still fits and a chunk of 3
        // stops the transfer.
        if (r->body.size() + n > r->maxBytes) {
            r->tooLarge = true;
            return 0;  // stops the transfer (CURLE_WRITE_ERROR)
        }
        r->body.append(data, n);
        return n;
    }

    bool Start(Request& r) {
        r.easy = curl_easy_init();
        if (!r.easy) return false;
        r.maxBytes = options.maxBodyBytes;
        // Kept at 1 ms or more, because curl takes a total timeout of 0 as no limit. A setting of
        // 0.0005 s gives 0.5 ms and is raised to 1.
        const long timeoutMs = static_cast<long>(std::max(1.0, options.timeoutSeconds * 1000.0));
        curl_easy_setopt(r.easy, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(r.easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // file is left out here although it is allowed above, so a web server cannot redirect a
        // request to a local file.
        curl_easy_setopt(r.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(r.easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(r.easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, options.maxRedirects)));
        curl_easy_setopt(r.easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(r.easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(r.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
        curl_easy_setopt(r.easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(r.easy, CURLOPT_WRITEFUNCTION, &Impl::Write);
        curl_easy_setopt(r.easy, CURLOPT_WRITEDATA, &r);
        curl_easy_setopt(r.easy, CURLOPT_ERRORBUFFER, r.errorText);
        curl_easy_setopt(r.easy, CURLOPT_PRIVATE, &r);
        if (curl_multi_add_handle(multi, r.easy) != CURLM_OK) {
            curl_easy_cleanup(r.easy);
            r.easy = nullptr;
            return false;
        }
        return true;
    }

    void Release(Request& r) {
        if (!r.easy) return;
        // The handle has to leave the multi handle before it is cleaned up. Setting it to null
        // afterwards makes a second call do nothing.
        curl_multi_remove_handle(multi, r.easy);
        curl_easy_cleanup(r.easy);
        r.easy = nullptr;
    }

    void StartWaiting() {
        // With maxTransfers 2 and one request running, one more is started. A request that fails
        // its set-up takes no place, so the loop goes on to the next one.
        while (!waiting.empty() &&
               (options.maxTransfers <= 0 || static_cast<int>(running.size()) < options.maxTransfers)) {
            std::unique_ptr<Request> r = std::move(waiting.front());
            waiting.pop_front();
            if (Start(*r)) {
                running.push_back(std::move(r));
            } else {
                HttpResponse response;
                response.url = r->url;
                response.result = HttpResponse::Result::Failed;
                response.error = "the transfer could not be set up";
                ready.emplace_back(std::move(r), std::move(response));
            }
        }
    }

    // Must run before Release, since it still queries the easy handle. The body is moved out only
    // on success, so the other results carry an empty one.
    HttpResponse Finish(Request& r, CURLcode code) {
        HttpResponse response;
        response.url = r.url;
        long redirects = 0;
        curl_easy_getinfo(r.easy, CURLINFO_REDIRECT_COUNT, &redirects);
        response.redirects = static_cast<int>(redirects);
        if (code == CURLE_OK) {
            response.result = HttpResponse::Result::Completed;
            curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.body = std::move(r.body);
            return response;
        }
        // tooLarge is tested early because a stop from Write arrives here as CURLE_WRITE_ERROR,
        // which would otherwise be reported as a plain failure.
        if (r.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            response.result = HttpResponse::Result::TooLarge;
            response.error = "the body is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            response.result = HttpResponse::Result::TimedOut;
            response.error = "no complete answer within " + std::to_string(options.timeoutSeconds) + " s";
        } else {
            response.result = HttpResponse::Result::Failed;
            response.error = r.errorText[0] ? std::string(r.errorText) : std::string(curl_easy_strerror(code));
        }
        return response;
    }

    // Ends the transfers curl reports done; their requests go to `finished`.
    void Collect(std::vector<std::pair<std::unique_ptr<Request>, HttpResponse>>& finished) {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Request* raw = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
            // The message belongs to curl and does not outlive the removal of its handle, so the
            // code is copied out before Release.
            const CURLcode code = msg->data.result;
            auto it = std::find_if(running.begin(), running.end(), [&](const auto& p) { return p.get() == raw; });
            if (it == running.end()) continue;
            std::unique_ptr<Request> r = std::move(*it);
            running.erase(it);
            HttpResponse response = Finish(*r, code);
            Release(*r);
            finished.emplace_back(std::move(r), std::move(response));
        }
    }
};

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(const Options& options) : impl_(std::make_unique<Impl>()) {
    GlobalInitOnce();
    impl_->options = options;
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Running requests must give up their easy handles before the multi handle is cleaned up.
    // Those in waiting and ready hold none.
    for (auto& r : impl_->running) impl_->Release(*r);
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

const HttpClient::Options& HttpClient::options() const { return impl_->options; }

bool HttpClient::IsAllowedUrl(const std::string& url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "file://");
}

HttpClient::RequestId HttpClient::Get(const std::string& url, Callback done) {
    auto r = std::make_unique<Impl::Request>();
    r->id = impl_->nextId++;
    r->url = url;
    r->done = std::move(done);
    const RequestId id = r->id;
    // A refused request still gets an id and can be cancelled until the next Poll takes it out of
    // ready.
    if (!IsAllowedUrl(url) || !impl_->multi) {
        HttpResponse response;
        response.url = url;
        response.result = HttpResponse::Result::Refused;
        response.error = impl_->multi ? "only http, https and file addresses are fetched" : "no transfer engine";
        impl_->ready.emplace_back(std::move(r), std::move(response));
        return id;
    }
    impl_->waiting.push_back(std::move(r));
    return id;
}

// A running request must release its curl handle before it is erased, while waiting and ready ones
// are simply erased. An unknown id changes nothing.
void HttpClient::Cancel(RequestId id) {
    auto match = [id](const auto& r) { return r->id == id; };
    if (auto it = std::find_if(impl_->running.begin(), impl_->running.end(), match); it != impl_->running.end()) {
        impl_->Release(**it);
        impl_->running.erase(it);
        return;
    }
    if (auto it = std::find_if(impl_->waiting.begin(), impl_->waiting.end(), match); it != impl_->waiting.end()) {
        impl_->waiting.erase(it);
        return;
    }
    auto& ready = impl_->ready;
    ready.erase(std::remove_if(ready.begin(), ready.end(), [id](const auto& p) { return p.first->id == id; }),
                ready.end());
}

void HttpClient::Poll() {
    Impl& im = *impl_;
    std::vector<std::pair<std::unique_ptr<Impl::Request>, HttpResponse>> finished;
    // Takes the answers that were ready before this call. Set-up failures from the passes below
    // collect in the emptied list and are added afterwards.
    finished.swap(im.ready);
    if (im.multi) {
        // Twice: the room freed by transfers that end now goes to waiting
        // requests in the same frame.
        for (int pass = 0; pass < 2; ++pass) {
            im.StartWaiting();
            if (im.running.empty()) break;
            int stillRunning = 0;
            curl_multi_perform(im.multi, &stillRunning);
            const size_t before = finished.size();
            im.Collect(finished);
            // A second pass is useful only if a transfer has ended and something still waits. With
            // maxTransfers 1 and two requests queued, the first one ending in pass one lets the
            // second start in the same call.
            if (finished.size() == before || im.waiting.empty()) break;
        }
        // Set-up failures of requests started just now.
        for (auto& entry : im.ready) finished.push_back(std::move(entry));
        im.ready.clear();
    }
    // Callbacks last: they may make or cancel requests.
    for (auto& [request, response] : finished)
        if (request->done) request->done(response);
}

int HttpClient::runningCount() const { return static_cast<int>(impl_->running.size()); }

// ready counts as waiting, so idle() stays false while an answer there has yet to be delivered.
int HttpClient::waitingCount() const { return static_cast<int>(impl_->waiting.size() + impl_->ready.size()); }

}  // namespace engine
