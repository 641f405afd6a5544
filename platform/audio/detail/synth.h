// Small building blocks for making sounds in code: a mix bus that can wrap
// around (so a loop's tails land at its start and the seam is seamless),
// tones with envelopes, a few drum hits and a noise source of our own (the
// game's shared random generator must not be disturbed by sound).
#pragma once

#include <cstdint>
#include <vector>

namespace engine::synth {

inline constexpr int kSampleRate = 22050;

float NoteFrequency(int midiNote);  // 69 = A4 = 440 Hz

// Seconds. Level rises 0→1 over attack, falls to sustain over decay, holds
// until the gate closes, then falls to 0 over release.
struct Envelope {
    float attack = 0.01f, decay = 0.1f, sustain = 0.7f, release = 0.1f;
};

enum class Wave { Sine, Triangle, SoftSquare, Pluck, Bell };

class Bus {
public:
    // A looping bus folds everything past its end back to the start.
    Bus(int frames, bool loops);
    void Add(int64_t frame, float value);
    int frames() const { return static_cast<int>(samples_.size()); }
    std::vector<float>& samples() { return samples_; }

private:
    std::vector<float> samples_;
    bool loops_;
};

class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float Next();  // white, -1..1

private:
    uint32_t state_;
};

// A tone held for `gate` seconds (plus its release) from `start`.
void AddTone(Bus& bus, double start, double gate, float frequency, float amplitude, Wave wave, const Envelope& env);
void AddKick(Bus& bus, double start, float amplitude);
void AddSnare(Bus& bus, double start, float amplitude, Noise& noise);
void AddHat(Bus& bus, double start, float amplitude, Noise& noise);

// Scales so the loudest sample is `peak`.
void Normalise(std::vector<float>& samples, float peak);
// Short linear ramps at both ends so a one-off sound starts and ends at rest.
void FadeEdges(std::vector<float>& samples, int fadeInFrames, int fadeOutFrames);

}  // namespace engine::synth
