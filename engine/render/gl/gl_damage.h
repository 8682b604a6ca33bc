// What changed on screen from one frame to the next, worked out from the draw lists alone.
//
// The GL renderer keeps a picture of what stays put and draws it again only inside the damaged
// rectangles: a quad that changed (picture, corners, colour, blend, clip, place in the atlas),
// appeared, went away or moved in the drawing order damages where it was and where it is.
// Everywhere else each pixel of the picture is covered by the same quads in the same order as
// before, so it keeps its colour.
//
// A quad that keeps changing and that nothing kept is drawn over (a pan's flame, the food on it,
// its smoke) is left out of the picture altogether: it is "live", drawn over the copy of the
// picture each frame as it comes, which costs its own pixels rather than a rectangle of the
// whole scene's depth. A live quad that has stayed still for a while goes back into the picture.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/gl/gl_batch.h"

namespace engine {

class DrawList;

class DamageTracker {
  public:
    // Compares the frame's list (its textures placed in the atlas already) with the one before.
    // Returns true when the whole frame is to be drawn from the list as it is: the first frame,
    // another frame or design size, offscreen layers (fades) in this frame or the one before, or
    // damage over more than half the frame. Otherwise rects() holds the kept picture's changed
    // areas (maybe none), in frame pixels (origin bottom-left), aligned to the rasteriser's
    // 4 x 4 blocks and not overlapping, and split() gives the picture's part of the list and the
    // live part.
    bool update(const DrawList& list, Size framePixels, Size design);
    const std::vector<PixelRect>& rects() const { return rects_; }
    // After update() returned false: the list's quads for the kept picture into `kept`, and the
    // live ones into `live`, each with the clips it was drawn in.
    void split(const DrawList& list, DrawList& kept, DrawList& live);
    size_t liveCount() const { return liveCount_; }
    // The next frame is drawn whole, whatever it holds (the kept picture is gone).
    void forget() { known_ = false; }

    // At most this many rectangles: each costs the frame's draws that reach it once more.
    static constexpr size_t kMaxRects = 8;
    // At most this many live quads, each tested against every kept quad drawn after it.
    static constexpr size_t kMaxLive = 64;
    // Frames a live quad stays live without changing before it goes back into the picture.
    static constexpr uint16_t kCalmFrames = 60;
    // At most this many frames go uncompared after frames that changed nearly everywhere.
    static constexpr uint16_t kLongestBackOff = 32;

  private:
    struct Entry {
        uint64_t key = 0;   // everything about the quad that shows in its pixels
        PixelRect bounds;   // its pixels, within its clip
        int32_t match = -1; // the equal quad of the frame before, if any
        uint16_t calm = 0;  // frames it has not changed
        bool live = false;
        bool matched = false; // (the frame before's entries) an equal quad follows this frame
    };

    bool compare(const DrawList& list, Size framePixels, Size design);
    void collect(const DrawList& list, Size framePixels, Size design);
    void chooseLive();
    void damage(const PixelRect& rect);
    void mergeOverlaps();

    std::vector<Entry> current_, previous_;
    std::vector<PixelRect> clips_;
    std::vector<PixelRect> rects_;
    std::vector<PixelRect> keptAfter_; // scratch: kept quads drawn after the one looked at
    std::vector<Rect> designClips_;    // scratch: the clips in force while splitting
    bool layers_ = false, previousLayers_ = false;
    bool known_ = false;
    Size frame_, design_;
    int64_t damagedArea_ = 0;
    size_t liveCount_ = 0;
    bool frameSame_ = false;
    uint16_t skip_ = 0, backOff_ = 1, changedStreak_ = 0;
};

} // namespace engine
