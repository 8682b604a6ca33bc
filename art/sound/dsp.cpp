/*
 * Generates, filters, mixes and levels sample buffers at kSampleRate. The wave and envelope
 * functions give one value for a phase or time, so the caller does the stepping; the filters keep
 * state between samples, so each signal needs its own, fed in order. strike and resample build new
 * buffers, while mixing, levelling and fades change theirs in place. levelSound and tamePeaks both
 * measure with activeRms, and taming first leaves levelSound more room under its peak limit.
 */
#include "sound/dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art::sound {

// Negative times give 0 samples; others round to the nearest, so 0.0015 s gives 66.
size_t samplesFor(double seconds) {
    return size_t(std::lround(std::max(0.0, seconds) * kSampleRate));
}

double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

namespace {
// Smooths the step of a naive waveform over one sample either side of the jump.
double polyBlep(double t, double dt) {
    // dt is the phase covered by one sample. The correction climbs from -1 to 0 in the sample
    // after the wrap, and from 0 towards 1 in the one before it. In sawWave at phase 0 it turns -1
    // into 0, the middle of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

float sawWave(double phase, double phaseStep) {
    phase -= std::floor(phase);
    return float(2.0 * phase - 1.0 - polyBlep(phase, phaseStep));
}

float squareWave(double phase, double phaseStep) {
    phase -= std::floor(phase);
    double v = phase < 0.5 ? 1.0 : -1.0;
    v += polyBlep(phase, phaseStep);
    double shifted = phase + 0.5;
    // The wave falls at half a cycle, so the phase is shifted by 0.5 to put that edge at the wrap,
    // and the correction is subtracted.
    v -= polyBlep(shifted - std::floor(shifted), phaseStep);
    return float(v);
}

float decay(double t, double tau) { return t < 0 ? 0.f : float(std::exp(-t / tau)); }

float pluckEnvelope(double t, double attack, double tau) {
    if (t < 0) return 0.f;
    if (t < attack) return float(t / attack);
    return decay(t - attack, tau);
}

float adsr(double t, double attack, double decayTime, double sustain, double release, double held) {
    auto level = [&](double u) {
        if (u < 0) return 0.0;
        if (u < attack) return u / attack;
        u -= attack;
        return sustain + (1.0 - sustain) * std::exp(-u / std::max(decayTime, 1e-4));
    };
    // The release starts from whatever level the note has reached: held for 0.05 s with an attack
    // of 0.1 s, it fades from 0.5. Testing r >= release first also keeps a zero release from
    // dividing by zero.
    if (t < held) return float(level(t));
    double r = t - held;
    if (r >= release) return 0.f;
    return float(level(held) * (1.0 - r / release));
}

void LowPass::setCutoff(double hz) {
    hz = std::clamp(hz, 1.0, kSampleRate * 0.49);
    a_ = float(1.0 - std::exp(-kTwoPi * hz / kSampleRate));
}

void Svf::set(double hz, double q) {
    // Staying below half the sample rate keeps tan() finite and positive; the floor on q caps k_
    // at 20.
    hz = std::clamp(hz, 10.0, kSampleRate * 0.45);
    g_ = float(std::tan(std::numbers::pi * hz / kSampleRate));
    k_ = float(1.0 / std::max(q, 0.05));
}

void Svf::process(float x) {
    const float a1 = 1.f / (1.f + g_ * (g_ + k_));
    const float a2 = g_ * a1;
    const float a3 = g_ * a2;
    const float v3 = x - s2_;
    const float v1 = a1 * s1_ + a2 * v3;
    const float v2 = s2_ + a2 * s1_ + a3 * v3;
    s1_ = 2.f * v1 - s1_;
    s2_ = 2.f * v2 - s2_;
    low_ = v2;
    band_ = v1;
    high_ = x - k_ * v1 - v2;
}

void mixInto(Samples& dst, const Samples& src, long offset, float gain) {
    for (size_t i = 0; i < src.size(); ++i) {
        long j = offset + long(i);
        if (j < 0) continue;
        if (size_t(j) >= dst.size()) break;
        dst[size_t(j)] += src[i] * gain;
    }
}

void mixCircular(Samples& dst, const Samples& src, long offset, float gain) {
    if (dst.empty()) return;
    const long n = long(dst.size());
    // % keeps the sign in C++, so n is added and the remainder taken again: offset -30 in 100
    // samples starts at 70.
    long j = ((offset % n) + n) % n;
    for (float v : src) {
        dst[size_t(j)] += v * gain;
        if (++j == n) j = 0;
    }
}

float peakOf(const Samples& s) {
    float p = 0.f;
    for (float v : s)
        p = std::max(p, std::fabs(v));
    return p;
}

double activeRms(const Samples& s) {
    const float floor = peakOf(s) * 0.05f;
    double sum = 0.0;
    size_t count = 0;
    // Windows of 10 ms: a window counts when anything in it rises above 5 % of the peak.
    const size_t window = 441;
    for (size_t start = 0; start < s.size(); start += window) {
        size_t end = std::min(s.size(), start + window);
        double part = 0.0;
        float top = 0.f;
        for (size_t i = start; i < end; ++i) {
            part += double(s[i]) * s[i];
            top = std::max(top, std::fabs(s[i]));
        }
        if (top >= floor) {
            sum += part;
            count += end - start;
        }
    }
    return count ? std::sqrt(sum / double(count)) : 0.0;
}

namespace {
// Takes the smaller gain so that neither target is passed. With peak 0.8, RMS 0.1, peakDb 0 and
// rmsDb -14, the peak allows 1.25 and the body asks for about 2, so 1.25 is used. Silence keeps
// gain 1.
double levelGain(float peak, double rms, double peakDb, double rmsDb) {
    if (peak <= 0.f || rms <= 0.0) return 1.0;
    return std::min(dbToGain(peakDb) / peak, dbToGain(rmsDb) / rms);
}
void scale(Samples& s, double gain) {
    for (float& v : s)
        v = float(v * gain);
}
} // namespace

void levelSound(Samples& s, double peakDb, double rmsDb) {
    scale(s, levelGain(peakOf(s), activeRms(s), peakDb, rmsDb));
}

void tamePeaks(Samples& s, double crestDb, double mostDb) {
    const double rms = activeRms(s);
    if (rms <= 0.0 || mostDb <= 0.0 || s.empty()) return;
    const float ceiling = float(rms * dbToGain(crestDb));
    const float deepest = float(dbToGain(-mostDb));
    const size_t n = s.size(), look = samplesFor(0.0015);
    std::vector<float> wanted(n);
    for (size_t i = 0; i < n; ++i) {
        const float a = std::fabs(s[i]);
        // With RMS 0.05 and crestDb 20 the ceiling is 0.5, so a sample of 0.8 wants gain 0.625.
        // One of 1.2 wants 0.417 but gets about 0.5 when mostDb is 6.
        wanted[i] = a > ceiling ? std::max(deepest, ceiling / a) : 1.f;
    }
    // The smallest gain wanted over the coming lookahead, let go of slowly afterwards.
    const float release = float(1.0 - std::exp(-1.0 / (0.04 * kSampleRate)));
    std::vector<float> gain(n);
    float current = 1.f;
    for (size_t i = 0; i < n; ++i) {
        float least = 1.f;
        for (size_t j = i; j < std::min(n, i + look + 1); ++j)
            least = std::min(least, wanted[j]);
        current = std::min(least, current + (1.f - current) * release);
        gain[i] = current;
    }
    // Averaged over the lookahead, the gain glides down before each peak instead of stepping.
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        // Each gain in this window looked far enough ahead to include sample i, so their average
        // is no higher than the gain that sample wants.
        sum += gain[i];
        if (i > look) sum -= gain[i - look - 1];
        s[i] = float(s[i] * sum / double(std::min(i + 1, look + 1)));
    }
}

void levelStereo(Samples& left, Samples& right, double peakDb, double rmsDb) {
    const float peak = std::max(peakOf(left), peakOf(right));
    const double rms =
        std::sqrt(0.5 * (activeRms(left) * activeRms(left) + activeRms(right) * activeRms(right)));
    // One gain for both channels keeps the stereo balance.
    const double gain = levelGain(peak, rms, peakDb, rmsDb);
    scale(left, gain);
    scale(right, gain);
}

void softenOnsets(Samples& s, double seconds) {
    const float quiet = peakOf(s) * 0.01f;
    // A block is about 1 ms, so 10 quiet ones make about 10 ms. A sound that starts at once has no
    // quiet blocks before it and is not ramped.
    const size_t block = 44, needQuiet = 10, ramp = samplesFor(seconds);
    size_t quietBlocks = 0;
    for (size_t start = 0; start + block <= s.size(); start += block) {
        float top = 0.f;
        for (size_t i = start; i < start + block; ++i)
            top = std::max(top, std::fabs(s[i]));
        if (top < quiet) {
            ++quietBlocks;
            continue;
        }
        if (quietBlocks >= needQuiet) {
            // A raised-cosine ramp from the onset's block on.
            for (size_t i = 0; i < ramp && start + i < s.size(); ++i)
                s[start + i] *= float(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / ramp));
            // Skips the ramped part, which is now quieter and could be counted as near-silence.
            start += (ramp / block) * block;
        }
        quietBlocks = 0;
    }
}

