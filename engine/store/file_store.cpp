#include "engine/store/file_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr std::string_view kHeader = "tarvolin-store 1\n";
constexpr std::string_view kChecksumPrefix = "checksum ";
constexpr size_t kMaxKeyLength = 200;
// The store holds a handful of numbers; a file much larger than this is not ours.
constexpr uintmax_t kMaxFileBytes = 1u << 20;

uint32_t fnv1a(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

// Keys and paths in messages with anything unprintable made visible.
std::string printable(const std::string& s) {
    std::string out;
    for (char c : s)
        out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out;
}

bool parseInt(std::string_view text, int& out) {
    if (text.empty() || text.size() > 11) return false;
    size_t i = 0;
    bool negative = text[0] == '-';
    if (negative) ++i;
    if (i == text.size()) return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// What reading the store file found.
enum class ReadResult {
    Ok,       // text holds the whole file
    Missing,  // no file (first run)
    TooLarge, // a regular file, too large to be ours: damaged
    Refused,  // there, but not readable as a file: never replace it
};

struct FileRead {
    ReadResult result = ReadResult::Missing;
    std::string text;
    std::string why;     // for the log
    std::string problem; // for the player, with Refused
    bool there = true;   // with Refused: something is there that must stay as it is
};

// The store reads only a regular file, never through a link, and never more than the limit.
FileRead readStoreFile(const std::filesystem::path& file) {
    FileRead read;
    auto refuse = [&read](std::string why, std::string problem) {
        read.result = ReadResult::Refused;
        read.why = std::move(why);
        read.problem = std::move(problem);
        return read;
    };
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) return read;
        const std::string error = std::strerror(errno);
        if (errno == ENOTDIR)
            return refuse("is under a file, not a folder", "the data folder is a file");
        if (errno == ENAMETOOLONG) {
            read.there = false;
            return refuse("has a name too long for the file system",
                          "the data folder's name is too long");
        }
        return refuse("is in a folder that cannot be read: " + error,
                      "the data folder cannot be read");
    }
    if (S_ISLNK(info.st_mode))
        return refuse("is a symbolic link, which the store neither follows nor replaces",
                      "the save file is a link");
    if (S_ISDIR(info.st_mode)) return refuse("is a folder", "the save file is a folder");
    if (!S_ISREG(info.st_mode))
        return refuse("is not a regular file", "the save file is not a file");
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const std::string error = std::strerror(errno);
        if (errno == ELOOP) return refuse("is a symbolic link", "the save file is a link");
        return refuse("cannot be read: " + error, "the save file cannot be read");
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse("is not a regular file", "the save file is not a file");
    }
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string error = std::strerror(errno);
            ::close(fd);
            return refuse("cannot be read: " + error, "the save file cannot be read");
        }
        if (n == 0) break;
        read.text.append(buffer, size_t(n));
        if (read.text.size() > kMaxFileBytes) {
            ::close(fd);
            read.result = ReadResult::TooLarge;
            read.text.clear();
            read.why = "too large";
            return read;
        }
    }
    ::close(fd);
    read.result = ReadResult::Ok;
    return read;
}

// A failed system call in a few words a player can read.
std::string problemFor(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "disk full";
    case EROFS:
        return "the disk is read-only";
    case EACCES:
    case EPERM:
        return "no permission to write";
    case ENOTDIR:
        return "the data folder is a file";
    case EISDIR:
        return "the save file is a folder";
    case ELOOP:
        return "the save file is a link";
    case ENAMETOOLONG:
        return "the data folder's name is too long";
    default: {
        std::string text = std::strerror(error);
        if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = char(text[0] - 'A' + 'a');
        return text;
    }
    }
}

// A system call's failure: the errno text for the log, the short one for the player.
struct Failure {
    std::string why;
    std::string problem;
    static Failure fromErrno() {
        const int error = errno;
        return {std::strerror(error), problemFor(error)};
    }
};

// Writes the whole text to a new file and syncs it. The file is created afresh and exclusively,
// never through a link: a stale one (from a crash) is removed first.
bool writeNewSynced(const std::filesystem::path& file, std::string_view text, Failure& failure) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        failure = Failure::fromErrno();
        return false;
    }
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        failure = Failure::fromErrno();
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            failure = Failure::fromErrno();
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        failure = Failure::fromErrno();
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        failure = Failure::fromErrno();
        return false;
    }
    return true;
}

