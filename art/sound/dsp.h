// Building blocks of the sound synthesiser: a fixed-seed noise source, oscillators, envelopes,
// filters and buffer helpers, all at the one sample rate every sound is written in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace art::sound {

inline constexpr int kSampleRate = 44100;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<float>;

// Deterministic noise: every sound seeds its own stream, so the bytes written never depend on
// the clock, the machine or the order the sounds are generated in.
class Noise {
  public:
    explicit Noise(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() { return double(next() >> 11) * 0x1.0p-53; }
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // White noise sample in [-1, 1).
    float white() { return float(uniform() * 2.0 - 1.0); }

  private:
    uint64_t state_;
};

size_t samplesFor(double seconds);
double midiToHz(double midi);
double dbToGain(double db);

// Band-limited sawtooth and square (polyBLEP), phase in cycles [0, 1).
float sawWave(double phase, double phaseStep);
float squareWave(double phase, double phaseStep);

// Exponential decay with time constant tau (seconds), 1 at t = 0.
float decay(double t, double tau);
// Linear attack to 1 over `attack` seconds, then exponential decay; zero before t = 0.
float pluckEnvelope(double t, double attack, double tau);
// Attack, decay to sustain while held for `held` seconds, then release.
float adsr(double t, double attack, double decayTime, double sustain, double release, double held);

// One-pole smoothing low-pass; cheap and free of ringing, for tone shaping and smoothing noise.
class LowPass {
  public:
    explicit LowPass(double cutoffHz = 1000.0) { setCutoff(cutoffHz); }
    void setCutoff(double hz);
    float process(float x) {
        z_ += a_ * (x - z_);
        return z_;
    }

  private:
    float a_ = 0.f, z_ = 0.f;
};

class HighPass {
  public:
    explicit HighPass(double cutoffHz = 20.0) : low_(cutoffHz) {}
    void setCutoff(double hz) { low_.setCutoff(hz); }
    float process(float x) { return x - low_.process(x); }

  private:
    LowPass low_;
};

// State-variable filter (trapezoidal form), stable under fast cutoff changes, so resonant sweeps
// (squelches, pours, formants) can retune it every sample.
class Svf {
  public:
    Svf(double hz = 1000.0, double q = 0.707) { set(hz, q); }
    void set(double hz, double q);
    // Processes one sample; read low(), band() and high() afterwards.
    void process(float x);
    float low() const { return low_; }
    float band() const { return band_; }
    float high() const { return high_; }

  private:
    float g_ = 0.f, k_ = 1.f, s1_ = 0.f, s2_ = 0.f;
    float low_ = 0.f, band_ = 0.f, high_ = 0.f;
};

// Adds src into dst from `offset` on; what runs past the end of dst is dropped.
void mixInto(Samples& dst, const Samples& src, long offset, float gain = 1.f);
// Adds src into dst from `offset` on, wrapping past the end back to the start: used for loops,
// so a note ringing over the loop's end sounds again at its start and the seam stays continuous.
void mixCircular(Samples& dst, const Samples& src, long offset, float gain = 1.f);

float peakOf(const Samples& s);
// RMS over the part of the sound that is not near-silent, so a short hit in a long file is
// measured by its body rather than by its silence.
double activeRms(const Samples& s);
// Scales the whole sound (one gain, so shapes and loop seams keep intact) so that its body's
// active RMS reaches rmsDb, or less if its peak would then rise above peakDb.
void levelSound(Samples& s, double peakDb, double rmsDb);
// Turns down the peaks of a sound that stand more than crestDb above its body (active RMS), so
// that levelled under a peak ceiling it keeps its loudness: a smooth gain with a 1.5 ms
// lookahead and a 40 ms release, taking off at most mostDb.
void tamePeaks(Samples& s, double crestDb, double mostDb);
// Same for two channels, measured together.
void levelStereo(Samples& left, Samples& right, double peakDb, double rmsDb);

// Ramps in, over `seconds`, every sound that starts abruptly after at least 10 ms of near-silence
// (a word after a pause, say), so it does not click.
void softenOnsets(Samples& s, double seconds = 0.008);

void fadeIn(Samples& s, double seconds);
void fadeOut(Samples& s, double seconds);

// Reads src at `step` input samples per output sample (cubic interpolation).
Samples resample(const Samples& src, double step);

// Fills `seconds` of sound from f(t), t in seconds from the start.
template <class F> Samples synth(double seconds, F&& f) {
    Samples s(samplesFor(seconds));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float(f(double(i) / kSampleRate));
    return s;
}

// One ringing mode of a struck object: frequency as a ratio of the fundamental, amplitude and
// decay time constant.
struct Mode {
    double ratio;
    double amplitude;
    double tau;
};
// A struck object (bell, wood, metal, bar) as a sum of decaying sine modes, `seconds` long,
// with a short attack so the strike does not click.
Samples strike(double fundamentalHz, const std::vector<Mode>& modes, double seconds,
               double attack = 0.001);

} // namespace art::sound
