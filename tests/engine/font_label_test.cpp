// Text: TrueType faces rendered to pictures, and labels whose texture is that picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/assets/font.h"
#include "engine/render/draw_list.h"
#include "engine/scene/label.h"
#include "engine_test.h"
#include "test_images.h"

namespace engine {
namespace {

using testing::TempDir;

// The font the game ships is Liberation Sans, installed with the build dependencies.
const std::filesystem::path kSystemFont =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// A file that cannot be opened yields an empty vector, not an error, so the fixtures check that
// the font exists before they call this. The stream buffer iterators copy raw bytes and skip no
// whitespace, which a binary font needs.
std::vector<uint8_t> fontBytes() {
    std::ifstream in(kSystemFont, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Columns [first, last] that hold any ink in rows [top, bottom), or {-1, -1}.
std::pair<int, int> inkColumns(const Image& image, int top, int bottom) {
    // Minus one means no ink seen yet, and both values keep it when the rows are blank. The rows
    // are not checked against the image height, so the caller must pass a range inside the
    // picture.
    int first = -1, last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3] > 0) {
                // The scan goes row by row, so a lower row can hold ink further left than the
                // first hit. Both ends are therefore widened over all the rows.
                if (first < 0 || x < first) first = x;
                last = std::max(last, x);
            }
    return {first, last};
}

// Loads the face afresh for each test. A skip or a failed assertion in SetUp keeps the test body
// from running, so the bodies can use the face without checking it for null.
class FontFaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(kSystemFont)) GTEST_SKIP() << "no " << kSystemFont;
        face = FontFace::load(fontBytes(), "arial.ttf");
        ASSERT_TRUE(face);
    }
    std::unique_ptr<FontFace> face;
};

TEST_F(FontFaceTest, RendersWhiteTextWithAlphaCoverage) {
    Image digit = face->render("8", 20, 0);
    EXPECT_GT(digit.width, 5);
    // Line height is fractional and the picture has whole rows, so it is rounded up to keep the
    // last partial row.
    EXPECT_EQ(digit.height, int(std::ceil(face->lineHeight(20))));
    ASSERT_EQ(digit.rgba.size(), size_t(digit.width) * size_t(digit.height) * 4);
    int inked = 0, solid = 0;
    for (size_t i = 0; i < digit.rgba.size(); i += 4) {
        // Colour is checked on every pixel, also where alpha is 0: the text's shape lives in alpha
        // alone, and the colour is not multiplied by it.
        EXPECT_EQ(digit.rgba[i], 255);
        EXPECT_EQ(digit.rgba[i + 2], 255);
        // Counts pixels with any coverage, while the next line counts those covered in full. The
        // two limits below together rule out both a blank picture and one made only of faint
        // edges.
        inked += digit.rgba[i + 3] > 0;
        solid += digit.rgba[i + 3] == 255;
    }
    EXPECT_GT(inked, 20);
    EXPECT_GT(solid, 5);

    EXPECT_LT(face->render("1", 20, 0).width, face->render("10", 20, 0).width);
    EXPECT_LT(face->render("10", 20, 0).width, face->render("100", 20, 0).width);
    EXPECT_LT(face->render("10", 20, 0).width, face->render("10", 40, 0).width);

    // Empty text still gives a picture of at least one pixel, so a texture can be made from it
    // without a special case.
    Image empty = face->render("", 20, 0);
    EXPECT_GE(empty.width, 1);
    EXPECT_GE(empty.height, 1);
    // Malformed UTF-8 and absurd sizes draw something bounded rather than failing.
    Image odd = face->render("\xFF\xC3(\xE2\x82", 1e9f, 0);
    // A size of 1e9 would ask for a picture far too large to allocate; the width has to stay
    // within 4096 pixels instead.
    EXPECT_LE(odd.width, 4096);
    // NaN fails every ordered comparison, so it can slip through a range check that stops a huge
    // number. It gets its own case here.
    EXPECT_GE(face->render("x", std::nanf(""), 0).width, 1);
}

