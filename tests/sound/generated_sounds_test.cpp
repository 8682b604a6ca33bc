// Every sound and music file the manifest lists is generated and read back as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "audio_probe.h"
#include "sound/dsp.h"
#include "sound/sound_catalog.h"
#include "sound/sound_generator.h"
#include "sound_manifest.h"
#include "temp_dir.h"

namespace sound_test {
namespace {

using art::sound::generate;

TEST(SoundManifest, EveryListedSoundHasARecipeOfItsKindAndEveryRecipeIsListed) {
    const std::vector<ListedSound> listed = listedSounds();
    ASSERT_FALSE(listed.empty()) << "no sound lines could be read from " << SOUND_TEST_MANIFEST;
    for (const ListedSound& s : listed) {
        const art::sound::Recipe* recipe = art::sound::findRecipe(s.path);
        ASSERT_NE(recipe, nullptr) << "no recipe for " << s.path;
        EXPECT_EQ(recipe->kind == art::sound::SoundKind::Music, s.kind == "music") << s.path;
    }
    // A recipe whose path the manifest no longer lists means a file was renamed on one side only.
    for (const art::sound::Recipe& r : art::sound::recipes()) {
        const bool found = std::any_of(listed.begin(), listed.end(),
                                       [&](const ListedSound& s) { return s.path == r.path; });
        EXPECT_TRUE(found) << r.path << " is made but not listed";
    }
}

float peakOf(const Pcm& pcm) {
    float peak = 0.f;
    for (float v : pcm.left)
        peak = std::max(peak, std::fabs(v));
    for (float v : pcm.right)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

class ListedSoundFile : public testing::TestWithParam<ListedSound> {};

TEST_P(ListedSoundFile, IsWrittenReadableLevelledAndTheSameEveryRun) {
    const ListedSound& s = GetParam();
    const bool music = s.kind == "music";
    TempDir first, second;
    std::string error;
    ASSERT_TRUE(generate(s.kind, s.path, first.path(), error)) << error;
    const std::vector<uint8_t> bytes = readBytes(first.path() / s.path);
    ASSERT_GE(bytes.size(), 44u);

    Pcm pcm;
    double seconds = 0;
    // Both .mp3 and .wav names hold MP3 for delivery; a RIFF file would be PCM.
    if (std::memcmp(bytes.data(), "RIFF", 4) != 0) {
        const bool frameSync = bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
        EXPECT_TRUE(frameSync || std::memcmp(bytes.data(), "ID3", 3) == 0)
            << "no frame header or ID3 tag at the start";
        const Mp3Info info = probeMp3(bytes);
        ASSERT_TRUE(info.valid) << info.error;
        EXPECT_TRUE(info.hasInfoTag) << "no Info tag: players cannot trim the encoder's delay";
        EXPECT_TRUE(info.tagCrcOk);
        EXPECT_EQ(info.sampleRate, 44100);
        seconds = info.seconds();
        ASSERT_TRUE(decodeMp3(bytes, pcm, error)) << error;
        EXPECT_EQ(pcm.left.size(), size_t(std::lround(seconds * 44100)))
            << "frame count and decoded length disagree";
    } else {
        ASSERT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
        ASSERT_EQ(std::memcmp(bytes.data() + 8, "WAVE", 4), 0);
        ASSERT_TRUE(readWav(bytes, pcm, error)) << error;
        EXPECT_EQ(pcm.sampleRate, 44100);
        seconds = pcm.seconds();
    }
    EXPECT_EQ(pcm.channels, music ? 2 : 1);
    if (music) {
        EXPECT_GE(seconds, 10.0);
        EXPECT_LE(seconds, 90.0);
    } else {
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, 11.0);
    }

    // Headroom below full scale (the levels of the mix are held by the mix plan's test).
    const double peakDb = 20.0 * std::log10(std::max(peakOf(pcm), 1e-9f));
    EXPECT_GT(peakDb, -20.0);
    EXPECT_LT(peakDb, -1.5);
    if (!music) {
        // An effect that stops while still loud clicks at its end.
        float tail = 0.f;
        for (size_t i = pcm.left.size() - std::min<size_t>(pcm.left.size(), 88);
             i < pcm.left.size(); ++i)
            tail = std::max(tail, std::fabs(pcm.left[i]));
        EXPECT_LT(tail, 0.03f) << "the sound ends abruptly";
    }

    ASSERT_TRUE(generate(s.kind, s.path, second.path(), error)) << error;
    EXPECT_TRUE(bytes == readBytes(second.path() / s.path)) << "two runs wrote different bytes";
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(first.path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "something besides the sound was left behind";
}

INSTANTIATE_TEST_SUITE_P(Manifest, ListedSoundFile, testing::ValuesIn(listedSounds()),
                         [](const testing::TestParamInfo<ListedSound>& param) {
                             return testName(param.param.path);
                         });

// Sounds that accompany something of fixed length in play last exactly that long.
TEST(SoundTiming, TimedSoundsLastAsLongAsWhatTheyAccompany) {
    const struct {
        const char* path;
        double seconds;
    } cases[] = {
        // clang-format off
        {"sound/clock ticking.mp3", 10.0}, // the level clock's last ten seconds
        {"sound/toilet_basin_tap_on_water_run_and_switch_off.mp3", 3.0}, // the coffee refill
        {"sound/sports_drinking_bottle_fill_with_water_from_tap.mp3", 3.0}, // the ice-cream refill
        // clang-format on
    };
    TempDir dir;
    for (const auto& c : cases) {
        std::string error;
        ASSERT_TRUE(generate("sound", c.path, dir.path(), error)) << error;
        const Mp3Info info = probeMp3(readBytes(dir.path() / c.path));
        ASSERT_TRUE(info.valid) << c.path << ": " << info.error;
        EXPECT_NEAR(info.seconds(), c.seconds, 0.01) << c.path;
    }
}

// Generation speed is measured by the asset run itself (it reports its time), not asserted here.
TEST(SoundGeneration, GeneratesEveryListedSound) {
    const std::vector<ListedSound> listed = listedSounds();
    ASSERT_FALSE(listed.empty());
    TempDir dir;
    for (const ListedSound& s : listed) {
        std::string error;
        ASSERT_TRUE(generate(s.kind, s.path, dir.path(), error)) << s.path << ": " << error;
    }
}

TEST(SoundGeneration, RefusesWhatItCannotMakeAndWritesNothing) {
    const struct {
        const char* kind;
        const char* path;
        const char* because;
    } cases[] = {
        // clang-format off
        {"picture", "sound/click.mp3", "unknown sound kind"},
        {"sound", "sound/no such sound.mp3", "no sound is designed"},
        {"music", "sound/click.mp3", "listed as music"},
        {"sound", "sound/mainmenu.mp3", "listed as sound"},
        // clang-format on
    };
    TempDir dir;
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(generate(c.kind, c.path, dir.path(), error)) << c.path;
        EXPECT_NE(error.find(c.because), std::string::npos) << "error was: " << error;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    // An output folder that cannot be created (a file stands in its way).
    const std::filesystem::path blocker = dir.path() / "sound";
    std::ofstream(blocker) << "not a folder";
    std::string error;
    EXPECT_FALSE(generate("sound", "sound/click.mp3", dir.path(), error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << "error was: " << error;
}

} // namespace
} // namespace sound_test
