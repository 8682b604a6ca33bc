// Customer voices: spoken by the speech synthesiser when it can run, a chirp when it cannot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "sound/voices.h"

namespace sound_test {
namespace {

namespace voices = art::sound::voices;

// Looks through the PATH entries in turn, skipping empty ones. An unset PATH is read as an empty
// string, since a null pointer cannot start the stream, and gives false.
bool synthesiserInstalled() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / "espeak-ng"))
            return true;
    return false;
}

// Voices are numbered from 1, and a number outside the range gives null rather than the nearest
// voice.
TEST(Voices, ThereAreSevenChildrenAndSixAdults) {
    for (int n = 1; n <= 7; ++n)
        EXPECT_NE(voices::childVoice(n), nullptr) << n;
    for (int n = 1; n <= 6; ++n)
        EXPECT_NE(voices::adultVoice(n), nullptr) << n;
    EXPECT_EQ(voices::childVoice(0), nullptr);
    EXPECT_EQ(voices::childVoice(8), nullptr);
    EXPECT_EQ(voices::adultVoice(7), nullptr);
}

// The count is compared with 1, not with before + 1: two fallbacks in a row must leave a single
// warning in the whole process, even if an earlier call had already given it.
TEST(Voices, FallBackToTheChirpWithOneWarningWhenTheSynthesiserIsMissing) {
    const int before = voices::fallbackWarnings();
    const std::string missing = "/nonexistent/tarvolin-no-such-speaker";
    for (int n : {1, 2}) {
        const voices::Speaker& speaker = *voices::childVoice(n);
        EXPECT_EQ(voices::speak(speaker, missing), voices::chirp(speaker)) << "voice " << n;
    }
    EXPECT_EQ(voices::fallbackWarnings(), 1) << "warnings before: " << before;
}

// The two speakers differ in their phrase alone, so a difference in length can only come from the
// text.
TEST(Voices, ChirpHasASyllablePerVowelGroup) {
    const voices::Speaker shortPhrase{"Yay!", "en", 50, 160, 1.0, true};
    const voices::Speaker longPhrase{"Delicious!", "en", 50, 160, 1.0, true};
    const art::sound::Samples a = voices::chirp(shortPhrase), b = voices::chirp(longPhrase);
    ASSERT_FALSE(a.empty());
    EXPECT_GT(b.size(), 2 * a.size()); // one syllable against four
}

// The voice's typical pitch in Hz: the median over its loud 25 ms windows of the strongest
// autocorrelation lag between 75 and 600 Hz.
double typicalPitch(const art::sound::Samples& s) {
    // At 44100 samples per second 1100 samples last 25 ms, and lags of 73 and 588 samples stand
    // for 604 and 75 Hz.
    const size_t window = 1100, shortest = 73, longest = 588;
    const float loud = 0.15f * art::sound::peakOf(s);
    std::vector<double> pitches;
    // The bound leaves room for the longest lag, so s[start + i + lag] stays inside the clip.
    // Windows overlap by half; a clip of 1688 samples or fewer has none and yields 0.
    for (size_t start = 0; start + window + longest < s.size(); start += window / 2) {
        double energy = 0;
        for (size_t i = 0; i < window; ++i)
            energy += double(s[start + i]) * s[start + i];
        if (std::sqrt(energy / window) < loud) continue;
        double best = 0;
        size_t bestLag = 0;
        for (size_t lag = shortest; lag <= longest; ++lag) {
            double c = 0, e = 0;
            for (size_t i = 0; i < window; ++i) {
                c += double(s[start + i]) * s[start + i + lag];
                e += double(s[start + i + lag]) * s[start + i + lag];
            }
            // Dividing by the energy of both stretches makes 1 a perfect repeat at any loudness;
            // the small term avoids dividing by zero in silence.
            const double r = c / std::sqrt(energy * e + 1e-12);
            // A tone with a period of 210 samples also repeats at 420. The strict comparison keeps
            // the shorter lag on a tie, and so the true pitch rather than an octave below.
            if (r > best) best = r, bestLag = lag;
        }
        // Windows that hardly repeat, such as hisses, have no pitch to count. Passing this test
        // also means bestLag was set, so the division is never by zero.
        if (best > 0.6) pitches.push_back(double(art::sound::kSampleRate) / double(bestLag));
    }
    if (pitches.empty()) return 0;
    // Only the middle element needs its sorted place. With an even count this is the upper of the
    // two middle ones.
    std::nth_element(pitches.begin(), pitches.begin() + long(pitches.size() / 2), pitches.end());
    return pitches[pitches.size() / 2];
}

TEST(Voices, SpeakEveryPhraseWithChildrenHigherThanAdultsAndEachKindInOneVoice) {
    if (!synthesiserInstalled()) GTEST_SKIP() << "espeak-ng is not installed here";
    std::vector<double> children, adults;
    for (int n = 1; n <= voices::kChildVoices + voices::kAdultVoices; ++n) {
        const bool child = n <= voices::kChildVoices;
        // Children come first, then adults counted from 1 again: with seven children, n = 8 is
        // adult 1.
        const voices::Speaker& speaker =
            child ? *voices::childVoice(n) : *voices::adultVoice(n - voices::kChildVoices);
        const art::sound::Samples said = voices::speak(speaker);
        // A failed synthesiser shows only in the result, because speak then returns the chirp
        // itself.
        EXPECT_NE(said, voices::chirp(speaker)) << speaker.phrase << " fell back to the chirp";
        const double seconds = double(said.size()) / art::sound::kSampleRate;
        EXPECT_GT(seconds, 0.2) << speaker.phrase;
        EXPECT_LT(seconds, 2.5) << speaker.phrase;
        (child ? children : adults).push_back(typicalPitch(said));
    }
    auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v)
            sum += x;
        return sum / double(v.size());
    };
    EXPECT_GT(mean(children), 1.5 * mean(adults));
    // The game picks a voice by the customer's kind alone (child or adult), so within a kind
    // any voice may come from any face: a kind's voices keep close to one pitch. A woman's
    // voice among men's lies half again as high.
    for (const auto* kind : {&children, &adults}) {
        const auto [low, high] = std::minmax_element(kind->begin(), kind->end());
        // With a lowest voice of 200 Hz the highest must stay below 250. A clip without a
        // measurable pitch counts as 0 and fails here too.
        EXPECT_LT(*high, 1.25 * *low)
            << (kind == &children ? "children" : "adults")
            << " speak in more than one voice: " << *low << " to " << *high << " Hz";
    }
}

} // namespace
} // namespace sound_test
