/*
 * Forwards play and quit state to the Runtime when one exists, and opens web addresses. OpenURL
 * first filters the address through IsWebAddress, then passes it to the handler set by
 * SetUrlHandler or, without one, to a child process.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Log.h"

extern char** environ;

#ifndef CARDSHOP_VERSION
#define CARDSHOP_VERSION "0.0.0"
#endif

namespace engine {

bool Application::isPlaying() { return Runtime::Exists(); }

std::string Application::version() { return CARDSHOP_VERSION; }

void Application::Quit() {
    if (Runtime::Exists()) Runtime::Get().RequestQuit();
}

// The Exists() test comes first so that Get() is not called without a runtime.
bool Application::isQuitting() { return Runtime::Exists() && Runtime::Get().IsQuitting(); }

namespace {

std::function<bool(const std::string&)>& UrlHandler() {
    static std::function<bool(const std::string&)> handler;
    return handler;
}

[[maybe_unused]] const bool kUrlReset = StaticReset::Register([] { UrlHandler() = nullptr; });

// Only s is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// The desktop handler, started as a child process of its own with the
// address as its one argument.
bool StartDesktopHandler(const std::string& url) {
    // Local copies, because the argument array needs writable char pointers; the null entry ends
    // it.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so rc goes to strerror and not errno.
    if (rc != 0) {
        Log::Warningf("OpenURL: the desktop handler \"xdg-open\" could not be started ({})", std::strerror(rc));
        return false;
    }
    // Handlers started earlier that have ended are reaped now, so none stays
    // behind as a zombie for long (xdg-open itself returns quickly).
    static std::vector<pid_t> started;
    started.push_back(pid);
    std::erase_if(started, [](pid_t p) {
        int status = 0;
        // With WNOHANG, 0 means still running and keeps the entry. A reaped pid or an error (-1)
        // drops it.
        return waitpid(p, &status, WNOHANG) != 0;
    });
    return true;
}

}  // namespace

bool Application::IsWebAddress(const std::string& url) {
    const size_t scheme = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    // Unsigned, so bytes from 0x80 up, as in UTF-8 text, do not compare as negative and get
    // refused as control characters.
    for (unsigned char ch : url)
        if (ch <= ' ' || ch == 0x7f) return false;
    return true;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warningf("OpenURL: \"{}\" is not a web address (http or https); not opened", url);
        return false;
    }
    // Runs after the check, so a test handler sees accepted addresses only.
    if (UrlHandler()) return UrlHandler()(url);
    return StartDesktopHandler(url);
}

void Application::SetUrlHandler(std::function<bool(const std::string&)> handler) { UrlHandler() = std::move(handler); }

}  // namespace engine
