#include "sound/voices.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <vector>

extern char** environ;

namespace art::sound::voices {
namespace {

// The game picks a voice by the customer's kind alone, child or adult, so each kind speaks in
// one timbre: any child may say any child's phrase, any adult any adult's. Pitch and pace vary a
// little within a kind, so the phrases do not sound stamped out.
const Speaker kChildren[kChildVoices] = {
    // clang-format off
    {"Thank you!", "en-us+f4", 92, 175, 1.22, true},     {"Yummy!", "en-us+f4", 88, 170, 1.26, true},
    {"Yay, thank you!", "en-us+f4", 95, 180, 1.2, true}, {"Delicious!", "en-us+f4", 90, 175, 1.24, true},
    {"Wow, so tasty!", "en-us+f4", 86, 178, 1.22, true}, {"Mmm, yummy!", "en-us+f4", 96, 168, 1.26, true},
    {"Thanks a lot!", "en-us+f4", 94, 182, 1.2, true},
    // clang-format on
};

const Speaker kAdults[kAdultVoices] = {
    // clang-format off
    {"Thank you!", "en-gb+m3", 47, 155, 1.0, false},       {"Delicious!", "en-gb+m3", 48, 150, 1.0, false},
    {"Lovely, thanks!", "en-gb+m3", 45, 158, 1.0, false},  {"Perfect!", "en-gb+m3", 46, 160, 1.0, false},
    {"That looks tasty!", "en-gb+m3", 48, 165, 1.0, false}, {"Great, thank you!", "en-gb+m3", 45, 155, 1.0, false},
    // clang-format on
};

std::atomic<int> warnings{0};
std::once_flag warnOnce;
std::atomic<unsigned> tempCounter{0};

void warnFallback(const std::string& why) {
    std::call_once(warnOnce, [&] {
        std::cerr << "tarvolin-art: warning: " << why
                  << "; customer voices use a synthesised chirp instead\n";
        warnings.fetch_add(1);
    });
}

// Runs the program (no shell: the phrase goes over as one argument, whatever it holds) and
// waits for it. Returns an empty string on success, else why it failed.
std::string run(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return program + " could not be started (" + std::strerror(rc) + ")";
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return program + " could not be waited for (" + std::strerror(errno) + ")";
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return program + " failed (status " + std::to_string(status) + ")";
    return {};
}

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Reads a 16-bit PCM WAV as mono floats; returns false with the reason when it is not one.
bool readWav(const std::filesystem::path& path, Samples& out, int& rate, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        why = "the speech output is not a WAV file";
        return false;
    }
    int channels = 0, bits = 0;
    rate = 0;
    for (size_t pos = 12; pos + 8 <= bytes.size();) {
        const uint8_t* chunk = bytes.data() + pos;
        // A writer that streamed its output may leave the data size unset: take what is there.
        const size_t size = std::min<size_t>(le32(chunk + 4), bytes.size() - pos - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (le16(chunk + 8) != 1) break;
            channels = le16(chunk + 10);
            rate = int(le32(chunk + 12));
            bits = le16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0 && channels > 0 && bits == 16) {
            const size_t frames = size / (2 * size_t(channels));
            out.resize(frames);
            for (size_t i = 0; i < frames; ++i)
                out[i] = float(int16_t(le16(chunk + 8 + i * 2 * size_t(channels)))) / 32768.f;
            return rate > 0;
        }
        pos += 8 + size + (size & 1);
    }
    why = "the speech output is not 16-bit PCM";
    return false;
}

// Cuts the near-silence the synthesiser leaves around the phrase, keeping a few milliseconds.
void trimSilence(Samples& s) {
    const float threshold = 0.01f;
    auto first =
        std::find_if(s.begin(), s.end(), [&](float v) { return std::fabs(v) > threshold; });
    auto last =
        std::find_if(s.rbegin(), s.rend(), [&](float v) { return std::fabs(v) > threshold; });
    if (first == s.end()) return;
    const long margin = 200;
    const long begin = std::max(0L, long(first - s.begin()) - margin);
    const long end = std::min(long(s.size()), long(s.rend() - last) + margin);
    s = Samples(s.begin() + begin, s.begin() + end);
}

} // namespace

