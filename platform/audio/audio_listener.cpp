/*
 * Keeps the global volume outside the mixer, so it holds without a device and a mixer opened later
 * picks it up.
 */
#include "platform/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_mixer.h"

namespace engine {

namespace {
float gVolume = 1.0f;
}

float AudioListener::volume() { return gVolume; }

void AudioListener::SetVolume(float volume) {
    // NaN would pass through std::clamp unchanged, so it becomes silence.
    gVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (AudioMixer* mixer = AudioMixer::Current()) mixer->ApplyListenerVolume();
}

}  // namespace engine
