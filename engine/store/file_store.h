// FileStore: the desktop store, one small text file. flush writes a temporary file, syncs it,
// keeps the previous file as a backup, renames the new one over the old and syncs the folder, so
// a crash at any point leaves the old or the new values. A damaged file reads as empty with a
// logged warning, or from the backup when that one is sound, and is kept aside before anything
// replaces it.
//
// Nothing the store cannot read is ever replaced: a file without read permission, a link, a
// folder or device in its place, or an unreadable data folder leave the store in memory only,
// with saveProblem() saying why. Two copies of the game may share the file: flush takes an
// exclusive lock on "<file>.lock", re-reads the file and keeps the other copy's values for the
// keys this one did not set (and the larger value for raised keys).
//
// A flush never waits for the lock: while another copy holds it the save stays pending and is
// tried again by retrySave() and continuePendingSave() (a frame at a time); saveProblem() stays
// quiet for the lock wait and names the other copy only once the wait is over.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/store/key_value_store.h"

namespace engine {

class FileStore : public KeyValueStore {
  public:
    // The folder is created on the first flush.
    explicit FileStore(std::filesystem::path file);
    int getIntegerForKey(const std::string& key, int defaultValue) const override;
    void setIntegerForKey(const std::string& key, int value) override;
    bool hasKey(const std::string& key) const override;
    bool flush() override;
    bool raiseIntegerForKey(const std::string& key, int value) override;
    void raiseIntegerForKeyUnflushed(const std::string& key, int value) override;
    std::string saveProblem() const override { return problem_; }
    bool retrySave() override;
    void continuePendingSave() override;
    bool settle() override;
    const std::filesystem::path& path() const { return file_; }
    // How long a held lock may delay a save before the player is told (5 s unless set).
    void setLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }
    // True while a save waits for another copy's lock.
    bool savePending() const { return lockBusySince_.has_value(); }

    // The default location: $XDG_DATA_HOME/tarvolin/store.txt, else ~/.local/share/tarvolin/.
    static std::filesystem::path defaultPath();
    // The backup kept beside the file: "<file>.bak".
    std::filesystem::path backupPath() const;
    // Where a damaged file is kept before it is replaced: "<file>.damaged", then ".damaged.2"...
    // (an earlier one is never overwritten).
    std::filesystem::path damagedPath(int number) const;

    // The file's text: a header line, one "key value" line per key in key order, and a final
    // "checksum XXXXXXXX" line (FNV-1a of everything before it).
    static std::string serialize(const std::map<std::string, int>& values);
    // Reads that text; false, with `why` set when given, for anything damaged or truncated
    // (values is left empty then).
    static bool parse(std::string_view text, std::map<std::string, int>& values,
                      std::string* why = nullptr);
    // Keys are printable ASCII without spaces, 1 to 200 characters.
    static bool isValidKey(const std::string& key);

  private:
    void load();
    bool failFlush(const std::string& problem);
    // Logs an error unless it repeats the previous one (a retried save failing the same way).
    void logFailure(const std::string& message);
    // Moves a damaged store file out of the way of the new one, keeping it under its own name.
    void setDamagedAside();
    std::filesystem::path file_;
    std::map<std::string, int> values_;
    std::set<std::string> setHere_; // keys set since the file was last read or written
    std::set<std::string> raised_;  // keys whose larger value wins over another copy's
    // Set when the store must not write (the file exists but cannot be read, and the like).
    std::string refusal_;
    std::string problem_;
    std::string lastLogged_;
    bool unsaved_ = false; // a flush did not complete: values here are not on disk
    std::optional<std::chrono::steady_clock::time_point> lockBusySince_, lastTry_;
    std::chrono::milliseconds lockWait_{5000};
};

} // namespace engine
