// Batch planning: consecutive quads that share a page, a blend mode and a clip become one draw.
#include "engine/render/gl/gl_batch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "engine/render/atlas.h"
#include "engine/render/coverage.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

void BatchPlan::clear() {
    vertices.clear();
    ops.clear();
    textures.clear();
    drawCalls = 0;
    quads = 0;
    trimsKept = trimsWorked = 0;
}

PixelRect designRectToPixels(const Rect& rect, Size framePixels, Size design) {
    if (design.width <= 0 || design.height <= 0) return {};
    const float sx = framePixels.width / design.width;
    const float sy = framePixels.height / design.height;
    const int frameW = int(framePixels.width), frameH = int(framePixels.height);
    // Outward rounding keeps a clip that lies on fractional pixels from losing its edge rows.
    int x0 = int(std::floor(rect.getMinX() * sx)), y0 = int(std::floor(rect.getMinY() * sy));
    int x1 = int(std::ceil(rect.getMaxX() * sx)), y1 = int(std::ceil(rect.getMaxY() * sy));
    x0 = std::clamp(x0, 0, frameW);
    y0 = std::clamp(y0, 0, frameH);
    x1 = std::clamp(x1, x0, frameW);
    y1 = std::clamp(y1, y0, frameH);
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width),
              y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// --- trimming: the parts of a quad worth drawing ---

// A part of a quad: its corners on screen (design points) and in the texture (points), in the
// quad's order (bottom-left, bottom-right, top-right, top-left).
struct Piece {
    float x[4], y[4], u[4], v[4];
};

// Screen rectangle, for quads that lie square on the screen.
struct Box {
    float x0, y0, x1, y1;
    bool contains(const Box& o) const {
        return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1;
    }
    bool apart(const Box& o) const { return o.x0 >= x1 || o.x1 <= x0 || o.y0 >= y1 || o.y1 <= y0; }
    float area() const { return (x1 - x0) * (y1 - y0); }
};

// The affine map from texture points to design points that a quad's corners define, and back.
struct UvMap {
    // x = ax * u + bx * v + cx, y = ay * u + by * v + cy
    float ax, bx, cx, ay, by, cy;
    // u = au * x + bu * y + cu, v = av * x + bv * y + cv
    float au, bu, cu, av, bv, cv;

    // False when the corners are not a parallelogram or the map is degenerate.
    bool fit(const Vertex (&q)[4]) {
        const float du1 = q[1].u - q[0].u, dv1 = q[1].v - q[0].v;
        const float du3 = q[3].u - q[0].u, dv3 = q[3].v - q[0].v;
        const float det = du1 * dv3 - du3 * dv1;
        if (!(std::fabs(det) > 1e-6f)) return false;
        const float dx1 = q[1].x - q[0].x, dy1 = q[1].y - q[0].y;
        const float dx3 = q[3].x - q[0].x, dy3 = q[3].y - q[0].y;
        ax = (dx1 * dv3 - dx3 * dv1) / det;
        bx = (dx3 * du1 - dx1 * du3) / det;
        ay = (dy1 * dv3 - dy3 * dv1) / det;
        by = (dy3 * du1 - dy1 * du3) / det;
        cx = q[0].x - ax * q[0].u - bx * q[0].v;
        cy = q[0].y - ay * q[0].u - by * q[0].v;
        // The fourth corner must sit where the other three put it.
        const float ex = q[1].x + dx3 - q[2].x, ey = q[1].y + dy3 - q[2].y;
        const float scale = std::fabs(dx1) + std::fabs(dy1) + std::fabs(dx3) + std::fabs(dy3);
        if (std::fabs(ex) + std::fabs(ey) > 1e-4f * (1 + scale)) return false;
        const float d = ax * by - bx * ay;
        if (!(std::fabs(d) > 1e-12f)) return false;
        au = by / d;
        bu = -bx / d;
        av = -ay / d;
        bv = ax / d;
        cu = -(au * cx + bu * cy);
        cv = -(av * cx + bv * cy);
        return true;
    }
    // Square on the screen: x follows one texture axis and y the other.
    bool square() const { return (bx == 0 && ay == 0) || (ax == 0 && by == 0); }
};