TEST_F(FontFaceTest, SplitsLinesAndAlignsThem) {
    // The wide second line sets the picture's width, which leaves the narrow "i" room to move. Its
    // position in the first line's rows then shows the alignment: 0 is left, 1 centre and 2 right.
    const std::string text = "i\nWWWW";
    Image left = face->render(text, 20, 0), centre = face->render(text, 20, 1),
          right = face->render(text, 20, 2);
    const int line = int(std::lround(face->lineHeight(20)));
    // The total is rounded up once, not line by line. With a line height of 22.4, two lines take
    // ceil(44.8) = 45 rows, where rounding each line would give 46.
    EXPECT_EQ(left.height, int(std::ceil(face->lineHeight(20) * 2)));
    EXPECT_EQ(left.width, face->render("WWWW", 20, 0).width);
    auto [l0, l1] = inkColumns(left, 0, line);
    auto [c0, c1] = inkColumns(centre, 0, line);
    auto [r0, r1] = inkColumns(right, 0, line);
    EXPECT_LT(l1, left.width / 4);                         // the "i" hugs the left edge
    // The mean of the first and last ink columns is the middle of the "i", compared with the
    // middle of the picture. Three pixels allow for rounding and for the glyph's side bearings.
    EXPECT_NEAR((c0 + c1) * 0.5, centre.width * 0.5, 3.0); // sits in the middle
    EXPECT_GT(r0, right.width * 3 / 4);                    // or at the right
    (void)l0;
    (void)r1;
}

TEST(FontFace, RefusesBytesThatAreNotAFont) {
    // No bytes at all, so even the header cannot be read; the next case has enough bytes for a
    // header but no known font signature.
    EXPECT_FALSE(FontFace::load({}, "empty.ttf"));
    EXPECT_FALSE(FontFace::load(std::vector<uint8_t>(64, 0xAB), "noise.ttf"));
}

// A real font, damaged where the glyph reader would trust it. Each damage must be refused with its
// reason before anything reads outside the bytes (under the sanitizers, reading would show).
class DamagedFont : public ::testing::Test {
  protected:
    // The tests damage copies and leave these bytes whole, so each case starts from the same valid
    // font.
    void SetUp() override {
        if (!std::filesystem::exists(kSystemFont)) GTEST_SKIP() << "no " << kSystemFont;
        good = fontBytes();
    }
    // Font files store integers with the high byte first, whatever the machine's own order, so
    // these helpers build and split them byte by byte. None of them checks the offset against the
    // size.
    static uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 |
               b[at + 3];
    }
    static uint16_t u16(const std::vector<uint8_t>& b, size_t at) {
        return uint16_t(b[at] << 8 | b[at + 1]);
    }
    static void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
        b[at] = uint8_t(v >> 8);
        b[at + 1] = uint8_t(v);
    }
    static void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
        put16(b, at, uint16_t(v >> 16));
        put16(b, at + 2, uint16_t(v));
    }
    // The offset of a table's directory record.
    static size_t record(const std::vector<uint8_t>& b, const char* tag) {
        // The table count is at offset 4. Records of 16 bytes follow the 12-byte header, so the
        // third record starts at 12 + 16 * 2 = 44.
        for (size_t i = 0; i < u16(b, 4); ++i)
            if (std::memcmp(&b[12 + 16 * i], tag, 4) == 0) return 12 + 16 * i;
        // A function that returns a value cannot use a fatal assertion, so this records the
        // failure and falls back to the first record.
        ADD_FAILURE() << "no table " << tag;
        return 12;
    }
    static size_t table(const std::vector<uint8_t>& b, const char* tag) {
        // A directory record holds tag, checksum, offset and length in four bytes each, which puts
        // the table's offset at byte 8.
        return u32(b, record(b, tag) + 8);
    }
    // Where glyph g starts (the font uses long glyph offsets).
    static size_t glyph(const std::vector<uint8_t>& b, int g) {
        // Long offsets take four bytes per glyph in 'loca' and count from the start of 'glyf'.
        // Glyph 36's offset, for example, is at byte 144 of 'loca'.
        return table(b, "glyf") + u32(b, table(b, "loca") + 4 * size_t(g));
    }
    std::vector<uint8_t> good;
};

