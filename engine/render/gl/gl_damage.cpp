// Damage between frames: the quads of two lists are matched in order, and whatever is left
// unmatched on either side marks its pixels as changed.
#include "engine/render/gl/gl_damage.h"

#include <algorithm>
#include <cstring>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// How far ahead in the earlier list a quad is looked for, so that a quad added or removed
// shifts nothing after it into damage.
constexpr size_t kLookAhead = 16;
// The rasteriser shades whole blocks of this many pixels a side.
constexpr int kBlock = 4;

uint64_t mix(uint64_t h, uint64_t value) {
    h ^= value * 0x9E3779B97F4A7C15ull;
    h = (h << 29) | (h >> 35);
    return h * 0xBF58476D1CE4E5B9ull;
}

uint64_t pack(int32_t low, int32_t high) {
    return uint64_t(uint32_t(low)) | (uint64_t(uint32_t(high)) << 32);
}

int64_t area(const PixelRect& r) { return int64_t(r.width) * int64_t(r.height); }

bool overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width),
              y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect clipTo(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width),
              y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

void DamageTracker::collect(const DrawList& list, Size framePixels, Size design) {
    current_.clear();
    clips_.clear();
    layers_ = false;
    for (const DrawCommand& cmd : list.commands()) {
        switch (cmd.kind) {
        case DrawCommand::Kind::Quad: {
            Entry& e = current_.emplace_back();
            float x0 = cmd.v[0].x, y0 = cmd.v[0].y, x1 = x0, y1 = y0;
            for (const Vertex& c : cmd.v) {
                x0 = std::min(x0, c.x);
                y0 = std::min(y0, c.y);
                x1 = std::max(x1, c.x);
                y1 = std::max(y1, c.y);
            }
            e.bounds = designRectToPixels(Rect(x0, y0, x1 - x0, y1 - y0), framePixels, design);
            uint64_t h = 0x6A09E667F3BCC908ull;
            if (!clips_.empty()) {
                e.bounds = clipTo(e.bounds, clips_.back());
                h = mix(h, pack(clips_.back().x, clips_.back().y));
                h = mix(h, pack(clips_.back().width, clips_.back().height));
            }
            if (const Texture* t = cmd.texture) {
                h = mix(h, pack(int32_t(t->getId()), t->atlasPage));
                h = mix(h, pack(t->atlasX, t->atlasY));
            }
            h = mix(h, uint64_t(cmd.blend) + (clips_.empty() ? 0 : 16));
            // The four corners, hashed as whole words (the last one padded with zeros).
            constexpr size_t kBytes = sizeof cmd.v;
            constexpr size_t kWords = (kBytes + 7) / 8;
            uint64_t words[kWords] = {};
            std::memcpy(words, cmd.v, sizeof cmd.v);
            for (uint64_t w : words)
                h = mix(h, w);
            e.key = h ^ (h >> 31);
            break;
        }
        case DrawCommand::Kind::PushClip: {
            PixelRect r = designRectToPixels(cmd.clip, framePixels, design);
            if (!clips_.empty()) r = clipTo(r, clips_.back());
            clips_.push_back(r);
            break;
        }
        case DrawCommand::Kind::PopClip:
            if (!clips_.empty()) clips_.pop_back();
            break;
        case DrawCommand::Kind::BeginLayer:
        case DrawCommand::Kind::EndLayer:
        case DrawCommand::Kind::CompositeLayer:
            layers_ = true;
            break;
        }
    }
}

