#pragma once
// Engine log: plain text lines at three levels. Everything goes to the
// installed sinks; by default one sink writes to stderr. Tests install a
// capture sink (LogCapture) to read back what was logged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

    static void Write(LogLevel level, std::string_view message);

    // Sinks are identified by the id returned here.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // The stderr sink can be silenced (tests keep it quiet unless asked).
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
    // Lines below this level go nowhere (not even to capture sinks).
    static void SetEnabled(bool enabled);
    static bool Enabled();
};

// Collects every line logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // Number of lines containing the text (at any level, or at the given one).
    int Count(std::string_view text) const;
    int Count(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    int CountLevel(LogLevel level) const;
    void Clear() { entries_.clear(); }
    std::string Dump() const;

private:
    int sinkId_ = -1;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
