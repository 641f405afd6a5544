/*
 * Builds a fixed table of named mono clips when Shared is first called, then serves lookups from
 * it. Effects are rendered during construction; music is rendered then only if the current mixer
 * has output, and otherwise on first read. The first call should therefore come after the mixer is
 * made if the music is to be ready in advance.
 */
#include "platform/audio/clip_library.h"

#include "platform/audio/audio_mixer.h"
#include "platform/audio/detail/synth.h"
#include "platform/audio/effects.h"
#include "platform/audio/music.h"
#include "platform/core/debug.h"

namespace engine {

ClipLibrary& ClipLibrary::Shared() {
    static ClipLibrary library;
    return library;
}

ClipLibrary::ClipLibrary() {
    // Takes finished samples, so the clip's length follows from their count.
    auto add = [this](std::string_view name, std::vector<float> samples, bool music) {
        entries_.push_back(
            {std::make_shared<const AudioClip>(std::string(name), 1, synth::kSampleRate, std::move(samples)), music});
    };
    // With sound to play the music is made now, as the game starts, not at
    // the first note of a race; with none (a headless run) only if read.
    const AudioMixer* mixer = AudioMixer::Current();
    // Decided once, at construction. Music left pending still plays if a device appears later, as
    // the mixer's first upload renders it.
    const bool playing = mixer && mixer->hasOutput();
    auto addMusic = [&](std::string_view name, int frames, std::vector<float> (*render)()) {
        if (playing)
            add(name, render(), true);
        else
            entries_.push_back(
                {std::make_shared<const AudioClip>(std::string(name), 1, synth::kSampleRate, frames, render), true});
    };
    addMusic(clips::kStartTune, music::StartTuneFrames(), music::StartTune);
    addMusic(clips::kRaceMusic, music::RaceMusicFrames(), music::RaceMusic);
    addMusic(clips::kBonusMusic, music::BonusMusicFrames(), music::BonusMusic);
    add(clips::kSquelch, effects::Squelch(), false);
    add(clips::kBump, effects::Bump(), false);
    add(clips::kSplash, effects::Splash(), false);
    add(clips::kClick, effects::Click(), false);
    add(clips::kChime, effects::Chime(), false);
    add(clips::kCrash, effects::Crash(), false);
    add(clips::kFanfare, effects::Fanfare(), false);
    add(clips::kCoin, effects::Coin(), false);
    add(clips::kSigh, effects::Sigh(), false);
    add(clips::kWhoosh, effects::Whoosh(), false);
}

// A linear search through a short list. The returned reference shares the clip, so callers get the
// same id and the mixer uploads it once.
AudioClipRef ClipLibrary::Get(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.clip->name() == name) return e.clip;
    Debug::Log("audio: no clip named \"" + std::string(name) + "\"");
    return nullptr;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) out.push_back(e.clip->name());
    return out;
}

// An unknown name gives false without a log line, unlike Get.
bool ClipLibrary::isMusic(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.clip->name() == name) return e.music;
    return false;
}

}  // namespace engine
