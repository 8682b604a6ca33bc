// The stores: values survive a flush and a restart; a damaged, truncated or missing file falls
// back to the backup with one warning; keys outside the allowed characters are refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/base/log.h"
#include "engine/store/file_store.h"
#include "engine/store/key_value_store.h"
#include "test_images.h"

namespace engine {
namespace {

using testing::TempDir;

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// What a path is and holds, to show that the store left it alone.
std::string snapshot(const std::filesystem::path& p) {
    struct stat info {};
    if (::lstat(p.c_str(), &info) != 0) return "absent";
    std::string kind = S_ISLNK(info.st_mode)   ? "link"
                       : S_ISDIR(info.st_mode) ? "folder"
                       : S_ISREG(info.st_mode) ? "file"
                                               : "special";
    kind += " mode " + std::to_string(info.st_mode & 07777);
    if (S_ISREG(info.st_mode) && (info.st_mode & S_IRUSR)) kind += " " + readAll(p);
    return kind;
}

// Permission checks as an ordinary user meets them: a test run as root drops the capabilities
// that let it read and write past file modes, for as long as this lives.
class WithoutFileOverride {
  public:
    WithoutFileOverride() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutFileOverride() {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }

  private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

TEST(MemoryStore, KeepsValuesAndCountsFlushes) {
    MemoryStore store;
    EXPECT_EQ(store.getIntegerForKey("1", 0), 0);
    EXPECT_FALSE(store.hasKey("1"));
    store.setIntegerForKey("1", 7);
    EXPECT_EQ(store.getIntegerForKey("1", 0), 7);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.flushCount(), 1);
}

class FileStoreTest : public ::testing::Test {
  protected:
    std::filesystem::path file() const { return dir.path() / "data" / "tarvolin" / "store.txt"; }
    std::filesystem::path backup() const {
        return dir.path() / "data" / "tarvolin" / "store.txt.bak";
    }
    // Two flushes: the file holds {1: second}, the backup {1: first}.
    void writeTwoGenerations(int first, int second) {
        FileStore store(file());
        store.setIntegerForKey("1", first);
        ASSERT_TRUE(store.flush());
        store.setIntegerForKey("1", second);
        ASSERT_TRUE(store.flush());
    }
    TempDir dir;
    LogCapture log;
};

TEST_F(FileStoreTest, ValuesSurviveARestartAndThePreviousFileIsTheBackup) {
    {
        FileStore store(file());
        EXPECT_FALSE(store.hasKey("1"));
        store.setIntegerForKey("1", 46);
        store.setIntegerForKey("volume-music", -2147483647 - 1);
        ASSERT_TRUE(store.flush()); // creates the folders
    }
    EXPECT_FALSE(std::filesystem::exists(backup())); // nothing to keep on the first flush
    {
        FileStore store(file());
        EXPECT_EQ(store.getIntegerForKey("1", 0), 46);
        EXPECT_EQ(store.getIntegerForKey("volume-music", 0), -2147483647 - 1);
        store.setIntegerForKey("1", 47);
        ASSERT_TRUE(store.flush());
    }
    std::map<std::string, int> values;
    ASSERT_TRUE(FileStore::parse(readAll(backup()), values));
    EXPECT_EQ(values.at("1"), 46);
    ASSERT_TRUE(FileStore::parse(readAll(file()), values));
    EXPECT_EQ(values.at("1"), 47);
    EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileStoreTest, ADamagedTruncatedOrMissingFileReadsTheBackupWithOneWarning) {
    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path&);
        std::string warning;
    } cases[] = {
        {"flipped digit",
         [](const std::filesystem::path& p) {
             std::string t = readAll(p);
             t[t.find("1 2") + 2] = '9';
             writeAll(p, t);
         },
         "is damaged: checksum mismatch; read its backup"},
        {"truncated", [](const std::filesystem::path& p) { writeAll(p, readAll(p).substr(0, 20)); },
         "is damaged: truncated; read its backup"},
        {"emptied", [](const std::filesystem::path& p) { writeAll(p, ""); },
         "is damaged: empty; read its backup"},
        {"deleted", [](const std::filesystem::path& p) { std::filesystem::remove(p); },
         "is missing; read its backup"},
    };
    for (const Case& c : cases) {
        writeTwoGenerations(1, 2);
        c.damage(file());
        log.clear();
        FileStore store(file());
        EXPECT_EQ(store.getIntegerForKey("1", 0), 1) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.lines()[0].text, "store file '" + file().string() + "' " + c.warning)
            << c.name;
        // Recovering writes a sound file again; the damaged one does not become the backup.
        ASSERT_TRUE(store.flush());
        std::map<std::string, int> values;
        EXPECT_TRUE(FileStore::parse(readAll(backup()), values)) << c.name;
        EXPECT_EQ(values.at("1"), 1) << c.name;
        std::filesystem::remove(file());
        std::filesystem::remove(backup());
    }
}