void DamageTracker::damage(const PixelRect& rect) {
    if (rect.width <= 0 || rect.height <= 0) return;
    damagedArea_ += area(rect);
    // Out to whole blocks: a block the rectangle cuts is shaded whole anyway.
    const int x0 = rect.x / kBlock * kBlock, y0 = rect.y / kBlock * kBlock;
    const int x1 =
                  std::min((rect.x + rect.width + kBlock - 1) / kBlock * kBlock, int(frame_.width)),
              y1 = std::min((rect.y + rect.height + kBlock - 1) / kBlock * kBlock,
                            int(frame_.height));
    const PixelRect r{x0, y0, x1 - x0, y1 - y0};
    for (PixelRect& known : rects_) {
        if (overlaps(known, r)) {
            known = unite(known, r);
            return;
        }
    }
    if (rects_.size() < kMaxRects) {
        rects_.push_back(r);
        return;
    }
    // Full: into the rectangle it grows least.
    size_t best = 0;
    int64_t bestGrowth = -1;
    for (size_t i = 0; i < rects_.size(); ++i) {
        const int64_t growth = area(unite(rects_[i], r)) - area(rects_[i]);
        if (bestGrowth < 0 || growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    rects_[best] = unite(rects_[best], r);
}

void DamageTracker::mergeOverlaps() {
    // Rectangles that overlap after growing are drawn once as their union; so are neighbours
    // whose union wastes next to nothing.
    constexpr int64_t kWaste = 16 * 16;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < rects_.size() && !merged; ++a) {
            for (size_t b = a + 1; b < rects_.size() && !merged; ++b) {
                const PixelRect u = unite(rects_[a], rects_[b]);
                const int64_t apart =
                    area(rects_[a]) + area(rects_[b]) - area(clipTo(rects_[a], rects_[b]));
                if (overlaps(rects_[a], rects_[b]) || area(u) - apart <= kWaste) {
                    rects_[a] = u;
                    rects_.erase(rects_.begin() + std::ptrdiff_t(b));
                    merged = true;
                }
            }
        }
    }
}

bool DamageTracker::update(const DrawList& list, Size framePixels, Size design) {
    // While frames keep changing nearly everywhere (many moving sprites), comparing them costs
    // and saves nothing: the lists go uncompared for a while, longer each time it happens again.
    if (skip_ > 0) {
        --skip_;
        known_ = false;
        rects_.clear();
        liveCount_ = 0;
        return true;
    }
    const bool compared = known_;
    const bool changedThroughout = compare(list, framePixels, design);
    if (compared && changedThroughout && !layers_ && !previousLayers_ && frameSame_) {
        // Two such frames in a row: one alone is a scene that moved once.
        changedStreak_ = uint16_t(std::min(changedStreak_ + 1, 2));
        if (changedStreak_ >= 2) {
            skip_ = backOff_;
            backOff_ = std::min<uint16_t>(uint16_t(backOff_ * 2), kLongestBackOff);
        }
    } else if (compared) {
        changedStreak_ = 0;
        backOff_ = 1;
    }
    return changedThroughout;
}

bool DamageTracker::compare(const DrawList& list, Size framePixels, Size design) {
    frameSame_ = framePixels == frame_ && design == design_;
    bool whole = !known_ || framePixels.width != frame_.width ||
                 framePixels.height != frame_.height || design.width != design_.width ||
                 design.height != design_.height;
    std::swap(current_, previous_);
    previousLayers_ = layers_;
    collect(list, framePixels, design);
    frame_ = framePixels;
    design_ = design;
    known_ = true;
    whole = whole || layers_ || previousLayers_;
    rects_.clear();
    damagedArea_ = 0;
    liveCount_ = 0;
    const int64_t frameArea = int64_t(framePixels.width) * int64_t(framePixels.height);
    if (whole || frameArea <= 0) return true;

    // Matched in order: a quad equal to the next one of the earlier list, or to one a little
    // further on (those skipped went away), keeps its pixels; one with no match changed or is
    // new.
    for (Entry& before : previous_)
        before.match = -1;
    auto link = [this](size_t now, size_t before) {
        current_[now].match = int32_t(before);
        previous_[before].match = int32_t(now);
        const uint16_t calm = previous_[before].calm;
        current_[now].calm = calm < UINT16_MAX ? uint16_t(calm + 1) : calm;
    };
    size_t i = 0;
    for (size_t j = 0; j < current_.size(); ++j) {
        const uint64_t key = current_[j].key;
        if (i < previous_.size() && previous_[i].key == key) {
            link(j, i++);
            continue;
        }
        size_t found = i + 1;
        const size_t end = std::min(previous_.size(), i + 1 + kLookAhead);
        while (found < end && previous_[found].key != key)
            ++found;
        if (found < end) {
            link(j, found);
            i = found + 1;
        }
    }
    chooseLive();

    // The kept picture changes where a kept quad went or came: changed, added, removed, or
    // moved between the picture and the live quads.
    auto wholeAfterAll = [this] {
        for (Entry& e : current_)
            e.live = false;
        liveCount_ = 0;
        rects_.clear();
        return true;
    };
    for (const Entry& before : previous_) {
        if (before.live) continue;
        if (before.match < 0 || current_[size_t(before.match)].live) damage(before.bounds);
        if (damagedArea_ > 4 * frameArea) return wholeAfterAll(); // everything moves
    }
    for (const Entry& now : current_) {
        if (now.live) continue;
        if (now.match < 0 || previous_[size_t(now.match)].live) damage(now.bounds);
        if (damagedArea_ > 4 * frameArea) return wholeAfterAll();
    }
    mergeOverlaps();
    int64_t damaged = 0;
    for (const PixelRect& r : rects_)
        damaged += area(r);
    if (2 * damaged > frameArea) return wholeAfterAll();
    return false;
}

