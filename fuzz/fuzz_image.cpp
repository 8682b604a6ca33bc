// Fuzzes image decoding with the default limits: any input gives a picture of the size it claims,
// within the limits, or one logged error and nothing.
#include <cstdint>

#include "engine/assets/image_decoder.h"
#include "fuzz_support.h"

namespace {
size_t errorsLogged = 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) ++errorsLogged;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::ImageLimits limits;
    errorsLogged = 0;
    auto image = engine::decodeImage(data, size, "fuzz.png", limits);
    if (!image) {
        FUZZ_CHECK(errorsLogged == 1);
        return 0;
    }
    FUZZ_CHECK(errorsLogged == 0);
    FUZZ_CHECK(image->width > 0 && image->height > 0);
    FUZZ_CHECK(image->width <= limits.maxWidth && image->height <= limits.maxHeight);
    FUZZ_CHECK(uint64_t(image->width) * uint64_t(image->height) <= limits.maxPixels);
    FUZZ_CHECK(image->rgba.size() == size_t(image->width) * size_t(image->height) * 4);
    return 0;
}