TEST_F(DamagedFont, IsRefusedWithItsReason) {
    using Damage = std::function<void(std::vector<uint8_t>&)>;
    // Each case changes one thing in a copy of the good font and names the exact reason expected,
    // so a refusal for some other cause fails the test too.
    struct Case {
        const char* name;
        Damage damage;
        std::string why;
    } cases[] = {
        {"cut to 2,000 bytes", [](auto& b) { b.resize(2000); },
         "table 'kern' lies outside the file"},
        {"cut to 20,000 bytes", [](auto& b) { b.resize(20000); },
         "table 'kern' lies outside the file"},
        {"a table directory longer than the file", [](auto& b) { put16(b, 4, 60000); },
         "the table directory lies outside the file"},
        {"a glyph offset past 'glyf'",
         [](auto& b) { put32(b, table(b, "loca") + 4 * 40, 0x7fffffff); },
         "glyph 39 lies outside 'glyf'"},
        {"no horizontal metrics", [](auto& b) { put16(b, table(b, "hhea") + 34, 0); },
         "'hhea' counts metrics for no glyph or more glyphs than there are"},
        {"more glyphs than metrics", [](auto& b) { put16(b, table(b, "maxp") + 4, 9000); },
         "'hmtx' is shorter than its glyphs' metrics"},
        {"a composite glyph made of itself", [](auto& b) { put16(b, glyph(b, 98) + 12, 98); },
         "glyph 98 contains itself"},
        {"a composite glyph placed by matching points",
         [](auto& b) { put16(b, glyph(b, 98) + 10, uint16_t(u16(b, glyph(b, 98) + 10) & ~2)); },
         "glyph 98: a component placed by matching points"},
        {"a simple glyph with more contours than bytes",
         [](auto& b) { put16(b, glyph(b, 36), 30000); }, "glyph 36 lies outside its bytes"},
        {"a simple glyph whose points run past it",
         [](auto& b) {
             // A simple glyph opens with its contour count and four bounds, ten bytes in all,
             // followed by the last point index of each contour.
             const size_t g = glyph(b, 36);
             const int contours = u16(b, g);
             // The final contour's end index also fixes the number of points: 60000 here claims
             // 60001 of them, far more than the glyph's bytes can describe.
             put16(b, g + 10 + 2 * size_t(contours - 1), 60000);
         },
         "glyph 36 lies outside its bytes"},
        {"character map search fields past its segments",
         [](auto& b) {
             const size_t cmap = table(b, "cmap");
             // Encoding records are eight bytes long after a four-byte header, each with its
             // subtable's offset in the last four. Every format 4 subtable is damaged, so the
             // result does not depend on which one the reader picks.
             for (size_t i = 0; i < u16(b, cmap + 2); ++i) {
                 const size_t map = cmap + u32(b, cmap + 4 + 8 * i + 4);
                 // Byte 12 of a format 4 subtable is its range shift, a search field that has to
                 // follow from the segment count.
                 if (u16(b, map) == 4) put16(b, map + 12, 60000);
             }
         },
         "the character map's search fields do not fit its segments"},
        {"more GPOS lookups than the table holds",
         [](auto& b) {
             const size_t gpos = table(b, "GPOS");
             // The GPOS header keeps the lookup list's offset at byte 8, and the list begins with
             // its count, the value overwritten here.
             put16(b, gpos + u16(b, gpos + 8), 65000);
         },
         "the GPOS lookup list lies outside 'GPOS'"},
        {"kerning pairs past 'kern' (with no GPOS)",
         [](auto& b) {
             // Renaming the tag hides GPOS from the reader, which then turns to 'kern'. Without
             // this step the damaged pair count might not be reached.
             std::memcpy(&b[record(b, "GPOS")], "XPOS", 4);
             // The pair count follows the table's four-byte header and six bytes of subtable
             // header. At six bytes a pair, 65000 pairs would need 390,000 bytes.
             put16(b, table(b, "kern") + 10, 65000);
         },
         "'kern' lies outside its table"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        std::string why;
        EXPECT_FALSE(FontFace::load(bytes, "arial.ttf", &why)) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
    std::string why;
    // The untouched font must load, which shows that the refusals above come from the damage and
    // not from the font itself.
    EXPECT_TRUE(FontFace::load(good, "arial.ttf", &why)) << why;
}

TEST_F(DamagedFont, EveryTruncationIsRefused) {
    // Sizes run 0, 997, 1994 and so on, below the full length, so the whole font is never among
    // the cuts. The odd step puts cuts on both odd and even offsets.
    for (size_t size = 0; size < good.size(); size += 997) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + std::ptrdiff_t(size));
        EXPECT_FALSE(FontFace::load(cut, "arial.ttf")) << size << " bytes";
    }
}

