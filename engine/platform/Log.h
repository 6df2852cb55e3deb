#pragma once
// Engine log: plain text lines at three levels. Everything goes to the
// installed sinks; by default one sink writes to stderr. Tests install a
// capture sink (LogCapture) to read back what was logged.
//
// Warnings and errors carry the source location of the line that logged
// them ("core/GameBuilder.cpp:120", relative to the source tree): the
// console shows it after the message, sinks get it apart from the message.
// Info lines carry none.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

namespace engine {

// Where a line of code is: the file as the compiler was given it and the line.
// Filled in at the call site through the default arguments, the way
// SourceLocation::current() is, on every compiler the game builds with
// (clang 14 has no SourceLocation).
struct SourceLocation {
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            unsigned line = __builtin_LINE()) noexcept {
        return SourceLocation{file, line};
    }
    constexpr const char* file_name() const noexcept { return file; }
    constexpr unsigned line() const noexcept { return lineNumber; }

    const char* file = "";
    unsigned lineNumber = 0;
};

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string where;  // "file:line" of a warning or error, empty for info
};

// A format string with the source location of the call that wrote it.
template <class... A>
struct LocatedFormat {
    template <class S>
    requires std::is_convertible_v<const S&, std::string_view>
    consteval LocatedFormat(const S& s, SourceLocation w = SourceLocation::current()) : format(s), where(w) {}
    fmt::format_string<A...> format;
    SourceLocation where;
};

class Log {
public:
    // level, message, where ("file:line", empty for info lines)
    using Sink = std::function<void(LogLevel, std::string_view, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message, SourceLocation where = SourceLocation::current()) {
        Write(LogLevel::Warning, message, &where);
    }
    static void Error(std::string_view message, SourceLocation where = SourceLocation::current()) {
        Write(LogLevel::Error, message, &where);
    }

    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warningf(LocatedFormat<std::type_identity_t<A>...> f, A&&... a) {
        Warning(fmt::format(f.format, std::forward<A>(a)...), f.where);
    }
    template <class... A>
    static void Errorf(LocatedFormat<std::type_identity_t<A>...> f, A&&... a) {
        Error(fmt::format(f.format, std::forward<A>(a)...), f.where);
    }

    static void Write(LogLevel level, std::string_view message, const SourceLocation* where = nullptr);
    // "engine/platform/Log.cpp:12": the file relative to the source tree.
    static std::string Where(const SourceLocation& where);

    // Sinks are identified by the id returned here.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // The stderr sink can be silenced (tests keep it quiet unless asked).
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
    // Lines below this level go nowhere (not even to capture sinks).
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Lines below this level go nowhere either (Info: every line).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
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
