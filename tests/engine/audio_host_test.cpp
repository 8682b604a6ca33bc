// The audio front-end's rule, and the null back-ends that tests and headless runs use: what they
// record and answer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/null_audio.h"
#include "engine/base/log.h"
#include "engine/host/host.h"

namespace engine {
namespace {

// Drives the audio front-end through two back-ends and a null host, checking what each call passes
// on, records and answers. Public calls such as playEffect settle names, ranges and non-numbers
// first, then reach the protected overrides of a back-end; RecordingBackEnd keeps those arguments
// so the tests can compare them with what was given. NullAudio and NullHost keep an ordered log of
// calls, which the tests read by index, so the order of the calls above such a check matters. A
// LogCapture counts the errors logged while it is in scope.
TEST(NullAudio, RecordsEveryCallAndHandsOutEffectIdsFromOne) {
    NullAudio audio;
    LogCapture log;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("tutorials/bg.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicFile(), "tutorials/bg.mp3");
    EXPECT_TRUE(audio.isMusicLooping());

    EXPECT_EQ(audio.playEffect("sound/click.mp3", false, 1.0f, 0.0f, 1.0f), 1u);
    EXPECT_EQ(audio.playEffect("sound/tick.mp3", true, 1.0f, 0.0f, 1.0f), 2u);
    audio.stopEffect(2);
    audio.stopEffect(0); // "no effect": harmless, and no back-end hears of it
    audio.stopAllEffects();
    audio.setEffectsVolume(0.0f);
    audio.setBackgroundMusicVolume(2.0f); // clamped
    audio.pauseAll();
    audio.resumeAll();
    audio.stopBackgroundMusic();

    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicFile(), "");
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio.effectsPlayed(),
              (std::vector<std::string>{"sound/click.mp3", "sound/tick.mp3"}));

    std::vector<std::string> ops;
    for (const auto& c : audio.calls())
        ops.push_back(c.op);
    // Ten entries for the calls above: stopEffect(2) is listed, stopEffect(0) leaves no entry, and
    // the queries in between leave none either.
    EXPECT_EQ(ops, (std::vector<std::string>{"playMusic", "playEffect", "playEffect", "stopEffect",
                                             "stopAllEffects", "effectsVolume", "musicVolume",
                                             "pause", "resume", "stopMusic"}));
    // Indices follow the list above: 0 is the music, 2 the looping effect, 3 its stop and 6 the
    // music volume, where 2.0 was given and 1.0 is recorded. Adding a call earlier in the test
    // shifts them.
    const auto& calls = audio.calls();
    EXPECT_EQ(calls[0].value, 1.0f); // looping music
    EXPECT_EQ(calls[2].id, 2u);
    EXPECT_EQ(calls[2].value, 1.0f); // looping effect
    EXPECT_EQ(calls[3].id, 2u);
    EXPECT_EQ(calls[6].value, 1.0f);
    EXPECT_TRUE(log.lines().empty());

    audio.clearCalls();
    EXPECT_TRUE(audio.calls().empty());
    // Two effects were played before the log was cleared, so the next id is 3: the numbering does
    // not depend on the log's length.
    EXPECT_EQ(audio.playEffect("sound/click.mp3", false, 1.0f, 0.0f, 1.0f), 3u); // ids never repeat
}

// A back-end that records what the front-end hands on, arguments and all.
class RecordingBackEnd : public AudioEngine {
  public:
    // The looping flag is not kept, so tests using this back-end can't check it.
    struct Effect {
        std::string file;
        float pitch, pan, gain;
    };
    const char* name() const override { return "recording"; }
    // The file name doubles as the playing state: startMusic fills it, stopMusic empties it. This
    // relies on the front-end never handing on an empty name.
    bool isBackgroundMusicPlaying() const override { return !music.empty(); }
    const std::string& getBackgroundMusicFile() const override { return music; }

    std::string music;
    std::vector<Effect> effects;
    std::vector<unsigned> stopped;
    std::vector<float> musicVolumes, effectsVolumes;

  protected:
    void startMusic(const std::string& file, bool) override { music = file; }
    void stopMusic() override { music.clear(); }
    unsigned startEffect(const std::string& file, bool, float pitch, float pan,
                         float gain) override {
        effects.push_back({file, pitch, pan, gain});
        // The id is the count after the push, so the first effect gets 1 and 0 stays free to mean
        // "no effect". Effect n sits at index n - 1.
        return unsigned(effects.size());
    }
    void stopPlayingEffect(unsigned id) override { stopped.push_back(id); }
    void stopEffects() override {}
    void musicVolumeChanged(float volume) override { musicVolumes.push_back(volume); }
    void effectsVolumeChanged(float volume) override { effectsVolumes.push_back(volume); }
};

// Every back-end plays by these: the front-end decides before any of them is called.
TEST(AudioFrontEnd, VolumesAreFractionsAndWhatIsNotANumberIsSilence) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float given, kept;
        bool logged;
    } cases[] = {
        {0.4f, 0.4f, false}, {0.0f, 0.0f, false}, {1.0f, 1.0f, false}, {-0.5f, 0.0f, false},
        {2.0f, 1.0f, false}, {inf, 1.0f, false},  {-inf, 0.0f, false}, {std::nanf(""), 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // A new back-end for each case, so each volume list below must hold exactly one value: one
        // notification per setter, carrying the kept volume and not the given one.
        RecordingBackEnd audio;
        LogCapture log;
        audio.setBackgroundMusicVolume(c.given);
        audio.setEffectsVolume(c.given);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.kept);
        EXPECT_EQ(audio.getEffectsVolume(), c.kept);
        EXPECT_EQ(audio.musicVolumes, std::vector<float>{c.kept});
        EXPECT_EQ(audio.effectsVolumes, std::vector<float>{c.kept});
        // Only the NaN case logs, once per setter, hence 2. Infinities are clamped like other
        // out-of-range numbers, without an error.
        EXPECT_EQ(log.count(LogLevel::Error), c.logged ? 2u : 0u);
    }
    // The null back-end of the tests and headless runs gets the same.
    NullAudio null;
    // Starts from a volume other than 0, so the 0 below proves that NaN silences the music and is
    // not just ignored.
    null.setBackgroundMusicVolume(0.5f);
    null.setBackgroundMusicVolume(std::nanf(""));
    EXPECT_EQ(null.getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(null.calls().back().value, 0.0f);
}