TEST_F(FileStoreTest, BothFilesDamagedStartsEmptyAndAFreshStartIsSilent) {
    {
        FileStore fresh(file());
        EXPECT_FALSE(fresh.hasKey("1"));
        EXPECT_TRUE(log.lines().empty());
    }
    writeTwoGenerations(1, 2);
    writeAll(file(), "garbage\n");
    writeAll(backup(), "tarvolin-store 1\n1 1\n");
    FileStore store(file());
    EXPECT_FALSE(store.hasKey("1"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "store file '" + file().string() +
                  "' is damaged: unknown header and its backup is truncated; starting empty");
}

// What the store finds where its file should be, and must leave exactly as it is: it reads as
// much as it can, keeps the values in memory only, says why and never writes.
TEST_F(FileStoreTest, AFileItCannotReadIsNeverReplaced) {
    struct Case {
        const char* name;
        // Puts the obstacle in place (the store file is `file`); returns what must stay unchanged.
        std::function<std::filesystem::path(const std::filesystem::path& file)> arrange;
        std::string problem;
        std::string logged; // the load's error, after "store file '<file>' "
    } cases[] = {
        {"no read permission",
         [](const std::filesystem::path& file) {
             std::filesystem::permissions(file, std::filesystem::perms::none);
             return file;
         },
         "the save file cannot be read",
         "cannot be read: Permission denied; it is left as it is and progress is kept in memory "
         "only (read its backup)"},
        {"a link to another file",
         [](const std::filesystem::path& file) {
             const std::filesystem::path target = file.parent_path() / "elsewhere.txt";
             std::filesystem::rename(file, target);
             std::filesystem::create_symlink(target, file);
             return target;
         },
         "the save file is a link",
         "is a symbolic link, which the store neither follows nor replaces; it is left as it is "
         "and progress is kept in memory only (read its backup)"},
        {"a folder",
         [](const std::filesystem::path& file) {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
             return file;
         },
         "the save file is a folder",
         "is a folder; it is left as it is and progress is kept in memory only (read its backup)"},
        {"a named pipe",
         [](const std::filesystem::path& file) {
             std::filesystem::remove(file);
             EXPECT_EQ(::mkfifo(file.c_str(), 0644), 0);
             return file;
         },
         "the save file is not a file",
         "is not a regular file; it is left as it is and progress is kept in memory only (read "
         "its backup)"},
        {"an unreadable data folder",
         [](const std::filesystem::path& file) {
             std::filesystem::permissions(file.parent_path(), std::filesystem::perms::none);
             return file;
         },
         "the data folder cannot be read",
         "is in a folder that cannot be read: Permission denied; it is left as it is and "
         "progress is kept in memory only"},
    };
    for (const Case& c : cases) {
        writeTwoGenerations(29, 30);
        const std::filesystem::path keep = c.arrange(file());
        const auto before = snapshot(keep);
        log.clear();
        {
            WithoutFileOverride asAUser;
            FileStore store(file());
            ASSERT_EQ(log.count(LogLevel::Error), 1u) << c.name;
            EXPECT_EQ(log.lines()[0].text, "store file '" + file().string() + "' " + c.logged)
                << c.name;
            EXPECT_EQ(store.saveProblem(), c.problem) << c.name;
            // The backup, when it can be reached, shows the player where they were.
            const bool folderReadable = std::string(c.name) != "an unreadable data folder";
            EXPECT_EQ(store.getIntegerForKey("1", 0), folderReadable ? 29 : 0) << c.name;
            store.setIntegerForKey("1", 31);
            EXPECT_FALSE(store.flush()) << c.name;
            EXPECT_FALSE(store.raiseIntegerForKey("1", 32)) << c.name;
            EXPECT_EQ(store.saveProblem(), c.problem) << c.name;
            EXPECT_EQ(store.getIntegerForKey("1", 0), 32) << "kept in memory: " << c.name;
            EXPECT_EQ(log.count(LogLevel::Error), 1u) << "said once, not at every save: " << c.name;
        }
        std::filesystem::permissions(file().parent_path(), std::filesystem::perms::owner_all);
        EXPECT_EQ(snapshot(keep), before) << c.name;
        std::filesystem::remove_all(file().parent_path());
    }
}

// A data folder whose name the file system cannot take: one component over its limit, or a whole
// path over it in short names. Said once, with that reason, and the progress kept in memory.
TEST_F(FileStoreTest, ADataFolderWhoseNameIsTooLongIsSaidSoOnce) {
    std::filesystem::create_directories(file().parent_path());
    std::string deep;
    for (int i = 0; i < 20; ++i)
        deep += std::string(250, 'b') + "/";
    for (const std::filesystem::path& folder :
         {file().parent_path() / std::string(300, 'a'), file().parent_path() / deep}) {
        const std::filesystem::path inside = folder / "store.txt";
        log.clear();
        FileStore store(inside);
        EXPECT_EQ(store.saveProblem(), "the data folder's name is too long");
        EXPECT_FALSE(store.raiseIntegerForKey("1", 4));
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(store.getIntegerForKey("1", 0), 4);
        ASSERT_EQ(log.count(LogLevel::Error), 1u);
        EXPECT_EQ(log.lines()[0].text, "store file '" + inside.string() +
                                           "' has a name too long for the file system; "
                                           "progress is kept in memory only");
    }
}

TEST_F(FileStoreTest, ADamagedFileIsKeptAsideBeforeItIsReplaced) {
    writeTwoGenerations(5, 6);
    writeAll(file(), "tarvolin-store 1\n1 6\nchecksum 00000000\n");
    const std::filesystem::path earlier = file().string() + ".damaged";
    writeAll(earlier, "an earlier damaged file");
    FileStore store(file());
    EXPECT_EQ(store.getIntegerForKey("1", 0), 5); // from the backup
    EXPECT_TRUE(store.saveProblem().empty());
    store.setIntegerForKey("1", 7);
    log.clear();
    ASSERT_TRUE(store.flush());
    const std::filesystem::path aside = file().string() + ".damaged.2";
    EXPECT_TRUE(log.contains("store file '" + file().string() + "' is damaged; kept it as '" +
                             aside.string() + "'"));
    EXPECT_EQ(readAll(aside), "tarvolin-store 1\n1 6\nchecksum 00000000\n");
    EXPECT_EQ(readAll(earlier), "an earlier damaged file");
    EXPECT_EQ(FileStore(file()).getIntegerForKey("1", 0), 7);
    // The backup stays the last sound file, not the damaged one.
    std::map<std::string, int> values;
    ASSERT_TRUE(FileStore::parse(readAll(backup()), values));
    EXPECT_EQ(values.at("1"), 5);
}

// Writing can fail at every step; the store says why in a few words, keeps the values and leaves
// the old file as it was. (A full disk is simulated where write() can be intercepted: the crash
// test.)
TEST_F(FileStoreTest, AFlushThatCannotWriteSaysWhyAndKeepsTheValues) {
    struct Case {
        const char* name;
        std::function<std::filesystem::path(const TempDir&)> arrange; // returns the store file
        std::string problem;
        std::string logged; // the flush's error, after "cannot write store file '<file>': "
    } cases[] = {
        {"--data under a file",
         [](const TempDir& dir) {
             dir.writeText("blocker", "a file where the folder should be");
             return dir.path() / "blocker" / "store.txt";
         },
         "the data folder is a file", ""},
        {"a read-only folder",
         [](const TempDir& dir) {
             const std::filesystem::path folder = dir.path() / "read-only";
             std::filesystem::create_directory(folder);
             std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_exec);
             return folder / "store.txt";
         },
         "no permission to write",
         "its lock '" + (dir.path() / "read-only" / "store.txt.lock").string() +
             "' cannot be opened: Permission denied"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path blocked = c.arrange(dir);
        log.clear();
        WithoutFileOverride asAUser;
        FileStore store(blocked);
        store.setIntegerForKey("1", 5);
        EXPECT_FALSE(store.flush()) << c.name;
        EXPECT_EQ(store.saveProblem(), c.problem) << c.name;
        EXPECT_EQ(store.getIntegerForKey("1", 0), 5) << c.name;
        if (!c.logged.empty()) {
            EXPECT_TRUE(
                log.contains("cannot write store file '" + blocked.string() + "': " + c.logged))
                << c.name << ": " << log.lines().back().text;
        }
        EXPECT_FALSE(std::filesystem::exists(blocked)) << c.name;
    }
    std::filesystem::permissions(dir.path() / "read-only", std::filesystem::perms::owner_all);
}

TEST_F(FileStoreTest, StaleTemporaryFilesThatAreLinksAreNotFollowed) {
    writeTwoGenerations(1, 2);
    const std::filesystem::path victim = dir.writeText("victim.txt", "not the store's");
    std::filesystem::create_symlink(victim, file().string() + ".tmp");
    std::filesystem::create_symlink(victim, backup().string() + ".tmp");
    FileStore store(file());
    store.setIntegerForKey("1", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readAll(victim), "not the store's");
    EXPECT_FALSE(std::filesystem::is_symlink(file()));
    EXPECT_EQ(FileStore(file()).getIntegerForKey("1", 0), 3);
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::symlink_status(file().string() + ".tmp")));
}

