/*
 * Tallies a frame's quads, draw calls and atlas pages without drawing; the dirty pages are taken
 * and dropped, since nothing here uploads them.
 */
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace engine {

void NullRenderer::render(const DrawList& list, Size framePixels, Size design) {
    (void)framePixels;
    (void)design;
    atlas_.releaseUnused();
    stats_.quads = static_cast<unsigned>(list.quadCount());
    stats_.drawCalls = countDrawCalls(list, atlas_);
    stats_.atlasPages = static_cast<unsigned>(atlas_.pageCount());
    atlas_.takeDirtyPages();
}

} // namespace engine
