// UTF-8 text to code points; malformed sequences become U+FFFD instead of failing, since label
// text may come from anywhere.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

std::vector<uint32_t> decodeUtf8(std::string_view text);

} // namespace engine
