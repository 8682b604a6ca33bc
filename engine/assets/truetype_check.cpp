// The font check walks the structures in the order and the way the reader (stb_truetype) reads
// them, so that each rule below matches one read the reader makes without a bounds check of its
// own.
#include "engine/assets/truetype_check.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// A glyph's outline, once expanded through its components, is held in memory at once by the
// reader; fonts for text need a few hundred points a glyph.
constexpr uint64_t kMaxExpandedPoints = 1u << 18;
// Tested twice: against the depth the walk has recursed to, and against the heights in heights_. A
// component that was already checked returns before the depth test, so the depth alone would pass
// a long chain whose lower glyphs come first in the font.
constexpr int kMaxComponentDepth = 16;
// Steps of one CFF glyph's charstring, subroutines included, and of all of them: a text face's
// glyph takes a few hundred, while subroutines calling each other could multiply without end.
constexpr uint64_t kMaxGlyphSteps = 1u << 16;
// One budget shared by the whole font. At 65536 steps a glyph, 1024 glyphs would use it up, so a
// font with tens of thousands of costly glyphs is refused in bounded time.
constexpr uint64_t kMaxCharStringSteps = 1u << 26;
// The reader stores outline coordinates in 16 bits, also after a component's transform.
constexpr double kMaxCoordinate = 32767;