// Two copies of the game on one data folder: each re-reads the file under the lock before it
// writes, so a raised value never falls and the other copy's keys stay.
TEST_F(FileStoreTest, TwoCopiesSavingInTurnKeepTheLargerValue) {
    FileStore window(file()); // started first, sees nothing stored
    FileStore bot(file());
    bot.setIntegerForKey("other", 11);
    ASSERT_TRUE(bot.raiseIntegerForKey("1", 6));
    ASSERT_TRUE(window.raiseIntegerForKey("1", 2)); // the window wins level 1
    EXPECT_EQ(window.getIntegerForKey("1", 0), 6) << "the window now knows the larger value";
    FileStore next(file());
    EXPECT_EQ(next.getIntegerForKey("1", 0), 6);
    EXPECT_EQ(next.getIntegerForKey("other", 0), 11);
    ASSERT_TRUE(window.raiseIntegerForKey("1", 9));
    EXPECT_EQ(FileStore(file()).getIntegerForKey("1", 0), 9);
}

// Values raised together wait for one flush, and each keeps the larger of this copy's and the
// other copy's value.
TEST_F(FileStoreTest, ValuesRaisedTogetherAreWrittenByOneFlush) {
    FileStore window(file());
    FileStore other(file());
    ASSERT_TRUE(other.raiseIntegerForKey("stars.1", 3));
    window.raiseIntegerForKeyUnflushed("stars.1", 1);
    window.raiseIntegerForKeyUnflushed("1", 2);
    EXPECT_FALSE(FileStore(file()).hasKey("1")) << "nothing is written before the flush";
    ASSERT_TRUE(window.flush());
    FileStore next(file());
    EXPECT_EQ(next.getIntegerForKey("1", 0), 2);
    EXPECT_EQ(next.getIntegerForKey("stars.1", 0), 3);

    MemoryStore memory;
    memory.raiseIntegerForKeyUnflushed("stars.1", 2);
    memory.raiseIntegerForKeyUnflushed("stars.1", 1);
    EXPECT_EQ(memory.getIntegerForKey("stars.1", 0), 2);
    EXPECT_EQ(memory.flushCount(), 0);
}