void DamageTracker::chooseLive() {
    // From the last quad back: one that changed (or was live and has not been still for long)
    // is live if no kept quad drawn after it reaches its pixels.
    keptAfter_.clear();
    for (size_t j = current_.size(); j-- > 0;) {
        Entry& e = current_[j];
        const bool restless =
            e.match < 0 || (previous_[size_t(e.match)].live && e.calm < kCalmFrames);
        const bool empty = e.bounds.width <= 0 || e.bounds.height <= 0;
        bool covered = false;
        if (restless && !empty && liveCount_ < kMaxLive) {
            for (const PixelRect& r : keptAfter_) {
                if (overlaps(r, e.bounds)) {
                    covered = true;
                    break;
                }
            }
        }
        e.live = restless && !empty && !covered && liveCount_ < kMaxLive;
        if (e.live) {
            ++liveCount_;
        } else if (!empty) {
            keptAfter_.push_back(e.bounds);
        }
    }
}

void DamageTracker::split(const DrawList& list, DrawList& kept, DrawList& live) {
    kept.clear();
    live.clear();
    std::vector<Rect>& clips = designClips_;
    clips.clear();
    bool liveClipped = false;
    Rect liveClip;
    size_t quad = 0;
    for (const DrawCommand& cmd : list.commands()) {
        switch (cmd.kind) {
        case DrawCommand::Kind::Quad: {
            const bool isLive = quad < current_.size() && current_[quad].live;
            ++quad;
            if (!isLive) {
                kept.addQuad(cmd.texture, cmd.blend, cmd.v);
                break;
            }
            const bool clipped = !clips.empty();
            const Rect clip = clipped ? clips.back() : Rect();
            if (clipped != liveClipped || (clipped && !(clip == liveClip))) {
                if (liveClipped) live.popClip();
                if (clipped) live.pushClip(clip);
                liveClipped = clipped;
                liveClip = clip;
            }
            live.addQuad(cmd.texture, cmd.blend, cmd.v);
            break;
        }
        case DrawCommand::Kind::PushClip: {
            Rect r = cmd.clip;
            if (!clips.empty()) {
                const Rect& o = clips.back();
                const float x0 = std::max(r.getMinX(), o.getMinX()),
                            y0 = std::max(r.getMinY(), o.getMinY());
                const float x1 = std::min(r.getMaxX(), o.getMaxX()),
                            y1 = std::min(r.getMaxY(), o.getMaxY());
                r = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
            }
            clips.push_back(r);
            kept.pushClip(cmd.clip);
            break;
        }
        case DrawCommand::Kind::PopClip:
            if (!clips.empty()) clips.pop_back();
            kept.popClip();
            break;
        default:
            break; // no layers in a frame drawn in parts
        }
    }
    if (liveClipped) live.popClip();
}

} // namespace engine
