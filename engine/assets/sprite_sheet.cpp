/*
 * Reads a parsed property list into plain frame descriptions and works out where the texture lies.
 * The root is checked first, then the metadata settles the format and texture name, and each entry
 * of the frames dict is read by the keys of its format. Damage to the root or the frames dict
 * fails the whole sheet, while a bad frame only adds a message to the skipped list.
 */
#include "engine/assets/sprite_sheet.h"

#include <cmath>

#include "engine/assets/asset_root.h"
#include "engine/assets/plist.h"

namespace engine {
namespace {

// Sheets are at most a few thousand pixels; anything beyond this is damage, not art.
constexpr double kMaxCoordinate = 1 << 16;

// The limit itself passes: 65536 is accepted, 65537 is not.
bool sane(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate; }

bool readNumber(const plist::Dict& d, const char* key, double& out) {
    auto it = d.find(key);
    if (it == d.end() || !(it->second.isNumber() || it->second.isString())) return false;
    // NAN as the fallback lets one test catch both cases: text that is not a number comes back as
    // NAN, which sane() refuses.
    double v = it->second.asDouble(NAN);
    if (!sane(v)) return false;
    out = v;
    return true;
}

// The point and rect readers leave their outputs alone unless the whole value is sane: optional
// keys (offsets, source sizes) keep their defaults when the file's value is unusable.
bool readPoint(const plist::Dict& d, const char* key, double& x, double& y) {
    auto it = d.find(key);
    double px = 0, py = 0;
    if (it == d.end() || !it->second.isString() ||
        !plist::parsePoint(it->second.asString(), px, py) || !sane(px) || !sane(py))
        return false;
    x = px;
    y = py;
    return true;
}

bool readRect(const plist::Dict& d, const char* key, double& x, double& y, double& w, double& h) {
    auto it = d.find(key);
    double rx = 0, ry = 0, rw = 0, rh = 0;
    if (it == d.end() || !it->second.isString() ||
        !plist::parseRect(it->second.asString(), rx, ry, rw, rh) || !sane(rx) || !sane(ry) ||
        !sane(rw) || !sane(rh))
        return false;
    x = rx;
    y = ry;
    w = rw;
    h = rh;
    return true;
}

// A missing key counts as false, and so does a value asBool cannot read.
bool readBool(const plist::Dict& d, const char* key) {
    auto it = d.find(key);
    return it != d.end() && it->second.asBool(false);
}

// One frame's dict; "" on success, else why it was skipped.
std::string readFrame(const plist::Dict& d, int format, SheetFrame& f) {
    double x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0, sw = 0, sh = 0;
    bool haveSource = false;
    if (format == 0) {
        if (!readNumber(d, "x", x) || !readNumber(d, "y", y) || !readNumber(d, "width", w) ||
            !readNumber(d, "height", h))
            return "no x, y, width and height";
        // The results are ignored on purpose: without a usable offset, ox and oy stay 0.
        readNumber(d, "offsetX", ox);
        readNumber(d, "offsetY", oy);
        // Both sizes must be readable for the source size to count; one alone leaves haveSource
        // false.
        haveSource = readNumber(d, "originalWidth", sw) && readNumber(d, "originalHeight", sh);
        // A negative size such as -64 counts as 64; otherwise the sw > 0 test below would drop it.
        sw = std::fabs(sw);
        sh = std::fabs(sh);
    } else if (format == 3) {
        if (!readRect(d, "textureRect", x, y, w, h)) return "no readable textureRect";
        readPoint(d, "spriteOffset", ox, oy);
        f.rotated = readBool(d, "textureRotated");
        // Reuses the point reader for a size: "{64,32}" gives sw 64 and sh 32.
        haveSource = readPoint(d, "spriteSourceSize", sw, sh);
    } else {
        if (!readRect(d, "frame", x, y, w, h)) return "no readable frame rectangle";
        readPoint(d, "offset", ox, oy);
        f.rotated = readBool(d, "rotated");
        haveSource = readPoint(d, "sourceSize", sw, sh);
    }
    // Zero offsets into the sheet are fine, but a zero width or height is not. The upper bounds
    // are not checked here, as the texture's size is not known.
    if (w <= 0 || h <= 0 || x < 0 || y < 0) return "empty or negative frame rectangle";
    f.rect = Rect(float(x), float(y), float(w), float(h));
    f.offset = Vec2(float(ox), float(oy));
    // The shown picture of a rotated frame is the stored region turned back.
    Size shown = f.rotated ? Size(float(h), float(w)) : Size(float(w), float(h));
    // Without a usable source size the frame counts as untrimmed. A rotated frame stored 20 wide
    // and 50 high then gets an original size of 50 x 20.
    f.originalSize = haveSource && sw > 0 && sh > 0 ? Size(float(sw), float(sh)) : shown;
    return "";
}

} // namespace

bool parseSpriteSheet(const plist::Value& root, SpriteSheet& sheet, std::string& error) {
    // Cleared first, so a sheet object used before keeps no old frames or messages.
    sheet = {};
    if (!root.isDict()) {
        error = "the root is not a dict";
        return false;
    }
    const plist::Value* frames = root.get("frames");
    if (!frames || !frames->isDict()) {
        error = "no \"frames\" dict";
        return false;
    }
    // Metadata without a readable format means 2; no metadata dict at all means 0, which lets each
    // frame be told apart by its keys below.
    int format = 2;
    if (const plist::Value* meta = root.get("metadata"); meta && meta->isDict()) {
        if (const plist::Value* f = meta->get("format")) format = int(f->asInteger(2));
        if (const plist::Value* t = meta->get("textureFileName")) sheet.textureFile = t->asString();
        // The second key is consulted only when the first is absent, empty or not convertible to
        // text.
        if (sheet.textureFile.empty())
            if (const plist::Value* t = meta->get("realTextureFileName"))
                sheet.textureFile = t->asString();
    } else {
        format = 0;
    }
    for (const auto& [name, value] : *frames->asDict()) {
        const plist::Dict* d = value.asDict();
        if (!d) {
            sheet.skipped.push_back("frame '" + name + "' is not a dict");
            continue;
        }
        SheetFrame f;
        f.name = name;
        // Without metadata the format is not known: the old keys tell themselves apart.
        int frameFormat = format;
        // This also applies when the metadata itself says 0. "frame" is tested before
        // "textureRect", so an entry with both is read as format 2; one with neither stays 0 and
        // needs x, y, width and height.
        if (frameFormat == 0 && d->count("frame")) frameFormat = 2;
        if (frameFormat == 0 && d->count("textureRect")) frameFormat = 3;
        std::string why = readFrame(*d, frameFormat, f);
        if (!why.empty()) {
            sheet.skipped.push_back("frame '" + name + "': " + why);
            continue;
        }
        sheet.frames.push_back(std::move(f));
    }
    return true;
}

std::string sheetTexturePath(const std::string& plistPath, const std::string& textureFile) {
    if (!textureFile.empty()) return AssetRoot::directoryOf(plistPath) + textureFile;
    size_t dot = plistPath.find_last_of('.');
    size_t slash = plistPath.find_last_of('/');
    // Only a dot after the last slash starts an extension: "ui/a.plist" gives "ui/a.png", but
    // "ui.v2/a" gives "ui.v2/a.png". The npos test matters because npos is the largest size_t, so
    // without it any dot in a path with no slash would count as lying before one.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return plistPath + ".png";
    return plistPath.substr(0, dot) + ".png";
}

} // namespace engine
