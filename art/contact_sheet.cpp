/*
 * Renders the catalogue's pictures, its sheet frames and one particle texture into a single grid
 * image. It first gathers labels with pointers to the picture specs, then sizes the grid from
 * their number, and then fills it cell by cell with checkerboard, scaled picture and caption.
 * Writing the PNG comes last, and its result goes back to the caller.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "catalog.h"
#include "paint.h"
#include "particle_writer.h"
#include "text.h"

namespace art {

bool writeContactSheet(const std::string& file, std::string& error) {
    struct Item {
        std::string label;
        // Borrowed from the catalogue or from `star`, both static, so the pointers hold for the
        // whole function.
        const PictureSpec* layout;
    };
    const Catalog& cat = catalog();
    std::vector<Item> items;
    for (const auto& [path, layout] : cat.images())
        items.push_back({path, &layout});
    for (const auto& [path, sheet] : cat.sheets())
        for (const auto& f : sheet.frames)
            items.push_back({path + " : " + f.name, &f.picture});
    static const PictureSpec star = starTexture();
    items.push_back({"particles/giftShopSuccessStars.png", &star});

    const int cellW = 200, cellH = 176, labelH = 34, columns = 12;
    // Rounds up: 25 items give (25 + 11) / 12 = 3 rows.
    const int rows = int((items.size() + columns - 1) / columns);
    Picture sheet(cellW * columns, cellH * rows);
    cairo_t* cr = cairo_create(sheet.surface());
    setColor(cr, hex(0xdcdcdc));
    cairo_paint(cr);
    for (size_t i = 0; i < items.size(); ++i) {
        const int cx = int(i % columns) * cellW, cy = int(i / columns) * cellH;
        // Checkerboard so transparent parts read as transparent.
        for (int y = 0; y < cellH - labelH - 8; y += 8)
            for (int x = 0; x < cellW - 8; x += 8) {
                setColor(cr, ((x + y) / 8) % 2 ? hex(0xffffff) : hex(0xc8c8c8));
                cairo_rectangle(cr, cx + 4 + x, cy + 4 + y, 8, 8);
                cairo_fill(cr);
            }
        Picture pic = render(*items[i].layout);
        double boxW = cellW - 8, boxH = cellH - labelH - 8;
        // The 1.0 keeps small pictures from being enlarged. The box is 192 x 134, so a 400 x 400
        // picture gets s = 0.335.
        double s = std::min({1.0, boxW / pic.width(), boxH / pic.height()});
        cairo_save(cr);
        cairo_translate(cr, cx + 4 + (boxW - pic.width() * s) / 2,
                        cy + 4 + (boxH - pic.height() * s) / 2);
        cairo_scale(cr, s, s);
        // Set after the translate and scale, because cairo ties a source to the transformation in
        // force at this call.
        cairo_set_source_surface(cr, pic.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        std::string size = std::to_string(pic.width()) + " x " + std::to_string(pic.height());
        text::Style st;
        st.size = 10;
        st.fill = pal::black;
        std::string label = items[i].label;
        auto slash = label.rfind('/');
        // The folder goes on the upper caption line and the rest below: "main/glass.png" splits
        // into "main/" and "glass.png".
        std::string head = slash == std::string::npos ? "" : label.substr(0, slash + 1);
        std::string tail = slash == std::string::npos ? label : label.substr(slash + 1);
        text::draw(cr, head, cx + cellW / 2.0, cy + cellH - labelH + 2, text::Align::Centre, st);
        text::draw(cr, tail + "  (" + size + ")", cx + cellW / 2.0, cy + cellH - labelH + 15,
                   text::Align::Centre, st);
    }
    cairo_destroy(cr);
    return sheet.writePng(file, error);
}

} // namespace art
