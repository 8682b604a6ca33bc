// AssetRoot: reads asset files by path relative to one root folder. Paths that try to leave the
// root (absolute paths, ".." parts, links to folders outside it) are refused; only regular files
// are read, within a size limit. A file inside the root that is a link to a regular file elsewhere
// (a packaged font linked to the system's copy) is read through its link.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetRoot {
  public:
    void setRoot(const std::filesystem::path& root) { root_ = root; }
    const std::filesystem::path& getRoot() const { return root_; }

    // The bytes of the file, or nullopt with one logged error naming the path.
    std::optional<std::vector<uint8_t>> readFile(const std::string& relativePath) const;
    std::optional<std::string> readText(const std::string& relativePath) const;
    // At most the first `maxBytes` bytes of the file (a picture's header), with readFile's errors.
    std::optional<std::vector<uint8_t>> readFileStart(const std::string& relativePath,
                                                      size_t maxBytes) const;
    // readFile for a path resolved earlier: pixels decoded later must not depend on the root the
    // asset root has by then. `nameForErrors` is the relative path.
    static std::optional<std::vector<uint8_t>> readResolved(const std::filesystem::path& full,
                                                            const std::string& nameForErrors);
    bool exists(const std::string& relativePath) const;
    // Full path on disk, links resolved (empty, with one logged error, when the path is refused).
    std::filesystem::path fullPath(const std::string& relativePath) const;
    // The folder part of a relative path ("a/b/c.plist" -> "a/b/"), for files named beside it.
    static std::string directoryOf(const std::string& relativePath);

    // Whether the files of a later stage have arrived. A back-end that fetches part of the assets
    // after the start says so through the check, asked with the stage's name: the browser fetches
    // kLoadingStage (the loading scene's backdrops) right after the first frame and the later
    // scenes' files after it, all of them by kEveryStage. Without a check everything is there
    // from the start.
    static constexpr const char* kLoadingStage = "loading";
    static constexpr const char* kEveryStage = "all";
    void setArrivalCheck(std::function<bool(std::string_view stage)> check) {
        arrived_ = std::move(check);
    }
    bool arrived(std::string_view stage) const { return !arrived_ || arrived_(stage); }
    bool allArrived() const { return arrived(kEveryStage); }

    static constexpr size_t kMaxFileBytes = 64u << 20;

  private:
    // The path on disk, or empty with why it is refused.
    std::filesystem::path resolve(const std::string& relativePath, std::string& why) const;
    std::filesystem::path root_;
    std::function<bool(std::string_view)> arrived_;
};

} // namespace engine