// The quad's texture rectangle.
void uvBounds(const Vertex (&q)[4], float& u0, float& v0, float& u1, float& v1) {
    u0 = u1 = q[0].u;
    v0 = v1 = q[0].v;
    for (const Vertex& c : q) {
        u0 = std::min(u0, c.u);
        u1 = std::max(u1, c.u);
        v0 = std::min(v0, c.v);
        v1 = std::max(v1, c.v);
    }
}

// The piece showing texture rectangle [u0, u1] x [v0, v1], its corners taken in the order of the
// quad's own (each corner keeps its side of the rectangle).
Piece pieceOf(const Vertex (&q)[4], const UvMap& m, float qu0, float qv0, float u0, float v0,
              float u1, float v1) {
    Piece p;
    for (int k = 0; k < 4; ++k) {
        const float u = q[k].u == qu0 ? u0 : u1;
        const float v = q[k].v == qv0 ? v0 : v1;
        p.u[k] = u;
        p.v[k] = v;
        // A corner of the quad itself keeps its exact place.
        const bool own = u == q[k].u && v == q[k].v;
        p.x[k] = own ? q[k].x : m.ax * u + m.bx * v + m.cx;
        p.y[k] = own ? q[k].y : m.ay * u + m.by * v + m.cy;
    }
    return p;
}

Box boxOf(const Piece& p) {
    Box b{p.x[0], p.y[0], p.x[0], p.y[0]};
    for (int k = 1; k < 4; ++k) {
        b.x0 = std::min(b.x0, p.x[k]);
        b.y0 = std::min(b.y0, p.y[k]);
        b.x1 = std::max(b.x1, p.x[k]);
        b.y1 = std::max(b.y1, p.y[k]);
    }
    return b;
}

// The piece cut down to the screen rectangle `b` (inside its own box), texture corners worked
// out again from the map.
Piece cutTo(const Piece& p, const UvMap& m, const Box& b) {
    const Box old = boxOf(p);
    Piece out = p;
    for (int k = 0; k < 4; ++k) {
        out.x[k] = p.x[k] == old.x0 ? b.x0 : b.x1;
        out.y[k] = p.y[k] == old.y0 ? b.y0 : b.y1;
        out.u[k] = m.au * out.x[k] + m.bu * out.y[k] + m.cu;
        out.v[k] = m.av * out.x[k] + m.bv * out.y[k] + m.cv;
    }
    return out;
}

uint64_t mix(uint64_t h, uint64_t value) {
    h ^= value + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 29);
}

// Two floats' bits as one word: hashing goes a word at a time.
uint64_t bitsOf(float a, float b) {
    uint32_t low, high;
    std::memcpy(&low, &a, sizeof low);
    std::memcpy(&high, &b, sizeof high);
    return uint64_t(high) << 32 | low;
}

// Screen rectangles certainly painted opaque by quads later in the frame. The largest few are
// kept: they do nearly all the hiding. Its working storage is kept from frame to frame.
class Occluders {
  public:
    static constexpr size_t kKept = 64;
    static constexpr size_t kMostPieces = 24;

