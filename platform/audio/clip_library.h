// The game's sounds by name, synthesised once when first asked for (the
// whole set takes a few milliseconds; with no sound output the music only
// when its samples are first read). Scenes put them into their clip
// arrays: music "StartTune", "RaceMusic", "BonusMusic"; effects
// "Squelch", "Bump", "Splash", "Click", "Chime", "Crash", "Fanfare", "Coin", "Sigh", "Whoosh".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

namespace clips {
inline constexpr std::string_view kStartTune = "StartTune";
inline constexpr std::string_view kRaceMusic = "RaceMusic";
inline constexpr std::string_view kBonusMusic = "BonusMusic";
inline constexpr std::string_view kSquelch = "Squelch";
inline constexpr std::string_view kBump = "Bump";
inline constexpr std::string_view kSplash = "Splash";
inline constexpr std::string_view kClick = "Click";
inline constexpr std::string_view kChime = "Chime";
inline constexpr std::string_view kCrash = "Crash";
inline constexpr std::string_view kFanfare = "Fanfare";
inline constexpr std::string_view kCoin = "Coin";
inline constexpr std::string_view kSigh = "Sigh";
inline constexpr std::string_view kWhoosh = "Whoosh";
}  // namespace clips

class ClipLibrary {
public:
    // The process's library; synthesises every clip on first use.
    static ClipLibrary& Shared();

    // Null, with a log line, for a name it does not know.
    AudioClipRef Get(std::string_view name) const;
    std::vector<std::string> names() const;
    bool isMusic(std::string_view name) const;  // made to loop seamlessly

private:
    ClipLibrary();
    struct Entry {
        AudioClipRef clip;
        bool music;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
