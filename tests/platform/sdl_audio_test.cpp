// SDL_mixer audio on SDL's dummy device (it plays in real time into nothing): effect ids mapped
// to channels, stopping by id, music, volumes, files that fail, and the silent fallback.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/platform/sdl/sdl_audio.h"
#include "test_images.h"

namespace {

// A mono 16-bit WAV of a sine tone.
std::string wavBytes(double seconds) {
    const int rate = 22050;
    // The product is cut down to a whole number of samples, so 1.0 s gives 22050 samples and 44100
    // bytes of data. A length of zero would give a header with no samples behind it.
    const int samples = int(rate * seconds);
    std::string data;
    for (int i = 0; i < samples; ++i) {
        // The peak of 8000 is about a quarter of the 16-bit range, so the cast cannot overflow.
        const int16_t v = int16_t(8000 * std::sin(i * 2 * M_PI * 440 / rate));
        // The low byte goes first because WAV data is little-endian. Splitting the value by hand
        // keeps the file the same whatever the byte order of the machine.
        data += char(v & 0xff);
        data += char((v >> 8) & 0xff);
    }
    // The braces build the string from a list of characters, so zero bytes stay in it: 16 becomes
    // the four bytes 16, 0, 0, 0. A C string would end at the first zero.
    auto u32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size counts what follows its own field: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36, plus the samples. For the one-second tone that is 44136.
    // The byte rate is rate * 2, since each sample is one channel of two bytes.
    return "RIFF" + u32(uint32_t(36 + data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
           u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(uint32_t(data.size())) +
           data;
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads this variable when its audio starts, so it must be set before a test
        // constructs its SdlAudio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        assets_.writeText("sound/tone.wav", wavBytes(1.0));
        assets_.writeText("sound/blip.wav", wavBytes(0.02));
        // The tag looks like a WAV but no valid chunk follows. The file can therefore be read and
        // fails in decoding, unlike a missing file, which fails in reading.
        assets_.writeText("sound/broken.wav", "RIFF nonsense");
    }
    // This also clears a driver name that a test put in place of the dummy, so the next test does
    // not inherit it.
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    // Waits (in real time, the dummy device's pace) until the condition holds.
    template <class F> bool waitFor(F condition) {
        // At most 200 pauses of 10 ms, about two seconds, so a sound that never ends fails the
        // test instead of hanging it.
        for (int i = 0; i < 200 && !condition(); ++i)
            SDL_Delay(10);
        // Asked once more, so a condition that comes true during the last pause still counts.
        return condition();
    }

    // As a member it outlives the SdlAudio objects, which are locals of the test bodies and read
    // their files from this folder.
    engine::testing::TempDir assets_;
};

TEST_F(SdlAudioTest, EffectsHaveIdsThatStopExactlyTheirSound) {
    engine::SdlAudio audio(assets_.path());
    ASSERT_TRUE(audio.hasDevice()) << SDL_GetError();
    // The same file is started twice, so the file name cannot tell the two sounds apart; only the
    // ids can.
    const unsigned a = audio.playEffect("sound/tone.wav", true, 1, 0, 1);
    const unsigned b = audio.playEffect("sound/tone.wav", true, 1, 0, 1);
    // An id of 0 stands for no effect. The test stops here in that case, as the channel checks
    // below would mean nothing.
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_GE(audio.channelOf(a), 0);
    EXPECT_NE(audio.channelOf(a), audio.channelOf(b));

    audio.stopEffect(0); // "no effect": nothing happens
    EXPECT_GE(audio.channelOf(a), 0);
    audio.stopEffect(a);
    EXPECT_EQ(audio.channelOf(a), -1);
    EXPECT_GE(audio.channelOf(b), 0);
    audio.stopEffect(a); // twice is harmless
    audio.stopAllEffects();
    EXPECT_EQ(audio.channelOf(b), -1);
    // The list keeps both starts, in order and with the repeated name, although both sounds have
    // been stopped by now.
    EXPECT_EQ(audio.effectsStarted(),
              (std::vector<std::string>{"sound/tone.wav", "sound/tone.wav"}));
}

TEST_F(SdlAudioTest, AnOldIdDoesNotStopTheSoundThatReusedItsChannel) {
    engine::SdlAudio audio(assets_.path());
    ASSERT_TRUE(audio.hasDevice());
    const unsigned blip = audio.playEffect("sound/blip.wav", false, 1, 0, 1);
    const int channel = audio.channelOf(blip);
    ASSERT_GE(channel, 0);
    // The mixer itself is asked, because the channel has to be really free before the next sound
    // can take it.
    ASSERT_TRUE(waitFor([&] { return !Mix_Playing(channel); })) << "the short sound never ended";
    const unsigned tone = audio.playEffect("sound/tone.wav", true, 1, 0, 1);
    // This is the premise of the test: had the tone gone to another channel, stopping the old id
    // could not hit it and the checks below would pass for nothing.
    ASSERT_EQ(audio.channelOf(tone), channel); // the free channel is taken again
    // The old id's channel is busy again, but with another sound. Halting whatever plays on the
    // remembered channel would silence the tone.
    audio.stopEffect(blip);
    EXPECT_EQ(audio.channelOf(tone), channel);
    EXPECT_TRUE(Mix_Playing(channel));
}

TEST_F(SdlAudioTest, PlaysMusicLoopingAndStopsIt) {
    engine::SdlAudio audio(assets_.path());
    ASSERT_TRUE(audio.hasDevice());
    audio.playBackgroundMusic("sound/tone.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicFile(), "sound/tone.wav");
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicFile(), "");

    // Played once, a short piece ends by itself.
    audio.playBackgroundMusic("sound/blip.wav", false);
    // Nobody calls stop here, so the answer has to follow the real end of the piece and not just
    // the last request.
    EXPECT_TRUE(waitFor([&] { return !audio.isBackgroundMusicPlaying(); }));
}

TEST_F(SdlAudioTest, VolumesScaleToTheMixerRange) {
    engine::SdlAudio audio(assets_.path());
    ASSERT_TRUE(audio.hasDevice());
    audio.setBackgroundMusicVolume(0.5f);
    // A volume of -1 asks the mixer without changing anything. MIX_MAX_VOLUME is 128, so 0.5
    // becomes 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    audio.setEffectsVolume(0.0f);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    // An effect started after the volume was set must take it over; the next call then has to
    // reach the channel while it is playing.
    const unsigned id = audio.playEffect("sound/tone.wav", true, 1, 0, 1);
    EXPECT_EQ(Mix_Volume(audio.channelOf(id), -1), 0);
    audio.setEffectsVolume(1.0f);
    EXPECT_EQ(Mix_Volume(audio.channelOf(id), -1), MIX_MAX_VOLUME);
    // Every comparison with NaN is false, so a plain clamp could let it through. The expected
    // result is silence, whereas the 7 below is cut to the upper limit of 1.
    audio.setEffectsVolume(std::nanf(""));
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    audio.setBackgroundMusicVolume(7);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
}

TEST_F(SdlAudioTest, AFileThatFailsIsReportedOnceAndPlaysAsNothing) {
    engine::SdlAudio audio(assets_.path());
    ASSERT_TRUE(audio.hasDevice());
    engine::LogCapture log;
    EXPECT_EQ(audio.playEffect("sound/broken.wav", false, 1, 0, 1), 0u);
    // The second try gives 0 again but adds no line to the log, so a sound asked for again and
    // again does not flood it.
    EXPECT_EQ(audio.playEffect("sound/broken.wav", false, 1, 0, 1), 0u);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.containsSubstring("cannot load sound 'sound/broken.wav'"));
    audio.playBackgroundMusic("sound/missing.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(log.contains("cannot read asset 'sound/missing.mp3': no such file"));
    // One error for the broken effect and one for the missing music.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2u);
}

// Sounds and music are read through the asset root like every other asset: only regular files
// inside it, within the size limit, then decoded from memory. A pipe in place of the music used to
// hang the game, and /dev/zero in place of an effect to grow it without end.
TEST_F(SdlAudioTest, SoundsAreReadOnlyAsRegularFilesInsideTheAssetRoot) {
    const std::filesystem::path sound = assets_.path() / "sound";
    // Opening a pipe for reading normally blocks until someone opens it for writing, and here
    // nobody does.
    ASSERT_EQ(::mkfifo((sound / "pipe.mp3").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", sound / "zero.wav");
    engine::testing::TempDir outside;
    outside.writeText("tone.wav", wavBytes(0.1));
    std::filesystem::create_symlink(outside.path() / "tone.wav", sound / "outside.wav");
    // A relative link is resolved from the folder holding it, so this one leads to sound/tone.wav.
    std::filesystem::create_symlink("tone.wav", sound / "inside.wav");
    std::filesystem::create_directory(sound / "folder.wav");

    engine::SdlAudio audio(assets_.path());
    ASSERT_TRUE(audio.hasDevice());
    struct Case {
        const char* file;
        std::string error;
    } cases[] = {
        {"sound/pipe.mp3", "cannot read asset 'sound/pipe.mp3': not a regular file"},
        {"sound/zero.wav",
         "refused asset path 'sound/zero.wav': a link leads out of the asset root"},
        {"sound/folder.wav", "cannot read asset 'sound/folder.wav': not a regular file"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the exact comparison below sees this file's lines and
        // no others.
        engine::LogCapture log;
        audio.playBackgroundMusic(c.file, true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << c.file;
        EXPECT_EQ(audio.playEffect(c.file, false, 1, 0, 1), 0u) << c.file;
        std::vector<std::string> lines;
        for (const engine::LogLine& line : log.lines())
            lines.push_back(line.text);
        // One line comes from the music and one from the effect, with the same words. Comparing
        // the whole list also rules out a further message from the decoder.
        EXPECT_EQ(lines, (std::vector<std::string>{c.error, c.error})) << c.file;
    }
    // An empty file is said to be one, not a decoder's puzzle.
    assets_.writeText("sound/empty.wav", "");
    {
        engine::LogCapture log;
        audio.playBackgroundMusic("sound/empty.wav", true);
        EXPECT_EQ(audio.playEffect("sound/empty.wav", false, 1, 0, 1), 0u);
        EXPECT_TRUE(log.contains("cannot play music 'sound/empty.wav': the file is empty"));
        EXPECT_TRUE(log.contains("cannot load sound 'sound/empty.wav': the file is empty"));
    }
    // A link that stays inside the root is an ordinary file, and so is a link to a regular file
    // outside it (a packager's link to the system's copy).
    engine::LogCapture log;
    EXPECT_NE(audio.playEffect("sound/outside.wav", false, 1, 0, 1), 0u);
    EXPECT_NE(audio.playEffect("sound/inside.wav", false, 1, 0, 1), 0u);
    audio.playBackgroundMusic("sound/inside.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST_F(SdlAudioTest, ReadsTheGamesMp3Sounds) {
    const std::filesystem::path root = TARVOLIN_TEST_ASSET_DIR;
    // The assets are a product of the build, so their absence skips the test and does not fail it.
    if (!std::filesystem::exists(root / "sound/click.mp3"))
        GTEST_SKIP() << "the generated assets are not built";
    engine::SdlAudio audio(root);
    ASSERT_TRUE(audio.hasDevice());
    engine::LogCapture log;
    // The other tests play WAV data; this one also needs the MP3 decoder of SDL_mixer to work.
    EXPECT_NE(audio.playEffect("sound/click.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(SdlAudioTest, ADeviceOpenedLaterStartsTheMusicAskedForBefore) {
    // Capturing starts before the construction, so a warning given there would be counted. Putting
    // off the device on purpose must not give one.
    engine::LogCapture log;
    engine::SdlAudio audio(assets_.path(), false);
    EXPECT_FALSE(audio.hasDevice());
    audio.setBackgroundMusicVolume(0.25f);
    audio.setEffectsVolume(0.5f);
    audio.playBackgroundMusic("sound/tone.wav", true);
    EXPECT_NE(audio.playEffect("sound/blip.wav", false, 1, 0, 1), 0u);
    ASSERT_TRUE(audio.openDevice());
    EXPECT_TRUE(audio.openDevice()) << "opening twice is harmless";
    // SDL_mixer is asked directly, since isBackgroundMusicPlaying() can be true without a device
    // and would not prove that the music started.
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(audio.getBackgroundMusicFile(), "sound/tone.wav");
    // The volumes set before opening must reach the mixer: 0.25 * 128 = 32 for the music and 0.5 *
    // 128 = 64 for the effects. Channel 3 is looked at to show that more than the first channel
    // got it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    EXPECT_EQ(Mix_Volume(3, -1), 64);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
}

TEST_F(SdlAudioTest, WithoutADeviceItWarnsOnceAndKeepsTrackSilently) {
    // This replaces the dummy driver from SetUp and has to come before the construction, which
    // tries to open the device.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    engine::SdlAudio audio(assets_.path());
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.containsSubstring("no audio device"));
    EXPECT_TRUE(log.containsSubstring("sound is off"));

    audio.playBackgroundMusic("sound/tone.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicFile(), "sound/tone.wav");
    const unsigned a = audio.playEffect("sound/tone.wav", false, 1, 0, 1);
    const unsigned b = audio.playEffect("sound/blip.wav", false, 1, 0, 1);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    audio.stopEffect(a);
    audio.stopEffect(0);
    audio.setEffectsVolume(0);
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_EQ(audio.effectsStarted(),
              (std::vector<std::string>{"sound/tone.wav", "sound/blip.wav"}));
    // Still the one warning from the construction: playing, stopping and setting volumes without a
    // device add nothing to the log.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

} // namespace
