// Atlas pages are packed with stb_rect_pack (its one implementation in the engine lives here).
#define STB_RECT_PACK_IMPLEMENTATION
#include "engine/render/atlas.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/render/draw_list.h"
#include "stb_rect_pack.h"

namespace engine {
namespace {

// Each packed texture gets a border of this many pixels, filled with its own edge pixels, so
// that filtering at its edges never samples a neighbour.
constexpr int kPad = 1;
// The fewest rows of a page's storage (see pageDimensions).
constexpr int kFirstRows = 128;
// Pictures of this many pixels and more get a page of their own.
constexpr int64_t kOwnPagePixels = 512 * 512;

uint32_t nextAtlasSerial() {
    static std::atomic<uint32_t> counter{0};
    return ++counter;
}

} // namespace

struct TextureAtlas::Page {
    struct Slot {
        Ref<Texture> texture;
        int x = 0, y = 0;
    };

    Page(int w, int h, bool ownPage) : width(w), height(h), own(ownPage) {
        if (!own) {
            nodes.resize(static_cast<size_t>(w));
            stbrp_init_target(&context, w, h, nodes.data(), static_cast<int>(nodes.size()));
        }
    }

    bool tryPack(int w, int h, int& x, int& y) {
        if (own) return false;
        stbrp_rect r{};
        r.w = w;
        r.h = h;
        stbrp_pack_rects(&context, &r, 1);
        if (!r.was_packed) return false;
        x = r.x;
        y = r.y;
        return true;
    }

    int width, height;
    bool own;
    int usedHeight = 0; // rows down to the lowest placed block (its padding included)
    std::vector<stbrp_node> nodes;
    stbrp_context context{};
    std::vector<Slot> slots;
    // The page's pixels are composed only when someone asks for them (the GL renderer for upload);
    // the null renderer never does.
    mutable Image image;
    mutable bool imageStale = true;
    mutable int bytesPerPixel = 0; // 0: not worked out yet
};

TextureAtlas::TextureAtlas(int pageSize)
    : pageSize_(pageSize < 16 ? 16 : pageSize), serial_(nextAtlasSerial()) {}

TextureAtlas::~TextureAtlas() {
    for (const auto& p : pages_)
        for (auto& slot : p->slots)
            if (slot.texture->atlasSerial == serial_) slot.texture->atlasSerial = 0;
}

int TextureAtlas::pageCount() const { return static_cast<int>(pages_.size()); }

void TextureAtlas::markDirty(int page) {
    pages_[static_cast<size_t>(page)]->imageStale = true;
    if (std::find(dirty_.begin(), dirty_.end(), page) == dirty_.end()) dirty_.push_back(page);
}

void TextureAtlas::setPlacement(Texture* texture, int page, int x, int y, bool own) {
    texture->atlasPage = page;
    texture->atlasX = x;
    texture->atlasY = y;
    texture->ownPage = own;
    texture->atlasSerial = serial_;
    Page& p = *pages_[static_cast<size_t>(page)];
    p.slots.push_back({Ref<Texture>(texture), x, y});
    const int pad = own ? 0 : kPad;
    p.usedHeight = std::max(p.usedHeight, y + texture->getHeight() + pad);
    markDirty(page);
}

int TextureAtlas::placeOnNewPage(Texture* texture, bool own) {
    int w = own ? std::max(1, texture->getWidth()) : pageSize_;
    int h = own ? std::max(1, texture->getHeight()) : pageSize_;
    // The first free page's index is taken again; otherwise the page comes last.
    int page = 0;
    while (page < pageCount() &&
           !(pages_[size_t(page)]->own && pages_[size_t(page)]->slots.empty()))
        ++page;
    if (page == pageCount())
        pages_.push_back(std::make_unique<Page>(w, h, own));
    else
        pages_[size_t(page)] = std::make_unique<Page>(w, h, own);
    if (own) {
        setPlacement(texture, page, 0, 0, true);
        return page;
    }
    int x = 0, y = 0;
    pages_[size_t(page)]->tryPack(texture->getWidth() + 2 * kPad, texture->getHeight() + 2 * kPad,
                                  x, y);
    setPlacement(texture, page, x + kPad, y + kPad, false);
    return page;
}

int TextureAtlas::place(Texture* texture) {
    if (!texture) return -1;
    if (texture->atlasSerial == serial_ && texture->atlasPage >= 0) return texture->atlasPage;

    int w = texture->getWidth() + 2 * kPad, h = texture->getHeight() + 2 * kPad;
    // A picture too large for a page, or large enough to be a screen's backdrop, gets a page of
    // its own: shared, it would make a page's storage grow by its height for one picture.
    const int64_t pixels = int64_t(texture->getWidth()) * int64_t(texture->getHeight());
    if (w > pageSize_ || h > pageSize_ || pixels >= kOwnPagePixels)
        return placeOnNewPage(texture, true);
    bool shared = false;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i]->own) continue;
        shared = true;
        int x = 0, y = 0;
        if (pages_[i]->tryPack(w, h, x, y)) {
            setPlacement(texture, static_cast<int>(i), x + kPad, y + kPad, false);
            return static_cast<int>(i);
        }
    }
    // A tall picture that finds no room on the shared pages gets a page of its own: a new shared
    // page would grow its storage to the picture's height at once, mostly for nothing.
    if (shared && h > kFirstRows) return placeOnNewPage(texture, true);
    return placeOnNewPage(texture, false);
}

