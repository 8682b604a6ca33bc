// The fallback font: a small TrueType font of printable ASCII in block letters, written at build
// time beside the game's font. The engine draws a label with it when the label's own font is
// missing or refused, so that no text is ever blank.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

// Where the fallback font goes under the asset root (the engine's FontCache looks for it there).
inline constexpr const char* kFallbackFontPath = "fonts/fallback.ttf";

// The font file's bytes.
std::vector<uint8_t> fallbackFont();

} // namespace art
