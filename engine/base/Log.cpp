#include "engine/base/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    // Recursive: a sink may itself log (the crash log reporting that it cannot write).
    std::recursive_mutex mutex;
    LogLevel level = LogLevel::Info;
    bool explicitLevel = false;
    bool enabled = true;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Log::SetLevel(LogLevel level, bool explicitByFlag) {
    State().level = level;
    State().explicitLevel = explicitByFlag;
}
LogLevel Log::Level() {
    return State().level;
}
void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::Enabled() {
    return State().enabled;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextSink++;
    State().sinks[id] = std::move(sink);
    return id;
}
void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

bool Log::Passes(LogLevel level) {
    LogState& s = State();
    if (level >= LogLevel::Error) return true;
    if (!s.enabled && !s.explicitLevel) return false;
    // Sinks (the crash log) want warnings and up even when stderr is quieter.
    return level >= s.level || (!s.sinks.empty() && level >= LogLevel::Info);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level >= s.level && s.level != LogLevel::Off) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    // A message logged from inside a sink reaches the sinks once more, and no deeper, so a sink
    // that logs on every call cannot recurse without end.
    thread_local int depth = 0;
    if (depth > 1) return;
    struct Depth {
        Depth() { ++depth; }
        ~Depth() { --depth; }
    } inSinks;
    LogMessage m{level, text};
    for (auto& [id, sink] : s.sinks)
        sink(m);
}

bool Log::ParseLevel(std::string_view name, LogLevel& out) {
    static const std::pair<const char*, LogLevel> names[] = {
        {"trace", LogLevel::Trace},     {"debug", LogLevel::Debug}, {"info", LogLevel::Info},
        {"warning", LogLevel::Warning}, {"error", LogLevel::Error}, {"off", LogLevel::Off}};
    for (auto& [n, l] : names)
        if (name == n) {
            out = l;
            return true;
        }
    return false;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Trace:
            return "trace";
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            return "off";
    }
    return "?";
}

}  // namespace engine