// OpenType fonts with CFF outlines, as distributions ship many of them: every one on the system is
// read and draws ink; one damaged where the reader would trust its offsets is refused first.
const std::filesystem::path kCffFont =
    "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";

// Errors go to the error code instead of being thrown: a missing font folder gives an empty list,
// and an error midway ends the walk with the fonts found so far.
std::vector<std::filesystem::path> systemCffFonts() {
    std::vector<std::filesystem::path> fonts;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".otf") fonts.push_back(it->path());
    return fonts;
}

std::vector<uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts at byte 3, the first pixel's alpha, and steps by whole pixels. A faint edge pixel counts
// as much as a solid one, so the result measures area touched, not darkness.
int inkOf(const Image& image) {
    int inked = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        inked += image.rgba[i] > 0;
    return inked;
}

TEST(CffFont, EveryOpenTypeFontOfTheSystemIsReadAndDrawn) {
    const std::vector<std::filesystem::path> fonts = systemCffFonts();
    if (fonts.empty()) GTEST_SKIP() << "no OpenType fonts under /usr/share/fonts";
    for (const std::filesystem::path& file : fonts) {
        std::string why;
        std::unique_ptr<FontFace> face = FontFace::load(readBytes(file), file.filename(), &why);
        // Fatal on purpose: the face is used on the next line, and the message names the font and
        // the reader's reason.
        ASSERT_TRUE(face) << file << ": " << why;
        EXPECT_GT(inkOf(face->render("Ag8", 24, 0)), 40) << file;
    }
}

// The fuzzer's CFF seeds, small fonts made by hand for each structure the reader follows (hint
// masks, curves and flex, global and local subroutines, a CID font's FDSelect, subroutines nested
// to the reader's limit), are read and drawn; the damaged one is refused.
TEST(CffFont, TheFuzzSeedsAreReadAndDrawn) {
    const std::filesystem::path seeds =
        std::filesystem::path(TARVOLIN_SOURCE_DIR) / "fuzz" / "corpus" / "fuzz_font";
    // Counting the seeds keeps the test from passing when the loop finds no fonts. A seed added to
    // or removed from the folder must be matched in the count at the end.
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
        if (entry.path().extension() != ".otf") continue;
        ++seen;
        std::string why;
        std::unique_ptr<FontFace> face = FontFace::load(readBytes(entry.path()), "seed", &why);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The file name alone decides whether a seed should load or be refused.
        const bool broken = entry.path().filename().string().rfind("broken_", 0) == 0;
        EXPECT_EQ(bool(face), !broken) << entry.path().filename() << ": " << why;
        if (face) {
            EXPECT_GT(inkOf(face->render("0123 ABCD", 40, 0)), 100) << entry.path();
        }
    }
    EXPECT_EQ(seen, 4);
}

// Reuses the byte helpers on the CFF font. SetUp replaces the base version without calling it, so
// these tests depend on the CFF font alone being installed.
class DamagedCffFont : public DamagedFont {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(kCffFont)) GTEST_SKIP() << "no " << kCffFont;
        good = readBytes(kCffFont);
        // Tags are compared over four bytes, so the trailing space is part of the name.
        cff = table(good, "CFF ");
    }
    // Where a byte sequence first appears in the CFF table.
    size_t find(const std::vector<uint8_t>& pattern) const {
        auto at = std::search(good.begin() + std::ptrdiff_t(cff), good.end(), pattern.begin(),
                              pattern.end());
        EXPECT_NE(at, good.end());
        // The offset counts from the start of the file, not of the CFF table, so it can index the
        // bytes directly.
        return size_t(at - good.begin());
    }
    size_t cff = 0;
};