// Another copy holding the lock (or stopped while holding it) never holds up a frame: the save
// waits, is tried again, and keeps the other copy's larger value once it runs. The player hears
// of the wait only once it has gone on too long, and then the log names the lock file.
TEST_F(FileStoreTest, AHeldLockDelaysTheSaveWithoutWaitingForIt) {
    {
        FileStore first(file());
        ASSERT_TRUE(first.raiseIntegerForKey("1", 2));
    }
    const std::string lockFile = file().string() + ".lock";
    const int held = ::open(lockFile.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0); // another open file: another copy of the game
    writeAll(file(), FileStore::serialize({{"1", 9}}));

    FileStore mine(file());
    mine.setLockWait(std::chrono::hours(1));
    EXPECT_FALSE(mine.raiseIntegerForKey("1", 5)) << "returns at once, the lock still held";
    EXPECT_TRUE(mine.savePending());
    EXPECT_EQ(mine.saveProblem(), "") << "nobody is told while the wait is short";
    mine.continuePendingSave();
    EXPECT_FALSE(mine.retrySave());
    EXPECT_EQ(FileStore(file()).getIntegerForKey("1", 0), 9);

    mine.setLockWait(std::chrono::milliseconds(0));
    log.clear();
    EXPECT_FALSE(mine.retrySave());
    EXPECT_EQ(mine.saveProblem(), "another copy of the game holds the save file");
    EXPECT_TRUE(log.contains("cannot write store file '" + file().string() + "': its lock '" +
                             lockFile + "' is held by another process; trying again"))
        << (log.lines().empty() ? "" : log.lines().back().text);
    EXPECT_FALSE(mine.retrySave());
    EXPECT_EQ(log.count(LogLevel::Error), 1u) << "a retry failing the same way logs nothing new";

    ::close(held);
    EXPECT_TRUE(mine.retrySave());
    EXPECT_FALSE(mine.savePending());
    EXPECT_EQ(mine.saveProblem(), "");
    mine.setIntegerForKey("2", 1);
    EXPECT_TRUE(mine.settle()) << "nothing failed since: nothing to do";
    EXPECT_EQ(FileStore(file()).getIntegerForKey("1", 0), 9);
}

