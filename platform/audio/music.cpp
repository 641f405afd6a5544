/*
 * Holds three short songs as data and renders each to a loopable sample buffer. A song function
 * fills in a Song, timed in beats; Render converts beats to seconds, adds chords, bass, arpeggio,
 * melody and drums to one looping bus, and normalises the mix at the end. FramesOf gives both the
 * bus size in Render and the public length functions, so the two agree. Noise seeds are fixed, so
 * a tune renders the same way each time.
 */
#include "platform/audio/music.h"

#include <cmath>

#include "platform/audio/detail/synth.h"

namespace engine::music {

namespace {
using synth::Envelope;
using synth::Wave;

// Timed in beats from the start of the song. The bass plays the root as given; the pad sits 12
// semitones higher and the arpeggio 24.
struct Chord {
    double beat, beats;
    int root;  // MIDI note in the bass octave
    bool minor;
};
// Start and length in beats from the start of the song, not of the bar.
struct Note {
    double beat, beats;
    int midi;
};
enum class Drum { Kick, Snare, Hat };
struct Hit {
    double beat;  // within a bar
    Drum drum;
    float amplitude;
};

struct Song {
    int bpm;
    int bars;
    std::vector<Chord> chords;
    std::vector<Note> melody;
    std::vector<Hit> drums;  // one bar, repeated
    Wave lead = Wave::SoftSquare;
    bool arpeggio = false;  // bell arpeggio of the chord in eighths
    float padLevel = 0.10f, bassLevel = 0.30f, leadLevel = 0.22f, arpLevel = 0.10f;
};

// Four beats to a bar: 2 bars at 100 bpm are 8 beats of 0.6 s, or 105840 frames.
int FramesOf(const Song& song) {
    const double beat = 60.0 / song.bpm;
    const int beats = song.bars * 4;
    return static_cast<int>(std::lround(beats * beat * synth::kSampleRate));
}

std::vector<float> Render(const Song& song, uint32_t seed) {
    const double beat = 60.0 / song.bpm;
    const int frames = FramesOf(song);
    // Looping matters here: the release of a note near the end is folded onto the opening, where
    // it is heard when the loop comes round.
    synth::Bus bus(frames, true);
    synth::Noise noise(seed);

    const Envelope pad{0.08f, 0.3f, 0.8f, 0.35f};
    const Envelope bass{0.005f, 0.12f, 0.5f, 0.06f};
    const Envelope lead{0.01f, 0.15f, 0.6f, 0.12f};
    const Envelope bell{0.003f, 0.25f, 0.0f, 0.1f};

    for (const Chord& c : song.chords) {
        // Semitones above the root: 3 makes a minor third, 4 a major one, and the 7 below is the
        // fifth.
        const int third = c.minor ? 3 : 4;
        for (int interval : {0, third, 7})
            synth::AddTone(bus, c.beat * beat, c.beats * beat, synth::NoteFrequency(c.root + 12 + interval),
                           song.padLevel, Wave::Triangle, pad);
        // Bass: root on the beat, a push to the fifth and the octave between.
        for (double b = 0; b < c.beats; b += 1.0) {
            synth::AddTone(bus, (c.beat + b) * beat, 0.45 * beat, synth::NoteFrequency(c.root), song.bassLevel,
                           Wave::Pluck, bass);
            // Even beats of the chord push to the fifth and odd ones to the octave, so a two-beat
            // chord plays root, fifth, root, octave.
            int off = (static_cast<int>(b) % 2 == 0) ? 7 : 12;
            synth::AddTone(bus, (c.beat + b + 0.5) * beat, 0.35 * beat, synth::NoteFrequency(c.root + off),
                           song.bassLevel * 0.6f, Wave::Pluck, bass);
        }
        if (song.arpeggio) {
            // Up the chord and back in eight steps. A four-beat chord plays all eight; a shorter
            // one is cut off part way.
            const int steps[] = {0, third, 7, 12, 7, third, 0, 7};
            for (int i = 0; i < static_cast<int>(c.beats * 2); ++i)
                synth::AddTone(bus, (c.beat + i * 0.5) * beat, 0.2 * beat,
                               synth::NoteFrequency(c.root + 24 + steps[i % 8]), song.arpLevel, Wave::Bell, bell);
        }
    }
    // The gate closes at nine tenths of the written length, so a repeated note is struck afresh
    // while the release still overlaps it.
    for (const Note& n : song.melody)
        synth::AddTone(bus, n.beat * beat, n.beats * beat * 0.9, synth::NoteFrequency(n.midi), song.leadLevel,
                       song.lead, lead);
    for (int bar = 0; bar < song.bars; ++bar) {
        // Snares and hats share one noise source, so reordering the hits of a song changes the
        // noise each one gets, though not its timing.
        for (const Hit& h : song.drums) {
            // Beat 2.5 of bar 2, counting bars from 0, is beat 10.5 of the song: 4.2 s at 150 bpm.
            double at = (bar * 4 + h.beat) * beat;
            switch (h.drum) {
                case Drum::Kick:
                    synth::AddKick(bus, at, h.amplitude);
                    break;
                case Drum::Snare:
                    synth::AddSnare(bus, at, h.amplitude, noise);
                    break;
                case Drum::Hat:
                    synth::AddHat(bus, at, h.amplitude, noise);
                    break;
            }
        }
    }
    // The loudest sample ends at 0.8 whatever the song's levels add up to, so those levels set
    // only the balance between parts.
    synth::Normalise(bus.samples(), 0.8f);
    // samples() returns a reference, so without the move the whole buffer would be copied; the bus
    // is not used again.
    return std::move(bus.samples());
}

// One bar of drums: kicks on beats 0 and 2 with a softer one at 2.5, snares on 1 and 3. The list
// need not be in time order, since each hit carries its own beat.
std::vector<Hit> BackBeat(float kick, float snare, float hat) {
    std::vector<Hit> hits{{0, Drum::Kick, kick},
                          {2, Drum::Kick, kick},
                          {2.5, Drum::Kick, kick * 0.7f},
                          {1, Drum::Snare, snare},
                          {3, Drum::Snare, snare}};
    // Eighth-note hats: odd i falls between the beats and gets full level, while those on the beat
    // are softened to 0.6.
    for (int i = 0; i < 8; ++i) hits.push_back({i * 0.5, Drum::Hat, i % 2 ? hat : hat * 0.6f});
    return hits;
}

Song StartTuneSong() {
    Song s;
    s.bpm = 100;
    s.bars = 2;
    // Chord lengths must add up to bars * 4, here 8 beats, to fill the loop without a gap.
    s.chords = {{0, 2, 48, false}, {2, 2, 45, true}, {4, 2, 41, false}, {6, 2, 43, false}};  // C Am F G
    s.melody = {{0, 1, 76}, {1, 1, 79}, {2, 1, 81}, {3, 1, 79}, {4, 1, 77}, {5, 1, 76}, {6, 1.5, 74}, {7.5, 0.5, 71}};
    s.lead = Wave::Bell;
    s.leadLevel = 0.25f;
    s.drums = {{0, Drum::Kick, 0.35f}, {2, Drum::Kick, 0.3f}};
    // Hats only between the beats, at 0.5, 1.5, 2.5 and 3.5.
    for (int i = 0; i < 4; ++i) s.drums.push_back({i + 0.5, Drum::Hat, 0.15f});
    return s;
}

Song RaceMusicSong() {
    Song s;
    s.bpm = 150;
    s.bars = 4;
    // One chord to a bar, 16 beats in all.
    s.chords = {{0, 4, 48, false}, {4, 4, 43, false}, {8, 4, 45, true}, {12, 4, 41, false}};  // C G Am F
    s.melody = {{0, .5, 76},   {.5, .5, 79},   {1, 1, 84},    {2, .5, 81},   {2.5, .5, 79},
                {3, 1, 76},    {4, .5, 74},    {4.5, .5, 79}, {5, 1, 83},    {6, .5, 81},
                {6.5, .5, 79}, {7, 1, 74},     {8, .5, 72},   {8.5, .5, 76}, {9, 1, 81},
                {10, .5, 79},  {10.5, .5, 76}, {11, 1, 72},   {12, .5, 69},  {12.5, .5, 72},
                {13, .5, 77},  {13.5, .5, 81}, {14, 1, 79},   {15, .5, 76},  {15.5, .5, 74}};
    s.drums = BackBeat(0.9f, 0.45f, 0.3f);
    return s;
}

Song BonusMusicSong() {
    Song s;
    s.bpm = 140;
    s.bars = 4;
    s.chords = {{0, 4, 43, false}, {4, 4, 40, true}, {8, 4, 48, false}, {12, 4, 50, false}};  // G Em C D
    s.melody = {{0, 1.5, 79}, {1.5, .5, 81}, {2, 2, 83},  {4, 1.5, 83}, {5.5, .5, 81}, {6, 2, 79},
                {8, 1, 76},   {9, 1, 79},    {10, 2, 84}, {12, 1, 81},  {13, 1, 78},   {14, 2, 74}};
    s.arpeggio = true;
    s.leadLevel = 0.2f;
    s.drums = BackBeat(0.8f, 0.4f, 0.35f);
    return s;
}

}  // namespace

std::vector<float> StartTune() { return Render(StartTuneSong(), 11); }
std::vector<float> RaceMusic() { return Render(RaceMusicSong(), 23); }
std::vector<float> BonusMusic() { return Render(BonusMusicSong(), 37); }
// Builds the song data only, with no synthesis, so it is cheap beside rendering.
int StartTuneFrames() { return FramesOf(StartTuneSong()); }
int RaceMusicFrames() { return FramesOf(RaceMusicSong()); }
int BonusMusicFrames() { return FramesOf(BonusMusicSong()); }

}  // namespace engine::music
