#include "engine/assets/asset_root.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

std::filesystem::path AssetRoot::resolve(const std::string& relativePath, std::string& why) const {
    why = refusal(relativePath);
    if (!why.empty()) return {};
    const std::filesystem::path lexical = root_ / relativePath;
    // Links inside the root are fine; one that leads out of it is refused like "..".
    std::error_code ec;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(lexical, ec);
    if (ec) return lexical; // the read reports what is wrong
    const std::filesystem::path root =
        std::filesystem::weakly_canonical(root_.empty() ? "." : root_, ec);
    if (ec) return lexical;
    auto inside = [&root](const std::filesystem::path& path) {
        return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first ==
               root.end();
    };
    if (inside(resolved)) return resolved;
    // Packagers replace a bundled file by a link to the system's copy (a font, most often): a
    // link that is the file's own name and leads to a regular file is read like that file. The
    // folders on the way must stay inside the root, and a link to anything but a regular file
    // (a folder, a pipe, a device) is refused.
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(lexical.parent_path(), ec);
    struct stat link {
    }, target{};
    if (!ec && inside(folder) && ::lstat(lexical.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
        ::stat(resolved.c_str(), &target) == 0 && S_ISREG(target.st_mode))
        return resolved;
    why = "a link leads out of the asset root";
    return {};
}

std::filesystem::path AssetRoot::fullPath(const std::string& relativePath) const {
    std::string why;
    std::filesystem::path full = resolve(relativePath, why);
    if (full.empty()) logError("refused asset path '%s': %s", relativePath.c_str(), why.c_str());
    return full;
}

bool AssetRoot::exists(const std::string& relativePath) const {
    std::string why;
    const std::filesystem::path full = resolve(relativePath, why);
    std::error_code ec;
    return !full.empty() && std::filesystem::is_regular_file(full, ec);
}

namespace {

// The file's bytes, all of them or the first `maxBytes`, or nullopt with one logged error. Only a
// regular file is read (a pipe or a device in its place would hang or never end), never through a
// link swapped in after the path was resolved, and never more than the limit.
std::optional<std::vector<uint8_t>> readAt(const std::filesystem::path& full, const char* name,
                                           size_t maxBytes) {
    const int fd = ::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            logError("cannot read asset '%s': no such file", name);
        else if (errno == ELOOP)
            logError("cannot read asset '%s': not a regular file", name);
        else
            logError("cannot read asset '%s': %s", name, std::strerror(errno));
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        logError("cannot read asset '%s': not a regular file", name);
        return std::nullopt;
    }
    const uintmax_t size = uintmax_t(info.st_size);
    if (size > AssetRoot::kMaxFileBytes) {
        logError("cannot read asset '%s': %llu bytes, over the limit of %zu", name,
                 static_cast<unsigned long long>(size), AssetRoot::kMaxFileBytes);
        return std::nullopt;
    }
    const bool whole = size <= maxBytes;
    std::vector<uint8_t> bytes(static_cast<size_t>(whole ? size : maxBytes));
    size_t got = 0;
    bool failed = false;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        got += size_t(n);
    }
    // The file may have grown since its size was read; anything beyond the limit is still refused.
    uint8_t extra = 0;
    const bool longer = whole && !failed && ::read(fd, &extra, 1) > 0;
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
