// The fallback font: printable ASCII drawn on a 5 x 7 grid, each row's run of set cells one
// rectangle, written as a TrueType file with only the tables a glyph reader needs.
#include "fallback_font.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace art {
namespace {

// Rows top to bottom, '#' set. Lower-case letters use the capitals' shapes.
struct Pattern {
    // The key rowsOf() looks up; capitals stand in for lower-case letters, so those need no entry.
    char c;
    // Each row must hold five characters, because glyphFor() reads indexes 0 to 4 without checking
    // the length.
    std::array<std::string_view, 7> rows;
};

// clang-format off
constexpr Pattern kPatterns[] = {
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'"', {".#.#.", ".#.#.", ".....", ".....", ".....", ".....", "....."}},
    {'#', {".#.#.", "#####", ".#.#.", ".#.#.", ".#.#.", "#####", ".#.#."}},
    {'$', {"..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."}},
    {'%', {"##..#", "##..#", "...#.", "..#..", ".#...", "#..##", "#..##"}},
    {'&', {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
    {'\'', {"..#..", "..#..", ".....", ".....", ".....", ".....", "....."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {'*', {".....", "..#..", "#.#.#", ".###.", "#.#.#", "..#..", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {',', {".....", ".....", ".....", ".....", "..#..", "..#..", ".#..."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {';', {".....", ".##..", ".##..", ".....", ".##..", "..#..", ".#..."}},
    {'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'@', {".###.", "#...#", "....#", ".##.#", "#.#.#", "#.#.#", ".###."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'[', {".###.", ".#...", ".#...", ".#...", ".#...", ".#...", ".###."}},
    {'\\', {"#....", "#....", ".#...", "..#..", "...#.", "....#", "....#"}},
    {']', {".###.", "...#.", "...#.", "...#.", "...#.", "...#.", ".###."}},
    {'^', {"..#..", ".#.#.", "#...#", ".....", ".....", ".....", "....."}},
    {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {'`', {".#...", "..#..", ".....", ".....", ".....", ".....", "....."}},
    {'{', {"...#.", "..#..", "..#..", ".#...", "..#..", "..#..", "...#."}},
    {'|', {"..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'}', {".#...", "..#..", "..#..", "...#.", "..#..", "..#..", ".#..."}},
    {'~', {".....", ".....", ".#...", "#.#.#", "...#.", ".....", "....."}},
};
// clang-format on

// The missing glyph: a hollow box.
constexpr std::array<std::string_view, 7> kMissing = {"#####", "#...#", "#...#", "#...#",
                                                      "#...#", "#...#", "#####"};

// The em square is ten cells high. A glyph fills at most 500 x 700 units and stands on the
// baseline, so it stays below the ascent of 800 and never uses the space under 0.
constexpr int kUnitsPerEm = 1000;
constexpr int kCell = 100;    // font units a grid cell
constexpr int kAdvance = 600; // five cells and a cell of space
constexpr int kAscent = 800, kDescent = -200;
// The character map holds this range as one segment, so the glyphs must follow it without gaps.
// kLast must stay below 127, or the char loop in fallbackFont() could not end where char is
// signed.
constexpr char kFirst = ' ', kLast = '~';

// TrueType numbers are big-endian. Masking the bytes also stores negative values in two's
// complement: -200 becomes FF 38.
void put16(std::vector<uint8_t>& out, int value) {
    out.push_back(uint8_t((value >> 8) & 0xFF));
    out.push_back(uint8_t(value & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, int(value >> 16));
    put16(out, int(value & 0xFFFF));
}

// Folds lower case to capitals before a linear search. A character without a pattern gets the
// hollow box, so the caller always has rows to draw.
const std::array<std::string_view, 7>& rowsOf(char c) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    for (const Pattern& p : kPatterns)
        if (p.c == c) return p.rows;
    return kMissing;
}

// One glyph's 'glyf' entry: a rectangle for each run of set cells, clockwise, points on the curve.
std::vector<uint8_t> glyphFor(const std::array<std::string_view, 7>& rows) {
    // Font units with y pointing up: y0 is the bottom edge and y1 the top.
    struct Rect {
        int x0, y0, x1, y1;
    };
    std::vector<Rect> rects;
    for (int r = 0; r < 7; ++r) {
        const std::string_view row = rows[size_t(r)];
        // The loop has no step of its own: x moves on by one over a clear cell, or jumps to the
        // end of a run. A row such as "#...#" gives two rectangles, x 0 to 100 and 400 to 500.
        for (int x = 0; x < 5;) {
            if (row[size_t(x)] != '#') {
                ++x;
                continue;
            }
            int end = x;
            while (end < 5 && row[size_t(end)] == '#')
                ++end;
            // Rows count downwards and font units upwards, so row 0 has its top at 700 and row 6
            // rests on the baseline, from 100 down to 0.
            const int top = (7 - r) * kCell;
            rects.push_back({x * kCell, top - kCell, end * kCell, top});
            x = end;
        }
    }
    std::vector<uint8_t> out;
    if (rects.empty()) return out; // an empty glyph has no bytes at all
    int minX = rects[0].x0, minY = rects[0].y0, maxX = rects[0].x1, maxY = rects[0].y1;
    for (const Rect& r : rects) {
        minX = std::min(minX, r.x0);
        minY = std::min(minY, r.y0);
        maxX = std::max(maxX, r.x1);
        maxY = std::max(maxY, r.y1);
    }
    // The glyph header: the number of contours, one for each rectangle, then the bounding box.
    put16(out, int(rects.size()));
    put16(out, minX);
    put16(out, minY);
    put16(out, maxX);
    put16(out, maxY);
    // The index of each contour's last point. Two rectangles of four points end at 3 and 7.
    for (size_t i = 0; i < rects.size(); ++i)
        put16(out, int(i * 4 + 3));
    put16(out, 0); // no instructions
    // Every point on the curve, with both coordinates as 16-bit deltas.
    for (size_t i = 0; i < rects.size() * 4; ++i)
        out.push_back(1);
    // Coordinates are stored as steps from the previous point. The first starts from (0, 0), and
    // the position carries over from one rectangle to the next. For the top bar of 'T' the x steps
    // are 0, 0, 500, 0 and the y steps 600, 100, 0, -100.
    int px = 0, py = 0;
    std::vector<int> xs, ys;
    for (const Rect& r : rects) {
        // Bottom left, top left, top right, bottom right: clockwise with y up, the direction
        // TrueType uses for filled outlines.
        const int cornersX[4] = {r.x0, r.x0, r.x1, r.x1};
        const int cornersY[4] = {r.y0, r.y1, r.y1, r.y0};
        for (int k = 0; k < 4; ++k) {
            xs.push_back(cornersX[k] - px);
            ys.push_back(cornersY[k] - py);
            px = cornersX[k];
            py = cornersY[k];
        }
    }
    // The format wants all x steps first and then all y steps, not pairs.
    for (int dx : xs)
        put16(out, dx);
    for (int dy : ys)
        put16(out, dy);
    // Padding keeps the start of every glyph on a four-byte boundary in the joined table.
    while (out.size() % 4)
        out.push_back(0);
    return out;
}

// Adds the data as big-endian 32-bit words, wrapping on overflow. Bytes past the end count as
// zero, so a table has the same sum with or without its padding: 01 02 03 04 05 gives 01020304 +
// 05000000 = 06020304.
uint32_t checksum(const std::vector<uint8_t>& data) {
    uint32_t sum = 0;
    for (size_t i = 0; i < data.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < data.size() ? data[i + k] : 0);
        sum += word;
    }
    return sum;
}

} // namespace

// Builds a whole font file in memory. The glyphs come first, since the other tables depend on
// their number and sizes; then the tables are joined behind a directory, and the checksum in
// 'head' is filled in last.
std::vector<uint8_t> fallbackFont() {
    // Glyph 0 is the missing glyph; glyph 1 + (c - ' ') draws character c.
    std::vector<std::vector<uint8_t>> glyphs{glyphFor(kMissing)};
    for (char c = kFirst; c <= kLast; ++c)
        glyphs.push_back(glyphFor(rowsOf(c)));
    const int count = int(glyphs.size());

    // 'loca' holds where each glyph starts in 'glyf'. A reader takes a glyph's length from the
    // next entry, so the space, which has no bytes, shows as two equal offsets.
    std::vector<uint8_t> glyf, loca;
    for (const auto& g : glyphs) {
        put32(loca, uint32_t(glyf.size()));
        glyf.insert(glyf.end(), g.begin(), g.end());
    }
    // One entry more than there are glyphs, to give the last glyph its end.
    put32(loca, uint32_t(glyf.size()));

    std::vector<uint8_t> head;
    put32(head, 0x00010000); // version
    put32(head, 0x00010000); // font revision
    put32(head, 0);          // checksum adjustment, filled below
    put32(head, 0x5F0F3CF5); // magic
    put16(head, 0x000B);     // flags: baseline at 0, integer scaling
    put16(head, kUnitsPerEm);
    for (int i = 0; i < 4; ++i)
        put32(head, 0); // created, modified
    // Four values form the font's bounding box: left, bottom, right and top. It is taken from the
    // shared metrics, a box that holds every glyph.
    put16(head, 0);
    put16(head, kDescent);
    put16(head, kAdvance);
    put16(head, kAscent);
    put16(head, 0); // style
    put16(head, 8); // smallest readable size
    put16(head, 2); // direction hint
    // Must agree with put32 in the 'loca' loop; 0 would mean 16-bit offsets.
    put16(head, 1); // long glyph offsets
    put16(head, 0); // glyph data format

    std::vector<uint8_t> hhea;
    put32(hhea, 0x00010000);
    put16(hhea, kAscent);
    put16(hhea, kDescent);
    put16(hhea, 0); // line gap
    put16(hhea, kAdvance);
    put16(hhea, 0);        // min left side bearing
    put16(hhea, 0);        // min right side bearing
    put16(hhea, kAdvance); // max extent
    put16(hhea, 1);        // caret slope rise
    put16(hhea, 0);        // run
    put16(hhea, 0);        // offset
    for (int i = 0; i < 4; ++i)
        put16(hhea, 0);
    put16(hhea, 0); // metric data format
    // The number of advance and bearing pairs in 'hmtx', which therefore needs one pair for each
    // glyph.
    put16(hhea, count);

    std::vector<uint8_t> hmtx;
    for (int i = 0; i < count; ++i) {
        put16(hmtx, kAdvance);
        put16(hmtx, 0);
    }

    std::vector<uint8_t> maxp;
    put32(maxp, 0x00005000); // version 0.5: the glyph count only
    put16(maxp, count);

    // One segment maps ' '..'~' onto glyphs 1.., then the closing segment.
    std::vector<uint8_t> cmap;
    // The table header: version 0 and one subtable, for platform 3, encoding 1 (Windows, Unicode
    // BMP). It starts at byte 12, after the 4-byte header and this 8-byte record.
    put16(cmap, 0);
    put16(cmap, 1);
    put16(cmap, 3);
    put16(cmap, 1);
    put32(cmap, 12);
    put16(cmap, 4);  // format
    put16(cmap, 32); // length
    put16(cmap, 0);  // language
    put16(cmap, 4);  // twice the segment count
    put16(cmap, 4);  // search range
    put16(cmap, 1);  // entry selector
    put16(cmap, 0);  // range shift
    // Parallel arrays follow, one value for each segment: end codes, start codes, deltas and range
    // offsets. The format requires the last segment to end at 0xFFFF. Another segment would also
    // change the length, the doubled count and the search fields above.
    put16(cmap, kLast);
    put16(cmap, 0xFFFF);
    put16(cmap, 0); // reserved
    put16(cmap, kFirst);
    put16(cmap, 0xFFFF);
    // The delta is added to the character code to get the glyph: 'A' is 65, and 65 - 31 = 34. In
    // the closing segment 0xFFFF + 1 wraps to 0, the missing glyph.
    put16(cmap, 1 - kFirst); // delta
    put16(cmap, 1);
    put16(cmap, 0); // range offsets
    put16(cmap, 0);

    // Kept in alphabetical order of tag, as readers may use a binary search on the directory. The
    // entries only point to the vectors above.
    struct Table {
        const char* tag;
        std::vector<uint8_t>* data;
    } tables[] = {{"cmap", &cmap}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
                  {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}};
    const int tableCount = int(std::size(tables));
    std::vector<uint8_t> out;
    put32(out, 0x00010000);
    put16(out, tableCount);
    // The largest power of two not above the table count is 4 for these seven tables, so the
    // fields are 64, its logarithm 2, and 112 - 64 = 48. With eight tables the 64 and the 2 would
    // have to change.
    put16(out, 64); // search range: 4 tables * 16
    put16(out, 2);
    put16(out, tableCount * 16 - 64);
    // Table data begins after the 12-byte header and seven 16-byte records, at byte 124.
    uint32_t offset = uint32_t(12 + 16 * tableCount);
    size_t headAt = 0;
    for (const Table& t : tables) {
        for (int k = 0; k < 4; ++k)
            out.push_back(uint8_t(t.tag[k]));
        put32(out, checksum(*t.data));
        put32(out, offset);
        // The directory gives the true length, while the offset moves on by the length rounded up
        // to four: the 6 bytes of 'maxp' take up 8.
        put32(out, uint32_t(t.data->size()));
        if (std::string_view(t.tag) == "head") headAt = offset;
        offset += uint32_t((t.data->size() + 3) / 4 * 4);
    }
    // Must use the same order and padding as the loop above, or the recorded offsets would point
    // to the wrong bytes.
    for (const Table& t : tables) {
        out.insert(out.end(), t.data->begin(), t.data->end());
        while (out.size() % 4)
            out.push_back(0);
    }
    // Chosen so that the finished file sums to 0xB1B0AFBA. It has to be computed while the field
    // is still zero and after all other bytes are final.
    const uint32_t adjustment = 0xB1B0AFBAu - checksum(out);
    // The field lies 8 bytes into 'head', behind the two version numbers, and is written high byte
    // first.
    for (int k = 0; k < 4; ++k)
        out[headAt + 8 + size_t(k)] = uint8_t(adjustment >> (24 - 8 * k));
    return out;
}

} // namespace art