const Speaker* childVoice(int n) {
    return n >= 1 && n <= kChildVoices ? &kChildren[n - 1] : nullptr;
}
const Speaker* adultVoice(int n) { return n >= 1 && n <= kAdultVoices ? &kAdults[n - 1] : nullptr; }

int fallbackWarnings() { return warnings.load(); }

Samples speak(const Speaker& speaker, const std::string& program) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) dir = "/tmp";
    const std::filesystem::path tmp = dir / ("tarvolin-voice-" + std::to_string(getpid()) + "-" +
                                             std::to_string(tempCounter.fetch_add(1)) + ".wav");
    std::string why =
        run(program, {"-w", tmp.string(), "-p", std::to_string(speaker.pitch), "-s",
                      std::to_string(speaker.speed), "-v", speaker.voice, speaker.phrase});
    Samples raw;
    int rate = 0;
    if (why.empty()) readWav(tmp, raw, rate, why);
    std::filesystem::remove(tmp, ec);
    if (why.empty()) trimSilence(raw);
    if (why.empty() && raw.size() < size_t(rate / 10)) why = program + " produced almost no sound";
    if (!why.empty()) {
        warnFallback(why);
        return chirp(speaker);
    }
    Samples s = resample(raw, double(rate) / kSampleRate * speaker.shift);
    HighPass rumble(90);
    for (float& v : s)
        v = rumble.process(v);
    // Spoken words peak far above their body; turned down, a voice stays clear of the music
    // under the low peak ceiling that leaves room for a bell rung with it.
    tamePeaks(s, 10.0, 6.0);
    softenOnsets(s, 0.015);
    fadeIn(s, 0.005);
    fadeOut(s, 0.04);
    return s;
}

Samples chirp(const Speaker& speaker) {
    // One syllable per group of vowels in the phrase, so "Delicious!" chirps longer than "Yay!".
    int syllables = 0;
    bool inVowel = false;
    for (const char* c = speaker.phrase; *c; ++c) {
        const bool vowel = std::strchr("aeiouyAEIOUY", *c) != nullptr;
        if (vowel && !inVowel) ++syllables;
        inVowel = vowel;
    }
    syllables = std::clamp(syllables, 1, 5);
    // First and second formants of a few open, happy vowels.
    const double formants[][2] = {{800, 1200}, {500, 1900}, {350, 2300}, {650, 1700}, {450, 1000}};
    const double base = speaker.child ? 330.0 : 185.0;
    const double syllable = 0.15, gap = 0.035;
    const double length = syllables * (syllable + gap) + 0.05;
    Svf f1(800, 6), f2(1200, 8);
    double phase = 0;
    Samples s = synth(length, [&](double t) {
        const int k = std::min(syllables - 1, int(t / (syllable + gap)));
        const double local = t - k * (syllable + gap);
        const double env =
            local < syllable ? std::pow(std::sin(std::numbers::pi * local / syllable), 0.6) : 0.0;
        // Happy intonation: up through the phrase, down on the last syllable.
        const double rise = k + 1 < syllables ? 1.0 + 0.08 * k + 0.1 * local / syllable
                                              : 1.15 - 0.3 * local / syllable;
        const double hz = base * rise * (1.0 + 0.02 * std::sin(kTwoPi * 6 * t));
        phase += hz / kSampleRate;
        const float source = sawWave(phase, hz / kSampleRate);
        const double* f = formants[(k + speaker.pitch) % 5];
        f1.set(f[0], 6);
        f2.set(f[1], 8);
        f1.process(source);
        f2.process(source);
        return (f1.band() + 0.6 * f2.band()) * env;
    });
    fadeOut(s, 0.02);
    return s;
}

} // namespace art::sound::voices
