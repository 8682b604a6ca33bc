// The music loops play back to back without a gap or a click: read back as a gapless player
// would, each is exactly as long as its bars, and its end runs into its start like any other step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio_probe.h"
#include "sound/mp3_encoder.h"
#include "sound/sound_catalog.h"
#include "sound/sound_generator.h"
#include "sound_manifest.h"
#include "temp_dir.h"

namespace sound_test {
namespace {

// The seam is smooth when the step from the last sample to the first is no bigger than the
// largest steps found inside the sound itself (the 99.9th percentile, to ignore rare outliers).
bool seamIsSmooth(const std::vector<float>& s, std::string& why) {
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
    const float large = steps[steps.size() * 999 / 1000];
    const float seam = std::fabs(s.front() - s.back());
    why = "seam step " + std::to_string(seam) + " against large steps of " + std::to_string(large);
    return seam <= large;
}

// Signal-to-error ratio in dB of `got` against `want` over [from, from + count).
double matchDb(const std::vector<float>& got, const std::vector<float>& want, size_t from, size_t count) {
    double signal = 0, noise = 0;
    for (size_t i = from; i < from + count; ++i) {
        signal += double(want[i]) * want[i];
        noise += double(got[i] - want[i]) * (got[i] - want[i]);
    }
    return 10.0 * std::log10(signal / std::max(noise, 1e-12));
}

// The check itself must catch a loop that does not join: a tone that stops a quarter cycle
// short of where it began jumps at the seam, one with whole cycles does not.
TEST(LoopSeam, CatchesALoopThatDoesNotJoinAndPassesOneThatDoes) {
    for (const double cycles : {100.0, 100.25}) {
        art::sound::Clip clip;
        clip.loop = true;
        for (size_t i = 0; i < 44100; ++i) clip.left.push_back(float(0.5 * std::sin(2 * M_PI * cycles * double(i) / 44100)));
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
    const double minimumDb = s.path.ends_with(".wav") ? 60.0 : 15.0;
    EXPECT_GT(matchDb(pcm.left, source.left, 0, edge), minimumDb);
    EXPECT_GT(matchDb(pcm.left, source.left, n - edge, edge), minimumDb);
    EXPECT_GT(matchDb(pcm.right, source.right, n - edge, edge), minimumDb);
}

INSTANTIATE_TEST_SUITE_P(Manifest, MusicLoop, testing::ValuesIn(listedMusic()),
                         [](const testing::TestParamInfo<ListedSound>& param) { return testName(param.param.path); });

} // namespace
} // namespace sound_test