void TextureAtlas::markAllDirty() {
    for (int page = 0; page < pageCount(); ++page)
        if (std::find(dirty_.begin(), dirty_.end(), page) == dirty_.end()) dirty_.push_back(page);
}

std::vector<int> TextureAtlas::takeDirtyPages() {
    std::vector<int> out;
    out.swap(dirty_);
    std::sort(out.begin(), out.end());
    return out;
}

Size TextureAtlas::pageDimensions(int page) const {
    if (page < 0 || page >= pageCount()) return Size();
    const Page* p = pages_[static_cast<size_t>(page)].get();
    if (p->own) return Size(float(p->width), float(p->height));
    // Packing fills a page from the top down: only the rows in use so far need storage, in
    // steps of doubling (a page rarely fills, and a full one takes 16 MB).
    int rows = kFirstRows;
    while (rows < p->usedHeight && rows < p->height)
        rows *= 2;
    return Size(float(p->width), float(std::min(rows, p->height)));
}

int TextureAtlas::pageBytesPerPixel(int page) const {
    if (page < 0 || page >= pageCount()) return 4;
    const Page& p = *pages_[static_cast<size_t>(page)];
    if (p.bytesPerPixel != 0) return p.bytesPerPixel;
    p.bytesPerPixel = 4;
    if (!p.own || p.slots.empty() || p.slots.front().texture->getScale() < 2) return 4;
    const Image& image = p.slots.front().texture->getImage();
    if (image.rgba.empty()) return 4;
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return 4;
    p.bytesPerPixel = 2;
    return 2;
}

const Image& TextureAtlas::pageImage(int page) const {
    static const Image kEmpty;
    if (page < 0 || page >= pageCount()) return kEmpty;
    const Page& p = *pages_[static_cast<size_t>(page)];
    if (!p.imageStale) return p.image;

    p.image.width = p.width;
    p.image.height = p.height;
    p.image.rgba.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4u, 0);
    const int pad = p.own ? 0 : kPad;
    for (const auto& slot : p.slots) {
        const Image& src = slot.texture->getImage();
        if (src.width <= 0 || src.height <= 0) continue;
        // Rows of the padded block: the source rows, with the first and last repeated into the
        // border, and each row's end pixels repeated sideways.
        for (int row = -pad; row < src.height + pad; ++row) {
            int sy = std::clamp(row, 0, src.height - 1);
            int dy = slot.y + row;
            if (dy < 0 || dy >= p.height) continue;
            const uint8_t* srow =
                src.rgba.data() + static_cast<size_t>(sy) * static_cast<size_t>(src.width) * 4u;
            uint8_t* drow =
                p.image.rgba.data() + static_cast<size_t>(dy) * static_cast<size_t>(p.width) * 4u;
            int dx = slot.x;
            if (dx < 0 || dx + src.width > p.width) continue;
            std::memcpy(drow + static_cast<size_t>(dx) * 4u, srow,
                        static_cast<size_t>(src.width) * 4u);
            if (pad > 0) {
                if (dx - 1 >= 0) std::memcpy(drow + static_cast<size_t>(dx - 1) * 4u, srow, 4);
                if (dx + src.width < p.width)
                    std::memcpy(drow + static_cast<size_t>(dx + src.width) * 4u,
                                srow + static_cast<size_t>(src.width - 1) * 4u, 4);
            }
        }
    }
    p.imageStale = false;
    return p.image;
}

