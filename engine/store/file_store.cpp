#include "engine/store/file_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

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

enum class ReadResult { Ok, Missing, Failed };

ReadResult readWhole(const std::filesystem::path& file, std::string& text, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return ReadResult::Missing;
    uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        why = ec.message();
        return ReadResult::Failed;
    }
    if (size > kMaxFileBytes) {
        why = "too large";
        return ReadResult::Failed;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in && !in.eof()) {
        why = "cannot be read";
        return ReadResult::Failed;
    }
    text = buffer.str();
    return ReadResult::Ok;
}

// Writes the whole text to `file` and syncs it; errno-style message on failure.
bool writeSynced(const std::filesystem::path& file, std::string_view text, std::string& why) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = std::strerror(errno);
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        why = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        why = std::strerror(errno);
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

void FileStore::load() {
    values_.clear();
    std::string text, why;
    ReadResult main = readWhole(file_, text, why);
    if (main == ReadResult::Ok && parse(text, values_, &why)) return;
    if (main == ReadResult::Missing) why = "missing";

    std::string backupText, backupWhy;
    ReadResult backup = readWhole(backupPath(), backupText, backupWhy);
    if (main == ReadResult::Missing && backup == ReadResult::Missing) return; // first run
    const std::string file = printable(file_.string());
    if (backup == ReadResult::Ok && parse(backupText, values_, &backupWhy)) {
        logWarning("store file '%s' is %s%s; read its backup", file.c_str(),
                   main == ReadResult::Missing ? "" : "damaged: ", why.c_str());
        return;
    }
    if (backup == ReadResult::Missing) backupWhy = "missing";
    logWarning("store file '%s' is %s%s and its backup is %s; starting empty", file.c_str(),
               main == ReadResult::Missing ? "" : "damaged: ", why.c_str(), backupWhy.c_str());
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
}

bool FileStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

bool FileStore::flush() {
    const std::string file = printable(file_.string());
    std::error_code ec;
    std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            logError("cannot write store file '%s': cannot create its folder: %s", file.c_str(),
                     ec.message().c_str());
            return false;
        }
    }
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    std::string why;
    if (!writeSynced(temporary, serialize(values_), why)) {
        logError("cannot write store file '%s': %s", file.c_str(), why.c_str());
        std::filesystem::remove(temporary, ec);
        return false;
    }

    // Keep the current file as the backup, but only when it is sound: a damaged file must not
    // replace a good backup.
    std::string current, readWhy;
    std::map<std::string, int> scratch;
    if (readWhole(file_, current, readWhy) == ReadResult::Ok && parse(current, scratch)) {
        std::filesystem::path backup = backupPath();
        std::filesystem::path backupTemporary = backup;
        backupTemporary += ".tmp";
        std::string backupWhy;
        if (writeSynced(backupTemporary, current, backupWhy) &&
            ::rename(backupTemporary.c_str(), backup.c_str()) == 0) {
            // The backup is in place before the new file replaces the old one.
        } else {
            logWarning("store file '%s': cannot keep a backup: %s", file.c_str(),
                       backupWhy.empty() ? std::strerror(errno) : backupWhy.c_str());
            std::filesystem::remove(backupTemporary, ec);
        }
    }

    if (::rename(temporary.c_str(), file_.c_str()) != 0) {
        logError("cannot write store file '%s': %s", file.c_str(), std::strerror(errno));
        std::filesystem::remove(temporary, ec);
        return false;
    }
    syncFolder(folder);
    return true;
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
