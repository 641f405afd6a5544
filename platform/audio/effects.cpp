#include "platform/audio/effects.h"

#include <cmath>
#include <numbers>

#include "platform/audio/detail/synth.h"

namespace engine::effects {

namespace {
constexpr double kTau = 2.0 * std::numbers::pi;
constexpr int kRate = synth::kSampleRate;

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

std::vector<float> Finish(std::vector<float> s, float peak) {
    synth::Normalise(s, peak);
    synth::FadeEdges(s, Frames(0.002), Frames(0.01));
    return s;
}
}  // namespace

std::vector<float> Squelch() {
    // A wet, wobbling bloop that sinks in pitch, over muffled noise.
    std::vector<float> s(static_cast<size_t>(Frames(0.4)));
    synth::Noise noise(5);
    double phase = 0;
    float low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = 90.0 + 260.0 * std::exp(-t * 9.0) + 40.0 * std::sin(kTau * 18.0 * t);
        phase += f / kRate;
        low += 0.08f * (noise.Next() - low);
        double env = std::min(1.0, t / 0.01) * std::exp(-t * 7.0);
        s[i] = static_cast<float>(env * (0.8 * std::sin(kTau * phase) + 1.5 * low));
    }
    return Finish(std::move(s), 0.7f);
}

std::vector<float> Bump() {
    // A dull thud with a short knock on top.
    synth::Bus bus(Frames(0.3), false);
    synth::AddKick(bus, 0, 1.0f);
    synth::Noise noise(7);
    for (int i = 0; i < Frames(0.03); ++i) {
        double t = static_cast<double>(i) / kRate;
        bus.Add(i, static_cast<float>(0.3 * noise.Next() * std::exp(-t * 120.0)));
    }
    return Finish(std::move(bus.samples()), 0.8f);
}

std::vector<float> Splash() {
    // A burst of noise that opens and settles, with a few bubbles after.
    synth::Bus bus(Frames(0.9), false);
    synth::Noise noise(9);
    float low = 0, band = 0;
    for (int i = 0; i < bus.frames(); ++i) {
        double t = static_cast<double>(i) / kRate;
        float n = noise.Next();
        low += 0.25f * (n - low);
        band += 0.5f * (low - band);
        double env = std::min(1.0, t / 0.015) * std::exp(-t * 4.5);
        bus.Add(i, static_cast<float>(env * (low - 0.5 * band)));
    }
    const synth::Envelope blip{0.002f, 0.05f, 0.0f, 0.02f};
    const double bubbles[][2] = {{0.18, 620}, {0.27, 780}, {0.36, 540}, {0.47, 900}};
    for (auto& b : bubbles) synth::AddTone(bus, b[0], 0.05, static_cast<float>(b[1]), 0.12f, synth::Wave::Sine, blip);
    return Finish(std::move(bus.samples()), 0.75f);
}

std::vector<float> Click() {
    synth::Bus bus(Frames(0.06), false);
    synth::AddTone(bus, 0, 0.02, 1400.0f, 1.0f, synth::Wave::Sine, {0.001f, 0.02f, 0.0f, 0.02f});
    return Finish(std::move(bus.samples()), 0.5f);
}

std::vector<float> Chime() {
    // Two rising bell notes, E6 then B6.
    synth::Bus bus(Frames(0.5), false);
    const synth::Envelope bell{0.002f, 0.3f, 0.0f, 0.05f};
    synth::AddTone(bus, 0.0, 0.3, synth::NoteFrequency(88), 0.6f, synth::Wave::Bell, bell);
    synth::AddTone(bus, 0.08, 0.3, synth::NoteFrequency(95), 0.6f, synth::Wave::Bell, bell);
    return Finish(std::move(bus.samples()), 0.6f);
}

std::vector<float> Crash() {
    // A hard knock with a clatter of noise after it: louder and rougher than a bump.
    synth::Bus bus(Frames(0.45), false);
    synth::AddKick(bus, 0, 1.0f);
    synth::Noise noise(11);
    float band = 0;
    for (int i = 0; i < Frames(0.35); ++i) {
        double t = static_cast<double>(i) / kRate;
        float n = noise.Next();
        band += 0.6f * (n - band);
        bus.Add(i, static_cast<float>(0.55 * (n - band) * std::exp(-t * 14.0)));
    }
    return Finish(std::move(bus.samples()), 0.85f);
}

std::vector<float> Fanfare() {
    // A bright rising arpeggio, C5 E5 G5, landing on a held C6 chord.
    synth::Bus bus(Frames(1.3), false);
    const synth::Envelope brass{0.01f, 0.15f, 0.6f, 0.25f};
    const int notes[] = {72, 76, 79};
    for (int k = 0; k < 3; ++k)
        synth::AddTone(bus, 0.11 * k, 0.12, synth::NoteFrequency(notes[k]), 0.5f, synth::Wave::SoftSquare, brass);
    for (int n : {84, 88, 91})
        synth::AddTone(bus, 0.33, 0.6, synth::NoteFrequency(n), 0.35f, synth::Wave::SoftSquare, brass);
    const synth::Envelope bell{0.002f, 0.5f, 0.0f, 0.1f};
    synth::AddTone(bus, 0.33, 0.5, synth::NoteFrequency(96), 0.3f, synth::Wave::Bell, bell);
    return Finish(std::move(bus.samples()), 0.7f);
}

std::vector<float> Coin() {
    // A short high double ping, for each step of a counting number.
    synth::Bus bus(Frames(0.15), false);
    const synth::Envelope ping{0.001f, 0.08f, 0.0f, 0.03f};
    synth::AddTone(bus, 0.0, 0.05, synth::NoteFrequency(95), 0.5f, synth::Wave::Bell, ping);
    synth::AddTone(bus, 0.04, 0.06, synth::NoteFrequency(100), 0.5f, synth::Wave::Bell, ping);
    return Finish(std::move(bus.samples()), 0.45f);
}

std::vector<float> Sigh() {
    // Two soft falling notes, G4 to E4: a gentle "oh well".
    synth::Bus bus(Frames(0.9), false);
    const synth::Envelope soft{0.04f, 0.2f, 0.5f, 0.3f};
    synth::AddTone(bus, 0.0, 0.25, synth::NoteFrequency(67), 0.5f, synth::Wave::Triangle, soft);
    synth::AddTone(bus, 0.28, 0.35, synth::NoteFrequency(64), 0.5f, synth::Wave::Triangle, soft);
    return Finish(std::move(bus.samples()), 0.5f);
}

std::vector<float> Whoosh() {
    // Air rushing past: noise that swells and fades, smoothed harder as it
    // goes so it falls from a hiss to a rush.
    const double length = 0.55;
    synth::Bus bus(Frames(length), false);
    synth::Noise noise(23);
    float low = 0;
    for (int i = 0; i < Frames(length); ++i) {
        double t = static_cast<double>(i) / kRate;
        double u = t / length;
        float smoothing = static_cast<float>(0.35 - 0.3 * u);
        low += smoothing * (noise.Next() - low);
        double swell = std::sin(3.14159265 * u);
        bus.Add(i, static_cast<float>(0.9 * low * swell * swell));
    }
    return Finish(std::move(bus.samples()), 0.6f);
}

}  // namespace engine::effects