    void clear() {
        boxes_.clear();
        names_.clear();
    }
    // Occluders are narrowed to whole blocks of this grid (design points; zero: not at all), so
    // that what they cut out of a picture leaves pieces that meet on block lines.
    void setGrid(Vec2 grid) { grid_ = grid; }
    // Names the occluders that reach into `bounds`, in their order: a quad within `bounds` is
    // trimmed alike under any two sets that agree there (those apart from it change nothing).
    // Notes them for `cut`, which then looks at those alone.
    uint64_t stateOver(const Box& bounds) {
        // The names are hashes already: a polynomial over them keeps their order and is cheap
        // enough for the many occluders a large quad meets.
        uint64_t h = 0;
        near_.clear();
        for (size_t i = 0; i < boxes_.size(); ++i) {
            if (bounds.apart(boxes_[i])) continue;
            near_.push_back(boxes_[i]);
            h = (h + names_[i]) * 0x9e3779b97f4a7c15ull;
        }
        return mix(h, near_.size());
    }
    // An opaque box narrowed to whole blocks of the grid, as `add` takes it.
    void snap(Box& b) const {
        if (grid_.x > 0 && grid_.y > 0) {
            b.x0 = std::ceil(b.x0 / grid_.x) * grid_.x;
            b.x1 = std::floor(b.x1 / grid_.x) * grid_.x;
            b.y0 = std::ceil(b.y0 / grid_.y) * grid_.y;
            b.y1 = std::floor(b.y1 / grid_.y) * grid_.y;
        }
    }
    // A box (snapped) whose edges are the quad's own or lie inside its opaque area, so a pixel on
    // an edge is painted by the occluder whenever it is painted by what the edge cuts off.
    void add(const Box& b) {
        if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
        const float area = b.area();
        if (boxes_.size() == kKept) {
            if (boxes_.back().area() >= area) return;
            boxes_.pop_back();
            names_.pop_back();
        }
        // Largest first: the big ones do the hiding before the small ones cut the rest up.
        const auto at = std::upper_bound(boxes_.begin(), boxes_.end(), area,
                                         [](float a, const Box& y) { return a > y.area(); });
        names_.insert(names_.begin() + (at - boxes_.begin()),
                      mix(mix(0, bitsOf(b.x0, b.y0)), bitsOf(b.x1, b.y1)));
        boxes_.insert(at, b);
    }
    bool hides(const Box& b) const {
        for (const Box& o : boxes_)
            if (o.contains(b)) return true;
        return false;
    }
    // What is left of a square piece once the occluders are taken out of it, appended to `out`:
    // up to four rectangles per occluder (below, above, and the two sides between), at most
    // kMostPieces in all (occluders that would make more are passed over; hiding is a saving,
    // never a need). The piece lies within the bounds last given to stateOver, so only the
    // occluders that reach those can touch it (the others leave every part as it is).
    void cut(const Piece& piece, const UvMap& m, std::vector<Piece>& out) {
        const Box whole = boxOf(piece);
        left_.clear();
        left_.push_back(whole);
        for (const Box& o : near_) {
            if (whole.apart(o)) continue;
            next_.clear();
            for (const Box& b : left_) {
                if (b.apart(o)) {
                    next_.push_back(b); // apart
                    continue;
                }
                const float y0 = std::max(b.y0, o.y0), y1 = std::min(b.y1, o.y1);
                if (b.y0 < o.y0) next_.push_back({b.x0, b.y0, b.x1, o.y0});
                if (o.y1 < b.y1) next_.push_back({b.x0, o.y1, b.x1, b.y1});
                if (b.x0 < o.x0) next_.push_back({b.x0, y0, o.x0, y1});
                if (o.x1 < b.x1) next_.push_back({o.x1, y0, b.x1, y1});
            }
            if (next_.size() > kMostPieces) break; // enough: the rest stays drawn, hidden or not
            left_.swap(next_);
            if (left_.empty()) return;
        }
        for (const Box& b : left_) {
            if (b.x0 == whole.x0 && b.y0 == whole.y0 && b.x1 == whole.x1 && b.y1 == whole.y1)
                out.push_back(piece);
            else
                out.push_back(cutTo(piece, m, b));
        }
    }

  private:
    std::vector<Box> boxes_;
    std::vector<uint64_t> names_; // each box's hash, for stateOver
    std::vector<Box> near_;       // the boxes that reach the bounds last given to stateOver
    Vec2 grid_;
    std::vector<Box> left_, next_;
};

constexpr float kSmallestTrimmed = 1024; // square design points: 32 x 32

// Whether a quad is worth trimming at all: textured, and large enough that the fill it may save
// outweighs the work (a frame of many small sprites would spend more on trimming than the GPU
// saves).
bool worthTrimming(const DrawCommand& cmd) {
    if (!cmd.texture) return false;
    const float area = std::fabs((cmd.v[1].x - cmd.v[0].x) * (cmd.v[3].y - cmd.v[0].y) -
                                 (cmd.v[3].x - cmd.v[0].x) * (cmd.v[1].y - cmd.v[0].y));
    return area >= kSmallestTrimmed;
}