void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd); // best effort: some file systems refuse to sync a folder
    ::close(fd);
}

// The lock's failures name the lock, not the save file.
std::string lockProblemFor(int error) {
    switch (error) {
    case EISDIR:
        return "the save file's lock is a folder";
    case ELOOP:
        return "the save file's lock is a link";
    default:
        return problemFor(error);
    }
}

enum class LockResult { Held, Busy, Failed };

// Holds the exclusive lock on the lock file beside the store while one copy of the game saves.
// Nothing here waits: the lock is opened without blocking (a pipe in its place would block an
// open for good) and taken only if it is free.
class StoreLock {
  public:
    LockResult acquire(const std::filesystem::path& lockFile, Failure& failure) {
        fd_ = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                     0644);
        if (fd_ < 0) {
            const int error = errno;
            failure = {std::string("cannot be opened: ") + std::strerror(error),
                       lockProblemFor(error)};
            return LockResult::Failed;
        }
        struct stat info {};
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
            failure = {"is not a regular file", "the save file's lock is not a file"};
            return LockResult::Failed;
        }
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            if (errno == EWOULDBLOCK) {
                failure = {"is held by another process",
                           "another copy of the game holds the save file"};
                return LockResult::Busy;
            }
            const int error = errno;
            failure = {std::string("cannot be taken: ") + std::strerror(error),
                       lockProblemFor(error)};
            return LockResult::Failed;
        }
        return LockResult::Held;
    }
    ~StoreLock() {
        if (fd_ >= 0) ::close(fd_); // closing releases the lock
    }

  private:
    int fd_ = -1;
};

// How often a save waiting for another copy's lock is tried again, at most.
constexpr std::chrono::milliseconds kLockRetryInterval{100};

} // namespace

FileStore::FileStore(std::filesystem::path file) : file_(std::move(file)) { load(); }

std::filesystem::path FileStore::backupPath() const {
    std::filesystem::path p = file_;
    p += ".bak";
    return p;
}

bool FileStore::isValidKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    for (char c : key)
        if (c <= 0x20 || c >= 0x7F) return false;
    return true;
}

std::string FileStore::serialize(const std::map<std::string, int>& values) {
    std::string body(kHeader);
    for (const auto& [key, value] : values)
        body += key + " " + std::to_string(value) + "\n";
    char checksum[32];
    std::snprintf(checksum, sizeof checksum, "%08" PRIx32 "\n", fnv1a(body));
    return body + std::string(kChecksumPrefix) + checksum;
}

bool FileStore::parse(std::string_view text, std::map<std::string, int>& values, std::string* why) {
    values.clear();
    auto damaged = [&](const char* reason) {
        if (why) *why = reason;
        values.clear();
        return false;
    };
    if (text.empty()) return damaged("empty");
    if (text.substr(0, kHeader.size()) != kHeader) return damaged("unknown header");
    if (text.back() != '\n') return damaged("truncated");
    // The checksum line is the last one; everything before it is the body it covers.
    size_t lastStart = text.rfind('\n', text.size() - 2);
    if (lastStart == std::string_view::npos || lastStart + 1 < kHeader.size())
        return damaged("truncated");
    std::string_view body = text.substr(0, lastStart + 1);
    std::string_view last = text.substr(lastStart + 1, text.size() - lastStart - 2);
    if (last.substr(0, kChecksumPrefix.size()) != kChecksumPrefix) return damaged("truncated");
    std::string_view hex = last.substr(kChecksumPrefix.size());
    if (hex.size() != 8) return damaged("malformed checksum");
    uint32_t expected = 0;
    for (char c : hex) {
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        if (d < 0) return damaged("malformed checksum");
        expected = expected * 16 + uint32_t(d);
    }
    if (fnv1a(body) != expected) return damaged("checksum mismatch");

    size_t pos = kHeader.size();
    while (pos < body.size()) {
        size_t end = body.find('\n', pos);
        std::string_view line = body.substr(pos, end - pos);
        pos = end + 1;
        size_t space = line.find(' ');
        if (space == std::string_view::npos) return damaged("malformed line");
        std::string key(line.substr(0, space));
        int value = 0;
        if (!isValidKey(key)) return damaged("malformed key");
        if (!parseInt(line.substr(space + 1), value)) return damaged("malformed value");
        if (!values.emplace(key, value).second) return damaged("duplicate key");
    }
    return true;
}

