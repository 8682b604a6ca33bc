// The engine's log in the browser's console.
#include "engine/platform/web/web_console.h"

#include <emscripten/console.h>

#include <string>

#include "engine/base/log.h"

namespace engine {

void logToBrowserConsole() {
    setLogSink([](const LogLine& line) {
        // The level stays in the text too, as on the desktop's standard error.
        const std::string text = std::string("[") + logLevelName(line.level) + "] " + line.text;
        switch (line.level) {
        case LogLevel::Debug:
        case LogLevel::Info:
            emscripten_console_log(text.c_str());
            break;
        case LogLevel::Warning:
            emscripten_console_warn(text.c_str());
            break;
        case LogLevel::Error:
            emscripten_console_error(text.c_str());
            break;
        }
    });
}

} // namespace engine
