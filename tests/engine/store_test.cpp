// The stores: values survive a flush and a restart; a damaged, truncated or missing file falls
// back to the backup with one warning; keys outside the allowed characters are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

TEST_F(FileStoreTest, AFlushThatCannotWriteSaysSoAndKeepsTheValues) {
    dir.writeText("blocker", "a file where the folder should be");
    const std::filesystem::path blocked = dir.path() / "blocker" / "store.txt";
    FileStore store(blocked);
    store.setIntegerForKey("1", 5);
    EXPECT_FALSE(store.flush());
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(log.lines()[0].text.rfind("cannot write store file '" + blocked.string() + "': ", 0),
              0u)
        << log.lines()[0].text;
    EXPECT_EQ(store.getIntegerForKey("1", 0), 5);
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
