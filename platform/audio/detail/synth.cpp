/*
 * Synthesises tones and drum hits by adding them, sample by sample, into a shared Bus, so
 * overlapping sounds mix simply by being written one after another. Each generator turns its start
 * time into a frame, runs its own short loop and leaves wrapping or clipping at the ends to
 * Bus::Add. Drum hits draw from the caller's Noise, whose state carries on from hit to hit, so the
 * order of calls changes the hiss. Normalise and FadeEdges work on a whole buffer and belong after
 * the last sound has been added.
 */
#include "platform/audio/detail/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {
constexpr double kTau = 2.0 * std::numbers::pi;

// A sine oscillator by rotation: two multiplies a sample instead of a sin()
// call, renormalised now and then so rounding cannot make it drift.
struct Rotor {
    // s and c are the sine and cosine of the current phase, starting at phase 0; ds and dc are
    // those of one sample's advance.
    double s = 0, c = 1, ds, dc;
    explicit Rotor(double cyclesPerSample)
        : ds(std::sin(kTau * cyclesPerSample)), dc(std::cos(kTau * cyclesPerSample)) {}
    void Step(int64_t i) {
        // The new sine is held in ns because the cosine update below still needs the old s.
        double ns = s * dc + c * ds;
        c = c * dc - s * ds;
        s = ns;
        // Once in 1024 steps the pair is pulled back to unit length.
        if ((i & 1023) == 1023) {
            double k = 1.0 / std::sqrt(s * s + c * c);
            s *= k;
            c *= k;
        }
    }
};

// Rounds to the nearest frame: 0.1 s becomes 2205.
int64_t FrameAt(double seconds) { return static_cast<int64_t>(std::llround(seconds * kSampleRate)); }
}  // namespace

float NoteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f); }

// A negative length gives an empty bus, on which Add does nothing.
Bus::Bus(int frames, bool loops) : samples_(static_cast<size_t>(std::max(0, frames)), 0.0f), loops_(loops) {}

void Bus::Add(int64_t frame, float value) {
    int64_t n = static_cast<int64_t>(samples_.size());
    if (n == 0) return;
    if (loops_) {
        // One subtraction covers frames up to 2n - 1 without a division. Anything else outside the
        // range takes the modulo below, which also brings negatives up: with n = 100, frame -5
        // lands on 95.
        if (frame >= n) frame -= n;  // the usual case: a tail just past the end
        if (frame < 0 || frame >= n) frame = ((frame % n) + n) % n;
    } else if (frame < 0 || frame >= n) {
        return;
    }
    samples_[static_cast<size_t>(frame)] += value;
}

