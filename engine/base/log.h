// Logging with levels. Lines go to stderr by default; a test can capture them and assert on them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* logLevelName(LogLevel level);

// printf-style; the formatted line carries no trailing newline.
void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text with control characters shown as \xNN escapes, so that outside input (a URL, a file
// name) can't break or forge log lines.
std::string printableForLog(const std::string& text);

struct LogLine {
    LogLevel level;
    std::string text;
};

// Receives every line at or above the minimum level.
using LogSink = std::function<void(const LogLine&)>;

void setLogSink(LogSink sink); // empty sink restores stderr
void setMinimumLogLevel(LogLevel level);
LogLevel minimumLogLevel();

// The last lines logged, kept for state dumps (a bounded ring).
std::vector<LogLine> recentLogLines(size_t max = 50);
void clearRecentLogLines();

// Collects every line logged while it lives (all levels), then restores the previous sink.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(const std::string& text) const; // exact line match
    bool containsSubstring(const std::string& text) const;
    size_t count(LogLevel level) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
    LogSink previous_;
    LogLevel previousLevel_;
};

} // namespace engine