TEST(AudioFrontEnd, EffectArgumentsReachTheBackEndInRange) {
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    struct Case {
        // Pitch is held to 0.25 to 4, pan to -1 to 1, gain to 0 to 1: 0.1, -3, 2 arrives as 0.25,
        // -1, 1. A pitch that is zero, negative or not finite becomes 1, and a pan that is not
        // finite becomes 0. Gain goes by the volume rule: NaN gives 0, infinity gives 1.
        float pitch, pan, gain;
        float wantPitch, wantPan, wantGain;
    } cases[] = {
        {1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f},    {1.5f, -0.5f, 0.5f, 1.5f, -0.5f, 0.5f},
        {0.1f, -3.0f, 2.0f, 0.25f, -1.0f, 1.0f}, {10.0f, 3.0f, -1.0f, 4.0f, 1.0f, 0.0f},
        {0.0f, nan, nan, 1.0f, 0.0f, 0.0f},      {-2.0f, inf, inf, 1.0f, 0.0f, 1.0f},
        {nan, -inf, 0.0f, 1.0f, 0.0f, 0.0f},     {inf, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pitch << " " << c.pan << " " << c.gain);
        RecordingBackEnd audio;
        EXPECT_EQ(audio.playEffect("sound/click.mp3", false, c.pitch, c.pan, c.gain), 1u);
        // An assertion that ends the test, since the checks below index the first effect.
        ASSERT_EQ(audio.effects.size(), 1u);
        EXPECT_EQ(audio.effects[0].pitch, c.wantPitch);
        EXPECT_EQ(audio.effects[0].pan, c.wantPan);
        EXPECT_EQ(audio.effects[0].gain, c.wantGain);
    }
}

TEST(AudioFrontEnd, RefusesEmptyNamesAndNoEffectBeforeAnyBackEnd) {
    RecordingBackEnd audio;
    audio.playBackgroundMusic("tutorials/bg.mp3", true);
    // Captures from here on, after the valid music call, so the count below covers the refused
    // calls alone.
    LogCapture log;
    EXPECT_EQ(audio.playEffect("", false, 1.0f, 0.0f, 1.0f), 0u);
    audio.playBackgroundMusic("", true);
    audio.stopEffect(0);
    EXPECT_TRUE(audio.effects.empty());
    EXPECT_TRUE(audio.stopped.empty());
    EXPECT_EQ(audio.getBackgroundMusicFile(), "tutorials/bg.mp3"); // the music plays on
    // One error for each empty name; stopping effect 0 is dropped without one.
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.contains("playEffect: empty file name"));
    EXPECT_TRUE(log.contains("playBackgroundMusic: empty file name"));

    NullAudio null;
    EXPECT_EQ(null.playEffect("", false, 1.0f, 0.0f, 1.0f), 0u);
    null.stopEffect(0);
    // A refused call leaves no trace in the null back-end's log either.
    EXPECT_TRUE(null.calls().empty());
}

TEST(NullHost, AnswersWhatATestSetsAndRecordsEveryCall) {
    NullHost host;
    const std::string activity = "org/example/app/AppActivity";
    // With no answer set the call comes back as not found, yet it is still recorded, as entry 0.
    EXPECT_FALSE(host.callStaticMethod(activity, "showAddBanner", "()V").found());
    // Answers are set by method name alone, without class path or signature, and stay in place for
    // repeated calls.
    host.setAnswer("isInterstialClosed", HostAnswer::boolean(true));
    host.setAnswer("showAdmobInterstitial", HostAnswer::done());
    HostAnswer closed = host.callStaticMethod(activity, "isInterstialClosed", "()Z");
    EXPECT_EQ(closed.kind, HostAnswer::Kind::Bool);
    EXPECT_TRUE(closed.value);
    EXPECT_EQ(host.callStaticMethod(activity, "showAdmobInterstitial", "()V").kind,
              HostAnswer::Kind::Done);
    // The result is ignored; this call is here to bring the method's count to 2.
    host.callStaticMethod(activity, "isInterstialClosed", "()Z");

    // Four calls so far, the unanswered one included; index 1 below is the first
    // isInterstialClosed.
    ASSERT_EQ(host.calls().size(), 4u);
    EXPECT_EQ(host.calls()[1].classPath, activity);
    EXPECT_EQ(host.calls()[1].method, "isInterstialClosed");
    EXPECT_EQ(host.calls()[1].signature, "()Z");
    EXPECT_EQ(host.callCount("isInterstialClosed"), 2u);
    EXPECT_EQ(host.callCount("showExitDialogue"), 0u);

    host.clearAnswers();
    // Once the answers are cleared, a method that answered before is not found again.
    EXPECT_FALSE(host.callStaticMethod(activity, "isInterstialClosed", "()Z").found());
    host.clearCalls();
    EXPECT_TRUE(host.calls().empty());
}

} // namespace
} // namespace engine