float Noise::Next() {
    // A xorshift generator: a nonzero state cannot turn into zero, which is why the constructor
    // replaces a zero seed. Dividing by 2^31 gives 0..2, and the subtraction centres it.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

void AddTone(Bus& bus, double start, double gate, float frequency, float amplitude, Wave wave, const Envelope& env) {
    int64_t first = FrameAt(start);
    // The tone sounds through the release as well, so it occupies gate plus release seconds.
    int64_t count = FrameAt(gate + env.release);
    double step = frequency / static_cast<double>(kSampleRate);
    Rotor base(step), partial(step * 2.76);
    // Overtones that die away: bright at the pluck, mellowing as it rings.
    double fast = 1, slow = 1, phase = 0;
    // Decay as a per-sample factor: after one second of multiplying, fast has fallen to e^-14.
    const double fastFall = std::exp(-14.0 / kSampleRate),
                 slowFall = std::exp(-(wave == Wave::Bell ? 6.0 : 8.0) / kSampleRate);
    // The envelope as straight segments walked sample by sample.
    const int64_t attackEnd = std::max<int64_t>(1, FrameAt(env.attack));
    // Each segment is at least one frame long, so the slope divisions cannot hit zero.
    const int64_t decayEnd = attackEnd + std::max<int64_t>(1, FrameAt(env.decay));
    const int64_t gateEnd = FrameAt(gate);
    const int64_t releaseFrames = std::max<int64_t>(1, FrameAt(env.release));
    double level = 0, slope = 1.0 / static_cast<double>(attackEnd);
    for (int64_t i = 0; i < count; ++i) {
        // The release starts from whatever level was reached, so a gate closing mid-attack makes
        // no jump: level 0.5 over 100 frames gives a slope of -0.005.
        if (i == gateEnd) slope = -level / static_cast<double>(releaseFrames);
        if (i < gateEnd) {
            if (i == attackEnd) slope = -(1.0 - env.sustain) / static_cast<double>(decayEnd - attackEnd);
            if (i == decayEnd) slope = 0;
        }
        // With sine x and cosine y at hand, the harmonics come from multiple-angle identities: 2xy
        // is the second, x(3 - 4x²) the third.
        double x = base.s, y = base.c, v = 0;
        switch (wave) {
            case Wave::Sine:
                v = x;
                break;
            case Wave::Triangle:
                v = 4.0 * std::abs(phase - 0.5) - 1.0;
                break;
            case Wave::SoftSquare: {  // the first odd harmonics only: round, never harsh
                double x2 = x * x;
                double s3 = x * (3 - 4 * x2), s5 = x * (16 * x2 * x2 - 20 * x2 + 5);
                v = 0.8 * (x + s3 / 3.0 + s5 / 5.0);
                break;
            }
            case Wave::Pluck:
                v = x + 0.5 * (2 * x * y) * slow + 0.25 * (x * (3 - 4 * x * x)) * fast;
                break;
            case Wave::Bell:
                v = x + 0.35 * partial.s * slow;
                break;  // a slightly inharmonic partial
        }
        bus.Add(first + i, static_cast<float>(amplitude * level * v));
        base.Step(i);
        phase += step;
        // A single subtraction is enough while frequency stays below the sample rate.
        if (phase >= 1.0) phase -= 1.0;
        if (wave == Wave::Bell) partial.Step(i);
        // Rounding in the summed slope could otherwise take the level slightly below zero.
        level = std::max(0.0, level + slope);
        fast *= fastFall;
        slow *= slowFall;
    }
}

void AddKick(Bus& bus, double start, float amplitude) {
    // A sine whose pitch falls fast: the thump of a soft kick.
    int64_t first = FrameAt(start);
    int64_t count = FrameAt(0.28);
    double phase = 0;
    for (int64_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double f = 50.0 + 110.0 * std::exp(-t * 30.0);
        // Phase is summed because the pitch moves, from 160 Hz towards 50 Hz; f * t would misplace
        // it.
        phase += f / kSampleRate;
        double attack = std::min(1.0, t / 0.002);
        bus.Add(first + i, static_cast<float>(amplitude * attack * std::exp(-t * 14.0) * std::sin(kTau * phase)));
    }
}

void AddSnare(Bus& bus, double start, float amplitude, Noise& noise) {
    int64_t first = FrameAt(start);
    int64_t count = FrameAt(0.2);
    float low = 0;
    for (int64_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        float n = noise.Next();
        low += 0.5f * (n - low);  // take the edge off the hiss
        double attack = std::min(1.0, t / 0.002);
        // A 190 Hz tone that dies sooner than the noise, leaving the hiss as the tail.
        double body = 0.4 * std::sin(kTau * 190.0 * t) * std::exp(-t * 30.0);
        bus.Add(first + i, static_cast<float>(amplitude * attack * (low * std::exp(-t * 22.0) + body)));
    }
}

void AddHat(Bus& bus, double start, float amplitude, Noise& noise) {
    int64_t first = FrameAt(start);
    int64_t count = FrameAt(0.06);
    float previous = 0;
    for (int64_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        float n = noise.Next();
        float high = n - previous;  // first difference: only the highs stay
        previous = n;
        double attack = std::min(1.0, t / 0.001);
        bus.Add(first + i, static_cast<float>(amplitude * 0.5 * attack * high * std::exp(-t * 70.0)));
    }
}

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Silence stays as it is; scaling it would divide by zero.
    if (loudest <= 0) return;
    float k = peak / loudest;
    for (float& s : samples) s *= k;
}

void FadeEdges(std::vector<float>& samples, int fadeInFrames, int fadeOutFrames) {
    int n = static_cast<int>(samples.size());
    // The outermost sample is multiplied by 0. A fade length of 0 skips the loop, and with it the
    // division.
    for (int i = 0; i < std::min(fadeInFrames, n); ++i) samples[i] *= static_cast<float>(i) / fadeInFrames;
    for (int i = 0; i < std::min(fadeOutFrames, n); ++i) samples[n - 1 - i] *= static_cast<float>(i) / fadeOutFrames;
}

}  // namespace engine::synth