// A lock file that is not a plain file is a clear error naming the lock, never a hang: a pipe
// in its place would block an ordinary open for good, so each case runs in a child that an
// alarm ends.
TEST_F(FileStoreTest, ALockThatIsNoFileIsAnErrorAndNeverAHang) {
    struct Case {
        const char* name;
        void (*arrange)(const std::string& lockFile);
        std::string problem, logged;
    } cases[] = {
        {"a pipe", [](const std::string& lock) { ::mkfifo(lock.c_str(), 0644); },
         "the save file's lock is not a file", "is not a regular file"},
        {"a folder", [](const std::string& lock) { std::filesystem::create_directory(lock); },
         "the save file's lock is a folder", "cannot be opened: Is a directory"},
        {"a link",
         [](const std::string& lock) { std::filesystem::create_symlink("/dev/null", lock); },
         "the save file's lock is a link", "cannot be opened: Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        std::filesystem::create_directories(file().parent_path());
        const std::string lockFile = file().string() + ".lock";
        c.arrange(lockFile);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(10);
            LogCapture childLog;
            FileStore store(file());
            const bool saved = store.raiseIntegerForKey("1", 3);
            const bool named = childLog.contains("cannot write store file '" + file().string() +
                                                 "': its lock '" + lockFile + "' " + c.logged);
            _exit(saved ? 2 : store.saveProblem() != c.problem ? 3 : !named ? 4 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << c.name << ": hung (ended by the alarm)";
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0)
            << c.name << ": 2 saved, 3 another problem, 4 the log does not name the lock";
        std::filesystem::remove_all(file().parent_path());
    }
}

// A save that failed is tried again: values raised while it failed reach the disk once writing
// works, and the problem goes with that save.
TEST_F(FileStoreTest, AFailedSaveIsWrittenByTheNextTry) {
    const std::filesystem::path folder = file().parent_path();
    std::filesystem::create_directories(folder);
    {
        FileStore first(file());
        ASSERT_TRUE(first.raiseIntegerForKey("1", 6));
    }
    FileStore store(file());
    {
        WithoutFileOverride asAUser;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
        EXPECT_FALSE(store.raiseIntegerForKey("1", 7));
        EXPECT_FALSE(store.raiseIntegerForKey("1", 9));
        EXPECT_FALSE(store.retrySave());
        EXPECT_EQ(store.saveProblem(), "no permission to write");
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
    EXPECT_EQ(FileStore(file()).getIntegerForKey("1", 0), 6);
    EXPECT_TRUE(store.retrySave());
    EXPECT_EQ(store.saveProblem(), "");
    EXPECT_EQ(FileStore(file()).getIntegerForKey("1", 0), 9);
    EXPECT_TRUE(store.retrySave()) << "nothing left to save";
}

TEST_F(FileStoreTest, RefusesKeysWithSpacesOrUnprintableCharacters) {
    FileStore store(file());
    const std::vector<std::string> refused = {"",          "two words",   "tab\there",
                                              "new\nline", "caf\xC3\xA9", std::string(201, 'k')};
    for (const std::string& key : refused) {
        log.clear();
        store.setIntegerForKey(key, 1);
        EXPECT_FALSE(store.hasKey(key));
        ASSERT_EQ(log.count(LogLevel::Error), 1u) << key;
    }
    EXPECT_EQ(log.lines()[0].text,
              "store key '" + std::string(201, 'k') +
                  "' refused: keys are 1 to 200 characters of printable ASCII without spaces");
    log.clear();
    store.setIntegerForKey("tab\there", 1);
    EXPECT_EQ(log.lines()[0].text,
              "store key 'tab?here' refused: keys are 1 to 200 characters of printable ASCII "
              "without spaces");
    store.setIntegerForKey("level_1.best-score:x", 3);
    EXPECT_EQ(store.getIntegerForKey("level_1.best-score:x", 0), 3);
}

TEST(FileStoreFormat, ParsesOnlyWhatItWrites) {
    const std::string good = FileStore::serialize({{"1", 46}, {"b", -3}});
    std::map<std::string, int> values;
    ASSERT_TRUE(FileStore::parse(good, values));
    EXPECT_EQ(values, (std::map<std::string, int>{{"1", 46}, {"b", -3}}));
    const std::string header = "tarvolin-store 1\n";
    auto withChecksum = [](const std::string& body) {
        // FNV-1a, as the format defines, so that hand-made bodies carry a valid checksum.
        uint32_t h = 2166136261u;
        for (char c : body) {
            h ^= uint8_t(c);
            h *= 16777619u;
        }
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08x", h);
        return body + "checksum " + hex + "\n";
    };
    struct Case {
        std::string text;
        std::string why;
    } cases[] = {
        // clang-format off
        {"", "empty"},
        {"tarvolin-store 2\n", "unknown header"},
        {good.substr(0, good.size() - 1), "truncated"},
        {header, "truncated"},
        {header + "1 46\n", "truncated"},
        {header + "checksum 0000000g\n", "malformed checksum"},
        {header + "checksum 123\n", "malformed checksum"},
        {withChecksum(header + "1 46\n1 47\n"), "duplicate key"},
        {withChecksum(header + "1 2147483648\n"), "malformed value"},
        {withChecksum(header + "1 4x\n"), "malformed value"},
        {withChecksum(header + "lonely\n"), "malformed line"},
        {withChecksum(header + "\x01 5\n"), "malformed key"},
        // clang-format on
    };
    for (const Case& c : cases) {
        std::string why;
        values = {{"stale", 1}};
        EXPECT_FALSE(FileStore::parse(c.text, values, &why)) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
        EXPECT_TRUE(values.empty());
    }
    EXPECT_TRUE(FileStore::parse(withChecksum(header + "1 -2147483648\n"), values));
}

TEST(FileStorePath, FollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(FileStore::defaultPath(), std::filesystem::path("/tmp/xdg-test/tarvolin/store.txt"));
    setenv("XDG_DATA_HOME", "relative", 1); // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(FileStore::defaultPath().filename(), "store.txt");
    EXPECT_NE(FileStore::defaultPath().string().rfind("relative", 0), 0u);
    if (saved)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace engine
