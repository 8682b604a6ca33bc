// Fuzzes the font reader: the bytes as a font file, then, when the check accepts them, text drawn
// with it that walks the character map, the kerning and every outline the map reaches. Anything
// refused says why; anything accepted draws a picture of the size it reports.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/font.h"
#include "fuzz_support.h"

namespace {

// Every printable ASCII character, a few beyond (Latin-1, the euro sign, one outside the BMP) and
// a second line, so that line breaks and the character map's far ends are read too.
std::string sampleText() {
    std::string text;
    for (char c = 0x20; c < 0x7F; ++c)
        text += c;
    return text + "\n\xC3\xA9\xC3\xBF\xE2\x82\xAC\xF0\x9F\x98\x80 AVATAR fi";
}

void checkPicture(const engine::Image& image) {
    FUZZ_CHECK(image.width >= 1 && image.height >= 1);
    FUZZ_CHECK(image.rgba.size() == size_t(image.width) * size_t(image.height) * 4);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    std::unique_ptr<engine::FontFace> face =
        engine::FontFace::load(std::vector<uint8_t>(data, data + size), "fuzz.ttf", &why);
    if (!face) {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    static const std::string text = sampleText();
    checkPicture(face->render(text, 9, 0));
    checkPicture(face->render("Ag0", 61, 1));
    FUZZ_CHECK(face->lineHeight(20) >= 0);
    return 0;
}
