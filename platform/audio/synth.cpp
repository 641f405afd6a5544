/*
 * Computes tones and drum hits directly from the time since each began and adds them to a Bus. For
 * a tone, AddTone asks EnvelopeLevel for loudness and WaveSample for shape at each frame; both are
 * pure functions of their arguments, so no oscillator state is carried between samples. The drums
 * do keep running state, a phase or a filter value, local to each hit. Level and edge shaping are
 * separate passes over the finished buffer.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {
constexpr double kTau = 2.0 * std::numbers::pi;

float EnvelopeLevel(const Envelope& e, double t, double gate) {
    // The level while the gate is open. A zero attack or decay fails its comparison and is
    // skipped, so neither division can be by zero.
    auto held = [&](double u) -> double {
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.decay) return 1.0 - (1.0 - e.sustain) * (u / e.decay);
        return e.sustain;
    };
    if (t < gate) return static_cast<float>(held(t));
    double r = t - gate;
    // Also covers a release of zero, before the division below.
    if (r >= e.release) return 0.0f;
    // The release scales the level held when the gate closed. With an attack of 0.01 s and a gate
    // of 0.005 s it falls from 0.5, not from sustain.
    return static_cast<float>(held(gate) * (1.0 - r / e.release));
}

// phase counts cycles since the note began and is not wrapped; t is the same moment in seconds and
// drives only the fading of overtones.
float WaveSample(Wave w, double phase, double t) {
    double x = kTau * phase;
    switch (w) {
        case Wave::Sine:
            return static_cast<float>(std::sin(x));
        case Wave::Triangle: {
            // The triangle needs the fraction of a cycle: 0 gives 1, 0.25 gives 0 and 0.5 gives
            // -1.
            double p = phase - std::floor(phase);
            return static_cast<float>(4.0 * std::abs(p - 0.5) - 1.0);
        }
        case Wave::SoftSquare:  // the first odd harmonics only: round, never harsh
            return static_cast<float>(0.8 * (std::sin(x) + std::sin(3 * x) / 3.0 + std::sin(5 * x) / 5.0));
        case Wave::Pluck:  // bright at the pluck, mellowing as it rings
            // The second harmonic fades at rate 8 and the third at 14, so the highest goes first.
            return static_cast<float>(std::sin(x) + 0.5 * std::sin(2 * x) * std::exp(-t * 8.0) +
                                      0.25 * std::sin(3 * x) * std::exp(-t * 14.0));
        case Wave::Bell:  // a slightly inharmonic partial that dies first
            // 2.76 is not a whole number, so this partial relies on the unwrapped phase; wrapping
            // at each cycle would make it jump.
            return static_cast<float>(std::sin(x) + 0.35 * std::sin(2.76 * x) * std::exp(-t * 6.0));
    }
    return 0.0f;
}

int64_t FrameAt(double seconds) { return static_cast<int64_t>(std::llround(seconds * kSampleRate)); }
}  // namespace

float NoteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f); }

Bus::Bus(int frames, bool loops) : samples_(static_cast<size_t>(std::max(0, frames)), 0.0f), loops_(loops) {}

void Bus::Add(int64_t frame, float value) {
    int64_t n = static_cast<int64_t>(samples_.size());
    if (n == 0) return;
    if (loops_) {
        // The remainder keeps the sign of frame in C++, hence the correction: with n = 100, -5
        // stays -5 and then becomes 95.
        frame %= n;
        if (frame < 0) frame += n;
    } else if (frame < 0 || frame >= n) {
        return;
    }
    samples_[static_cast<size_t>(frame)] += value;
}

float Noise::Next() {
    // The three shifts permute the nonzero states, so the sequence cannot get stuck at zero.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

void AddTone(Bus& bus, double start, double gate, float frequency, float amplitude, Wave wave, const Envelope& env) {
    int64_t first = FrameAt(start);
    // Runs past the gate to let the release finish; the envelope is 0 from there on.
    int64_t count = FrameAt(gate + env.release);
    for (int64_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        float level = EnvelopeLevel(env, t, gate);
        // A fixed frequency lets the phase be frequency * t, with no running sum.
        bus.Add(first + i, amplitude * level * WaveSample(wave, frequency * t, t));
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
        // The frequency changes from sample to sample, so each step adds its own share of a cycle.
        phase += f / kSampleRate;
        // A 2 ms ramp up from silence.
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
        // One draw per frame, 4410 for a snare, which moves the shared noise on for the next hit.
        float n = noise.Next();
        // A one-pole low-pass: low moves halfway to each new value.
        low += 0.5f * (n - low);  // take the edge off the hiss
        double attack = std::min(1.0, t / 0.002);
        double body = 0.4 * std::sin(kTau * 190.0 * t) * std::exp(-t * 30.0);
        bus.Add(first + i, static_cast<float>(amplitude * attack * (low * std::exp(-t * 22.0) + body)));
    }
}

void AddHat(Bus& bus, double start, float amplitude, Noise& noise) {
    int64_t first = FrameAt(start);
    int64_t count = FrameAt(0.06);
    // Starting from 0 makes the first difference the raw noise value, but attack is 0 on that
    // frame.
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
    // Measures absolute values, so a deep trough counts as much as a peak.
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // An empty or silent buffer is left alone, which avoids dividing by zero.
    if (loudest <= 0) return;
    float k = peak / loudest;
    for (float& s : samples) s *= k;
}

void FadeEdges(std::vector<float>& samples, int fadeInFrames, int fadeOutFrames) {
    int n = static_cast<int>(samples.size());
    for (int i = 0; i < std::min(fadeInFrames, n); ++i) samples[i] *= static_cast<float>(i) / fadeInFrames;
    // Counts inward from the last sample, which becomes 0. In a buffer shorter than both fades
    // together, the overlapping samples are scaled twice.
    for (int i = 0; i < std::min(fadeOutFrames, n); ++i) samples[n - 1 - i] *= static_cast<float>(i) / fadeOutFrames;
}

}  // namespace engine::synth
