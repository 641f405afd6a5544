// The game's three music loops, composed in code: a gentle start tune for
// the wait before the tap, the race music and a brighter bonus-level tune.
// Each is a whole number of bars, rendered on a wrapping bus so it loops
// without a seam.
#pragma once

#include <vector>

namespace engine::music {

std::vector<float> StartTune();   // C major, 100 bpm, 2 bars
std::vector<float> RaceMusic();   // C major, 150 bpm, 4 bars
std::vector<float> BonusMusic();  // G major, 140 bpm, 4 bars

// Their lengths in frames, known without rendering them.
int StartTuneFrames();
int RaceMusicFrames();
int BonusMusicFrames();

}  // namespace engine::music