TEST_F(DamagedCffFont, IsRefusedWithItsReasonAndEveryCutIsSafe) {
    using Damage = std::function<void(std::vector<uint8_t>&)>;
    // This font's Top DICT: CharStrings at 0x295a (operator 17), its Private DICT at 0xc75a.
    const size_t charStrings = find({28, 0x29, 0x5a, 17});
    // In a DICT, byte 28 announces a two-byte integer and 29 a four-byte one, with the operator
    // after its operands. Each match thus starts at the prefix, and the cases below add 1 to reach
    // the number itself.
    const size_t privateDict = find({29, 0, 0, 0xc7, 0x5a, 18});
    // The first case relies on the layout at the table's start: a four-byte header, then the Name
    // INDEX with a two-byte count before its offset size. That puts the size at byte 6, where only
    // 1 to 4 are valid.
    struct Case {
        const char* name;
        Damage damage;
        std::string why;
    } cases[] = {
        {"an INDEX offset size of 7", [this](auto& b) { b[cff + 4 + 2] = 7; },
         "the CFF Name INDEX has an offset size of 7"},
        {"a reserved byte in the Top DICT", [this](auto& b) { b[cff + 32] = 31; },
         "the CFF Top DICT holds a reserved operand"},
        {"charstrings past the table", [&](auto& b) { put16(b, charStrings + 1, 0xfff0); },
         "the CFF CharStrings INDEX lies outside 'CFF '"},
        {"a Private DICT past the table", [&](auto& b) { put32(b, privateDict + 1, 0x7fff0000); },
         "the CFF Private DICT lies outside 'CFF '"},
        {"charstrings of type 1",
         [&](auto& b) {
             // Turns the charset operator before CharStrings into CharstringType 1.
             b[charStrings - 4] = 139 + 1;
             // One-byte operands store their value plus 139, so 140 above stands for 1 and this
             // byte for 0. Four bytes replace four, so the CharStrings entry behind them does not
             // move.
             b[charStrings - 3] = 139;
             // Byte 12 opens a two-byte operator; together with the 6 after it, it reads as
             // CharstringType.
             b[charStrings - 2] = 12;
             b[charStrings - 1] = 6;
         },
         "the CFF charstrings are of a type the reader does not know"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        std::string why;
        EXPECT_FALSE(FontFace::load(bytes, "nimbus.otf", &why)) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
    // Cut anywhere, the font is refused or draws within its bytes (the sanitizers watch).
    for (size_t size = 0; size < good.size(); size += 499) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + std::ptrdiff_t(size));
        // Nothing is asserted: a null face and a drawn one are both accepted, and only a crash or
        // a sanitizer report fails. Rendering matters because glyph data is also read while
        // drawing.
        if (auto face = FontFace::load(cut, "nimbus.otf")) face->render("Ag8", 24, 0);
    }
    // The CFF table's own bytes, each flipped in turn every few hundred: refused or drawn safely.
    for (size_t at = cff; at < cff + 6000; at += 7) {
        // A fresh copy each time means that one byte is wrong at once. The step of 7 over 6000
        // bytes gives 858 trials.
        std::vector<uint8_t> bytes = good;
        // The mask flips four of the eight bits and can never leave a byte as it was.
        bytes[at] ^= 0xA5;
        if (auto face = FontFace::load(bytes, "nimbus.otf")) face->render("Ag8", 24, 0);
    }
}

// Runs labels against a temporary asset folder holding one good font, one text file posing as a
// font and one truncated font. The folder is filled before the base SetUp, so the engine finds the
// files in place.
class LabelTest : public testing::EngineTest {
  protected:
    std::string assetRoot() const override { return dir.str(); }
    void SetUp() override {
        if (!std::filesystem::exists(kSystemFont)) GTEST_SKIP() << "no " << kSystemFont;
        std::filesystem::create_directories(dir.path() / "fonts");
        std::filesystem::copy_file(kSystemFont, dir.path() / "fonts" / "arial.ttf");
        dir.writeText("fonts/bad.ttf", "definitely not a font file");
        // The shipped font cut short, as a damaged install leaves it.
        std::filesystem::copy_file(kSystemFont, dir.path() / "fonts" / "cut.ttf");
        // The same length as in the first damaged-font case, so the loader gives the same reason
        // about 'kern'.
        std::filesystem::resize_file(dir.path() / "fonts" / "cut.ttf", 2000);
        testing::EngineTest::SetUp();
    }
    TempDir dir;
};