// Splits a textured quad into the bands of its picture that can show, leaves out what quads
// drawn later hide (appending the parts left to `out`), and notes its own opaque parts in
// `opaque` for the occluders. False: draw the quad as it is (nothing appended to `out` then).
// Works back to front, so the occluders hold only what is drawn after this quad; their stateOver
// has been given the quad's bounds.
bool trimQuad(const DrawCommand& cmd, bool clipped, Vec2 grid, Occluders& occluders,
              std::vector<Piece>& out, std::vector<Box>& opaque) {
    const size_t start = out.size();
    UvMap m;
    if (!m.fit(cmd.v)) return false;
    float qu0, qv0, qu1, qv1;
    uvBounds(cmd.v, qu0, qv0, qu1, qv1);
    const bool square = m.square();
    const bool canHide = square && !clipped && cmd.blend == BlendMode::Alpha &&
                         cmd.v[0].color.a == 255 && cmd.v[1].color.a == 255 &&
                         cmd.v[2].color.a == 255 && cmd.v[3].color.a == 255;
    // Where a texture row lies on the screen (s = k * v + c, along y or x), for square quads: the
    // rasteriser shades whole blocks of 4 x 4 pixels, so two pieces that meet inside a block row
    // both pay for it. A boundary between bands moves to the nearest block line on the side of
    // the band whose columns hold the other's (the wider band grows: nothing it held is lost).
    const bool alongY = m.bx == 0 && m.ay == 0;
    const float k = alongY ? m.by : m.bx, c = alongY ? m.cy : m.cx;
    const float line = alongY ? grid.y : grid.x;
    const bool align = square && line > 0 && k != 0;
    // Bands are in texture pixels, the quad's texture corners in points.
    const float toPoints = 1.0f / cmd.texture->getScale();
    const std::vector<PictureBand>& bands = cmd.texture->getBands();
    float carried = -1; // where this band starts, when the boundary before it moved
    for (size_t i = 0; i < bands.size(); ++i) {
        const PictureBand& band = bands[i];
        const float bandV0 = std::max(qv0, float(band.y0) * toPoints),
                    bandV1 = std::min(qv1, float(band.y1) * toPoints);
        const float u0 = std::max(qu0, float(band.x0) * toPoints),
                    u1 = std::min(qu1, float(band.x1) * toPoints);
        if (bandV1 <= bandV0 || u1 <= u0) {
            carried = -1;
            continue;
        }
        float v0 = carried >= 0 ? carried : bandV0, v1 = bandV1;
        carried = -1;
        if (align && i + 1 < bands.size() && bands[i + 1].y0 == band.y1 &&
            v1 == float(band.y1) * toPoints) {
            const PictureBand& next = bands[i + 1];
            const float nu0 = std::max(qu0, float(next.x0) * toPoints),
                        nu1 = std::min(qu1, float(next.x1) * toPoints);
            const float nextV1 = std::min(qv1, float(next.y1) * toPoints);
            const float at = (k * v1 + c) / line;
            // The block line toward the next band (rows v grow the way k points on the screen).
            const float toNext = (k > 0 ? std::ceil(at) : std::floor(at)) * line;
            const float toThis = (k > 0 ? std::floor(at) : std::ceil(at)) * line;
            if (nu1 > nu0 && u0 <= nu0 && u1 >= nu1) {
                v1 = std::min(nextV1, (toNext - c) / k);
                carried = v1;
            } else if (nu1 > nu0 && nu0 <= u0 && nu1 >= u1) {
                v1 = std::max(v0, (toThis - c) / k);
                carried = v1;
            }
        }
        if (v1 > v0) {
            const Piece piece = pieceOf(cmd.v, m, qu0, qv0, u0, v0, u1, v1);
            if (square) {
                occluders.cut(piece, m, out);
            } else if (!occluders.hides(boxOf(piece))) {
                out.push_back(piece);
            }
        }
        if (canHide) {
            const float o0 = std::max(qu0, float(band.opaqueX0) * toPoints);
            const float o1 = std::min(qu1, float(band.opaqueX1) * toPoints);
            if (o1 > o0)
                opaque.push_back(boxOf(pieceOf(cmd.v, m, qu0, qv0, o0, bandV0, o1, bandV1)));
        }
    }
    // Untouched: the quad's own corners, exactly.
    if (out.size() == start + 1) {
        const Box whole = boxOf(pieceOf(cmd.v, m, qu0, qv0, qu0, qv0, qu1, qv1));
        const Box only = boxOf(out[start]);
        if (only.x0 == whole.x0 && only.y0 == whole.y0 && only.x1 == whole.x1 &&
            only.y1 == whole.y1) {
            out.resize(start);
            return false;
        }
    }
    return true;
}

