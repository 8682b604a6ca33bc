// checkTrueType: the gate between font bytes from disk and the TrueType reader. The reader trusts
// every offset and count in the file, so a damaged font would send it reading outside the bytes;
// this check walks every structure the reader will touch (the table directory, the tables it uses,
// the character map it picks, every glyph's outline, the kerning pairs) and accepts the font only
// when all of them lie inside the file and their counts agree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

struct TrueTypeFacts {
    int numGlyphs = 0; // glyph indices from the character map are only used below this
};

// True when the reader can use the font safely; otherwise false with `why` naming the first fault
// ("glyph 34 lies outside 'glyf'").
bool checkTrueType(const uint8_t* data, size_t size, TrueTypeFacts& facts, std::string& why);

} // namespace engine
