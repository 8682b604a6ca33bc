/*
 * Turns the manifest's text into a list of entries, stopping at the first malformed line.
 * readManifest loads the whole file and hands it to parseManifest, which splits a line at its
 * tabs, looks up the kind in the first field and then checks the fields that kind may have. The
 * caller gets the complete list or nullopt with error set, never a partial list.
 */
#include "manifest.h"

#include <fstream>
#include <sstream>

namespace art {
namespace {

// Keeps empty fields and returns at least one part, even for an empty line, so parts[0] always
// exists. "image", tab, "a.png", tab gives three parts, the last one empty, and parseManifest
// rejects that line.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        parts.push_back(
            line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return parts;
}

std::optional<AssetKind> kindOf(const std::string& name) {
    if (name == "image") return AssetKind::Image;
    if (name == "sheet") return AssetKind::Sheet;
    if (name == "particles") return AssetKind::Particles;
    if (name == "sound") return AssetKind::Sound;
    if (name == "music") return AssetKind::Music;
    if (name == "font") return AssetKind::Font;
    return std::nullopt;
}

} // namespace

std::optional<std::vector<ManifestEntry>> parseManifest(const std::string& text,
                                                        std::string& error) {
    std::vector<ManifestEntry> entries;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in a message matches the one an editor
        // shows.
        ++number;
        // The file is opened in binary mode, so CRLF line ends arrive with their '\r', which would
        // otherwise stick to the last path or frame name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto parts = splitTabs(line);
        auto where = "manifest line " + std::to_string(number) + ": ";
        auto kind = kindOf(parts[0]);
        if (!kind) {
            error = where + "unknown kind '" + parts[0] + "'";
            return std::nullopt;
        }
        if (parts.size() < 2 || parts[1].empty()) {
            error = where + "no path after the kind";
            return std::nullopt;
        }
        ManifestEntry e{*kind, parts[0], parts[1], {}, number};
        if (*kind == AssetKind::Sheet) {
            const std::string prefix = "frames:";
            if (parts.size() < 3 || parts[2].rfind(prefix, 0) != 0) {
                error = where + "sheet '" + e.path + "' lists no frames";
                return std::nullopt;
            }
            // Frame names are separated by whitespace, so a name can't contain a space.
            std::istringstream frames(parts[2].substr(prefix.size()));
            std::string f;
            while (frames >> f)
                e.frames.push_back(f);
            if (e.frames.empty()) {
                error = where + "sheet '" + e.path + "' lists no frames";
                return std::nullopt;
            }
        } else if (parts.size() > 2) {
            error = where + "unexpected text after the path '" + e.path + "'";
            return std::nullopt;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

std::optional<std::vector<ManifestEntry>> readManifest(const std::string& file,
                                                       std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the manifest " + file;
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parseManifest(ss.str(), error);
}

} // namespace art
