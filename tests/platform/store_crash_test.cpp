// The save file survives a crash at any step of writing it. A child process saves a new value and
// is killed at its k-th file-system call (a write is cut in half first); the parent then reads the
// folder as the next start of the game would. For every k the value read is the old or the new
// one, never neither, and the store can be saved again afterwards.
//
// The file-system calls are intercepted by defining them here: the store's calls resolve to these,
// which pass everything on to the C library until a child arms them.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/store/file_store.h"
#include "test_images.h"

namespace {

constexpr int kCrashed = 77;
int crashAtCall = 0; // 0: pass everything through
int callsSoFar = 0;
int failWritesWith = 0; // an errno that every write() fails with (a full disk); 0: none
int failLinksWith = 0;  // an errno that every link() fails with (no hard links); 0: none

bool crashNow() { return crashAtCall > 0 && ++callsSoFar == crashAtCall; }

template <class F> F realFunction(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int open(const char* path, int flags, ...) {
    static auto real = realFunction<int (*)(const char*, int, ...)>("open");
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    if (crashNow()) _exit(kCrashed);
    return real(path, flags, mode);
}

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    static auto real = realFunction<ssize_t (*)(int, const void*, size_t)>("write");
    if (crashNow()) {
        real(fd, data, size / 2); // a torn write
        _exit(kCrashed);
    }
    if (failWritesWith) {
        errno = failWritesWith;
        return -1;
    }
    return real(fd, data, size);
}

extern "C" int fsync(int fd) {
    static auto real = realFunction<int (*)(int)>("fsync");
    if (crashNow()) _exit(kCrashed);
    return real(fd);
}

extern "C" int close(int fd) {
    static auto real = realFunction<int (*)(int)>("close");
    if (crashNow()) _exit(kCrashed);
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static auto real = realFunction<int (*)(const char*, const char*)>("rename");
    if (crashNow()) _exit(kCrashed);
    return real(from, to);
}

extern "C" int link(const char* from, const char* to) noexcept {
    static auto real = realFunction<int (*)(const char*, const char*)>("link");
    if (failLinksWith) {
        errno = failLinksWith;
        return -1;
    }
    return real(from, to);
}

namespace {

constexpr const char* kKey = "1";
constexpr int kAbsent = -1;

struct Scenario {
    const char* name;
    std::vector<int> earlierSaves; // saved normally before the interrupted one
    int newValue;
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class StoreCrash : public ::testing::TestWithParam<Scenario> {};

TEST_P(StoreCrash, AnInterruptedSaveLeavesTheOldOrTheNewValue) {
    const Scenario& scenario = GetParam();
    const int oldValue = scenario.earlierSaves.empty() ? kAbsent : scenario.earlierSaves.back();
    int crashes = 0, oldSeen = 0, newSeen = 0;
    bool completed = false;
    for (int k = 1; k <= 400 && !completed; ++k) {
        engine::testing::TempDir dir;
        const std::filesystem::path file = dir.path() / "tarvolin" / "store.txt";
        engine::LogCapture quiet;
        for (int value : scenario.earlierSaves) {
            engine::FileStore store(file);
            store.setIntegerForKey(kKey, value);
            ASSERT_TRUE(store.flush());
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::FileStore store(file);
            store.setIntegerForKey(kKey, scenario.newValue);
            crashAtCall = k;
            callsSoFar = 0;
            const bool saved = store.flush();
            crashAtCall = 0;
            _exit(saved ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const int code = WEXITSTATUS(status);
        ASSERT_TRUE(code == kCrashed || code == 0)
            << "the save failed without a crash at call " << k;
        completed = code == 0;
        crashes += code == kCrashed;

        engine::FileStore after(file);
        const int value = after.getIntegerForKey(kKey, kAbsent);
        if (completed) {
            EXPECT_EQ(value, scenario.newValue) << "after a save that ran to its end";
        } else {
            EXPECT_TRUE(value == oldValue || value == scenario.newValue)
                << "crash at call " << k << " left " << value << " (old " << oldValue << ", new "
                << scenario.newValue << ")";
        }
        oldSeen += value == oldValue && !completed;
        newSeen += value == scenario.newValue && !completed;

        // Whatever the crash left behind, the next save works.
        after.setIntegerForKey(kKey, 4242);
        EXPECT_TRUE(after.flush()) << "after a crash at call " << k;
        EXPECT_EQ(engine::FileStore(file).getIntegerForKey(kKey, kAbsent), 4242);
    }
    EXPECT_TRUE(completed) << "the save never ran to its end";
    // The interception must really have cut the save at several places, before and after the
    // moment the new file takes over.
    EXPECT_GE(crashes, 5);
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreCrash,
                         ::testing::Values(Scenario{"FirstSave", {}, 3},
                                           Scenario{"SecondSave", {2}, 3},
                                           Scenario{"WithABackup", {1, 2}, 3}),
                         [](const ::testing::TestParamInfo<Scenario>& param) {
                             return std::string(param.param.name);
                         });

// A full disk (or quota) fails the save with a reason the player can read, and the old file and
// its backup stay as they were.
TEST(StoreFull, AFullDiskFailsTheSaveAndKeepsTheOldValue) {
    for (int error : {ENOSPC, EDQUOT}) {
        engine::testing::TempDir dir;
        const std::filesystem::path file = dir.path() / "tarvolin" / "store.txt";
        engine::LogCapture log;
        {
            engine::FileStore store(file);
            ASSERT_TRUE(store.raiseIntegerForKey(kKey, 30));
        }
        engine::FileStore store(file);
        failWritesWith = error;
        const bool saved = store.raiseIntegerForKey(kKey, 31);
        failWritesWith = 0;
        EXPECT_FALSE(saved);
        EXPECT_EQ(store.saveProblem(), "disk full");
        EXPECT_TRUE(log.containsSubstring("cannot write store file '" + file.string() + "': "))
            << log.lines().back().text;
        EXPECT_EQ(store.getIntegerForKey(kKey, 0), 31) << "kept for this run";
        EXPECT_EQ(engine::FileStore(file).getIntegerForKey(kKey, 0), 30);
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
        // Room again: the next try writes what was raised meanwhile, and the problem is gone.
        failWritesWith = error;
        EXPECT_FALSE(store.raiseIntegerForKey(kKey, 33));
        failWritesWith = 0;
        EXPECT_TRUE(store.retrySave());
        EXPECT_TRUE(store.saveProblem().empty());
        EXPECT_EQ(engine::FileStore(file).getIntegerForKey(kKey, 0), 33);
    }
}

// File systems without hard links (FAT, exFAT, some network shares): a damaged store file is
// still kept aside, by a rename, and the save goes through.
TEST(StoreWithoutHardLinks, ADamagedFileIsRenamedAsideAndTheSaveWorks) {
    for (int error : {EPERM, ENOTSUP, EXDEV}) {
        engine::testing::TempDir dir;
        const std::filesystem::path file = dir.path() / "tarvolin" / "store.txt";
        engine::LogCapture log;
        const std::string damaged = "tarvolin-store 1\n1 6\nchecksum 00000000\n";
        dir.writeText("tarvolin/store.txt", damaged);
        engine::FileStore store(file);
        failLinksWith = error;
        const bool saved = store.raiseIntegerForKey(kKey, 4);
        failLinksWith = 0;
        EXPECT_TRUE(saved) << store.saveProblem();
        EXPECT_EQ(engine::testing::readText(file.string() + ".damaged"), damaged);
        EXPECT_EQ(engine::FileStore(file).getIntegerForKey(kKey, 0), 4);
    }
}

} // namespace
