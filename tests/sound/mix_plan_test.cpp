// The mix as a player hears it, measured on the generated files: every sound at its group's
// level, music clearly under the voices and the effects, the hover beep soft and round, the
// ticking clock as loud as the kitchen's other sustained sounds, no voice clicking in after
// a pause, the frequent kitchen sounds warm rather than hissing, and the serve's bell and
// thanks together within full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>

#include "audio_probe.h"
#include "sound/dsp.h"
#include "sound/sound_catalog.h"
#include "sound/sound_generator.h"
#include "sound_manifest.h"
#include "temp_dir.h"

namespace sound_test {
namespace {

using art::sound::MixGroup;

struct Measured {
    std::string path;
    MixGroup group;
    double rmsDb, peakDb;
    Pcm pcm;
};

double db(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

// Every listed sound, generated once and read back.
const std::vector<Measured>& measured() {
    static const std::vector<Measured> all = [] {
        std::vector<Measured> out;
        TempDir dir;
        for (const ListedSound& s : listedSounds()) {
            const art::sound::Recipe* recipe = art::sound::findRecipe(s.path);
            std::string error;
            Pcm pcm;
            if (!recipe || !art::sound::generate(s.kind, s.path, dir.path(), error) ||
                !readSound(dir.path() / s.path, pcm, error))
                continue;
            float peak = art::sound::peakOf(pcm.left);
            if (!pcm.right.empty()) peak = std::max(peak, art::sound::peakOf(pcm.right));
            double rms = art::sound::activeRms(pcm.left);
            if (!pcm.right.empty())
                rms = std::sqrt(0.5 * (rms * rms + std::pow(art::sound::activeRms(pcm.right), 2)));
            out.push_back({s.path, recipe->group, db(rms), db(peak), std::move(pcm)});
        }
        return out;
    }();
    return all;
}

const Measured* find(const std::string& path) {
    for (const Measured& m : measured())
        if (m.path == path) return &m;
    return nullptr;
}

// The share (0..1) of a sound's energy above `hz`, from the spectrum of the whole sound.
double shareAbove(const std::vector<float>& s, double hz) {
    size_t n = 1;
    while (n < s.size())
        n *= 2;
    std::vector<std::complex<double>> x(n);
    for (size_t i = 0; i < s.size(); ++i)
        x[i] = s[i];
    // In-place radix-2 transform.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len *= 2) {
        const std::complex<double> step = std::polar(1.0, -2 * M_PI / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> a = x[i + k], b = x[i + k + len / 2] * w;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
    double above = 0, all = 0;
    for (size_t k = 1; k < n / 2; ++k) {
        const double e = std::norm(x[k]);
        all += e;
        if (double(k) * 44100.0 / double(n) > hz) above += e;
    }
    return all > 0 ? above / all : 0;
}

TEST(MixPlan, EverySoundSitsAtItsGroupsLevel) {
    ASSERT_EQ(measured().size(), listedSounds().size());
    for (const Measured& m : measured()) {
        SCOPED_TRACE(m.path);
        const art::sound::MixLevel plan = art::sound::mixLevel(m.group);
        // The encoder may overshoot the peak a little; a short sharp sound meets its peak
        // before its RMS target, but never falls far under it.
        EXPECT_LE(m.peakDb, plan.peakDb + 0.6);
        EXPECT_LE(m.rmsDb, plan.rmsDb + 1.0);
        EXPECT_GE(m.rmsDb, plan.rmsDb - 6.0);
    }
}

TEST(MixPlan, MusicPlaysClearlyUnderVoicesAndEffects) {
    std::map<MixGroup, std::vector<double>> levels;
    for (const Measured& m : measured())
        levels[m.group].push_back(m.rmsDb);
    for (auto& [group, values] : levels)
        std::sort(values.begin(), values.end());
    ASSERT_FALSE(levels[MixGroup::Music].empty());
    const double loudestMusic = levels[MixGroup::Music].back();
    const std::vector<double>& effects = levels[MixGroup::Effect];
    EXPECT_LE(loudestMusic + 4.0, levels[MixGroup::Voice].front()) << "music masks a voice";
    EXPECT_LE(loudestMusic + 6.0, effects[effects.size() / 2]) << "music masks the effects";
    EXPECT_LE(loudestMusic + 3.0, levels[MixGroup::Ambience].front())
        << "the ticking clock or the kitchen drowns in the music";
    // The hover beep is the softest thing in the game, music included.
    for (double soft : levels[MixGroup::Soft])
        EXPECT_LE(soft, loudestMusic);
}

TEST(MixPlan, TheHoverBeepSwellsInAndDiesAwaySmoothly) {
    const auto beep = std::find_if(measured().begin(), measured().end(), [](const Measured& m) {
        return m.path == "sound/multimedia_beep.mp3";
    });
    ASSERT_NE(beep, measured().end());
    const std::vector<float>& s = beep->pcm.left;
    const float peak = art::sound::peakOf(s);
    size_t half = 0;
    while (half < s.size() && std::fabs(s[half]) < 0.5f * peak)
        ++half;
    EXPECT_GE(double(half) / 44100, 0.006) << "a sharp attack";
    // Mellow: most of its energy below 1.2 kHz. A one-pole split of the signal keeps the share
    // above that frequency; a high, pure beep fails.
    double low = 0, all = 0, state = 0;
    const double k = 1 - std::exp(-2 * M_PI * 1200.0 / 44100);
    for (float v : s) {
        state += k * (v - state);
        low += state * state;
        all += double(v) * v;
    }
    EXPECT_GT(low / all, 0.5);
}

const Measured* measuredSound(const std::string& path) {
    for (const Measured& m : measured())
        if (m.path == path) return &m;
    return nullptr;
}

// The share of a sound's energy below `hz` (a one-pole split).
double lowShare(const std::vector<float>& s, double hz) {
    double low = 0, all = 0, state = 0;
    const double k = 1 - std::exp(-2 * M_PI * hz / 44100);
    for (float v : s) {
        state += k * (v - state);
        low += state * state;
        all += double(v) * v;
    }
    return all > 0 ? low / all : 0;
}

// Zero crossings a second between two times: twice the pitch of a plain tone.
double crossingsPerSecond(const std::vector<float>& s, double from, double to) {
    const size_t a = size_t(from * 44100), b = std::min(s.size(), size_t(to * 44100));
    int crossings = 0;
    for (size_t i = a + 1; i < b; ++i)
        crossings += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
    return b > a ? crossings * 44100.0 / double(b - a) : 0;
}

double rmsBetween(const std::vector<float>& s, double from, double to) {
    double sum = 0;
    const size_t a = size_t(from * 44100), b = std::min(s.size(), size_t(to * 44100));
    for (size_t i = a; i < b; ++i)
        sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(std::max<size_t>(1, b - a)));
}

// Separate pops: 5 ms windows whose peak jumps above both the window before and a floor.
std::vector<double> popTimes(const std::vector<float>& s) {
    const size_t w = 220;
    const float floor = 0.3f * art::sound::peakOf(s);
    std::vector<double> times;
    float before = 0;
    for (size_t i = 0; i + w <= s.size(); i += w) {
        float peak = 0;
        for (size_t j = i; j < i + w; ++j)
            peak = std::max(peak, std::fabs(s[j]));
        if (peak > floor && peak > 1.6f * before) times.push_back(double(i) / 44100);
        before = peak;
    }
    return times;
}

// The answers a wrong dish and burning food get each stand apart: "not this" is a mellow pair
// of notes falling in pitch, the crackle before burning a thickening run of separate pops, and
// the burn a flare whose loudness dies away.
TEST(MixPlan, TheWrongDishAndTheBurningSoundLikeWhatTheyTell) {
    const Measured* notThis = measuredSound("sound/not this.mp3");
    const Measured* crackle = measuredSound("sound/crackle.mp3");
    const Measured* burnt = measuredSound("sound/food burnt.mp3");
    ASSERT_TRUE(notThis && crackle && burnt);

    EXPECT_GT(lowShare(notThis->pcm.left, 1200), 0.6) << "a soft answer, not a buzzer";
    const double first = crossingsPerSecond(notThis->pcm.left, 0.02, 0.14);
    const double second = crossingsPerSecond(notThis->pcm.left, 0.17, 0.29);
    EXPECT_LT(second, 0.95 * first) << first << " then " << second << " crossings a second";

    EXPECT_GE(popTimes(crackle->pcm.left).size(), 12u) << "a run of separate pops";
    const double middle = crackle->pcm.seconds() / 2;
    EXPECT_GT(rmsBetween(crackle->pcm.left, middle, 2 * middle),
              1.2 * rmsBetween(crackle->pcm.left, 0, middle))
        << "the pops come thicker towards the end";

    const std::vector<float>& flare = burnt->pcm.left;
    const double seconds = burnt->pcm.seconds();
    EXPECT_GT(rmsBetween(flare, 0, 0.2), 4 * rmsBetween(flare, seconds - 0.3, seconds))
        << "the flare dies away";
    EXPECT_GT(lowShare(flare, 1200), 0.5) << "a flare of flame is dull, not a hiss";
}

TEST(MixPlan, NoVoiceClicksInAfterAPause) {
    // After 10 ms or more of near-silence, sound must not start at once at a loud level: its
    // first 2 ms stay under 5 % of the voice's peak (a soft consonant or a ramped-in vowel), or
    // under 40 % of the level it reaches 10 ms later. A vowel switched on at full level clicks.
    for (const Measured& m : measured()) {
        if (m.group != MixGroup::Voice) continue;
        SCOPED_TRACE(m.path);
        const std::vector<float>& s = m.pcm.left;
        const float peak = art::sound::peakOf(s), quiet = 0.01f * peak;
        auto rms = [&](size_t from, size_t n) {
            double sum = 0;
            for (size_t i = from; i < std::min(s.size(), from + n); ++i)
                sum += double(s[i]) * s[i];
            return std::sqrt(sum / double(n));
        };
        size_t silent = 0;
        for (size_t i = 0; i + 88 + 441 < s.size(); ++i) {
            if (std::fabs(s[i]) < quiet) {
                ++silent;
                continue;
            }
            if (silent >= 441) {
                const double first = rms(i, 88);
                EXPECT_TRUE(first < 0.05 * peak || first <= 0.4 * rms(i + 441, 88))
                    << "abrupt onset at " << double(i) / 44100 << " s";
            }
            silent = 0;
        }
    }
}

TEST(MixPlan, FrequentKitchenSoundsAreWarmNotHiss) {
    // The sizzle plays on every drop, many at once in late levels, and the crunch on every
    // salad: with most of their energy up high (they measured 81 % and 64 % above 4 kHz) they
    // turn into hiss on a phone's speaker.
    const struct {
        const char* path;
        double most;
    } cases[] = {{"sound/burning item.mp3", 0.45}, {"sound/salad btn.mp3", 0.45}};
    for (const auto& c : cases) {
        const Measured* m = find(c.path);
        ASSERT_NE(m, nullptr) << c.path;
        EXPECT_LE(shareAbove(m->pcm.left, 4000), c.most) << c.path;
    }
    // The bell rings on every serve: its partial near 15 kHz, at 0.3 % of its energy, pierced.
    const Measured* bell = find("sound/small_decorative_bell_ring_version_4.mp3");
    ASSERT_NE(bell, nullptr);
    EXPECT_LE(shareAbove(bell->pcm.left, 12000), 0.001);
}

TEST(MixPlan, TheServesBellAndAThankYouTogetherDoNotClip) {
    // At a serve the bell rings and the customer thanks at once, in the same frame; the sum
    // must stay under full scale (a frame or two later, too).
    const Measured* bell = find("sound/small_decorative_bell_ring_version_4.mp3");
    ASSERT_NE(bell, nullptr);
    int voices = 0;
    for (const Measured& m : measured()) {
        if (m.group != MixGroup::Voice) continue;
        ++voices;
        float loudest = 0;
        for (size_t offset = 0; offset <= 2 * 735; offset += 147)
            for (size_t i = 0; i < bell->pcm.left.size(); ++i) {
                const float voice =
                    i >= offset && i - offset < m.pcm.left.size() ? m.pcm.left[i - offset] : 0.f;
                loudest = std::max(loudest, std::fabs(bell->pcm.left[i] + voice));
            }
        EXPECT_LT(loudest, 1.f) << "the bell and " << m.path << " clip together";
    }
    EXPECT_EQ(voices, 13);
}

} // namespace
} // namespace sound_test
