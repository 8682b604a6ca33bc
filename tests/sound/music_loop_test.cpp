// The music loops play back to back without a gap or a click: read back as a gapless player
// would, each is exactly as long as its bars, and its end runs into its start like any other step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio_probe.h"
#include "sound/mp3_encoder.h"
#include "sound/music.h"
#include "sound/sound_catalog.h"
#include "sound/sound_generator.h"
#include "sound_manifest.h"
#include "temp_dir.h"

namespace sound_test {
namespace {

// The seam is smooth when the first sample follows on from the last ones as well as samples
// follow each other nearby: each sample is predicted by carrying on the line through the two
// before it, and the seam's miss may be at most 1.5 times the largest miss within 256 samples
// on either side. A click misses by far more.
bool seamIsSmooth(const std::vector<float>& s, std::string& why) {
    const long n = long(s.size()), reach = 256;
    auto at = [&](long i) { return s[size_t((i % n + n) % n)]; };
    auto miss = [&](long i) { return std::fabs(at(i) - (2.f * at(i - 1) - at(i - 2))); };
    float seam = 0.f, nearby = 0.f;
    for (long i = -reach; i < reach; ++i) {
        const bool acrossSeam = i == 0 || i == 1; // predicted from samples on the other side
        (acrossSeam ? seam : nearby) = std::max(acrossSeam ? seam : nearby, miss(i));
    }
    why = "miss at the seam " + std::to_string(seam) + " against " + std::to_string(nearby) +
          " nearby";
    return seam <= 1.5f * nearby;
}

// Signal-to-error ratio in dB of `got` against `want` over [from, from + count).
double matchDb(const std::vector<float>& got, const std::vector<float>& want, size_t from,
               size_t count) {
    double signal = 0, noise = 0;
    for (size_t i = from; i < from + count; ++i) {
        signal += double(want[i]) * want[i];
        noise += double(got[i] - want[i]) * (got[i] - want[i]);
    }
    return 10.0 * std::log10(signal / std::max(noise, 1e-12));
}

// The check itself must catch a loop that does not join: a tone that stops a quarter cycle
// short of where it began jumps at the seam, one of whole cycles does not.
TEST(LoopSeam, CatchesALoopThatDoesNotJoinAndPassesOneThatDoes) {
    for (const double cycles : {100.0, 100.25}) {
        art::sound::Clip clip;
        clip.loop = true;
        for (size_t i = 0; i < 44100; ++i)
            clip.left.push_back(float(0.5 * std::sin(2 * M_PI * cycles * double(i) / 44100)));
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(art::sound::encodeMp3(clip, {}, bytes, error)) << error;
        Pcm pcm;
        ASSERT_TRUE(decodeMp3(bytes, pcm, error)) << error;
        ASSERT_EQ(pcm.left.size(), clip.frames());
        std::string why;
        EXPECT_EQ(seamIsSmooth(pcm.left, why), cycles == 100.0) << cycles << " cycles: " << why;
    }
}

// A note struck in the loop's last beat rings on past its end: the ring must go on at the
// loop's start, not be cut off at its end.
TEST(LoopSeam, ANoteRingingPastTheEndGoesOnAtTheStart) {
    art::sound::music::Song song;
    song.bpm = 120;
    song.chords = {"C"};
    song.parts = {{art::sound::music::Instrument::Marimba, ". . . . . . c5 -", 0.5}};
    const art::sound::Clip clip = art::sound::music::renderSong(song);
    ASSERT_EQ(clip.frames(), 88200u);
    float startPeak = 0.f;
    for (size_t i = 0; i < 4410; ++i)
        startPeak = std::max(startPeak, std::fabs(clip.left[i]));
    EXPECT_GT(startPeak, 0.05f) << "the ring does not carry over into the start";
    std::string why;
    EXPECT_TRUE(seamIsSmooth(clip.left, why)) << why;
}

std::vector<ListedSound> listedMusic() {
    std::vector<ListedSound> music;
    for (const ListedSound& s : listedSounds())
        if (s.kind == "music") music.push_back(s);
    return music;
}

class MusicLoop : public testing::TestWithParam<ListedSound> {};

TEST_P(MusicLoop, IsExactlyItsBarsLongAndItsEndRunsIntoItsStart) {
    const ListedSound& s = GetParam();
    TempDir dir;
    std::string error;
    ASSERT_TRUE(art::sound::generate(s.kind, s.path, dir.path(), error)) << error;
    Pcm pcm;
    ASSERT_TRUE(readSound(dir.path() / s.path, pcm, error)) << error;

    const art::sound::Recipe* recipe = art::sound::findRecipe(s.path);
    ASSERT_NE(recipe, nullptr);
    const art::sound::Clip source = art::sound::makeLevelled(*recipe);
    ASSERT_TRUE(source.loop);
    // A single sample more or less is a gap or an overlap at every repeat.
    ASSERT_EQ(pcm.left.size(), source.frames());
    ASSERT_EQ(pcm.channels, 2);

    for (const std::vector<float>* channel : {&pcm.left, &pcm.right}) {
        std::string why;
        EXPECT_TRUE(seamIsSmooth(*channel, why)) << why;
    }
    // Both sides of the seam come out as synthesised (the encoder was shown the wrap-around).
    const size_t edge = 4096, n = source.frames();
    const std::vector<uint8_t> bytes = readBytes(dir.path() / s.path);
    const bool pcmFile = bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
    const double minimumDb = pcmFile ? 60.0 : 15.0;
    EXPECT_GT(matchDb(pcm.left, source.left, 0, edge), minimumDb);
    EXPECT_GT(matchDb(pcm.left, source.left, n - edge, edge), minimumDb);
    EXPECT_GT(matchDb(pcm.right, source.right, n - edge, edge), minimumDb);
}

// The selection's loop plays on under every level (its length is held by the notation test): it
// is a whole number of bars, one per chord, and every written part fills it exactly, so no
// section is cut short or shifted at the seam.
TEST(MusicLoop, TheLoopUnderTheLevelsIsWholeBarsThatEveryPartFills) {
    const art::sound::music::Song song =
        art::sound::music::song(art::sound::music::Tune::LevelSelect);
    const double barSeconds = song.beatsPerBar * 60.0 / song.bpm;
    const double seconds = double(art::sound::music::loopFrames(song)) / 44100;
    const double bars = seconds / barSeconds;
    EXPECT_NEAR(bars, std::round(bars), 1e-6);
    EXPECT_EQ(std::lround(bars), long(song.chords.size()));
    for (const art::sound::music::Part& part : song.parts) {
        if (part.chordal) continue;
        const double beats = double(art::sound::music::tokensLength(part.pattern)) * part.stepBeats;
        const double songBeats = double(song.beatsPerBar) * double(song.chords.size());
        EXPECT_NEAR(std::fmod(songBeats, beats), 0.0, 1e-9) << part.pattern.substr(0, 40);
    }
}

INSTANTIATE_TEST_SUITE_P(Manifest, MusicLoop, testing::ValuesIn(listedMusic()),
                         [](const testing::TestParamInfo<ListedSound>& param) {
                             return testName(param.param.path);
                         });

} // namespace
} // namespace sound_test
