// FileStore: the desktop store, one small text file. flush writes a temporary file, syncs it,
// keeps the previous file as a backup, renames the new one over the old and syncs the folder, so
// a crash at any point leaves the old or the new values. A damaged file reads as empty with a
// logged warning, or from the backup when that one is sound.
#pragma once

#include <filesystem>

#include "store/key_value_store.h"

namespace engine {

class FileStore : public KeyValueStore {
public:
    // The folder is created on the first flush.
    explicit FileStore(std::filesystem::path file);
    int getIntegerForKey(const std::string& key, int defaultValue) const override;
    void setIntegerForKey(const std::string& key, int value) override;
    bool hasKey(const std::string& key) const override;
    bool flush() override;
    const std::filesystem::path& path() const { return file_; }

    // The default location: $XDG_DATA_HOME/tarvolin/store.txt, else ~/.local/share/tarvolin/.
    static std::filesystem::path defaultPath();

private:
    void load();
    std::filesystem::path file_;
    std::map<std::string, int> values_;
};

} // namespace engine