// The points' extent of a glyph (after its components' transforms).
struct Box {
    // Until the first point arrives the four bounds mean nothing. Comparing against their zeros
    // would pull the origin into the box: points from 100 to 200 would give minX 0.
    bool empty = true;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    void add(double x, double y) {
        if (empty) {
            minX = maxX = x;
            minY = maxY = y;
            empty = false;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

// A range of the file; every read is checked against it.
struct Bytes {
    // A view that does not own its memory, so the file's bytes must outlive it. The accessors
    // below trust their offsets; has() is the gate that callers pass first.
    const uint8_t* data = nullptr;
    uint64_t size = 0;

    // The length is compared with what is left after the offset, since offset + length could wrap.
    // With size 10, has(8, 2) and has(10, 0) hold, has(8, 3) does not, and has(11, 0) stops at the
    // first test, before size - offset could wrap below zero.
    bool has(uint64_t offset, uint64_t length) const {
        return offset <= size && length <= size - offset;
    }
    // Font files are big-endian: the bytes 01 02 give 258 on any machine.
    uint16_t u16(uint64_t offset) const { return uint16_t(data[offset] << 8 | data[offset + 1]); }
    int16_t s16(uint64_t offset) const { return int16_t(u16(offset)); }
    uint32_t u32(uint64_t offset) const {
        // The bytes are widened before the shift, because a byte of 0x80 or more, promoted to int
        // and shifted by 24, would run into the sign bit.
        return uint32_t(data[offset]) << 24 | uint32_t(data[offset + 1]) << 16 |
               uint32_t(data[offset + 2]) << 8 | uint32_t(data[offset + 3]);
    }
    // Shares the bytes without copying them and without a check, so the range must have passed
    // has() or an equivalent test.
    Bytes slice(uint64_t offset, uint64_t length) const { return {data + offset, length}; }
    // Needs offset <= size, else the remaining size wraps to a huge number and later has() calls
    // would pass.
    Bytes from(uint64_t offset) const { return {data + offset, size - offset}; }
};

// Meant for one run: the steps fill members that later steps index without checking again, so
// their order in run() matters. A step that fails leaves its reason in why_ and false travels up
// to the caller.
class Checker {
  public:
    // The string is held by reference and must be empty at the start, since run() takes any text
    // in it as a failure.
    Checker(Bytes file, std::string& why) : file_(file), why_(why) {}

    bool run(TrueTypeFacts& facts) {
        if (!file_.has(0, 12)) return fail("shorter than a table directory");
        const uint32_t version = file_.u32(0);
        if (version != 0x00010000u && version != 0x74727565u /* 'true' */ &&
            version != 0x4F54544Fu /* 'OTTO' */)
            return fail("not a TrueType or OpenType font (a font collection, or another format)");
        // A directory record takes 16 bytes after the 12-byte header, so 10 tables need a file of
        // at least 172 bytes.
        const uint16_t tables = file_.u16(4);
        if (tables == 0 || !file_.has(12, uint64_t(tables) * 16))
            return fail("the table directory lies outside the file");
        // Set once the directory is known to fit, because table() reads the records with no check
        // of its own.
        tableCount_ = tables;

        Bytes cmap, head, hhea, hmtx, loca, maxp, kern, gpos, cff;
        // For an optional table false can mean absent or out of range. Absence writes no reason,
        // so the test of why_ further down tells the two apart.
        const bool hasKern = table("kern", kern, false);
        const bool hasGpos = table("GPOS", gpos, false);
        // The reader draws 'glyf' outlines when the font has them, else the CFF ones.
        const bool hasGlyf = table("glyf", glyf_, false);
        // Skipped when there is a 'glyf' table, so a damaged 'CFF ' beside it does not refuse the
        // font.
        const bool hasCff = !hasGlyf && table("CFF ", cff, false);
        if (!why_.empty()) return false;
        if (!hasGlyf && !hasCff) return fail("not a font with outlines ('glyf' or 'CFF ')");
        if (!table("cmap", cmap) || !table("head", head) || !table("hhea", hhea) ||
            !table("hmtx", hmtx) || (hasGlyf && !table("loca", loca)) || !table("maxp", maxp))
            return false;

        // Covers the two fields read here, the units per em at 18 and the glyph offset format at
        // 50.
        if (head.size < 54) return fail("'head' is too short");
        // Scaling a font to pixels divides by this number, so zero must not get through.
        const uint16_t unitsPerEm = head.u16(18);
        if (unitsPerEm < 16 || unitsPerEm > 16384) return fail("'head' has no sane units per em");
        // 0 means 'loca' holds 16-bit halved offsets, 1 means 32-bit byte offsets; checkLoca()
        // turns both into bytes.
        longOffsets_ = head.u16(50);
        if (longOffsets_ > 1) return fail("'head' names an unknown glyph offset format");
        if (maxp.size < 6) return fail("'maxp' is too short");
        numGlyphs_ = maxp.u16(4);
        if (numGlyphs_ == 0) return fail("'maxp' counts no glyphs");
        if (hhea.size < 36) return fail("'hhea' is too short");
        // The first longMetrics glyphs have an advance and a bearing (4 bytes), the rest a bearing
        // alone (2 bytes) and share the last advance. So there must be at least one, and no more
        // than the glyphs, or the subtraction below would wrap. For 100 glyphs with 40 long
        // metrics 'hmtx' needs 160 + 120 = 280 bytes.
        const uint16_t longMetrics = hhea.u16(34);
        if (longMetrics == 0 || longMetrics > numGlyphs_)
            return fail("'hhea' counts metrics for no glyph or more glyphs than there are");
        if (uint64_t(longMetrics) * 4 + uint64_t(numGlyphs_ - longMetrics) * 2 > hmtx.size)
            return fail("'hmtx' is shorter than its glyphs' metrics");
        // The glyph count handed out. checkCff() lowers it when there are fewer charstrings than
        // 'maxp' counts glyphs.
        uint64_t drawable = numGlyphs_;
        // checkLoca() must come first: checkGlyph() slices 'glyf' by starts_ without testing the
        // range again.
        if (hasGlyf && (!checkLoca(loca) || !checkGlyphs())) return false;
        if (hasCff && !checkCff(cff, drawable)) return false;
        if (!checkCmap(cmap)) return false;
        // The reader kerns with GPOS when there is one, else with 'kern'.
        if (hasGpos && !checkGpos(gpos)) return false;
        // When there is a GPOS table, 'kern' is left unchecked beyond its place in the file, as it
        // is not read then.
        if (!hasGpos && hasKern && !checkKern(kern)) return false;
        // Written after the last check, so a refused font leaves the caller's facts as they were.
        facts.numGlyphs = int(drawable);
        return true;
    }

  private:
    // Keeps the first reason, which comes from the innermost check and is the most exact; a caller
    // further out can't overwrite it. It returns false so that checks can end with "return
    // fail(...)".
    bool fail(const std::string& reason) {
        if (why_.empty()) why_ = reason;
        return false;
    }

    // The first table with the tag, as the reader takes it.
    bool table(const char* tag, Bytes& out, bool required = true) {
        for (uint64_t i = 0; i < tableCount_; ++i) {
            const uint64_t record = 12 + 16 * i;
            // The first record with the tag decides. If its range is bad the lookup fails there
            // and does not try a second record with the same tag.
            if (std::memcmp(file_.data + record, tag, 4) != 0) continue;
            // The offset counts from the start of the file, not from the directory. Both are
            // 32-bit values, and has() compares them in 64 bits.
            const uint32_t offset = file_.u32(record + 8), length = file_.u32(record + 12);
            if (!file_.has(offset, length))
                return fail(std::string("table '") + tag + "' lies outside the file");
            out = file_.slice(offset, length);
            return true;
        }
        if (required) fail(std::string("no '") + tag + "' table");
        return false;
    }

    bool checkLoca(const Bytes& loca) {
        // There is one entry more than there are glyphs, because glyph g ends where glyph g + 1
        // starts. For 100 glyphs that is 202 bytes in the short format and 404 in the long one.
        const uint64_t entry = longOffsets_ ? 4 : 2;
        if (!loca.has(0, (uint64_t(numGlyphs_) + 1) * entry))
            return fail("'loca' is shorter than its glyph count");
        // Kept in bytes for both formats: a short entry of 50 becomes 100.
        starts_.resize(size_t(numGlyphs_) + 1);
        for (uint64_t g = 0; g <= numGlyphs_; ++g)
            starts_[g] = longOffsets_ ? uint64_t(loca.u32(g * 4)) : uint64_t(loca.u16(g * 2)) * 2;
        // Rising starts keep a glyph's length from wrapping, and the bound on the next start keeps
        // its bytes inside 'glyf'. Equal neighbours are fine and mean a glyph without an outline.
        for (uint64_t g = 0; g < numGlyphs_; ++g) {
            if (starts_[g] > starts_[g + 1] || starts_[g + 1] > glyf_.size)
                return fail("glyph " + std::to_string(g) + " lies outside 'glyf'");
        }
        return true;
    }

    // Starts from clean per-glyph results and then visits the glyphs in order. A component is
    // checked when a composite first needs it and its results are reused afterwards, so shared
    // parts cost one check.
    bool checkGlyphs() {
        points_.assign(numGlyphs_, 0);
        state_.assign(numGlyphs_, 0);
        heights_.assign(numGlyphs_, 0);
        boxes_.assign(numGlyphs_, Box{});
        for (uint64_t g = 0; g < numGlyphs_; ++g)
            if (!checkGlyph(g, 0)) return false;
        return true;
    }

    // Fills points_[g] with the glyph's expanded point count (a bound on what the reader holds).
    bool checkGlyph(uint64_t g, int depth) {
        // points_, heights_ and boxes_ are final for this glyph, so the caller can read them
        // straight away.
        if (state_[g] == 2) return true;
        // The walk has come back to a glyph it is still inside, such as 5 using 7 and 7 using 5.
        // Expanding that would never end.
        if (state_[g] == 1) return fail("glyph " + std::to_string(g) + " contains itself");
        // Bounds this function's own recursion on the way down; the height test below covers
        // components that were finished earlier.
        if (depth > kMaxComponentDepth)
            return fail("glyph " + std::to_string(g) + " nests components too deeply");
        const std::string name = "glyph " + std::to_string(g);
        const uint64_t length = starts_[g + 1] - starts_[g];
        // Must be set before the components are followed, or a cycle would not be noticed.
        state_[g] = 1;
        // A glyph such as a space keeps the values from checkGlyphs(): no points, height 0 and an
        // empty box.
        if (length == 0) {
            state_[g] = 2;
            return true;
        }
        const Bytes glyph = glyf_.slice(starts_[g], length);
        // The header is the contour count and four box values. Those box values are not used; the
        // box is worked out from the points themselves.
        if (length < 10) return fail(name + " is shorter than its header");
        // Positive for a simple glyph, negative for a composite. Zero falls through both branches
        // and is recorded as a glyph without points.
        const int contours = glyph.s16(0);
        uint64_t points = 0;
        int height = 0;
        Box box;
        if (contours > 0) {
            if (!checkSimpleGlyph(glyph, contours, points, box))
                return fail(name + " " + why_simple_);
        } else if (contours < 0) {
            // Component records follow the 10-byte header one after another. A round moves on by
            // at least 6 bytes, so a record that keeps promising another runs into the bounds test
            // and the loop ends.
            uint64_t at = 10;
            bool more = true;
            while (more) {
                if (!glyph.has(at, 4)) return fail(name + ": a component lies outside the glyph");
                const uint16_t flags = glyph.u16(at);
                const uint16_t component = glyph.u16(at + 2);
                at += 4;
                // Bit 2 says the two arguments are an offset. Without it they are point numbers to
                // be matched, which is not supported, so the font is refused.
                if (!(flags & 2)) return fail(name + ": a component placed by matching points");
                // Bytes still to come in this record: the two arguments as words or bytes, then
                // one scale, two scales or a full 2x2 matrix. If several transform bits are set
                // the first in this order counts. Flags 1 and 128 together give 4 + 8 = 12.
                uint64_t extra = (flags & 1) ? 4 : 2;
                if (flags & 8)
                    extra += 2;
                else if (flags & 64)
                    extra += 4;
                else if (flags & 128)
                    extra += 8;
                // Covers all the argument and transform reads below, which are not tested one by
                // one.
                if (!glyph.has(at, extra))
                    return fail(name + ": a component lies outside the glyph");
                // The transform, read as the reader reads it.
                double mtx[6] = {1, 0, 0, 1, 0, 0};
                // Reads ahead on its own position, while at moves on by extra. The two stay in
                // step because both follow the same flag order.
                uint64_t read = at;
                if (flags & 1) {
                    mtx[4] = glyph.s16(read);
                    mtx[5] = glyph.s16(read + 2);
                    read += 4;
                } else {
                    mtx[4] = int8_t(glyph.data[read]);
                    mtx[5] = int8_t(glyph.data[read + 1]);
                    read += 2;
                }
                if (flags & 8) {
                    // Scales are fixed-point numbers with 14 fraction bits: 16384 is 1.0 and 8192
                    // is 0.5, so they range from -2 to just under 2.
                    mtx[0] = mtx[3] = glyph.s16(read) / 16384.0;
                } else if (flags & 64) {
                    mtx[0] = glyph.s16(read) / 16384.0;
                    mtx[3] = glyph.s16(read + 2) / 16384.0;
                } else if (flags & 128) {
                    for (int k = 0; k < 4; ++k)
                        mtx[k] = glyph.s16(read + 2 * uint64_t(k)) / 16384.0;
                }
                at += extra;
                // Must precede the recursion, which indexes the per-glyph vectors with this
                // number.
                if (component >= numGlyphs_)
                    return fail(name + ": a component names a glyph that does not exist");
                // The component is finished first, so that its point count, height and box can be
                // added to this glyph below.
                if (!checkGlyph(component, depth + 1)) return false;
                points += points_[component];
                // Tested after each addition, because a small file can multiply its points: a
                // glyph made of two copies of the one before doubles the count at every level. A
                // simple glyph stays below the limit by itself, with at most 65536 + 2 * 32767 =
                // 131070.
                if (points > kMaxExpandedPoints) return fail(name + " has too many points");
                // One more than the deepest component. In a chain where glyph 1 uses 0, glyph 2
                // uses 1 and so on, each walk starts at depth 0 and finds its component done, yet
                // glyph 17 reaches height 17 and is refused here.
                height = std::max(height, heights_[component] + 1);
                if (height > kMaxComponentDepth) return fail(name + " nests components too deeply");
                const Box& part = boxes_[component];
                if (!part.empty) {
                    // The lengths of the matrix's two rows of values, by which the reader
                    // multiplies the finished coordinates, offset included. With a scale of 0.5, x
                    // = 100 and an offset of 40, the result is 0.5 * (50 + 40) = 45.
                    const double m = std::sqrt(mtx[0] * mtx[0] + mtx[1] * mtx[1]);
                    const double n = std::sqrt(mtx[2] * mtx[2] + mtx[3] * mtx[3]);
                    // An affine transform takes the extremes of a box to its corners, so four
                    // corners bound all the part's points. For a turned part the result may be
                    // larger than the points need, which errs towards refusing.
                    for (double x : {part.minX, part.maxX})
                        for (double y : {part.minY, part.maxY})
                            box.add(m * (mtx[0] * x + mtx[2] * y + mtx[4]),
                                    n * (mtx[1] * x + mtx[3] * y + mtx[5]));
                    if (box.minX < -kMaxCoordinate || box.maxX > kMaxCoordinate ||
                        box.minY < -kMaxCoordinate || box.maxY > kMaxCoordinate)
                        return fail(name + ": a component is placed out of range");
                }
                // Bit 32 announces another component record.
                more = flags & 32;
            }
        }
        // The results are stored before the state becomes 2, which tells later callers that they
        // can be used.
        points_[g] = points;
        heights_[g] = height;
        boxes_[g] = box;
        state_[g] = 2;
        return true;
    }

    // Follows the glyph's bytes in file order: contour ends, instruction length, instructions,
    // flags, x deltas, y deltas. The start of one part is known only after the one before it was
    // read. Reasons go to why_simple_, and checkGlyph() puts the glyph's name in front.
    bool checkSimpleGlyph(const Bytes& glyph, int contours, uint64_t& points, Box& box) {
        auto bad = [this](const char* reason) {
            why_simple_ = reason;
            return false;
        };
        const uint64_t ends = 10;
        // Two bytes for a contour's end and two more for the instruction length read further down.
        if (!glyph.has(ends, uint64_t(contours) * 2 + 2)) return bad("lies outside its bytes");
        int previous = -1;
        std::vector<uint16_t> contourEnds(static_cast<size_t>(contours));
        for (int c = 0; c < contours; ++c) {
            // Ends must rise strictly, so a contour has at least one point. Starting from -1 lets
            // the first contour end at point 0.
            const int end = glyph.u16(ends + 2 * uint64_t(c));
            if (end <= previous) return bad("has contours out of order");
            contourEnds[size_t(c)] = uint16_t(end);
            previous = end;
        }
        // Ends are point numbers from 0, so the last one gives the count: ends 3 and 7 make 8
        // points. There is at least one and at most 65536.
        const uint64_t count = uint64_t(previous) + 1;
        const uint64_t instructions = glyph.u16(ends + uint64_t(contours) * 2);
        // Instructions are stepped over, not run. With two contours the ends lie at 10 to 13, the
        // length at 14 and the instructions from 16.
        uint64_t at = ends + uint64_t(contours) * 2 + 2 + instructions;
        if (at > glyph.size) return bad("lies outside its bytes");
        std::vector<uint8_t> flags(count);
        // Flags are run-length coded. Bit 8 says the next byte counts further points with the same
        // flag, so 09 03 describes four points. A run that goes on past the last point is cut off
        // by the loop.
        uint8_t flag = 0, repeat = 0;
        for (uint64_t i = 0; i < count; ++i) {
            if (repeat == 0) {
                if (!glyph.has(at, 1)) return bad("lies outside its bytes");
                flag = glyph.data[at++];
                if (flag & 8) {
                    if (!glyph.has(at, 1)) return bad("lies outside its bytes");
                    repeat = glyph.data[at++];
                }
            } else {
                --repeat;
            }
            flags[i] = flag;
        }
        // The coordinates, as deltas; the reader keeps each point in 16 bits.
        std::vector<int16_t> xs(count);
        // All x deltas come before the y deltas, so the first round fills xs and the second pairs
        // each y with its stored x.
        for (uint8_t shortBit : {uint8_t(2), uint8_t(4)}) {
            // Gives 16 for x and 32 for y.
            const uint8_t sameBit = uint8_t(shortBit << 3);
            // The sum fits: at most 65536 deltas between -32768 and 32767 stay within 32 bits.
            int32_t value = 0;
            for (uint64_t i = 0; i < count; ++i) {
                // The second bit has two meanings. With a one-byte delta it is the sign (set for
                // positive); without one it means the coordinate repeats, so no bytes are stored.
                // With neither bit a signed 16-bit delta follows.
                const uint64_t size = (flags[i] & shortBit) ? 1 : (flags[i] & sameBit) ? 0 : 2;
                if (!glyph.has(at, size)) return bad("lies outside its bytes");
                if (size == 1)
                    value += (flags[i] & sameBit) ? glyph.data[at] : -int32_t(glyph.data[at]);
                else if (size == 2)
                    value += glyph.s16(at);
                at += size;
                // Wraps the running sum as 16-bit storage does, so that the box describes the
                // stored points: 40000 becomes -25536. The sum itself goes on unwrapped.
                const int16_t stored = int16_t(uint16_t(uint32_t(value)));
                if (shortBit == 2)
                    xs[i] = stored;
                else
                    box.add(xs[i], stored);
            }
        }
        // A contour that starts off the curve takes its second point as the start.
        uint64_t first = 0;
        for (uint16_t end : contourEnds) {
            // Bit 1 marks a point on the curve. A contour of one off-curve point has no second
            // point to start from, and the reader would look beyond it.
            if (!(flags[first] & 1) && end == first) return bad("has a lone off-curve contour");
            first = uint64_t(end) + 1;
        }
        // Leaves room for two more vertices a contour than there are points, since starting and
        // closing a contour can add some. 8 points in 2 contours count as 12.
        points = count + 2 * uint64_t(contours);
        return true;
    }

    bool checkCmap(const Bytes& cmap) {
        if (cmap.size < 4) return fail("'cmap' is too short");
        const uint16_t records = cmap.u16(2);
        // Encoding records take 8 bytes each after a 4-byte header.
        if (!cmap.has(4, uint64_t(records) * 8)) return fail("'cmap' lies outside its table");
        uint64_t chosen = 0;
        bool found = false;
        // There is no break after a match, so that a later one replaces it; checking another map
        // than the one used would prove nothing.
        for (uint64_t i = 0; i < records; ++i) {
            const uint64_t record = 4 + 8 * i;
            const uint16_t platform = cmap.u16(record), encoding = cmap.u16(record + 2);
            // The reader's choice: the last Unicode map, Microsoft (BMP or full) or Unicode.
            if ((platform == 3 && (encoding == 1 || encoding == 10)) || platform == 0) {
                chosen = cmap.u32(record + 4);
                found = true;
            }
        }
        if (!found) return fail("'cmap' has no Unicode map");
        // Four bytes are enough for the format and the field after it, which the switch reads
        // before the tests of each format.
        if (!cmap.has(chosen, 4)) return fail("the character map lies outside 'cmap'");
        // The view runs to the end of 'cmap', so the formats are tested against the table's end.
        const Bytes map = cmap.from(chosen);
        switch (map.u16(0)) {
        case 0: {
            // In format 0 the second field is the map's own length in bytes.
            const uint16_t bytes = map.u16(2);
            if (bytes > map.size) return fail("the character map lies outside 'cmap'");
            return true;
        }
        case 6: {
            // Format 6 counts its glyph numbers at 8 and stores them, two bytes each, from 10.
            if (!map.has(0, 10) || !map.has(10, uint64_t(map.u16(8)) * 2))
                return fail("the character map lies outside 'cmap'");
            return true;
        }
        case 4:
            return checkSegmentMap(map);
        case 12:
        case 13: {
            // Formats 12 and 13 share a layout: a 32-bit group count at 12 and 12-byte groups from
            // 16. The count is widened before multiplying, so the product can't wrap.
            if (!map.has(0, 16) || !map.has(16, uint64_t(map.u32(12)) * 12))
                return fail("the character map lies outside 'cmap'");
            return true;
        }
        default:
            return fail("the character map has a format the reader does not know");
        }
    }

    bool checkSegmentMap(const Bytes& map) {
        // The file stores the segment count doubled, as it does the search range and range shift
        // below.
        const uint64_t segments = map.u16(6) >> 1;
        if (segments == 0) return fail("the character map has no segments");
        // A 14-byte header, four arrays of two bytes a segment and a 2-byte pad after the first
        // array. Ten segments take 96 bytes.
        if (!map.has(0, 16 + 8 * segments)) return fail("the character map lies outside 'cmap'");
        // The reader's binary search trusts the search fields: follow them to the furthest
        // segment they can reach.
        uint64_t searchRange = map.u16(8) >> 1;
        const uint64_t selector = map.u16(10);
        const uint64_t shift = map.u16(12) >> 1;
        // The worst case is a search that moves up at every halving. With 10 segments and the
        // usual fields 16, 3 and 4 (halved: 8, 3, 2) the furthest is 2 + 4 + 2 + 1 = 9, the last
        // segment.
        uint64_t furthest = shift;
        // Stopping once the range is 0 ends the loop within 16 rounds, whatever the selector says.
        for (uint64_t step = 0; step < selector && searchRange > 0; ++step) {
            searchRange >>= 1;
            furthest += searchRange;
        }
        if (shift >= segments || furthest >= segments)
            return fail("the character map's search fields do not fit its segments");
        // The pad sits between the ends and the starts, hence 14 and 16. The deltas between starts
        // and range offsets need no look, since they address nothing.
        const uint64_t ends = 14, starts = 16 + 2 * segments, rangeOffsets = 16 + 6 * segments;
        for (uint64_t i = 0; i < segments; ++i) {
            const uint16_t start = map.u16(starts + 2 * i), end = map.u16(ends + 2 * i);
            const uint16_t rangeOffset = map.u16(rangeOffsets + 2 * i);
            // With range offset 0 the glyph comes from the delta and no array is read; a segment
            // that starts after its end holds no characters.
            if (rangeOffset == 0 || start > end) continue;
            // A range offset counts from its own place in the file, and the segment's last
            // character reads furthest. With 10 segments, i = 2, offset 16 and characters 65 to 90
            // it is 76 + 4 + 16 + 50 = 146, so the map needs 148 bytes.
            const uint64_t last = rangeOffsets + 2 * i + rangeOffset + 2 * uint64_t(end - start);
            if (!map.has(last, 2)) return fail("the character map lies outside 'cmap'");
        }
        return true;
    }

    bool checkKern(const Bytes& kern) {
        if (kern.size < 4) return fail("'kern' is too short");
        // No subtables means no kerning, which is fine. Otherwise the first subtable alone is
        // looked at.
        if (kern.u16(2) < 1) return true;
        if (kern.size < 12) return fail("'kern' is too short");
        // Anything but a horizontal subtable in format 0 is passed over, so its contents need not
        // fit.
        if (kern.u16(8) != 1) return true;
        // The sorted pairs start at 18, with two glyphs and a value in 6 bytes; 10 pairs need a
        // table of 78 bytes.
        if (!kern.has(18, uint64_t(kern.u16(10)) * 6)) return fail("'kern' lies outside its table");
        return true;
    }

    // The largest index a coverage table can give, or -1 for a format the reader ignores.
    bool coverageReach(const Bytes& gpos, uint64_t at, int64_t& reach) {
        // Also the answer for an empty table, so callers can take -1 as "covers no glyph".
        reach = -1;
        if (!gpos.has(at, 4)) return fail("a GPOS coverage table lies outside 'GPOS'");
        const uint16_t format = gpos.u16(at), count = gpos.u16(at + 2);
        if (format == 1) {
            if (!gpos.has(at + 4, uint64_t(count) * 2))
                return fail("a GPOS coverage table lies outside 'GPOS'");
            // In a plain glyph list the index is the position in the list, so the last is the
            // count less one, and an empty list gives -1.
            reach = int64_t(count) - 1;
        } else if (format == 2) {
            if (!gpos.has(at + 4, uint64_t(count) * 6))
                return fail("a GPOS coverage table lies outside 'GPOS'");
            for (uint64_t r = 0; r < count; ++r) {
                const uint64_t range = at + 4 + 6 * r;
                const int64_t start = gpos.u16(range), end = gpos.u16(range + 2);
                // A range gives its first glyph's index and counts up from there: glyphs 10 to 20
                // with first index 5 reach 15. Ranges need not be in order, hence the maximum. A
                // reversed range covers nothing.
                if (end >= start) reach = std::max(reach, gpos.u16(range + 4) + end - start);
            }
        }
        return true;
    }

    bool checkClassDef(const Bytes& gpos, uint64_t at) {
        if (!gpos.has(at, 2)) return fail("a GPOS class table lies outside 'GPOS'");
        const uint16_t format = gpos.u16(at);
        // Format 1 is a run of two-byte classes from offset 6 with its count at 4, format 2 a list
        // of 6-byte ranges from offset 4 with its count at 2. Other formats pass without a look at
        // their contents.
        if (format == 1 && (!gpos.has(at, 6) || !gpos.has(at + 6, uint64_t(gpos.u16(at + 4)) * 2)))
            return fail("a GPOS class table lies outside 'GPOS'");
        if (format == 2 && (!gpos.has(at, 4) || !gpos.has(at + 4, uint64_t(gpos.u16(at + 2)) * 6)))
            return fail("a GPOS class table lies outside 'GPOS'");
        return true;
    }

    bool checkGpos(const Bytes& gpos) {
        if (gpos.size < 4) return fail("'GPOS' is too short");
        if (gpos.u16(0) != 1 || gpos.u16(2) != 0) return true; // a version the reader skips
        if (gpos.size < 10) return fail("'GPOS' is too short");
        // Offsets in GPOS are relative to the structure that holds them: the list to the table, a
        // lookup to the list, a subtable to its lookup. So they are added up step by step and
        // tested again at each level.
        const uint64_t list = gpos.u16(8);
        if (!gpos.has(list, 2) || !gpos.has(list + 2, uint64_t(gpos.u16(list)) * 2))
            return fail("the GPOS lookup list lies outside 'GPOS'");
        for (uint64_t i = 0; i < gpos.u16(list); ++i) {
            const uint64_t lookup = list + gpos.u16(list + 2 + 2 * i);
            if (!gpos.has(lookup, 6)) return fail("a GPOS lookup lies outside 'GPOS'");
            const uint16_t subtables = gpos.u16(lookup + 4);
            if (!gpos.has(lookup + 6, uint64_t(subtables) * 2))
                return fail("a GPOS lookup lies outside 'GPOS'");
            if (gpos.u16(lookup) != 2) continue; // only pair adjustments are read
            for (uint64_t s = 0; s < subtables; ++s)
                if (!checkPairAdjustment(gpos, lookup + gpos.u16(lookup + 6 + 2 * s))) return false;
        }
        return true;
    }

    // Checks one pair subtable, at an offset already added up from its parents. The tests after
    // the coverage table decide whether the reader would use the subtable at all; if not, the rest
    // may be anything.
    bool checkPairAdjustment(const Bytes& gpos, uint64_t at) {
        if (!gpos.has(at, 8)) return fail("a GPOS pair table lies outside 'GPOS'");
        int64_t reach = -1;
        if (!coverageReach(gpos, at + gpos.u16(at + 2), reach)) return false;
        if (reach < 0) return true; // the reader finds no glyph in it
        const uint16_t format = gpos.u16(at);
        // The reader uses only the x advance of the first glyph (value formats 4 and 0).
        if (gpos.u16(at + 4) != 4 || gpos.u16(at + 6) != 0 || (format != 1 && format != 2))
            return true;
        if (format == 1) {
            if (!gpos.has(at, 10)) return fail("a GPOS pair table lies outside 'GPOS'");
            const uint64_t sets = gpos.u16(at + 8);
            // The coverage index picks the pair set directly, so a reach of 4 needs at least five
            // sets.
            if (uint64_t(reach) >= sets) return fail("a GPOS coverage table outgrows its pairs");
            if (!gpos.has(at + 10, sets * 2)) return fail("a GPOS pair table lies outside 'GPOS'");
            // A pair is four bytes, the second glyph and one x advance, which holds because the
            // value formats were narrowed to 4 and 0 above.
            for (uint64_t s = 0; s < sets; ++s) {
                const uint64_t set = at + gpos.u16(at + 10 + 2 * s);
                if (!gpos.has(set, 2) || !gpos.has(set + 2, uint64_t(gpos.u16(set)) * 4))
                    return fail("a GPOS pair set lies outside 'GPOS'");
            }
            return true;
        }
        if (!gpos.has(at, 16)) return fail("a GPOS pair table lies outside 'GPOS'");
        if (!checkClassDef(gpos, at + gpos.u16(at + 8)) ||
            !checkClassDef(gpos, at + gpos.u16(at + 10)))
            return false;
        // A grid with a row for each class of the first glyph and a column for each class of the
        // second, one advance a cell. 10 by 12 classes take 240 bytes from offset 16.
        const uint64_t records = uint64_t(gpos.u16(at + 12)) * gpos.u16(at + 14);
        if (!gpos.has(at + 16, records * 2)) return fail("a GPOS class table lies outside 'GPOS'");
        return true;
    }

    // --- CFF outlines ---------------------------------------------------------------------
    // The reader addresses the whole 'CFF ' table through offsets it does not check against the
    // table's length, and draws a glyph by running its charstring, calling subroutines up to ten
    // deep. So every INDEX and DICT it reaches must lie inside the table, every glyph must find
    // its font DICT, and no charstring may run for ever through its subroutines.

    struct CffIndex {
        // With count 0 the sizes and offsets below stay 0 and there is no entry to fetch, so
        // callers compare with the count before using cffEntry().
        uint64_t count = 0;
        uint64_t offSize = 0;
        uint64_t offsets = 0; // where the offset array starts
        uint64_t end = 0;     // the first byte after the INDEX
    };

    // Checks a whole INDEX once, so that cffOffset() and cffEntry() can read it later without
    // tests. For an INDEX at 100 with two entries and one-byte offsets 1, 5, 9 the offsets lie at
    // 103 to 105, the data at 106 to 113, and end is 114.
    bool cffIndex(const Bytes& cff, uint64_t at, CffIndex& index, const char* name) {
        const std::string where = std::string("the CFF ") + name;
        if (!cff.has(at, 2)) return fail(where + " lies outside 'CFF '");
        index = CffIndex{};
        index.count = cff.u16(at);
        // An empty INDEX is its two-byte count and nothing more, not even an offset size.
        if (index.count == 0) {
            index.end = at + 2;
            return true;
        }
        if (!cff.has(at + 2, 1)) return fail(where + " lies outside 'CFF '");
        index.offSize = cff.data[at + 2];
        if (index.offSize < 1 || index.offSize > 4)
            return fail(where + " has an offset size of " + std::to_string(index.offSize));
        index.offsets = at + 3;
        if (!cff.has(index.offsets, (index.count + 1) * index.offSize))
            return fail(where + " lies outside 'CFF '");
        // Offsets count from the byte before the data, so the first must be 1. A 0 would make
        // cffEntry() start one byte early.
        uint64_t previous = cffOffset(cff, index, 0);
        if (previous != 1) return fail(where + " does not start at its first byte");
        // Starting from 1 and never falling, the offsets keep start - 1 and end - start in
        // cffEntry() from wrapping.
        for (uint64_t i = 1; i <= index.count; ++i) {
            const uint64_t next = cffOffset(cff, index, i);
            if (next < previous) return fail(where + " has entries out of order");
            previous = next;
        }
        const uint64_t data = index.offsets + (index.count + 1) * index.offSize;
        if (!cff.has(data, previous - 1)) return fail(where + " lies outside 'CFF '");
        index.end = data + previous - 1;
        return true;
    }

    // Joins 1 to 4 big-endian bytes. i may equal the count, as there is one offset more than there
    // are entries.
    static uint64_t cffOffset(const Bytes& cff, const CffIndex& index, uint64_t i) {
        uint64_t value = 0;
        for (uint64_t k = 0; k < index.offSize; ++k)
            value = value << 8 | cff.data[index.offsets + i * index.offSize + k];
        return value;
    }

    // Needs an INDEX that cffIndex() accepted and i below its count. In the example given there,
    // entry 1 starts at 106 + 5 - 1 = 110 and has 4 bytes.
    static Bytes cffEntry(const Bytes& cff, const CffIndex& index, uint64_t i) {
        const uint64_t data = index.offsets + (index.count + 1) * index.offSize;
        const uint64_t start = cffOffset(cff, index, i), end = cffOffset(cff, index, i + 1);
        return cff.slice(data + start - 1, end - start);
    }

    // The integer operands of the DICT's operators (two-byte operators as 0x100 | second byte),
    // read as the reader reads them: the first occurrence counts, values as unsigned 32 bits. A
    // real number where the reader wants an integer, or a reserved byte, refuses the font.
    bool cffDict(const Bytes& dict, std::vector<std::pair<int, std::vector<uint32_t>>>& out,
                 const char* name) {
        const std::string where = std::string("the CFF ") + name;
        out.clear();
        // A DICT puts operands before their operator, so they gather here until one comes.
        std::vector<uint32_t> operands;
        bool real = false;
        uint64_t at = 0;
        while (at < dict.size) {
            const uint8_t b0 = dict.data[at];
            // Bytes from 28 up start an operand, those below are operators.
            if (b0 >= 28) {
                // A real number is packed in half-bytes and ends at the first half-byte of F. Its
                // value is not needed: a 0 holds its place and the flag makes a wanted operator
                // refuse it.
                if (b0 == 30) {
                    ++at;
                    while (at < dict.size) {
                        const uint8_t v = dict.data[at++];
                        if ((v & 0xF) == 0xF || (v >> 4) == 0xF) break;
                    }
                    real = true;
                    operands.push_back(0);
                    continue;
                }
                int64_t value = 0;
                uint64_t length = 1;
                if (b0 >= 32 && b0 <= 246) {
                    // One byte covers -107 to 107, with 139 as zero.
                    value = int64_t(b0) - 139;
                } else if (b0 >= 247 && b0 <= 254) {
                    length = 2;
                } else if (b0 == 28) {
                    length = 3;
                } else if (b0 == 29) {
                    length = 5;
                } else {
                    return fail(where + " holds a reserved operand");
                }
                if (!dict.has(at, length)) return fail(where + " ends inside an operand");
                // The two-byte forms go on where the one-byte form stops: 247 0 is 108, 250 255 is
                // 3 * 256 + 255 + 108 = 1131, and 251 to 254 mirror this below zero.
                if (b0 >= 247 && b0 <= 250)
                    value = (int64_t(b0) - 247) * 256 + dict.data[at + 1] + 108;
                if (b0 >= 251 && b0 <= 254)
                    value = -(int64_t(b0) - 251) * 256 - dict.data[at + 1] - 108;
                // Taken without a sign, so FF FF is 65535 here, unlike the same prefix in a
                // charstring.
                if (b0 == 28) value = dict.u16(at + 1);
                if (b0 == 29) value = dict.u32(at + 1);
                // A negative value becomes a very large one, which the range test on the offset
                // then turns down.
                operands.push_back(uint32_t(value));
                at += length;
                continue;
            }
            int op = b0;
            ++at;
            if (op == 12) {
                if (at >= dict.size) return fail(where + " ends inside an operator");
                op = 0x100 | dict.data[at++];
            }
            // The operators the callers look up with dictInts(): charstrings, Private DICT, local
            // subroutines, charstring type, font DICT list and FDSelect. Others are parsed for
            // their length and dropped.
            const bool wanted =
                op == 17 || op == 18 || op == 19 || op == 0x106 || op == 0x124 || op == 0x125;
            bool seen = false;
            for (const auto& entry : out)
                seen = seen || entry.first == op;
            if (wanted && !seen) {
                if (real) return fail(where + " gives a real number for an offset");
                out.emplace_back(op, operands);
            }
            operands.clear();
            real = false;
        }
        return true;
    }

    // Copies as many operands as there are and leaves the other values alone, so callers set their
    // defaults first. That is how a font that names no charstring type counts as type 2.
    static bool dictInts(const std::vector<std::pair<int, std::vector<uint32_t>>>& dict, int op,
                         size_t count, uint32_t* values) {
        for (const auto& entry : dict) {
            if (entry.first != op) continue;
            for (size_t i = 0; i < count && i < entry.second.size(); ++i)
                values[i] = entry.second[i];
            return true;
        }
        return false;
    }

    // A font DICT's local subroutines, through its Private DICT (count 0 when it has none).
    bool cffLocalSubrs(const Bytes& cff, const Bytes& fontDict, CffIndex& subrs, const char* name) {
        subrs = CffIndex{};
        std::vector<std::pair<int, std::vector<uint32_t>>> dict;
        if (!cffDict(fontDict, dict, name)) return false;
        // The operands are the size and then the offset, the reverse of the order has() and
        // slice() take.
        uint32_t privateDict[2] = {0, 0};
        dictInts(dict, 18, 2, privateDict);
        if (privateDict[0] == 0 || privateDict[1] == 0) return true;
        if (!cff.has(privateDict[1], privateDict[0]))
            return fail("the CFF Private DICT lies outside 'CFF '");
        std::vector<std::pair<int, std::vector<uint32_t>>> priv;
        if (!cffDict(cff.slice(privateDict[1], privateDict[0]), priv, "Private DICT")) return false;
        uint32_t subrsOffset = 0;
        dictInts(priv, 19, 1, &subrsOffset);
        if (subrsOffset == 0) return true;
        // The subroutines' offset is relative to the Private DICT, not to the table: a DICT at
        // 2000 with an offset of 40 puts them at 2040.
        return cffIndex(cff, uint64_t(privateDict[1]) + subrsOffset, subrs, "local subroutines");
    }

    bool checkCff(const Bytes& cff, uint64_t& drawable) {
        if (cff.size < 4) return fail("'CFF ' is too short");
        CffIndex names, topDicts, strings;
        // The header's third byte is its own size, where the first INDEX begins. The four follow
        // each other without gaps, so each one is found by the end of the one before and none can
        // be skipped.
        if (!cffIndex(cff, cff.data[2], names, "Name INDEX") ||
            !cffIndex(cff, names.end, topDicts, "Top DICT INDEX") ||
            !cffIndex(cff, topDicts.end, strings, "String INDEX") ||
            !cffIndex(cff, strings.end, cffGlobal_, "global subroutines"))
            return false;
        if (topDicts.count == 0) return fail("the CFF has no Top DICT");
        // The first font in the table is the one that is read.
        const Bytes top = cffEntry(cff, topDicts, 0);
        std::vector<std::pair<int, std::vector<uint32_t>>> dict;
        if (!cffDict(top, dict, "Top DICT")) return false;
        uint32_t charStrings = 0, type = 2, fdArray = 0, fdSelect = 0;
        dictInts(dict, 17, 1, &charStrings);
        dictInts(dict, 0x106, 1, &type);
        dictInts(dict, 0x124, 1, &fdArray);
        dictInts(dict, 0x125, 1, &fdSelect);
        if (type != 2) return fail("the CFF charstrings are of a type the reader does not know");
        if (charStrings == 0) return fail("the CFF has no charstrings");
        if (!cffIndex(cff, charStrings, cffCharStrings_, "CharStrings INDEX")) return false;
        if (cffCharStrings_.count == 0) return fail("the CFF has no charstrings");
        // A glyph number is used to index the charstrings, so those beyond the last one are not
        // counted as drawable.
        drawable = std::min<uint64_t>(numGlyphs_, cffCharStrings_.count);
        if (!cffLocalSubrs(cff, top, cffLocal_, "Top DICT")) return false;

        cffFdOf_.clear();
        cffFdSubrs_.clear();
        // A font with a list of font DICTs keeps local subroutines per DICT. cffFdOf_ stays empty
        // for other fonts, which is how walkCharString() knows to use cffLocal_.
        if (fdArray != 0) {
            if (fdSelect == 0) return fail("the CFF has font DICTs but no FDSelect");
            CffIndex fonts;
            if (!cffIndex(cff, fdArray, fonts, "FDArray")) return false;
            cffFdSubrs_.resize(fonts.count);
            for (uint64_t i = 0; i < fonts.count; ++i)
                if (!cffLocalSubrs(cff, cffEntry(cff, fonts, i), cffFdSubrs_[i], "font DICT"))
                    return false;
            if (!checkFdSelect(cff, fdSelect, fonts.count, drawable)) return false;
        }
        // The walk comes last, as it needs the subroutines and the font DICT of each glyph to be
        // known and in range.
        uint64_t budget = kMaxCharStringSteps;
        for (uint64_t g = 0; g < drawable; ++g)
            if (!walkCharString(cff, g, budget)) return false;
        return true;
    }

    // Every glyph the reader may draw must find its font DICT, or the reader takes one that is
    // not there.
    bool checkFdSelect(const Bytes& cff, uint64_t at, uint64_t fonts, uint64_t glyphs) {
        if (!cff.has(at, 1)) return fail("the CFF FDSelect lies outside 'CFF '");
        cffFdOf_.assign(glyphs, 0);
        const uint8_t format = cff.data[at];
        if (format == 0) {
            if (!cff.has(at + 1, glyphs)) return fail("the CFF FDSelect lies outside 'CFF '");
            for (uint64_t g = 0; g < glyphs; ++g)
                cffFdOf_[g] = cff.data[at + 1 + g];
        } else if (format == 3) {
            if (!cff.has(at + 1, 4)) return fail("the CFF FDSelect lies outside 'CFF '");
            const uint64_t ranges = cff.u16(at + 1);
            // A range has a two-byte first glyph and a one-byte font DICT, and a closing glyph
            // number follows the last range.
            if (!cff.has(at + 3, ranges * 3 + 2))
                return fail("the CFF FDSelect lies outside 'CFF '");
            // The reader takes the first range holding the glyph, each range starting where the
            // one before it ended.
            std::vector<bool> found(glyphs, false);
            uint64_t start = cff.u16(at + 3);
            for (uint64_t r = 0; r < ranges; ++r) {
                const uint8_t fd = cff.data[at + 5 + 3 * r];
                // Where the next range starts, or the closing number after the last one. With
                // starts 0 and 40 and a closing 100, glyphs 0 to 39 take the first DICT and 40 to
                // 99 the second.
                const uint64_t end = cff.u16(at + 6 + 3 * r);
                for (uint64_t g = start; g < end && g < glyphs; ++g)
                    if (!found[g]) {
                        found[g] = true;
                        cffFdOf_[g] = fd;
                    }
                start = end;
            }
            // A glyph outside all ranges would have kept DICT 0 from the assign, so the gap is
            // refused instead of guessed.
            for (uint64_t g = 0; g < glyphs; ++g)
                if (!found[g]) return fail("the CFF FDSelect misses glyph " + std::to_string(g));
        } else {
            return fail("the CFF FDSelect has a format the reader does not know");
        }
        // walkCharString() indexes cffFdSubrs_ with these numbers unchecked, so this test must
        // come before it.
        for (uint64_t g = 0; g < glyphs; ++g)
            if (cffFdOf_[g] >= fonts)
                return fail("CFF glyph " + std::to_string(g) +
                            " names a font DICT that is not there");
        return true;
    }

    // How many operands a line or curve operator needs before the reader draws it; -1 for
    // another byte.
    static int drawingOperands(uint8_t op) {
        switch (op) {
        case 0x05: // rlineto
            return 2;
        case 0x06: // hlineto
        case 0x07: // vlineto
            return 1;
        case 0x08: // rrcurveto
            return 6;
        case 0x18: // rcurveline
        case 0x19: // rlinecurve
            return 8;
        case 0x1A: // vvcurveto
        case 0x1B: // hhcurveto
        case 0x1E: // vhcurveto
        case 0x1F: // hvcurveto
            return 4;
        default:
            return -1;
        }
    }

    // Pushes a charstring number as the reader reads it; false where the reader stops (a
    // reserved operator, a full stack).
    static bool pushNumber(const Bytes& code, uint8_t b0, uint64_t& at,
                           std::vector<double>& stack) {
        // Below 32 only 28 starts a number here.
        if (b0 != 255 && b0 != 28 && b0 < 32) return false;
        double value = 0;
        if (b0 == 255) {
            // at already stands after the first byte. A number cut off by the end counts as 0, and
            // at is brought back to the end below so that later size - at can't wrap.
            value = at + 4 <= code.size ? double(int32_t(code.u32(at))) / 65536.0 : 0;
            at += 4;
        } else if (b0 == 28) {
            value = at + 2 <= code.size ? double(int16_t(code.u16(at))) : 0;
            at += 2;
        } else if (b0 <= 246) {
            value = double(b0) - 139;
        } else {
            const int b1 = at < code.size ? code.data[at] : 0;
            value = b0 <= 250 ? (b0 - 247) * 256 + b1 + 108 : -(b0 - 251) * 256 - b1 - 108;
            at += 1;
        }
        at = std::min(at, code.size);
        // 48 operands is the stack limit of Type 2 charstrings.
        if (stack.size() >= 48) return false;
        stack.push_back(value);
        return true;
    }

    // Subroutine numbers are stored less a bias that depends on how many there are, so that small
    // numbers cover more of them. With 100 subroutines the operand -107 calls number 0.
    static int64_t subrBias(uint64_t count) {
        return count < 1240 ? 107 : count < 33900 ? 1131 : 32768;
    }

    // Runs the glyph's charstring the way the reader does, without drawing: numbers, stem hints
    // (for the size of hint masks), subroutine calls and returns. Where the reader would stop
    // with an error the walk stops too; every step counts against the budget.
    bool walkCharString(const Bytes& cff, uint64_t glyph, uint64_t& budget) {
        // Local calls go to the subroutines of the glyph's own font DICT where there are several,
        // since the same number means another routine in another DICT.
        const CffIndex& local = cffFdOf_.empty() ? cffLocal_ : cffFdSubrs_[cffFdOf_[glyph]];
        // The caller's bytes and the place to go on from, restored by a return.
        struct Frame {
            Bytes code;
            uint64_t at;
        };
        std::vector<Frame> calls;
        Bytes code = cffEntry(cff, cffCharStrings_, glyph);
        uint64_t at = 0, maskBits = 0, steps = 0;
        std::vector<double> stack;
        // True until the first mask or move. Operands waiting at a mask in this stretch are
        // vertical stems whose operator was left out, and they must be counted or the mask's size
        // comes out wrong.
        bool inHeader = true;
        auto tooLong = [&] {
            return fail("CFF glyph " + std::to_string(glyph) + " takes too many steps to draw");
        };
        while (at < code.size) {
            // One glyph has its own limit besides the shared budget, so that a single runaway
            // glyph is named early.
            if (budget == 0 || ++steps > kMaxGlyphSteps) return tooLong();
            --budget;
            const uint8_t b0 = code.data[at++];
            // Most operators use up the whole stack. Numbers, calls and returns set this to false,
            // since their operands belong to an operator still to come.
            bool clear = true;
            switch (b0) {
            case 0x13: // hintmask
            case 0x14: // cntrmask
                if (inHeader) maskBits += stack.size() / 2;
                inHeader = false;
                // The reader would step past the end of the charstring.
                if ((maskBits + 7) / 8 > code.size - at)
                    return fail("CFF glyph " + std::to_string(glyph) +
                                " has a hint mask past its end");
                // One bit a stem, rounded up to whole bytes: 10 stems take 2. Reading these bytes
                // as operators would put the rest of the walk out of step.
                at += (maskBits + 7) / 8;
                break;
            case 0x01: // stems
            case 0x03:
            case 0x12:
            case 0x17:
                // A stem takes two operands. An odd one out, the glyph's width, disappears in the
                // division: 5 operands are 2 stems.
                maskBits += stack.size() / 2;
                break;
            case 0x04: // moves end the hints
            case 0x15:
            case 0x16:
                inHeader = false;
                // True means the walk is over, not that the glyph draws well; stopping early is no
                // reason to refuse the font.
                if (stack.size() < (b0 == 0x15 ? 2u : 1u)) return true;
                break;
            default:
                if (b0 < 32 && b0 != 28 && drawingOperands(b0) >= 0) {
                    // A line or curve: the reader stops when it has too few operands.
                    if (stack.size() < size_t(drawingOperands(b0))) return true;
                    break;
                }
                if (!pushNumber(code, b0, at, stack)) return true;
                clear = false;
                break;
            case 0x0A:   // callsubr
            case 0x1D: { // callgsubr
                // The limit of ten open calls also ends a subroutine that calls itself.
                if (stack.empty() || calls.size() >= 10) return true;
                const CffIndex& subrs = b0 == 0x0A ? local : cffGlobal_;
                // With 100 subroutines the bias is 107, so the operand -100 calls number 7. The
                // range test below must come before cffEntry(), which trusts its index.
                const int64_t n = int64_t(int(stack.back())) + subrBias(subrs.count);
                stack.pop_back();
                if (n < 0 || uint64_t(n) >= subrs.count) return true;
                // Saves the position after the call, so that the return goes on with the next
                // byte.
                calls.push_back({code, at});
                code = cffEntry(cff, subrs, uint64_t(n));
                at = 0;
                if (code.size == 0) return true;
                clear = false;
                break;
            }
            case 0x0B: // return
                if (calls.empty()) return true;
                code = calls.back().code;
                at = calls.back().at;
                calls.pop_back();
                clear = false;
                break;
            case 0x0E: // endchar
                return true;
            case 0x0C: { // flex operators; anything else stops the reader
                const uint8_t b1 = at < code.size ? code.data[at++] : 0;
                // Operand counts of the four flex operators; 0 stands for any other second byte.
                const size_t needs = b1 == 34   ? 7
                                     : b1 == 35 ? 13
                                     : b1 == 36 ? 9
                                     : b1 == 37 ? 11
                                                : 0;
                if (needs == 0 || stack.size() < needs) return true;
                break;
            }
            }
            if (clear) stack.clear();
        }
        // Reached when the current code runs out without an end or a return, even inside a
        // subroutine; the callers' remaining bytes are not run then.
        return true;
    }

    CffIndex cffGlobal_, cffLocal_, cffCharStrings_;
    std::vector<CffIndex> cffFdSubrs_;
    std::vector<uint8_t> cffFdOf_; // each glyph's font DICT in a CID font (empty otherwise)

    Bytes file_;
    // The caller's string, empty as long as nothing has failed.
    std::string& why_;
    std::string why_simple_;
    uint64_t tableCount_ = 0;
    Bytes glyf_;
    uint64_t numGlyphs_ = 0;
    uint16_t longOffsets_ = 0;
    // Byte offsets into 'glyf', one more than there are glyphs, filled by checkLoca().
    std::vector<uint64_t> starts_;
    std::vector<uint64_t> points_;
    std::vector<uint8_t> state_; // 0 unseen, 1 being checked, 2 checked
    std::vector<int> heights_;   // how deep the reader recurses through the glyph's components
    // Where each checked glyph's points lie, used to place it as a component without reading its
    // outline again.
    std::vector<Box> boxes_;
};

} // namespace

// On true facts is filled and why is empty; on false why has the reason and facts is unchanged.
// Null data is answered here, while a size of 0 with a pointer fails the first length test in
// run(). The bytes are read in place and not kept after the call.
bool checkTrueType(const uint8_t* data, size_t size, TrueTypeFacts& facts, std::string& why) {
    why.clear();
    if (!data) {
        why = "empty";
        return false;
    }
    Checker checker(Bytes{data, uint64_t(size)}, why);
    return checker.run(facts);
}

} // namespace engine