// Everything a quad's trimming depends on: the picture, the corners, the blend and opacity that
// decide whether it hides what is below, whether it is clipped, and what is drawn over it.
struct TrimKey {
    uint32_t texture = 0;
    BlendMode blend = BlendMode::Alpha;
    bool clipped = false;
    float corners[16] = {};
    uint8_t alpha[4] = {};
    float grid[2] = {};
    uint64_t occluders = 0;

    TrimKey() = default;
    TrimKey(const DrawCommand& cmd, bool isClipped, Vec2 blockGrid, uint64_t occluderState)
        : texture(cmd.texture->getId()), blend(cmd.blend),
          clipped(isClipped), grid{blockGrid.x, blockGrid.y}, occluders(occluderState) {
        for (int k = 0; k < 4; ++k) {
            corners[k * 4] = cmd.v[k].x;
            corners[k * 4 + 1] = cmd.v[k].y;
            corners[k * 4 + 2] = cmd.v[k].u;
            corners[k * 4 + 3] = cmd.v[k].v;
            alpha[k] = cmd.v[k].color.a;
        }
    }
    bool operator==(const TrimKey&) const = default;
    uint64_t hash() const {
        uint64_t h = mix(mix(occluders, texture), uint64_t(blend) * 2 + uint64_t(clipped));
        for (int k = 0; k < 16; k += 2)
            h = mix(h, bitsOf(corners[k], corners[k + 1]));
        h = mix(h, bitsOf(grid[0], grid[1]));
        uint32_t a;
        std::memcpy(&a, alpha, sizeof a);
        return mix(h, a);
    }
};

// One frame's trimmings: what each trimmed quad left to draw (pieces[firstPiece, +pieceCount))
// and the opaque boxes it gave the occluders (snapped to the grid), found by what they depended
// on. Open addressing over a power-of-two table sized for the frame, so that nothing is allocated
// once it has grown.
struct TrimTable {
    struct Entry {
        TrimKey key;
        uint64_t hash = 0;
        uint32_t firstPiece = 0, pieceCount = 0, firstBox = 0, boxCount = 0;
        bool trimmed = false;
        bool used = false;
    };
    std::vector<Entry> slots;
    std::vector<Piece> pieces;
    std::vector<Box> boxes;

    // Empties the table for a frame of at most `entries` trimmed quads.
    void reset(size_t entries) {
        size_t size = 16;
        while (size < entries * 2)
            size *= 2;
        // Sized anew when it would be too small, or far too large for the frames now drawn.
        if (slots.size() < size || slots.size() > size * 8) slots.assign(size, Entry{});
        for (Entry& e : slots)
            e.used = false;
        pieces.clear();
        boxes.clear();
    }
    const Entry* find(const TrimKey& key, uint64_t hash) const {
        if (slots.empty()) return nullptr;
        const size_t mask = slots.size() - 1;
        for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
            const Entry& e = slots[i];
            if (!e.used) return nullptr;
            if (e.hash == hash && e.key == key) return &e;
        }
    }
    // A fresh entry (the table has room: reset was told how many).
    Entry& insert(const TrimKey& key, uint64_t hash) {
        const size_t mask = slots.size() - 1;
        size_t i = size_t(hash) & mask;
        while (slots[i].used)
            i = (i + 1) & mask;
        Entry& e = slots[i];
        e.key = key;
        e.hash = hash;
        e.used = true;
        return e;
    }
};

// Appends `from[first, first + count)` to `to` (plain data: one copy, nothing cleared first).
template <class T>
void appendCopy(std::vector<T>& to, const std::vector<T>& from, size_t first, size_t count) {
    const T* begin = from.data() + first;
    to.insert(to.end(), begin, begin + count);
}

class Planner {
  public:
    Planner(TextureAtlas& atlas, Size frame, Size design, BatchPlan& plan,
            std::vector<PixelRect>& clips)
        : atlas_(atlas), frame_(frame), design_(design), plan_(plan), clips_(clips) {
        clips_.clear();
    }

