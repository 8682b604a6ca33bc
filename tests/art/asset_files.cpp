#include "asset_files.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace art::testing {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<Image> loadPng(const std::filesystem::path& file) {
    Image img;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &img.width, &img.height, &channels, 4);
    if (!data) return std::nullopt;
    img.rgba.assign(data, data + size_t(img.width) * size_t(img.height) * 4);
    stbi_image_free(data);
    return img;
}

std::optional<SheetInfo> readSheet(const std::string& plist) {
    SheetInfo info;
    const std::regex frame(
        R"(<key>([^<]+)</key>\s*<dict>\s*<key>frame</key><string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>)");
    for (auto it = std::sregex_iterator(plist.begin(), plist.end(), frame);
         it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        info.frames[m[1]] = {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
    }
    auto texture = plistValue(plist, "textureFileName");
    if (info.frames.empty() || !texture) return std::nullopt;
    info.texture = *texture;
    return info;
}

std::optional<std::string> plistValue(const std::string& plist, const std::string& key) {
    const std::regex value("<key>" + key + R"(</key>\s*<(string|real|integer)>([^<]*)</)");
    std::smatch m;
    if (!std::regex_search(plist, m, value)) return std::nullopt;
    return m[2].str();
}

} // namespace art::testing
