// The one long-lived sound player: the music of the level on its music
// player, short effects on its own source, mixing on top of each other. The
// first one made in a run lives for the whole run; a later scene's copy
// destroys itself.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"

namespace engine {
class AudioSource;
}

namespace game {

class SfxManager : public engine::Behaviour {
public:
    // The first copy made in the run (held in the run state, so a run that
    // ends without its scene calls is cleaned up by the run state's reset).
    static SfxManager* Instance();

    engine::AudioSource* source = nullptr;  // the effects
    bool isMusicPlaying = false;            // the once-per-run events have gone out
    engine::AudioSource* musicPlayer = nullptr;
    std::vector<engine::AudioClipRef> sfx;
    std::vector<engine::AudioClipRef> musicClips;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlaySFX(int i);
    void PlayMusic(int i);  // replaces whatever music plays, from its start

    // Clip indices the game plays.
    static constexpr int kRaceMusic = 0, kStartMusic = 1, kBonusMusic = 2;
    static constexpr int kMudSfx = 0, kBouquetBumpSfx = 1, kFallSfx = 2, kObstacleHitSfx = 3, kWinSfx = 4, kCoinSfx = 5,
                         kLossSfx = 6, kMeterTapSfx = 7, kThrowSfx = 8, kCatchSfx = 9;
};

}  // namespace game