    // `pieces` null: the quad as it is; otherwise the `count` parts of it left to draw (maybe
    // none).
    void quad(const DrawCommand& cmd, const Piece* pieces, size_t count) {
        int page = -1;
        float offsetX = 0, offsetY = 0, invW = 0, invH = 0, scale = 1;
        if (cmd.texture) {
            if (cmd.texture != lastTexture_) {
                lastTexture_ = cmd.texture;
                lastPage_ = atlas_.place(cmd.texture);
                if (lastPage_ >= 0) {
                    plan_.textures.push_back(cmd.texture);
                    const Size dimensions = atlas_.pageDimensions(lastPage_);
                    lastInvW_ = dimensions.width > 0 ? 1.0f / dimensions.width : 0.0f;
                    lastInvH_ = dimensions.height > 0 ? 1.0f / dimensions.height : 0.0f;
                }
            }
            if (lastPage_ < 0) return; // could not be placed: drawing it white would mislead
            page = lastPage_;
            offsetX = float(cmd.texture->atlasX);
            offsetY = float(cmd.texture->atlasY);
            scale = cmd.texture->getScale();
            invW = lastInvW_;
            invH = lastInvH_;
        }
        if (open_ < 0 || plan_.ops[size_t(open_)].page != page ||
            plan_.ops[size_t(open_)].blend != cmd.blend) {
            BatchOp op;
            op.kind = BatchOp::Kind::Draw;
            op.page = page;
            op.blend = cmd.blend;
            op.firstQuad = uint32_t(plan_.vertices.size() / 4);
            open_ = int(plan_.ops.size());
            plan_.ops.push_back(op);
            ++plan_.drawCalls;
        }
        ++plan_.quads;
        const size_t quads = pieces ? count : 1;
        const size_t first = plan_.vertices.size();
        plan_.vertices.resize(first + quads * 4);
        GlVertex* out = plan_.vertices.data() + first;
        auto corner = [&](float x, float y, float u, float v, Color4B c) {
            *out++ = {x,   y,  (offsetX + u * scale) * invW, (offsetY + v * scale) * invH, c.r, c.g,
                      c.b, c.a};
        };
        plan_.ops[size_t(open_)].quadCount += uint32_t(quads);
        if (!pieces) {
            for (const Vertex& in : cmd.v)
                corner(in.x, in.y, in.u, in.v, in.color);
            return;
        }
        for (const Piece& piece : std::span<const Piece>(pieces, count))
            for (int k = 0; k < 4; ++k)
                corner(piece.x[k], piece.y[k], piece.u[k], piece.v[k], cmd.v[0].color);
    }

    void pushClip(const Rect& rect) {
        PixelRect pixels = designRectToPixels(rect, frame_, design_);
        if (!clips_.empty()) pixels = intersect(pixels, clips_.back());
        clips_.push_back(pixels);
        scissorChanged();
    }

    void popClip() {
        if (!clips_.empty()) clips_.pop_back();
        scissorChanged();
    }

    void simple(BatchOp::Kind kind, int layer) {
        BatchOp op;
        op.kind = kind;
        op.layer = layer;
        plan_.ops.push_back(op);
        open_ = -1;
    }

    // The layer's picture covers the whole frame; the texture is read with its rows bottom-up, as
    // a framebuffer texture holds them.
    void composite(int layer, uint8_t opacity) {
        BatchOp op;
        op.kind = BatchOp::Kind::Composite;
        op.layer = layer;
        op.firstQuad = uint32_t(plan_.vertices.size() / 4);
        op.quadCount = 1;
        const float w = design_.width, h = design_.height;
        // White at the opacity: the shader premultiplies it, as it does every quad's colour.
        const uint8_t o = opacity;
        plan_.vertices.push_back({0, 0, 0, 0, 255, 255, 255, o});
        plan_.vertices.push_back({w, 0, 1, 0, 255, 255, 255, o});
        plan_.vertices.push_back({w, h, 1, 1, 255, 255, 255, o});
        plan_.vertices.push_back({0, h, 0, 1, 255, 255, 255, o});
        plan_.ops.push_back(op);
        ++plan_.drawCalls;
        open_ = -1;
    }

  private:
    // Every push and pop ends the open batch, even when the effective clip stays the same, so that
    // the count matches countDrawCalls (and with it the null renderer's).
    void scissorChanged() {
        open_ = -1;
        const bool clipped = !clips_.empty();
        const PixelRect rect = clipped ? clips_.back() : PixelRect{};
        if (clipped == clipped_ && rect == scissor_) return;
        clipped_ = clipped;
        scissor_ = rect;
        BatchOp op;
        op.kind = BatchOp::Kind::Scissor;
        op.clipped = clipped;
        op.scissor = rect;
        plan_.ops.push_back(op);
    }