TEST_F(LabelTest, ShowsItsTextAsItsTextureAndGrowsWithIt) {
    Ref<Label> label = Label::createWithTTF("0", "fonts/arial.ttf", 20);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getString(), "0");
    EXPECT_EQ(label->getFontSize(), 20.0f);
    EXPECT_EQ(label->getFontFile(), "fonts/arial.ttf");
    Texture* first = label->getTexture();
    ASSERT_TRUE(first);
    EXPECT_EQ(label->getContentSize(), first->getSize());
    // Copied before the text changes, to compare the later size with the original one.
    const Size one = label->getContentSize();

    label->setString("0");
    EXPECT_EQ(label->getTexture(), first); // unchanged text: no new picture
    label->setString("100");
    EXPECT_NE(label->getTexture(), first);
    EXPECT_GT(label->getContentSize().width, one.width);
    EXPECT_EQ(label->getContentSize().height, one.height);

    Texture* white = label->getTexture();
    label->setTextColor({255, 0, 0, 255});
    Texture* red = label->getTexture();
    EXPECT_NE(red, white);
    label->setTextColor({255, 0, 0, 255});
    EXPECT_EQ(label->getTexture(), red);
    const Image& pixels = red->getImage();
    bool sawInk = false;
    for (size_t i = 0; i < pixels.rgba.size(); i += 4) {
        // Uncovered pixels are left out. The others must be pure red even at soft edges, where
        // only alpha falls.
        if (pixels.rgba[i + 3] == 0) continue;
        sawInk = true;
        EXPECT_EQ(pixels.rgba[i], 255);
        EXPECT_EQ(pixels.rgba[i + 1], 0);
        EXPECT_EQ(pixels.rgba[i + 2], 0);
    }
    // Guards against a blank picture, for which the loop would check nothing and pass.
    EXPECT_TRUE(sawInk);
    EXPECT_EQ(label->getColor(), Color3B::white()); // the node's tint stays free
    EXPECT_EQ(logs().count(LogLevel::Error), 0u);
}

TEST_F(LabelTest, BoldnessThickensTheStrokesAndGrowsThePicture) {
    Ref<Label> label = Label::createWithTTF("1", "fonts/arial.ttf", 20);
    ASSERT_TRUE(label);
    // Fetches the texture on every call, because a change of boldness makes a new picture. Only
    // pixels about half covered or more count, so soft edges barely affect the comparison.
    auto ink = [&] {
        const Image& img = label->getTexture()->getImage();
        size_t n = 0;
        for (size_t i = 3; i < img.rgba.size(); i += 4)
            n += img.rgba[i] > 127;
        return n;
    };
    const Size regular = label->getContentSize();
    const size_t regularInk = ink();
    label->setBoldness(2);
    EXPECT_EQ(label->getBoldness(), 2);
    // Boldness 2 adds two pixels on every side, hence four in each direction.
    EXPECT_EQ(label->getContentSize().width, regular.width + 4);
    EXPECT_EQ(label->getContentSize().height, regular.height + 4);
    // A "1" is mostly one upright stroke: two pixels more on each side roughly doubles it.
    EXPECT_GT(ink(), regularInk * 3 / 2);
    // The colour and later text keep the boldness; out-of-range values are clamped.
    label->setString("10");
    label->setTextColor({255, 0, 0, 255});
    EXPECT_EQ(label->getBoldness(), 2);
    // Boldness is held between 0 and 4: 9 becomes 4, and -1 becomes 0.
    label->setBoldness(9);
    EXPECT_EQ(label->getBoldness(), 4);
    label->setBoldness(-1);
    EXPECT_EQ(label->getBoldness(), 0);
}