std::filesystem::path FileStore::damagedPath(int number) const {
    std::filesystem::path p = file_;
    p += number <= 1 ? ".damaged" : ".damaged." + std::to_string(number);
    return p;
}

void FileStore::load() {
    values_.clear();
    setHere_.clear();
    const std::string file = printable(file_.string());
    FileRead main = readStoreFile(file_);
    std::string why = main.why;
    if (main.result == ReadResult::Ok && parse(main.text, values_, &why)) return;

    FileRead backup = readStoreFile(backupPath());
    std::string backupWhy = backup.why;
    const bool backupSound =
        backup.result == ReadResult::Ok && parse(backup.text, values_, &backupWhy);
    if (main.result == ReadResult::Refused) {
        // Not ours to judge: it may hold progress this process cannot see. It stays as it is.
        refusal_ = main.problem;
        problem_ = refusal_;
        logError("store file '%s' %s; %sprogress is kept in memory only%s", file.c_str(),
                 main.why.c_str(), main.there ? "it is left as it is and " : "",
                 backupSound ? " (read its backup)" : "");
        return;
    }
    if (main.result == ReadResult::Missing && backup.result == ReadResult::Missing) return;
    if (main.result == ReadResult::Missing) why = "missing";
    const char* damaged = main.result == ReadResult::Missing ? "" : "damaged: ";
    if (backupSound) {
        logWarning("store file '%s' is %s%s; read its backup", file.c_str(), damaged, why.c_str());
        return;
    }
    if (backup.result == ReadResult::Missing) backupWhy = "missing";
    if (backup.result == ReadResult::Refused) backupWhy = "unreadable";
    logWarning("store file '%s' is %s%s and its backup is %s; starting empty", file.c_str(),
               damaged, why.c_str(), backupWhy.c_str());
}

int FileStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void FileStore::setIntegerForKey(const std::string& key, int value) {
    if (!isValidKey(key)) {
        logError("store key '%s' refused: keys are 1 to %zu characters of printable ASCII without "
                 "spaces",
                 printable(key).c_str(), kMaxKeyLength);
        return;
    }
    values_[key] = value;
    setHere_.insert(key);
}

bool FileStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

bool FileStore::failFlush(const std::string& problem) {
    problem_ = problem;
    return false;
}

void FileStore::logFailure(const std::string& message) {
    if (message == lastLogged_) return;
    lastLogged_ = message;
    logError("%s", message.c_str());
}

bool FileStore::raiseIntegerForKey(const std::string& key, int value) {
    if (!isValidKey(key)) {
        setIntegerForKey(key, value); // logs the refusal
        return false;
    }
    raiseIntegerForKeyUnflushed(key, value);
    return flush();
}

void FileStore::raiseIntegerForKeyUnflushed(const std::string& key, int value) {
    if (!isValidKey(key)) {
        setIntegerForKey(key, value); // logs the refusal
        return;
    }
    if (!hasKey(key) || values_[key] < value) values_[key] = value;
    setHere_.insert(key);
    raised_.insert(key);
}

bool FileStore::retrySave() {
    if (!unsaved_) return true;
    if (!refusal_.empty()) return false; // refused for the whole run; nothing to try
    return flush();
}

void FileStore::continuePendingSave() {
    if (!lockBusySince_) return;
    if (lastTry_ && std::chrono::steady_clock::now() - *lastTry_ < kLockRetryInterval) return;
    flush();
}

