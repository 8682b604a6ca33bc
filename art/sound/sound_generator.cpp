// Placeholder: writes a short silent WAV until the synthesiser lands.
#include "sound/sound_generator.h"

#include <cstdint>
#include <fstream>
#include <system_error>

namespace art::sound {

bool generate(const std::string& kind, const std::string& relPath, const std::filesystem::path& outDir, std::string& error) {
    if (kind != "sound" && kind != "music") {
        error = "unknown sound kind '" + kind + "' for " + relPath;
        return false;
    }
    const std::filesystem::path target = outDir / relPath;
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary);
    if (!out) {
        error = "cannot write " + target.string();
        return false;
    }
    const std::uint32_t samples = 4410;
    const std::uint32_t dataBytes = samples * 2;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](std::uint16_t v) { out.put(static_cast<char>(v & 0xFF)); out.put(static_cast<char>(v >> 8)); };
    out.write("RIFF", 4); u32(36 + dataBytes); out.write("WAVEfmt ", 8); u32(16); u16(1); u16(1);
    u32(44100); u32(88200); u16(2); u16(16); out.write("data", 4); u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16(0);
    return static_cast<bool>(out);
}

}  // namespace art::sound
