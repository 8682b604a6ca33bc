// The generator's command line: the same bytes on every run, and a clear error (exit 1) for a
// manifest line it cannot produce.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

#include "asset_files.h"
#include "sheet_writer.h"

namespace {

namespace fs = std::filesystem;
using art::testing::readFile;

// Runs the built generator as a child process in a scratch directory and judges it by its exit
// status, its stderr text and the files it leaves. The tests on this fixture put their output and
// manifest under dir_, call run() and look at the results there. The packing test at the end needs
// no process and calls packFrames() directly.
class GeneratorRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart; the removal below clears
        // what an earlier process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("tarvolin-art-test-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the generator with the given arguments; returns its exit status, stderr in `log`.
    int run(const std::string& args, std::string& log) {
        const fs::path errFile = dir_ / "stderr.txt";
        // A shell splits this line, so the paths are quoted here and callers must quote those
        // inside args.
        std::string cmd = std::string("\"") + TARVOLIN_ART_BINARY + "\" " + args + " 2> \"" +
                          errFile.string() + "\"";
        int status = std::system(cmd.c_str());
        log = readFile(errFile);
        // std::system() gives a wait status, not the exit code; -1 stands for no normal exit and
        // matches neither 0 nor 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
};

std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& f : fs::recursive_directory_iterator(root))
        if (f.is_regular_file()) files[fs::relative(f.path(), root).string()] = readFile(f.path());
    return files;
}

TEST_F(GeneratorRun, SameBytesOnEveryRun) {
    std::string log;
    for (const char* prefix : {"playingScene/", "main/", "selection/"}) {
        SCOPED_TRACE(prefix);
        fs::remove_all(dir_ / "a");
        fs::remove_all(dir_ / "b");
        ASSERT_EQ(run("--out \"" + (dir_ / "a").string() + "\" --only " + prefix, log), 0) << log;
        // Three threads, so output that depended on the order of work would differ from tree a.
        ASSERT_EQ(run("--threads 3 --out \"" + (dir_ / "b").string() + "\" --only " + prefix, log),
                  0)
            << log;
        auto a = tree(dir_ / "a"), b = tree(dir_ / "b");
        // Two empty trees would compare equal, so a run that wrote nothing must fail here.
        ASSERT_GT(a.size(), 10u);
        EXPECT_EQ(a.size(), b.size());
        for (const auto& [path, bytes] : a) {
            // count() comes first because b[path] would insert an empty entry for a missing path.
            EXPECT_TRUE(b.count(path) && b[path] == bytes) << path;
#if TARVOLIN_ART_TREE_FROM_THIS_BUILD
            // ... and the same as the build's asset tree (unless another compiler's build made it).
            EXPECT_EQ(readFile(fs::path(TARVOLIN_ASSET_DIR) / path), bytes) << path;
#endif
        }
    }
}

TEST_F(GeneratorRun, UnknownManifestPathIsAnErrorNamingIt) {
    const fs::path manifest = dir_ / "manifest.txt";
    // The drawable line comes first, so a generator that wrote while it read would leave clock.png
    // behind. The unnamed stream closes at the end of the statement, before the generator opens
    // the file.
    std::ofstream(manifest)
        << "image\tplayingScene/clock.png\nimage\tplayingScene/no such picture.png\n";
    std::string log;
    EXPECT_EQ(
        run("--out \"" + (dir_ / "out").string() + "\" --manifest \"" + manifest.string() + "\"",
            log),
        1);
    EXPECT_NE(log.find("playingScene/no such picture.png"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(dir_ / "out" / "playingScene/clock.png"))
        << "nothing is written for a bad manifest";
}

TEST_F(GeneratorRun, SheetListingOtherFramesIsAnError) {
    const fs::path manifest = dir_ / "manifest.txt";
    std::ofstream(manifest) << "sheet\tmain/bg/bird.plist\tframes: bird1.png bird3.png\n";
    std::string log;
    EXPECT_EQ(
        run("--out \"" + (dir_ / "out").string() + "\" --manifest \"" + manifest.string() + "\"",
            log),
        1);
    EXPECT_NE(log.find("main/bg/bird.plist"), std::string::npos) << log;
}

TEST(SheetPacking, FramesDoNotOverlapAndFitTheTexture) {
    std::vector<std::pair<std::string, std::pair<int, int>>> sizes;
    for (int i = 0; i < 7; ++i)
        sizes.push_back({"f" + std::to_string(i) + ".png", {40 + i * 7, 30 + (i % 3) * 11}});
    art::PackedSheet s = art::packFrames(sizes);
    ASSERT_GT(s.width, 0);
    ASSERT_EQ(s.frames.size(), sizes.size());
    for (size_t i = 0; i < s.frames.size(); ++i) {
        const auto& a = s.frames[i];
        EXPECT_EQ(a.name, sizes[i].first);
        EXPECT_EQ(a.width, sizes[i].second.first);
        EXPECT_LE(a.x + a.width, s.width);
        EXPECT_LE(a.y + a.height, s.height);
        for (size_t j = i + 1; j < s.frames.size(); ++j) {
            const auto& b = s.frames[j];
            // Two frames are apart if one ends at or before the other's start on either axis;
            // touching edges are allowed.
            bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                         b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
    }
    // A frame too large for a texture is reported by a width of 0, not by a cut frame.
    EXPECT_EQ(art::packFrames({{"huge.png", {5000, 10}}}).width, 0);
}

} // namespace
