/*
 * Formats printf-style messages into lines, keeps the newest 200 in memory and hands each to the
 * current sink, or to stderr when none is set. The variadic functions all funnel into emit, which
 * filters, formats, stores and delivers under one lock. A line below the minimum level is dropped
 * before formatting, so it reaches neither the history nor the sink. LogCapture swaps the sink and
 * level in that same shared state, so nested captures must end in reverse order of creation.
 */
#include "log.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>

namespace engine {
namespace {

struct LogState {
    // Lines may come from the picture workers too; one at a time, and a sink that logs again
    // does not lock itself out.
    std::recursive_mutex mutex;
    LogSink sink;
    LogLevel minimum = LogLevel::Debug;
    std::deque<LogLine> recent;
};

// Built on the first call, so other static initialisers can already log.
LogState& state() {
    static LogState s;
    return s;
}

void emit(LogLevel level, const char* format, va_list args) {
    LogState& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (level < s.minimum) return;
    // The whole line, however long: a message ends with its reason, after any path it names.
    va_list measure;
    // A va_list can be walked only once: the copy is spent on measuring, which leaves args intact
    // for the real formatting.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text(length > 0 ? size_t(length) : 0, '\0');
    // The extra byte is for the terminator, which lands on the string's own: "abc" measures 3 and
    // passes 4. A failed measurement (negative length) leaves the text empty, and the line is
    // still recorded.
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    // A runaway line keeps its start and its end.
    constexpr size_t kMaxLine = 16384;
    // A line of 20000 characters becomes its first 8192, " ... " and its last 8192.
    if (text.size() > kMaxLine)
        text = text.substr(0, kMaxLine / 2) + " ... " + text.substr(text.size() - kMaxLine / 2);
    LogLine line{level, text};
    // Stored before delivery, so a sink that calls recentLogLines finds the line it is handling.
    s.recent.push_back(line);
    if (s.recent.size() > 200) s.recent.pop_front();
    if (s.sink) {
        s.sink(line);
    } else {
        std::fprintf(stderr, "[%s] %s\n", logLevelName(level), line.text.c_str());
    }
}

} // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

// A macro because va_start must run inside the variadic function itself; it relies on that
// function's last named parameter being called format.
#define ENGINE_LOG_BODY(level)                                                                     \
    va_list args;                                                                                  \
    va_start(args, format);                                                                        \
    emit(level, format, args);                                                                     \
    va_end(args)

void log(LogLevel level, const char* format, ...) { ENGINE_LOG_BODY(level); }
void logDebug(const char* format, ...) { ENGINE_LOG_BODY(LogLevel::Debug); }
void logInfo(const char* format, ...) { ENGINE_LOG_BODY(LogLevel::Info); }
void logWarning(const char* format, ...) { ENGINE_LOG_BODY(LogLevel::Warning); }
void logError(const char* format, ...) { ENGINE_LOG_BODY(LogLevel::Error); }

std::string printableForLog(const std::string& text) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    // Read as unsigned, so UTF-8 bytes from 0x80 up pass through unchanged, while a newline
    // becomes \x0a.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    state().sink = std::move(sink);
}
void setMinimumLogLevel(LogLevel level) { state().minimum = level; }
LogLevel minimumLogLevel() { return state().minimum; }

std::vector<LogLine> recentLogLines(size_t max) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    const auto& r = state().recent;
    // Capped at what is stored, so the iterator below can't step before the beginning; the result
    // runs oldest to newest.
    size_t n = std::min(max, r.size());
    return {r.end() - static_cast<std::ptrdiff_t>(n), r.end()};
}

void clearRecentLogLines() {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    state().recent.clear();
}

LogCapture::LogCapture() : previous_(state().sink), previousLevel_(state().minimum) {
    state().minimum = LogLevel::Debug;
    // The sink holds this, so the capture must stay at its address while installed. Lines are not
    // passed on to the previous sink.
    state().sink = [this](const LogLine& line) { lines_.push_back(line); };
}

LogCapture::~LogCapture() {
    state().sink = std::move(previous_);
    state().minimum = previousLevel_;
}

bool LogCapture::contains(const std::string& text) const {
    for (const auto& l : lines_)
        if (l.text == text) return true;
    return false;
}

bool LogCapture::containsSubstring(const std::string& text) const {
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::count(LogLevel level) const {
    size_t n = 0;
    for (const auto& l : lines_)
        if (l.level == level) ++n;
    return n;
}

} // namespace engine