    TextureAtlas& atlas_;
    Size frame_, design_;
    BatchPlan& plan_;
    std::vector<PixelRect>& clips_;
    bool clipped_ = false;
    PixelRect scissor_;
    int open_ = -1;
    Texture* lastTexture_ = nullptr;
    int lastPage_ = -1;
    float lastInvW_ = 0, lastInvH_ = 0;
};

} // namespace

struct PlanMemory {
    Occluders occluders;
    // This frame's trimmings and the frame before's, swapped at each frame.
    TrimTable current, previous;
    struct Trim {
        size_t command, first, count; // its pieces: current.pieces[first, first + count)
    };
    std::vector<Trim> trims;
    std::vector<PixelRect> clips;
};

BatchPlan::BatchPlan() = default;
BatchPlan::~BatchPlan() = default;
BatchPlan::BatchPlan(BatchPlan&&) noexcept = default;
BatchPlan& BatchPlan::operator=(BatchPlan&&) noexcept = default;

void planBatches(const DrawList& list, TextureAtlas& atlas, Size framePixels, Size design,
                 BatchPlan& plan) {
    plan.clear();
    if (!plan.memory) plan.memory = std::make_unique<PlanMemory>();
    PlanMemory& memory = *plan.memory;
    const std::vector<DrawCommand>& commands = list.commands();
    plan.vertices.reserve(commands.size() * 4);
    // Every texture placed first: a page's storage may grow as textures are placed, and page
    // coordinates are normalised by its final size.
    const Texture* last = nullptr;
    size_t trimmable = 0;
    for (const DrawCommand& cmd : commands) {
        if (cmd.kind != DrawCommand::Kind::Quad || !cmd.texture) continue;
        if (worthTrimming(cmd)) ++trimmable;
        if (cmd.texture == last) continue;
        last = cmd.texture;
        atlas.place(cmd.texture);
    }

    // Back to front first: what each quad leaves to draw, given what is drawn over it later in
    // its layer. Only the quads cut into pieces are noted (in `trims`, last first). A quad met
    // last frame with the same picture, corners and occluders over it takes last frame's result.
    // The rasteriser's blocks of 4 x 4 frame pixels, in design points.
    const Vec2 grid =
        framePixels.width > 0 && framePixels.height > 0
            ? Vec2(4 * design.width / framePixels.width, 4 * design.height / framePixels.height)
            : Vec2(0, 0);
    std::swap(memory.current, memory.previous);
    TrimTable& table = memory.current;
    table.reset(trimmable);
    std::vector<PlanMemory::Trim>& trims = memory.trims;
    trims.clear();
    // A frame of small quads only (many sprites) trims nothing: the walk back is skipped whole.
    if (trimmable > 0) {
        Occluders& occluders = memory.occluders;
        occluders.clear();
        occluders.setGrid(grid);
        int clipDepth = 0; // clips open at this command, counted from the end
        for (size_t i = commands.size(); i-- > 0;) {
            const DrawCommand& cmd = commands[i];
            switch (cmd.kind) {
            case DrawCommand::Kind::Quad: {
                if (!worthTrimming(cmd)) break;
                Box bounds{cmd.v[0].x, cmd.v[0].y, cmd.v[0].x, cmd.v[0].y};
                for (const Vertex& c : cmd.v) {
                    bounds.x0 = std::min(bounds.x0, c.x);
                    bounds.y0 = std::min(bounds.y0, c.y);
                    bounds.x1 = std::max(bounds.x1, c.x);
                    bounds.y1 = std::max(bounds.y1, c.y);
                }
                const TrimKey key(cmd, clipDepth > 0, grid, occluders.stateOver(bounds));
                const uint64_t hash = key.hash();
                if (const TrimTable::Entry* twice = table.find(key, hash)) {
                    // The same quad twice under the same occluders: drawn again as it was.
                    const TrimTable::Entry& e = *twice;
                    if (e.trimmed) trims.push_back({i, e.firstPiece, e.pieceCount});
                    for (uint32_t b = 0; b < e.boxCount; ++b)
                        occluders.add(table.boxes[e.firstBox + b]);
                    break;
                }
                TrimTable::Entry& e = table.insert(key, hash);
                e.firstPiece = uint32_t(table.pieces.size());
                e.firstBox = uint32_t(table.boxes.size());
                if (const TrimTable::Entry* before = memory.previous.find(key, hash)) {
                    e.trimmed = before->trimmed;
                    appendCopy(table.pieces, memory.previous.pieces, before->firstPiece,
                               before->pieceCount);
                    appendCopy(table.boxes, memory.previous.boxes, before->firstBox,
                               before->boxCount);
                    ++plan.trimsKept;
                } else {
                    e.trimmed =
                        trimQuad(cmd, clipDepth > 0, grid, occluders, table.pieces, table.boxes);
                    // Kept snapped to the grid (part of the key), as the occluders take them.
                    for (size_t b = e.firstBox; b < table.boxes.size(); ++b)
                        occluders.snap(table.boxes[b]);
                    ++plan.trimsWorked;
                }
                e.pieceCount = uint32_t(table.pieces.size()) - e.firstPiece;
                e.boxCount = uint32_t(table.boxes.size()) - e.firstBox;
                if (e.trimmed) trims.push_back({i, e.firstPiece, e.pieceCount});
                for (uint32_t b = 0; b < e.boxCount; ++b)
                    occluders.add(table.boxes[e.firstBox + b]);
                break;
            }
            case DrawCommand::Kind::PopClip:
                ++clipDepth;
                break;
            case DrawCommand::Kind::PushClip:
                if (clipDepth > 0) --clipDepth;
                break;
            default:
                // A layer is drawn on its own: what covers it in one does not in another.
                occluders.clear();
                break;
            }
        }
    }

    Planner planner(atlas, framePixels, design, plan, memory.clips);
    size_t nextTrim = trims.size(); // trims are in reverse order: the next one is at the back
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& cmd = commands[i];
        switch (cmd.kind) {
        case DrawCommand::Kind::Quad:
            if (nextTrim > 0 && trims[nextTrim - 1].command == i) {
                const PlanMemory::Trim& t = trims[--nextTrim];
                planner.quad(cmd, table.pieces.data() + t.first, t.count);
            } else {
                planner.quad(cmd, nullptr, 0);
            }
            break;
        case DrawCommand::Kind::PushClip:
            planner.pushClip(cmd.clip);
            break;
        case DrawCommand::Kind::PopClip:
            planner.popClip();
            break;
        case DrawCommand::Kind::BeginLayer:
            planner.simple(BatchOp::Kind::BeginLayer, cmd.layer);
            break;
        case DrawCommand::Kind::EndLayer:
            planner.simple(BatchOp::Kind::EndLayer, cmd.layer);
            break;
        case DrawCommand::Kind::CompositeLayer:
            planner.composite(cmd.layer, cmd.opacity);
            break;
        }
    }
}