TEST_F(LabelTest, FixedDimensionsSetTheContentSizeAndPlaceTheText) {
    Ref<Label> label = Label::createWithTTF("7", "fonts/arial.ttf", 20, Size(100, 50),
                                            TextHAlignment::Right, TextVAlignment::Bottom);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), Size(100, 50));
    const Image& image = label->getTexture()->getImage();
    ASSERT_EQ(image.width, 100);
    ASSERT_EQ(image.height, 50);
    // Searches all rows, so even the leftmost ink of the digit must lie in the right quarter of
    // the 100-pixel box.
    auto [first, last] = inkColumns(image, 0, image.height);
    EXPECT_GT(first, 75);
    auto [topFirst, topLast] = inkColumns(image, 0, 20);
    EXPECT_EQ(topFirst, -1); // bottom aligned: nothing in the top rows
    (void)last;
    (void)topLast;
}

TEST_F(LabelTest, DrawsOneQuadWithItsTexture) {
    Ref<Scene> scene = Scene::create();
    director().runWithScene(scene);
    frames(1);
    Ref<Label> label = Label::createWithTTF("42", "fonts/arial.ttf", 20);
    ASSERT_TRUE(label);
    label->setPosition(Vec2(100, 100));
    label->setScale(1.5f);
    scene->addChild(label);
    DrawList list;
    director().buildDrawList(list);
    // Fatal because the first command is read next. The scene draws nothing itself, so the one
    // quad must be the label's.
    ASSERT_EQ(list.quadCount(), 1u);
    const DrawCommand& quad = list.commands()[0];
    EXPECT_EQ(quad.texture, label->getTexture());
    EXPECT_NEAR(quad.v[2].x - quad.v[0].x, label->getContentSize().width * 1.5f, 1e-3);
    // The anchor is the label's centre, so scaling spreads the quad evenly around x = 100 and its
    // midpoint stays there.
    EXPECT_NEAR((quad.v[0].x + quad.v[2].x) * 0.5f, 100, 1e-3);
}

// On a dense frame the text is drawn with as many more pixels, its size in points unchanged;
// when the frame's density changes, the next draw rasterises it again.
TEST_F(LabelTest, RasterisesAtTheFramesPixelsAPointKeepingItsSizeInPoints) {
    Ref<Scene> scene = Scene::create();
    director().runWithScene(scene);
    frames(1);
    struct Made {
        Ref<Label> label;
        Size plain;
    };
    std::vector<Made> labels;
    // A zero box lets the text set its own size, while the second box fixes it. Both layouts must
    // survive the change of density.
    for (Size box : {Size(0, 0), Size(100, 50)}) {
        Ref<Label> label = Label::createWithTTF("Level 12", "fonts/arial.ttf", 20, box);
        ASSERT_TRUE(label);
        label->setBoldness(1);
        scene->addChild(label);
        // Keeps the size in points from before the frame changes, as the reference for the checks
        // below.
        labels.push_back({label, label->getContentSize()});
    }
    const int plainWidth = labels[0].label->getTexture()->getWidth();

    // Twice 960 x 640 in each direction, the size restored at the end, so a point becomes two
    // pixels wide.
    director().setFrameSize(Size(1920, 1280));
    DrawList list;
    // The new picture is made while the draw list is built, so the textures can only be checked
    // after this call.
    director().buildDrawList(list);
    for (const Made& m : labels) {
        Texture* texture = m.label->getTexture();
        EXPECT_EQ(texture->getScale(), 2.0f);
        EXPECT_EQ(m.label->getContentSize(), m.plain);
        // Pictures have whole pixels, so the two densities round differently: 22.4 points take 23
        // pixels at one a point, but 45 at two, which is 22.5 points. One point of tolerance
        // covers that.
        EXPECT_NEAR(texture->getSize().width, m.plain.width, 1.0f);
        EXPECT_NEAR(texture->getSize().height, m.plain.height, 1.0f);
    }
    EXPECT_NEAR(labels[0].label->getTexture()->getWidth(), 2 * plainWidth, 3);
    // The quad drawn for it keeps the label's size in points.
    EXPECT_NEAR(list.commands()[0].v[2].x - list.commands()[0].v[0].x, labels[0].plain.width, 1e-3);

    Texture* dense = labels[0].label->getTexture();
    director().buildDrawList(list);
    EXPECT_EQ(labels[0].label->getTexture(), dense); // the same density: no new picture
    director().setFrameSize(Size(960, 640));
    director().buildDrawList(list);
    EXPECT_EQ(labels[0].label->getTexture()->getWidth(), plainWidth);
}

