// The shared offscreen GL context and picture checks.
#include "gl_test_context.h"

#include <cstdlib>
#include <filesystem>

#include "engine/application.h"
#include "engine/platform/sdl/png_writer.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace platform_testing {

// Makes one 64 by 64 view on first request and gives the same platform to later callers; also
// reads, compares and saves pictures held as RGBA bytes. glContext keeps its outcome in function
// statics, so success or failure is decided once per process. regionMatches walks a rectangle
// through pixelAt and stops at the first pixel that is off, which is the only time it writes
// `detail`.
engine::SdlPlatform* glContext(std::string& why) {
    // Never destroyed: the GL driver stays loaded to the end, so that a leak checker can name it
    // for the little it keeps (see lsan.supp).
    static engine::SdlPlatform* platform = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a failure is remembered too: later calls return null with the
        // same reason and do not try again.
        tried = true;
        // Tests never need a display: Mesa renders through EGL without one.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // SDL chooses its video driver when video starts, so the variable above has to be set
        // before this.
        platform = new engine::SdlPlatform(engine::SdlWindowOptions{64, 64, false, true, false});
        if (!platform->createView("platform tests", engine::ContextAttributes{})) {
            // Taken before the delete, because the platform object is what supplies the text.
            failure = platform->lastError();
            delete platform;
            platform = nullptr;
        }
    }
    why = failure;
    return platform;
}

engine::Color4B pixelAt(const engine::Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {0, 0, 0, 0};
    // Rows are packed, four bytes a pixel: in a picture 64 wide, (2, 1) starts at byte (1 * 64 +
    // 2) * 4 = 264.
    const uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool regionMatches(const engine::Image& image, int x, int y, int width, int height,
                   engine::Color3B expected, int tolerance, std::string& detail) {
    // A rectangle of zero width or height matches without a pixel being read.
    for (int py = y; py < y + height; ++py) {
        for (int px = x; px < x + width; ++px) {
            const engine::Color4B c = pixelAt(image, px, py);
            if (std::abs(c.r - expected.r) > tolerance || std::abs(c.g - expected.g) > tolerance ||
                std::abs(c.b - expected.b) > tolerance) {
                detail = "pixel (" + std::to_string(px) + ", " + std::to_string(py) + ") is (" +
                         std::to_string(c.r) + ", " + std::to_string(c.g) + ", " +
                         std::to_string(c.b) + "), expected (" + std::to_string(expected.r) + ", " +
                         std::to_string(expected.g) + ", " + std::to_string(expected.b) +
                         ") within " + std::to_string(tolerance);
                return false;
            }
        }
    }
    return true;
}

std::string saveFailedPicture(const engine::Image& image, const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::path(TARVOLIN_PLATFORM_TEST_OUTPUT) / "failed-pictures";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / (name + ".png");
    std::string error;
    if (!engine::writePng(image, file, error)) return "(not saved: " + error + ")";
    return file.string();
}

} // namespace platform_testing
