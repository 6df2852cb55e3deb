/*
 * Filters each line by an enabled flag and a minimum level, prints it to stderr and passes it to
 * the installed sinks. The settings and the sink list sit in one function-local static guarded by
 * a mutex; Write copies what it needs under the lock and does the output after releasing it.
 * LogCapture uses the same sink interface: it adds a sink in its constructor, removes it in its
 * destructor and keeps its own copies of the lines.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::mutex mutex;
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool console = true;
    bool enabled = true;
    LogLevel minimum = LogLevel::Info;
};

// Built on first use, so code that logs while another source file's statics are being initialized
// finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the three enumerators, such as a cast integer.
    return "?";
}

// The source tree's root as this file was compiled: __FILE__ less
// "engine/platform/Log.cpp".
std::string_view SourceRoot() {
    constexpr std::string_view self = __FILE__;
    constexpr std::string_view tail = "engine/platform/Log.cpp";
    // Compiled as "/src/engine/platform/Log.cpp" the root is "/src/"; compiled as plain
    // "engine/platform/Log.cpp" it is empty, and Where then strips no root.
    if (self.size() >= tail.size() && self.substr(self.size() - tail.size()) == tail)
        return self.substr(0, self.size() - tail.size());
    return {};
}

}  // namespace

std::string Log::Where(const SourceLocation& where) {
    std::string_view file = where.file_name();
    const std::string_view root = SourceRoot();
    if (!root.empty() && file.substr(0, root.size()) == root) file.remove_prefix(root.size());
    // A build that names sources relative to its build folder ("../core/x.cpp").
    while (file.substr(0, 3) == "../") file.remove_prefix(3);
    while (file.substr(0, 2) == "./") file.remove_prefix(2);
    return std::string(file) + ":" + std::to_string(where.line());
}

void Log::Write(LogLevel level, std::string_view message, const SourceLocation* location) {
    const std::string where = location ? Where(*location) : std::string();
    LogState& s = State();
    std::vector<SinkEntry> sinks;
    bool console;
    {
        std::lock_guard lock(s.mutex);
        // Relies on the enumerators rising with severity: with a minimum of Warning (1), Info (0)
        // is dropped and Error (2) passes.
        if (!s.enabled || level < s.minimum) return;
        sinks = s.sinks;
        console = s.console;
    }
    // A string_view need not end in a null character, hence "%.*s" with an explicit length.
    if (console) {
        if (where.empty())
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
        else
            std::fprintf(stderr, "[%s] %.*s (%s)\n", LevelName(level), static_cast<int>(message.size()), message.data(),
                         where.c_str());
    }
    // Runs on the copy with the mutex free, so a sink may itself call into Log without deadlocking
    // on it.
    for (auto& entry : sinks) entry.sink(level, message, where);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up and are not handed out again, so an old or unknown id removes nothing.
    std::erase_if(s.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

bool Log::ConsoleEnabled() {
    std::lock_guard lock(State().mutex);
    return State().console;
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

LogLevel Log::MinimumLevel() {
    std::lock_guard lock(State().mutex);
    return State().minimum;
}

bool Log::Enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

LogCapture::LogCapture() {
    // The sink holds this, so the object must stay at one address until the destructor removes the
    // sink. The views are copied because the text behind them may be a temporary of the logging
    // call.
    sinkId_ = Log::AddSink([this](LogLevel level, std::string_view message, std::string_view where) {
        entries_.push_back({level, std::string(message), std::string(where)});
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

// Counts lines, not occurrences: a message holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::Count(std::string_view text, LogLevel level) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.level == level && e.message.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::CountLevel(LogLevel level) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

std::string LogCapture::Dump() const {
    std::string out;
    for (auto& e : entries_) {
        out += "[";
        out += LevelName(e.level);
        out += "] ";
        out += e.message;
        if (!e.where.empty()) out += " (" + e.where + ")";
        out += "\n";
    }
    return out;
}

}  // namespace engine