void fadeIn(Samples& s, double seconds) {
    const size_t n = std::min(s.size(), samplesFor(seconds));
    for (size_t i = 0; i < n; ++i)
        s[i] *= float(i) / float(n);
}

void fadeOut(Samples& s, double seconds) {
    // A fade longer than the sound is cut to its whole length.
    const size_t n = std::min(s.size(), samplesFor(seconds));
    for (size_t i = 0; i < n; ++i)
        s[s.size() - 1 - i] *= float(i) / float(n);
}

Samples resample(const Samples& src, double step) {
    Samples out;
    if (src.empty() || step <= 0) return out;
    const size_t count = size_t(double(src.size() - 1) / step) + 1;
    out.reserve(count);
    // The curve needs one neighbour before and two after; beyond either end the edge sample is
    // repeated.
    auto at = [&](long i) { return src[size_t(std::clamp(i, 0L, long(src.size()) - 1))]; };
    for (size_t k = 0; k < count; ++k) {
        const double pos = double(k) * step;
        const long i = long(pos);
        const float t = float(pos - double(i));
        const float y0 = at(i - 1), y1 = at(i), y2 = at(i + 1), y3 = at(i + 2);
        // Catmull-Rom: smooth, passes through the samples, no overshoot worth noting for speech.
        const float a = -0.5f * y0 + 1.5f * y1 - 1.5f * y2 + 0.5f * y3;
        const float b = y0 - 2.5f * y1 + 2.f * y2 - 0.5f * y3;
        const float c = -0.5f * y0 + 0.5f * y2;
        out.push_back(((a * t + b) * t + c) * t + y1);
    }
    return out;
}

Samples strike(double fundamentalHz, const std::vector<Mode>& modes, double seconds,
               double attack) {
    Samples s(samplesFor(seconds), 0.f);
    for (const Mode& m : modes) {
        const double hz = fundamentalHz * m.ratio;
        if (hz >= kSampleRate * 0.45) continue; // would alias
        // Recursive oscillator: one multiply per sample instead of a sin() call.
        const double w = kTwoPi * hz / kSampleRate;
        const double k = 2.0 * std::cos(w);
        const double fall = std::exp(-1.0 / (m.tau * kSampleRate));
        // Starts from sin(0) and sin(-w), as each step uses sin(x + w) = 2 cos(w) sin(x) - sin(x -
        // w). The sample added is the value before the step, so the mode begins at 0.
        double y1 = 0.0, y2 = -std::sin(w), amp = m.amplitude;
        for (size_t i = 0; i < s.size(); ++i) {
            const double y = k * y1 - y2;
            y2 = y1;
            y1 = y;
            s[i] += float(y2 * amp);
            amp *= fall;
        }
    }
    const size_t a = std::min(s.size(), samplesFor(attack));
    for (size_t i = 0; i < a; ++i)
        s[i] *= float(i) / float(a);
    return s;
}

} // namespace art::sound
