// The null back-ends that tests and headless runs use: what they record and answer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/null_audio.h"
#include "engine/base/log.h"
#include "engine/host/host.h"

namespace engine {
namespace {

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
    audio.stopEffect(0); // "no effect": harmless, still recorded
    audio.stopAllEffects();
    audio.setEffectsVolume(0.0f);
    audio.setBackgroundMusicVolume(2.0f); // clamped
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
    EXPECT_EQ(ops, (std::vector<std::string>{"playMusic", "playEffect", "playEffect", "stopEffect",
                                             "stopEffect", "stopAllEffects", "effectsVolume",
                                             "musicVolume", "stopMusic"}));
    const auto& calls = audio.calls();
    EXPECT_EQ(calls[0].value, 1.0f); // looping music
    EXPECT_EQ(calls[2].id, 2u);
    EXPECT_EQ(calls[2].value, 1.0f); // looping effect
    EXPECT_EQ(calls[4].id, 0u);
    EXPECT_EQ(calls[7].value, 1.0f);
    EXPECT_TRUE(log.lines().empty());

    audio.clearCalls();
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_EQ(audio.playEffect("sound/click.mp3", false, 1.0f, 0.0f, 1.0f), 3u); // ids never repeat
}

TEST(NullAudio, RefusesEmptyNamesAndVolumesThatAreNotNumbers) {
    NullAudio audio;
    LogCapture log;
    EXPECT_EQ(audio.playEffect("", false, 1.0f, 0.0f, 1.0f), 0u);
    audio.playBackgroundMusic("", true);
    audio.setEffectsVolume(std::nanf(""));
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_EQ(log.count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.contains("playEffect: empty file name"));
    EXPECT_TRUE(log.contains("setEffectsVolume: volume is not a number"));
}

TEST(NullHost, AnswersWhatATestSetsAndRecordsEveryCall) {
    NullHost host;
    const std::string activity = "org/example/app/AppActivity";
    EXPECT_FALSE(host.callStaticMethod(activity, "showAddBanner", "()V").found());
    host.setAnswer("isInterstialClosed", HostAnswer::boolean(true));
    host.setAnswer("showAdmobInterstitial", HostAnswer::done());
    HostAnswer closed = host.callStaticMethod(activity, "isInterstialClosed", "()Z");
    EXPECT_EQ(closed.kind, HostAnswer::Kind::Bool);
    EXPECT_TRUE(closed.value);
    EXPECT_EQ(host.callStaticMethod(activity, "showAdmobInterstitial", "()V").kind,
              HostAnswer::Kind::Done);
    host.callStaticMethod(activity, "isInterstialClosed", "()Z");

    ASSERT_EQ(host.calls().size(), 4u);
    EXPECT_EQ(host.calls()[1].classPath, activity);
    EXPECT_EQ(host.calls()[1].method, "isInterstialClosed");
    EXPECT_EQ(host.calls()[1].signature, "()Z");
    EXPECT_EQ(host.callCount("isInterstialClosed"), 2u);
    EXPECT_EQ(host.callCount("showExitDialogue"), 0u);

    host.clearAnswers();
    EXPECT_FALSE(host.callStaticMethod(activity, "isInterstialClosed", "()Z").found());
    host.clearCalls();
    EXPECT_TRUE(host.calls().empty());
}

} // namespace
} // namespace engine
