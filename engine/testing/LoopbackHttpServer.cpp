/*
 * Serves canned replies to HTTP clients over loopback. The constructor binds a port and starts the
 * accept thread, which gives each accepted connection a thread of its own running Serve. Serve
 * reads a request head, looks its path up in routes_, waits if the reply says so, then answers and
 * closes. mutex_ guards routes_, requests_ and connections_; stopping_ and stopped_ bring the
 * loops and waits to an end.
 */
#include "engine/testing/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace engine::testing {
namespace {

// Loops because send may take just part of the bytes. MSG_NOSIGNAL turns a write to a closed
// connection into an error return instead of a SIGPIPE that would end the process.
void SendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client went away (a refused body, a timeout)
        sent += static_cast<size_t>(n);
    }
}

std::string StatusText(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("loopback server: no socket");
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 64) != 0)
        throw std::runtime_error("loopback server: cannot listen");
    // Port 0 made the system pick one, and bind does not write it back into addr, so it is asked
    // for here.
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last: AcceptLoop uses listenFd_ at once.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

// The order matters. The acceptor is joined first so that no thread is added to connections_
// afterwards. The list is then swapped out so the joins run without mutex_, which Serve still
// needs in order to finish.
LoopbackHttpServer::~LoopbackHttpServer() {
    Stop();
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        threads.swap(connections_);
    }
    for (std::thread& t : threads) t.join();
    if (listenFd_ >= 0) ::close(listenFd_);
}

void LoopbackHttpServer::Stop() {
    {
        // Setting the flag under the mutex keeps a Serve thread from testing it, missing the
        // notify and then sleeping on.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
}

// Replaces an earlier reply for the path. Lookup is by the exact text of the request line, so a
// query string is part of the key.
void LoopbackHttpServer::Route(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(reply);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::AcceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms timeout lets the loop see stopping_; a blocking accept could hold up the
        // destructor's join.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::lock_guard<std::mutex> lock(mutex_);
        // Finished threads stay in the list until the destructor joins them.
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

void LoopbackHttpServer::Serve(int fd) {
    std::string request;
    char buffer[4096];
    // Searches the whole text each time, so a blank line split over two reads is still found. The
    // size limit ends a head that never closes.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (stopping_) break;
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
    }
    // "GET /path HTTP/1.1"
    const size_t a = request.find(' ');
    // For "GET /a HTTP/1.1" a is 3 and b is 6, so the path is the 2 characters from 4. Without two
    // spaces the path is empty.
    const size_t b = a == std::string::npos ? a : request.find(' ', a + 1);
    const std::string path = b == std::string::npos ? std::string() : request.substr(a + 1, b - a - 1);
    Reply reply;
    bool known = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(path);
        if (auto it = routes_.find(path); it != routes_.end()) {
            // Copied, so Route may replace the entry while this answer is under way.
            reply = it->second;
            known = true;
        }
    }
    if (!known) {
        reply.status = 404;
        reply.body = "not found";
    }
    const int now = ++active_;
    // A failed exchange reloads seen, so the loop ends once the maximum is at least now, whichever
    // thread raised it.
    for (int seen = maxActive_.load(); now > seen && !maxActive_.compare_exchange_weak(seen, now);) {}
    {
        // Waiting releases mutex_, so other connections go on meanwhile.
        std::unique_lock<std::mutex> lock(mutex_);
        if (reply.stall)
            stopped_.wait(lock, [this] { return stopping_.load(); });
        else if (reply.delayMs > 0)
            stopped_.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopping_.load(); });
    }
    if (!reply.stall && !stopping_) {
        if (!reply.raw.empty()) {
            SendAll(fd, reply.raw);
        } else {
            std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + StatusText(reply.status) + "\r\n";
            for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
            if (reply.sendLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
            head += "Connection: close\r\n\r\n";
            // One write: a head and a body sent apart wait for the client's delayed ACK.
            SendAll(fd, head + reply.body);
        }
    }
    // Lowered before the close, so a client that reconnects after seeing the end is not counted as
    // overlapping.
    --active_;
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace engine::testing