TEST_F(LabelTest, AFontThatCannotLoadGivesNullWithOneError) {
    EXPECT_FALSE(Label::createWithTTF("1", "fonts/missing.ttf", 20));
    // Asking again for a font that failed gives null again but adds no second message, as the list
    // below shows.
    EXPECT_FALSE(Label::createWithTTF("2", "fonts/missing.ttf", 20));
    EXPECT_FALSE(Label::createWithTTF("3", "fonts/bad.ttf", 20));
    EXPECT_FALSE(Label::createWithTTF("4", "fonts/cut.ttf", 20));
    EXPECT_FALSE(Label::createWithTTF("5", "fonts/cut.ttf", 20));
    // The game's stand-in for a label whose font failed has no font and asks for none.
    Ref<Label> standIn = makeRef<Label>();
    standIn->initEmpty();
    standIn->setString("6");
    std::vector<std::string> texts;
    for (const auto& l : logs().lines())
        texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "cannot read asset 'fonts/missing.ttf': no such file",
                         "cannot read asset 'fonts/fallback.ttf': no such file",
                         "cannot load font 'fonts/bad.ttf': not a TrueType or OpenType font (a "
                         "font collection, or another format)",
                         "cannot load font 'fonts/cut.ttf': table 'kern' lies outside the file"}));
}

// A label whose font is missing, damaged or of another kind still shows its text, in the fallback
// font the assets carry; each refused font says why once.
TEST_F(LabelTest, AFontThatCannotLoadDrawsWithTheFallbackFont) {
    const std::filesystem::path fallback =
        std::filesystem::path(TARVOLIN_TEST_ASSET_DIR) / FontCache::kFallbackFont;
    if (!std::filesystem::exists(fallback)) GTEST_SKIP() << "the generated assets are not built";
    // Copied before the first label is made, so the fallback is there when the first font fails.
    std::filesystem::copy_file(fallback, dir.path() / FontCache::kFallbackFont);
    std::string why;
    ASSERT_TRUE(FontFace::load(readBytes(fallback), "fallback.ttf", &why)) << why;
    // The list repeats a missing font and ends with the fallback asked for by name. Neither adds
    // an error, so the three logged belong to the missing, bad and cut fonts.
    for (const char* font : {"fonts/missing.ttf", "fonts/bad.ttf", "fonts/cut.ttf",
                             "fonts/missing.ttf", "fonts/fallback.ttf"}) {
        Ref<Label> label = Label::createWithTTF("Time 1:05 +3%", font, 20);
        ASSERT_TRUE(label) << font;
        const Image& image = label->getTexture()->getImage();
        EXPECT_GT(image.width, 100) << font;
        EXPECT_GT(inkOf(image), 200) << font;
    }
    EXPECT_EQ(logs().count(LogLevel::Error), 3u);
    // Every printable character has a shape of its own; lower case draws as capitals.
    std::unique_ptr<FontFace> face = FontFace::load(readBytes(fallback), "fallback.ttf");
    ASSERT_TRUE(face);
    // Compares whole pixel buffers, so the two letters must match exactly, not just look alike.
    EXPECT_EQ(face->render("a", 20, 0).rgba, face->render("A", 20, 0).rgba);
    EXPECT_NE(face->render("8", 20, 0).rgba, face->render("B", 20, 0).rgba);
    const Image space = face->render(" ", 20, 0);
    EXPECT_EQ(inkOf(space), 0);
    // Covers the 94 printable ASCII characters after the space, which is checked apart because it
    // must have no ink. The last increment gives 127, which still fits a signed char, so the loop
    // ends.
    for (char c = '!'; c <= '~'; ++c)
        EXPECT_GT(inkOf(face->render(std::string(1, c), 20, 0)), 0) << c;
}

} // namespace
} // namespace engine
