/*
 * Decodes one sequence per turn of a single loop: the lead byte sets how many continuation bytes
 * follow and the smallest value that length may carry, and each continuation byte then adds six
 * bits. Every turn consumes at least one byte, so damaged input cannot stall it.
 */
#include "engine/assets/utf8.h"

namespace engine {

std::vector<uint32_t> decodeUtf8(std::string_view text) {
    constexpr uint32_t kReplacement = 0xFFFD;
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        uint8_t c = static_cast<uint8_t>(text[i]);
        int extra;
        uint32_t cp;
        uint32_t minimum;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
            // Catches overlong forms: C0 80 decodes to 0, which is below 0x80 and so is replaced.
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
            minimum = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            // Leaves j on the offending byte, so E2 41 yields U+FFFD and then 'A'.
            if (j >= text.size() || (static_cast<uint8_t>(text[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // E2 82 AC goes 2, 130, 8364, which is U+20AC.
            cp = (cp << 6) | (static_cast<uint8_t>(text[j]) & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            i = j; // resume at the first byte that did not fit the sequence
            continue;
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

} // namespace engine