bool FileStore::settle() {
    if (!unsaved_) return true;
    if (!refusal_.empty()) return false;
    while (true) {
        if (flush()) return true;
        if (!lockBusySince_ || std::chrono::steady_clock::now() - *lockBusySince_ >= lockWait_)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool FileStore::flush() {
    const std::string file = printable(file_.string());
    unsaved_ = true;
    lastTry_ = std::chrono::steady_clock::now();
    // Why it does not write was logged when the file was read.
    if (!refusal_.empty()) return failFlush(refusal_);
    auto cannotWrite = [&](const std::string& step, const Failure& failure) {
        logFailure("cannot write store file '" + file + "': " + step + failure.why);
        return failFlush(failure.problem);
    };
    std::error_code ec;
    std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec)
            return cannotWrite("cannot create its folder: ",
                               {ec.message(), problemFor(ec.value())});
    }
    std::filesystem::path lockFile = file_, temporary = file_;
    lockFile += ".lock";
    temporary += ".tmp";
    const std::string lockStep = "its lock '" + printable(lockFile.string()) + "' ";
    StoreLock lock;
    Failure failure;
    const LockResult locked = lock.acquire(lockFile, failure);
    if (locked == LockResult::Busy) {
        // Another copy is saving (or hangs with the lock): tried again on later frames. The
        // player hears of it only when the wait is over.
        const auto now = *lastTry_;
        if (!lockBusySince_) lockBusySince_ = now;
        if (now - *lockBusySince_ < lockWait_) return false;
        return cannotWrite(lockStep, {failure.why + "; trying again", failure.problem});
    }
    lockBusySince_.reset();
    if (locked == LockResult::Failed) return cannotWrite(lockStep, failure);

    // Another copy of the game may have saved since this one read the file: its values stand,
    // except for the keys set here (and of those, raised keys keep the larger value).
    FileRead current = readStoreFile(file_);
    if (current.result == ReadResult::Refused) {
        logFailure("not saving store file '" + file + "': it " + current.why +
                   "; progress is kept in memory only");
        return failFlush(current.problem);
    }
    std::map<std::string, int> stored;
    const bool sound = current.result == ReadResult::Ok && parse(current.text, stored);
    std::map<std::string, int> merged = sound ? stored : values_;
    for (const std::string& key : setHere_) {
        const int mine = values_[key];
        auto theirs = stored.find(key);
        merged[key] =
            raised_.count(key) && theirs != stored.end() ? std::max(mine, theirs->second) : mine;
    }

    if (!writeNewSynced(temporary, serialize(merged), failure)) {
        ::unlink(temporary.c_str());
        return cannotWrite("", failure);
    }

    if (sound) {
        // Keep the current file as the backup, but only when it is sound: a damaged file must
        // not replace a good backup.
        std::filesystem::path backup = backupPath();
        std::filesystem::path backupTemporary = backup;
        backupTemporary += ".tmp";
        Failure backupFailure;
        if (writeNewSynced(backupTemporary, current.text, backupFailure) &&
            ::rename(backupTemporary.c_str(), backup.c_str()) == 0) {
            // The backup is in place before the new file replaces the old one.
        } else {
            logWarning("store file '%s': cannot keep a backup: %s", file.c_str(),
                       backupFailure.why.empty() ? std::strerror(errno)
                                                 : backupFailure.why.c_str());
            ::unlink(backupTemporary.c_str());
        }
    } else if (current.result != ReadResult::Missing) {
        setDamagedAside();
    }

    if (::rename(temporary.c_str(), file_.c_str()) != 0) {
        failure = Failure::fromErrno();
        ::unlink(temporary.c_str());
        return cannotWrite("", failure);
    }
    syncFolder(folder);
    values_ = std::move(merged);
    setHere_.clear();
    problem_.clear();
    lastLogged_.clear();
    unsaved_ = false;
    return true;
}

void FileStore::setDamagedAside() {
    // A damaged file may still be worth a look; it goes aside under a name of its own. A hard
    // link keeps it under both names until the new file replaces it, so a crash loses nothing.
    // Where the file system has no hard links it is renamed aside instead: a crash before the
    // new file is in place then reads the backup. Keeping it must never stop the save.
    const std::string file = printable(file_.string());
    for (int number = 1; number < 1000; ++number) {
        const std::filesystem::path aside = damagedPath(number);
        struct stat info {};
        if (::lstat(aside.c_str(), &info) == 0) continue; // an earlier one stays
        if (::link(file_.c_str(), aside.c_str()) == 0 ||
            (errno != EEXIST && ::rename(file_.c_str(), aside.c_str()) == 0)) {
            logWarning("store file '%s' is damaged; kept it as '%s'", file.c_str(),
                       printable(aside.string()).c_str());
            return;
        }
        if (errno == EEXIST) continue;
        logWarning("store file '%s' is damaged and cannot be kept aside (%s); it is replaced",
                   file.c_str(), std::strerror(errno));
        return;
    }
    logWarning("store file '%s' is damaged and a thousand damaged copies are kept already; it is "
               "replaced",
               file.c_str());
}

std::filesystem::path FileStore::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "tarvolin" / "store.txt";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::filesystem::path(home) / ".local" / "share" / "tarvolin" / "store.txt";
    return std::filesystem::path("tarvolin-store.txt");
}

} // namespace engine