double planCoverage(const BatchPlan& plan, Size framePixels, Size design, const PixelRect* within) {
    const double screen = double(design.width) * double(design.height);
    if (!(screen > 0) || framePixels.width <= 0 || framePixels.height <= 0) return 0;
    const float toDesignX = design.width / framePixels.width,
                toDesignY = design.height / framePixels.height;
    auto toDesign = [&](const PixelRect& r) {
        return Rect(float(r.x) * toDesignX, float(r.y) * toDesignY, float(r.width) * toDesignX,
                    float(r.height) * toDesignY);
    };
    const Rect whole = within ? toDesign(*within) : Rect(0, 0, design.width, design.height);
    Rect clip = whole;
    double painted = 0;
    for (const BatchOp& op : plan.ops) {
        switch (op.kind) {
        case BatchOp::Kind::Draw:
            for (uint32_t q = op.firstQuad; q < op.firstQuad + op.quadCount; ++q) {
                Vec2 corners[4];
                for (int k = 0; k < 4; ++k) {
                    const GlVertex& v = plan.vertices[size_t(q) * 4 + size_t(k)];
                    corners[k] = Vec2(v.x, v.y);
                }
                painted += clippedArea(corners, 4, clip);
            }
            break;
        case BatchOp::Kind::Scissor:
            if (!op.clipped)
                clip = whole;
            else
                clip = toDesign(within ? intersect(op.scissor, *within) : op.scissor);
            break;
        case BatchOp::Kind::Composite:
            painted += double(whole.size.width) * double(whole.size.height);
            break;
        case BatchOp::Kind::BeginLayer:
        case BatchOp::Kind::EndLayer:
            break;
        }
    }
    return painted / screen;
}

} // namespace engine