size_t TextureAtlas::releaseUnused() {
    size_t released = 0;
    for (size_t i = 0; i < pages_.size(); ++i) {
        Page& p = *pages_[i];
        auto dead = [](const Page::Slot& s) { return s.texture->referenceCount() == 1; };
        for (const auto& s : p.slots) {
            if (!dead(s)) continue;
            ++released;
            if (!p.own)
                wastedArea_ += double(s.texture->getWidth() + 2 * kPad) *
                               double(s.texture->getHeight() + 2 * kPad);
        }
        p.slots.erase(std::remove_if(p.slots.begin(), p.slots.end(), dead), p.slots.end());
        // A page left empty (a page of its own that lost its picture) is let go at once, and its
        // index kept for the next page: the other pages keep their places, so nothing else has
        // to be uploaded again.
        if (p.slots.empty() && !(p.own && p.width == 1 && p.height == 1)) freePage(int(i));
    }
    // Dead space on the shared pages is reclaimed in one go when it adds up to half a page; until
    // then the pages simply keep the holes.
    if (wastedArea_ >= 0.5 * double(pageSize_) * double(pageSize_)) repackShared();
    trimFreePages();
    return released;
}

void TextureAtlas::freePage(int page) {
    // A free page is an empty page of its own of one pixel: nothing packs onto it, and a renderer
    // lets its storage go.
    pages_[size_t(page)] = std::make_unique<Page>(1, 1, true);
    markDirty(page);
}

void TextureAtlas::trimFreePages() {
    while (!pages_.empty() && pages_.back()->own && pages_.back()->slots.empty()) {
        pages_.pop_back();
        // Still reported as changed, so that a renderer lets go of what it held for it.
        const int page = pageCount();
        if (std::find(dirty_.begin(), dirty_.end(), page) == dirty_.end()) dirty_.push_back(page);
    }
}

void TextureAtlas::repackShared() {
    // Only the shared pages are packed afresh: pictures on pages of their own stay where they are
    // (their pixels may have been let go once uploaded, and would have to be decoded again).
    std::vector<Ref<Texture>> live;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i]->own) continue;
        for (auto& s : pages_[i]->slots)
            live.push_back(s.texture);
        freePage(int(i));
    }
    wastedArea_ = 0;
    // Taller first packs tighter on a skyline.
    std::stable_sort(live.begin(), live.end(), [](const Ref<Texture>& a, const Ref<Texture>& b) {
        return a->getHeight() > b->getHeight();
    });
    for (auto& t : live) {
        t->atlasSerial = 0;
        t->atlasPage = -1;
        place(t.get());
    }
}

unsigned countDrawCalls(const DrawList& list, TextureAtlas& atlas) {
    unsigned calls = 0;
    bool open = false; // a batch is open and can take the next quad
    int page = -1;
    BlendMode blend = BlendMode::Alpha;
    unsigned clipState = 0, batchClip = 0;
    for (const DrawCommand& c : list.commands()) {
        switch (c.kind) {
        case DrawCommand::Kind::Quad: {
            int p = c.texture ? atlas.place(c.texture) : -1;
            if (!open || p != page || c.blend != blend || clipState != batchClip) {
                ++calls;
                open = true;
                page = p;
                blend = c.blend;
                batchClip = clipState;
            }
            break;
        }
        case DrawCommand::Kind::PushClip:
        case DrawCommand::Kind::PopClip:
            ++clipState;
            break;
        case DrawCommand::Kind::BeginLayer:
        case DrawCommand::Kind::EndLayer:
            open = false;
            break;
        case DrawCommand::Kind::CompositeLayer:
            ++calls;
            open = false;
            break;
        }
    }
    return calls;
}

} // namespace engine
