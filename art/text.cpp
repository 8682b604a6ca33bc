/*
 * Measures and draws UTF-8 text on a cairo context, using one font file for the whole process.
 * useFont stores the path; each thread opens its own face from it when it first measures or draws
 * and then keeps that face, so the font has to be chosen before that. width and draw both set up
 * the font through selectFace, so measured and painted advances agree, and drawWrapped breaks
 * lines by width before passing them to draw.
 */
#include "text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <sstream>
#include <vector>

namespace art::text {
namespace {

std::filesystem::path gFontFile;

// FreeType faces are not safe to share between threads, so each drawing thread opens its own.
struct ThreadFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    // Releases in reverse order of creation, since cairo's face uses the FreeType face, which
    // belongs to the library.
    ~ThreadFace() {
        if (cairoFace) cairo_font_face_destroy(cairoFace);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

cairo_font_face_t* threadFace() {
    thread_local ThreadFace tf;
    if (!tf.cairoFace && !gFontFile.empty()) {
        if (FT_Init_FreeType(&tf.library) != 0) return nullptr;
        if (FT_New_Face(tf.library, gFontFile.c_str(), 0, &tf.face) != 0) return nullptr;
        tf.cairoFace = cairo_ft_font_face_create_for_ft_face(tf.face, 0);
    }
    return tf.cairoFace;
}

void selectFace(cairo_t* cr, double size) {
    // Without an opened face the context keeps the font it already has.
    if (cairo_font_face_t* f = threadFace()) cairo_set_font_face(cr, f);
    cairo_set_font_size(cr, size);
    // Outlines without hinting: the same shapes at every size and position.
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

} // namespace

std::filesystem::path findFont() {
    const std::filesystem::path known =
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    std::error_code ec;
    if (std::filesystem::is_regular_file(known, ec)) return known;
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().filename() == "LiberationSans-Regular.ttf") return it->path();
    }
    return {};
}

bool useFont(const std::filesystem::path& file, std::string& error) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib) != 0) {
        error = "FreeType does not start";
        return false;
    }
    FT_Face face;
    bool ok = FT_New_Face(lib, file.c_str(), 0, &face) == 0;
    if (ok) FT_Done_Face(face);
    FT_Done_FreeType(lib);
    if (!ok) {
        error = "cannot read the font " + file.string();
        return false;
    }
    // Reached only after the trial open worked, so a failed call keeps the earlier choice.
    gFontFile = file;
    return true;
}

double width(cairo_t* cr, const std::string& utf8, double size) {
    cairo_save(cr);
    selectFace(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    cairo_restore(cr);
    return e.x_advance;
}

void draw(cairo_t* cr, const std::string& utf8, double x, double y, Align align,
          const Style& style) {
    cairo_save(cr);
    selectFace(cr, style.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    double w = e.x_advance;
    double left = align == Align::Left ? x : align == Align::Centre ? x - w / 2 : x - w;
    // Middle of the capital letters sits on y.
    double baseline = y + style.size * 0.36;
    // cairo_save does not cover the current path, so anything the caller left there would be
    // painted along with the letters.
    cairo_new_path(cr);
    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, utf8.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        // A stroke is centred on the glyph's edge, so half of it falls outside. With outlineWidth
        // 4 and heft 1.4 it is 9.4 wide and reaches 4.7 out; the heft stroke then covers 0.7,
        // leaving 4 of outline visible.
        cairo_set_line_width(cr, 2 * style.outlineWidth + style.heft);
        cairo_stroke_preserve(cr);
    }
    if (style.heft > 0) {
        setColor(cr, style.fill);
        cairo_set_line_width(cr, style.heft);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

int drawWrapped(cairo_t* cr, const std::string& utf8, double x, double y, double maxWidth,
                double lineHeight, Align align, const Style& style) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(utf8);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            // A word wider than maxWidth gets a line of its own, uncut; the empty check keeps a
            // blank line from being pushed before it.
            if (!line.empty() && width(cr, candidate, style.size) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // A blank paragraph adds an empty line that takes up height and counts in the result;
        // empty text adds none and returns 0.
        lines.push_back(line);
    }
    for (size_t i = 0; i < lines.size(); ++i)
        draw(cr, lines[i], x, y + double(i) * lineHeight, align, style);
    return int(lines.size());
}

} // namespace art::text
