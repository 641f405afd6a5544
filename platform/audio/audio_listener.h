// The ear of the game: one global volume over everything that plays. The
// sound switch of the settings sets it to 0 or 1.
#pragma once

namespace engine {

class AudioListener {
public:
    static float volume();
    // Clamped to 0..1; takes effect at once on the output device, if any.
    static void SetVolume(float volume);
};

}  // namespace engine
