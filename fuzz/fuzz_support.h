// Shared pieces of the fuzz targets: quiet logging and a check that stops the run on a broken
// promise of the code under test, so that libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/log.h"

namespace fuzz {

// Errors about bad input are expected by the thousand; they are still formatted (a sink receives
// every line) but not printed.
inline void quietLogs() {
    engine::setLogSink([](const engine::LogLine&) {});
}

[[noreturn]] inline void broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, what);
    std::abort();
}

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

} // namespace fuzz

#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? void(0) : ::fuzz::broken(#condition, __FILE__, __LINE__))
