/*
 * Records a frame's drawing commands in call order, then reorders them by global z without moving
 * any across a layer boundary. A frame runs from clear, through the recording calls, to finish,
 * after which the commands are ready to read. Quads and clips are stamped with the current z as
 * they are added, and a flag notes whether any stamp was other than 0, so that finish can skip the
 * sorting. Sorting breaks the nesting of clips, so each quad's effective clip is worked out first
 * and put back around it afterwards.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {

void DrawList::clear() {
    commands_.clear(); // keeps its capacity: no allocation per frame once warmed up
    currentZ_ = 0;
    anyGlobalZ_ = false;
}

Vertex* DrawList::addQuadInPlace(Texture* texture, BlendMode blend) {
    // Only what a quad needs is set: the corners are the caller's to fill.
    DrawCommand& c = commands_.emplace_back(texture, blend, currentZ_);
    // The flag only rises until the next clear: a single command at a non-zero z, negative
    // included, is enough to make finish look at the segments.
    if (currentZ_ != 0) anyGlobalZ_ = true;
    return c.v;
}

void DrawList::addQuad(Texture* texture, BlendMode blend, const Vertex (&v)[4]) {
    Vertex* out = addQuadInPlace(texture, blend);
    for (int i = 0; i < 4; ++i)
        out[i] = v[i];
}

void DrawList::pushClip(const Rect& designRect) {
    commands_.emplace_back(designRect, currentZ_);
    // Clips carry the z too, so a run recorded wholly at z 5 compares as uniform and keeps its
    // clip commands as they were.
    if (currentZ_ != 0) anyGlobalZ_ = true;
}

void DrawList::popClip() {
    DrawCommand& c = commands_.emplace_back();
    c.kind = DrawCommand::Kind::PopClip;
    c.globalZ = currentZ_;
    if (currentZ_ != 0) anyGlobalZ_ = true;
}

void DrawList::beginLayer(int id) {
    DrawCommand& c = commands_.emplace_back();
    // Layer commands keep the default z of 0. It is never compared, since they end a segment and
    // are not part of one.
    c.kind = DrawCommand::Kind::BeginLayer;
    c.layer = id;
}

void DrawList::endLayer() {
    DrawCommand& c = commands_.emplace_back();
    c.kind = DrawCommand::Kind::EndLayer;
}

void DrawList::compositeLayer(int id, uint8_t opacity) {
    DrawCommand& c = commands_.emplace_back();
    c.kind = DrawCommand::Kind::CompositeLayer;
    c.layer = id;
    c.opacity = opacity;
}

size_t DrawList::quadCount() const {
    return static_cast<size_t>(
        std::count_if(commands_.begin(), commands_.end(),
                      [](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Quad; }));
}

namespace {

// Quads must not be sorted past any of these: they would land in another layer, or on the other
// side of a composite.
bool isLayerBoundary(DrawCommand::Kind k) {
    return k == DrawCommand::Kind::BeginLayer || k == DrawCommand::Kind::EndLayer ||
           k == DrawCommand::Kind::CompositeLayer;
}

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Sorts one run of quads and clip commands (between layer boundaries) by global z. A quad keeps
// the clip that was in force where it was added: clips are re-emitted around the sorted quads as
// the effective (intersected) rectangle.
void sortSegment(std::vector<DrawCommand>& commands, size_t begin, size_t end,
                 std::vector<DrawCommand>& scratch, std::vector<int>& clipOf,
                 std::vector<Rect>& clips, std::vector<size_t>& order) {
    bool mixed = false;
    for (size_t i = begin; i < end; ++i) {
        // Comparing with the first command is enough to tell whether all are equal. Clip commands
        // count here as well as quads.
        if (commands[i].globalZ != commands[begin].globalZ) {
            mixed = true;
            break;
        }
    }
    if (!mixed) return;

    clips.clear();
    // One slot per command of the segment, indexed from begin; -1 stands for no clip.
    clipOf.assign(end - begin, -1);
    order.clear();
    std::vector<int> stack; // indices into clips
    for (size_t i = begin; i < end; ++i) {
        const DrawCommand& c = commands[i];
        if (c.kind == DrawCommand::Kind::PushClip) {
            // Stores the intersection with the enclosing clip, so one rectangle later stands for
            // the whole nest.
            Rect r = stack.empty() ? c.clip
                                   : intersect(clips[static_cast<size_t>(stack.back())], c.clip);
            clips.push_back(r);
            stack.push_back(static_cast<int>(clips.size()) - 1);
        } else if (c.kind == DrawCommand::Kind::PopClip) {
            if (!stack.empty()) stack.pop_back();
        } else {
            clipOf[i - begin] = stack.empty() ? -1 : stack.back();
            // Only quads are sorted; the original pushes and pops are left out and written anew
            // below.
            order.push_back(i);
        }
    }
    // Stability keeps the drawing order among equals: A at z 1, B at 0, C at 1 become B, A, C.
    std::stable_sort(order.begin(), order.end(), [&commands](size_t a, size_t b) {
        return commands[a].globalZ < commands[b].globalZ;
    });

    scratch.clear();
    // At most one clip is open at a time in the output. Push R, A at z 1, C at z 0, pop, B at z 0
    // comes out as push R, C, pop, B, push R, A, pop: five commands become seven.
    int current = -1;
    for (size_t i : order) {
        int clip = clipOf[i - begin];
        // Compares indices, not rectangles: quads from two separate pushes of the same rectangle
        // still get a pop and a push between them.
        if (clip != current) {
            if (current >= 0) {
                DrawCommand& pop = scratch.emplace_back();
                pop.kind = DrawCommand::Kind::PopClip;
                pop.globalZ = commands[i].globalZ;
            }
            if (clip >= 0) {
                scratch.emplace_back(clips[static_cast<size_t>(clip)], commands[i].globalZ);
            }
            current = clip;
        }
        scratch.push_back(commands[i]);
    }
    // An open clip means at least one quad was written, so order.back() exists.
    if (current >= 0) {
        DrawCommand& pop = scratch.emplace_back();
        pop.kind = DrawCommand::Kind::PopClip;
        pop.globalZ = commands[order.back()].globalZ;
    }
    // The segment is replaced only now, because the loop above still copied quads out of it by
    // index.
    commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(begin),
                   commands.begin() + static_cast<std::ptrdiff_t>(end));
    commands.insert(commands.begin() + static_cast<std::ptrdiff_t>(begin), scratch.begin(),
                    scratch.end());
}

} // namespace

void DrawList::finish() {
    if (!anyGlobalZ_) return; // the usual frame: everything at global z 0, already in order
    // Shared by all the segments, so their storage is reused from one to the next.
    std::vector<DrawCommand> scratch;
    std::vector<int> clipOf;
    std::vector<Rect> clips;
    std::vector<size_t> order;
    size_t begin = 0;
    // Runs one step past the last command, which closes the final segment as a boundary would. The
    // size is read afresh each time because sorting can change it.
    for (size_t i = 0; i <= commands_.size(); ++i) {
        if (i == commands_.size() || isLayerBoundary(commands_[i].kind)) {
            size_t before = commands_.size();
            if (i > begin) sortSegment(commands_, begin, i, scratch, clipOf, clips, order);
            // Re-emitted clips can change the length of the segment.
            i = static_cast<size_t>(static_cast<std::ptrdiff_t>(i) +
                                    static_cast<std::ptrdiff_t>(commands_.size()) -
                                    static_cast<std::ptrdiff_t>(before));
            begin = i + 1;
        }
    }
}

} // namespace engine
