// TextureAtlas: packs textures into square pages as they are first drawn, so that most quads of
// a frame share a page and batch into few draw calls. Shared by every renderer, so draw-call
// counts are the same with and without a GPU.
#pragma once

#include <vector>

#include "render/texture.h"

namespace engine {

class TextureAtlas {
public:
    explicit TextureAtlas(int pageSize = 2048);
    ~TextureAtlas();
    // Places the texture if it has no place yet; returns its page index.
    int place(Texture* texture);
    int pageCount() const;
    int pageSize() const { return pageSize_; }
    // Pages changed since the last call (for upload), cleared by the call.
    std::vector<int> takeDirtyPages();
    const Image& pageImage(int page) const;

private:
    struct Page;
    int pageSize_;
    std::vector<Page*> pages_;
};

// Shared by the renderers: the draw calls a list needs, given the atlas placement.
unsigned countDrawCalls(const DrawList& list, TextureAtlas& atlas);

} // namespace engine
