/*
 * Packs pictures into one texture layout and writes it at two scales, with a property list saying
 * where each frame lies. writeSheet drives the work: it passes the frame sizes to packFrames,
 * draws the frames into both sheets at the packed places, has writeSets store the sheets and
 * writes the text from sheetPlist last. Layout and packed frames are matched by index, so their
 * order must stay the same. The first message in error stops the work.
 */
#include "sheet_writer.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include <fstream>
#include <sstream>

#include "edge_margin.h"
#include "picture_sets.h"

namespace art {
namespace {

// Added to each frame's width and height and split evenly, so a frame has 1 pixel free on each
// side and neighbours lie at least 2 apart.
constexpr int kPadding = 2;

// Works in one pass over the input, so the ampersands it adds are not escaped again.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

PackedSheet packFrames(const std::vector<std::pair<std::string, std::pair<int, int>>>& sizes) {
    for (int side = 32; side <= 2048; side *= 2) {
        // Tries the half-height texture before the square one, so the area doubles at each step:
        // 32 x 16, 32 x 32, 64 x 32 and so on. The first size that holds all the frames is taken.
        for (int tall = 0; tall < 2; ++tall) {
            int w = side, h = tall ? side : side / 2;
            if (h < 16) continue;
            // One node per pixel of width lets stb_rect_pack work without rounding widths up. The
            // context points into this vector, so it must live until packing is done.
            std::vector<stbrp_node> nodes(static_cast<size_t>(w));
            stbrp_context ctx;
            stbrp_init_target(&ctx, w, h, nodes.data(), int(nodes.size()));
            std::vector<stbrp_rect> rects(sizes.size());
            for (size_t i = 0; i < sizes.size(); ++i) {
                rects[i].id = int(i);
                rects[i].w = sizes[i].second.first + kPadding;
                rects[i].h = sizes[i].second.second + kPadding;
            }
            if (!stbrp_pack_rects(&ctx, rects.data(), int(rects.size()))) continue;
            PackedSheet sheet{w, h, {}};
            sheet.frames.resize(sizes.size());
            for (const auto& r : rects) {
                // The id set above leads back to the caller's index, whatever order the rectangles
                // are in.
                auto& f = sheet.frames[size_t(r.id)];
                f.name = sizes[size_t(r.id)].first;
                f.x = r.x + kPadding / 2;
                f.y = r.y + kPadding / 2;
                f.width = sizes[size_t(r.id)].second.first;
                f.height = sizes[size_t(r.id)].second.second;
            }
            return sheet;
        }
    }
    return {};
}

std::string sheetPlist(const PackedSheet& sheet, const std::string& textureName) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const auto& f : sheet.frames) {
        o << "    <key>" << xmlEscape(f.name) << "</key>\n    <dict>\n"
          << "      <key>frame</key><string>{{" << f.x << "," << f.y << "},{" << f.width << ","
          << f.height << "}}</string>\n"
          << "      <key>offset</key><string>{0,0}</string>\n"
          << "      <key>rotated</key><false/>\n"
          << "      <key>sourceColorRect</key><string>{{0,0},{" << f.width << "," << f.height
          << "}}</string>\n"
          << "      <key>sourceSize</key><string>{" << f.width << "," << f.height << "}</string>\n"
          << "    </dict>\n";
    }
    o << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
      << "    <key>format</key><integer>2</integer>\n"
      << "    <key>size</key><string>{" << sheet.width << "," << sheet.height << "}</string>\n"
      << "    <key>textureFileName</key><string>" << xmlEscape(textureName) << "</string>\n"
      << "  </dict>\n</dict>\n</plist>\n";
    return o.str();
}

// error must be empty on entry: an older message would skip the drawing loop and return false.
bool writeSheet(const std::string& relPath, const SheetSpec& layout,
                const std::filesystem::path& outDir, std::string& error) {
    std::vector<std::pair<std::string, std::pair<int, int>>> sizes;
    for (const auto& f : layout.frames)
        sizes.push_back({f.name, {f.picture.width, f.picture.height}});
    PackedSheet packed = packFrames(sizes);
    if (packed.width == 0) {
        error = "the frames of " + relPath + " do not fit in one 2048 x 2048 texture";
        return false;
    }
    // The sheet of each set: the same places in points, every frame drawn at the set's scale.
    std::array<Picture, 2> sheets = {Picture(packed.width, packed.height, kSetScales[0]),
                                     Picture(packed.width, packed.height, kSetScales[1])};
    std::array<cairo_t*, 2> contexts = {cairo_create(sheets[0].surface()),
                                        cairo_create(sheets[1].surface())};
    for (size_t i = 0; i < layout.frames.size() && error.empty(); ++i) {
        const std::string& name = layout.frames[i].name;
        const std::array<Picture, 2> frames = renderSets(layout.frames[i].picture);
        for (const Picture& frame : frames)
            if (error.empty()) error = edgeMarginFault(relPath + ":" + name, frame);
        if (!error.empty()) {
            error = name + ": " + error;
            break;
        }
        error = setsDisagree(relPath + ":" + name, frames[0], frames[1]);
        for (size_t s = 0; s < frames.size(); ++s) {
            cairo_set_source_surface(contexts[s], frames[s].surface(), packed.frames[i].x,
                                     packed.frames[i].y);
            cairo_paint(contexts[s]);
        }
    }
    // Reached after a failed frame too, since the loop leaves by break and not by return, so both
    // contexts are released.
    for (cairo_t* cr : contexts)
        cairo_destroy(cr);
    if (!error.empty()) return false;

    const std::filesystem::path plistFile = outDir / relPath;
    std::filesystem::path pngPath = relPath;
    pngPath.replace_extension(".png");
    // The images go first: if they fail, no property list is written that names them.
    if (!writeSets(sheets, outDir, pngPath.string(), error)) return false;
    std::ofstream out(plistFile, std::ios::binary);
    // The list gets the file name without its folder: for ui/food.plist it names food.png.
    out << sheetPlist(packed, pngPath.filename().string());
    // A failed open shows up here too, as the stream stays in its failed state.
    if (!out) {
        error = "cannot write " + plistFile.string();
        return false;
    }
    return true;
}

} // namespace art
