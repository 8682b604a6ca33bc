#include "engine/assets/asset_root.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/base/log.h"

namespace engine {
namespace {

// Why a relative path may not be used, or "" when it may. Asset names come from data files, so a
// name must never reach outside the root.
std::string refusal(const std::string& relativePath) {
    if (relativePath.empty()) return "empty path";
    if (relativePath.find('\0') != std::string::npos) return "NUL character in the path";
    if (relativePath.front() == '/' || relativePath.front() == '\\') return "absolute path";
    std::filesystem::path p(relativePath);
    if (p.is_absolute() || p.has_root_name()) return "absolute path";
    for (const auto& part : p) {
        if (part == "..") return "'..' leaves the asset root";
    }
    // A backslash separated ".." would survive the loop above on POSIX; refuse it as well.
    if (relativePath.find("..\\") != std::string::npos ||
        relativePath.find("\\..") != std::string::npos)
        return "'..' leaves the asset root";
    return "";
}

} // namespace

std::filesystem::path AssetRoot::fullPath(const std::string& relativePath) const {
    std::string why = refusal(relativePath);
    if (!why.empty()) {
        logError("refused asset path '%s': %s", relativePath.c_str(), why.c_str());
        return {};
    }
    return root_ / relativePath;
}

bool AssetRoot::exists(const std::string& relativePath) const {
    if (!refusal(relativePath).empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / relativePath, ec);
}

namespace {

// The file's bytes, all of them or the first `maxBytes`, or nullopt with one logged error.
std::optional<std::vector<uint8_t>> readAt(const std::filesystem::path& full, const char* name,
                                           size_t maxBytes) {
    std::error_code ec;
    auto status = std::filesystem::status(full, ec);
    if (ec || !std::filesystem::exists(status)) {
        logError("cannot read asset '%s': no such file", name);
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        logError("cannot read asset '%s': not a regular file", name);
        return std::nullopt;
    }
    uintmax_t size = std::filesystem::file_size(full, ec);
    if (ec) {
        logError("cannot read asset '%s': %s", name, ec.message().c_str());
        return std::nullopt;
    }
    if (size > AssetRoot::kMaxFileBytes) {
        logError("cannot read asset '%s': %llu bytes, over the limit of %zu", name,
                 static_cast<unsigned long long>(size), AssetRoot::kMaxFileBytes);
        return std::nullopt;
    }
    const bool whole = size <= maxBytes;

    std::FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) {
        logError("cannot read asset '%s': %s", name, std::strerror(errno));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(whole ? size : maxBytes));
    size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    // The file may have grown since file_size; anything beyond the limit is still refused.
    bool longer = whole && std::fgetc(f) != EOF;
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed || got != bytes.size() || longer) {
        logError("cannot read asset '%s': the file changed or could not be read", name);
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<std::vector<uint8_t>> AssetRoot::readFile(const std::string& relativePath) const {
    std::filesystem::path full = fullPath(relativePath);
    if (full.empty()) return std::nullopt;
    return readAt(full, relativePath.c_str(), kMaxFileBytes);
}

std::optional<std::vector<uint8_t>> AssetRoot::readFileStart(const std::string& relativePath,
                                                             size_t maxBytes) const {
    std::filesystem::path full = fullPath(relativePath);
    if (full.empty()) return std::nullopt;
    return readAt(full, relativePath.c_str(), maxBytes);
}

std::optional<std::vector<uint8_t>> AssetRoot::readResolved(const std::filesystem::path& full,
                                                            const std::string& nameForErrors) {
    return readAt(full, nameForErrors.c_str(), kMaxFileBytes);
}

std::optional<std::string> AssetRoot::readText(const std::string& relativePath) const {
    auto bytes = readFile(relativePath);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string AssetRoot::directoryOf(const std::string& relativePath) {
    size_t slash = relativePath.find_last_of('/');
    if (slash == std::string::npos) return "";
    return relativePath.substr(0, slash + 1);
}

} // namespace engine
