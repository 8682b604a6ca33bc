// TextureAtlas: packs textures into square pages as they are first drawn, so that most quads of
// a frame share a page and batch into few draw calls. Shared by every renderer, so draw-call
// counts are the same with and without a GPU.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class DrawList;

class TextureAtlas {
  public:
    explicit TextureAtlas(int pageSize = 2048);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;
    // Places the texture if it has no place yet; returns its page index.
    int place(Texture* texture);
    int pageCount() const;
    int pageSize() const { return pageSize_; }
    // Pages changed since the last call (for upload), cleared by the call; may include indices
    // past the last page (pages dropped since).
    std::vector<int> takeDirtyPages();
    // Every page counts as changed, for a renderer that has lost its copies of them.
    void markAllDirty();
    // A page's pixels as its textures hold them (straight, or premultiplied where a worker did it).
    const Image& pageImage(int page) const;
    // Size in pixels of a page's storage: a texture's own page is the size of the texture; a
    // shared page is as wide as the page size and as tall as its placements need so far, in
    // steps of doubling. It grows as textures are placed (the page turns dirty): place a
    // frame's textures before working out page coordinates from it.
    Size pageDimensions(int page) const;
    // Bytes a pixel of the page's storage: 2 for a page of its own holding an opaque picture of
    // two or more pixels a point (stored as RGB565, dithered as it goes up: at that density the
    // dither is too fine to see, and the large opaque backdrops take half the memory), 4
    // otherwise. Worked out from the picture's pixels when first asked for, and kept.
    int pageBytesPerPixel(int page) const;

    // Forgets textures that nobody but the atlas holds any more. A page of its own whose texture
    // went is freed (it takes no storage, and the next new page takes its index); when the space
    // left on the shared pages is large, their live textures are packed afresh (their placements
    // change and those pages turn dirty). Pictures on pages of their own never move. Free pages
    // at the end are dropped (the page count shrinks; their indices still come as dirty pages,
    // so that a renderer lets their storage go). Call it only between frames, never while
    // drawing one. Returns the number of textures forgotten.
    size_t releaseUnused();

  private:
    struct Page;
    int placeOnNewPage(Texture* texture, bool own);
    void setPlacement(Texture* texture, int page, int x, int y, bool own);
    void markDirty(int page);
    void freePage(int page);
    void trimFreePages();
    void repackShared();

    int pageSize_;
    std::vector<std::unique_ptr<Page>> pages_;
    uint32_t serial_;
    std::vector<int> dirty_;
    double wastedArea_ = 0;
};

// Shared by the renderers: the draw calls a list needs, given the atlas placement.
unsigned countDrawCalls(const DrawList& list, TextureAtlas& atlas);

} // namespace engine
