/*
 * Tracks what a source plays by its own clock and mirrors it to the mixer when there is one. Play
 * and PlayOneShot create voices, and Advance moves their positions, ends those past their length
 * and sends gain and looping on to the device. A voice with handle 0 runs its full course unheard.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_mixer.h"
#include "platform/core/time.h"

namespace engine {

namespace {
// Past this many overlapping effects on one source the oldest gives way;
// more would only be noise.
constexpr size_t kMaxOneShots = 16;
}  // namespace

AudioSource::Voice AudioSource::Start(const AudioClipRef& c, bool looped, float volumeScale) {
    Voice v;
    v.clip = c;
    v.volumeScale = volumeScale;
    // The gain needs volumeScale, so that is set before this call.
    if (AudioMixer* mixer = AudioMixer::Current()) v.handle = mixer->StartVoice(c, looped, Gain(v), 0.0f);
    return v;
}

float AudioSource::Gain(const Voice& v) const {
    if (mute) return 0.0f;
    // Only the source's volume is capped at 1: volume 0.5 with a scale of 1.5 gives 0.75.
    return std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, v.volumeScale);
}

void AudioSource::Release(Voice& v) {
    if (v.handle)
        if (AudioMixer* mixer = AudioMixer::Current()) mixer->StopVoice(v.handle);
    v.handle = 0;
}

void AudioSource::Play() {
    // The old clip stops even when the new one is null or empty, so Play with no clip acts as a
    // stop for the main clip.
    if (main_) Release(*main_);
    main_.reset();
    if (!clip || clip->samples() == 0) return;
    main_ = Start(clip, loop, 1.0f);
}

void AudioSource::Stop() {
    if (main_) Release(*main_);
    main_.reset();
    for (Voice& v : oneShots_) Release(v);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot || oneShot->samples() == 0) return;
    if (oneShots_.size() >= kMaxOneShots) {
        // New voices go to the back, so the front is the oldest. It is released before erasing, or
        // the device would play on with no handle to stop it.
        Release(oneShots_.front());
        oneShots_.erase(oneShots_.begin());
    }
    oneShots_.push_back(Start(oneShot, false, volumeScale));
}

bool AudioSource::isPlaying() const { return main_.has_value() || !oneShots_.empty(); }

float AudioSource::time() const { return main_ ? static_cast<float>(main_->position) : 0.0f; }

void AudioSource::Update() { Advance(Time::unscaledDeltaTime()); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(double seconds) {
    AudioMixer* mixer = AudioMixer::Current();
    if (main_) {
        double length = main_->clip->length();
        main_->position += seconds;
        if (main_->position >= length) {
            if (loop && length > 0) {
                // Keeps the overshoot so the clock stays in step: in a 2.0 s clip, 1.9 plus 0.3
                // becomes 0.2. The remainder also covers a frame longer than the whole clip.
                main_->position = std::fmod(main_->position, length);
            } else {
                Release(*main_);
                main_.reset();
            }
        }
        // Tested again because the clip may just have ended. Sending these each frame lets changes
        // to volume, mute or loop reach a playing voice.
        if (main_ && mixer) mixer->UpdateVoice(main_->handle, Gain(*main_), loop);
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        it->position += seconds;
        if (it->position >= it->clip->length()) {
            Release(*it);
            it = oneShots_.erase(it);
        } else {
            if (mixer) mixer->UpdateVoice(it->handle, Gain(*it), false);
            ++it;
        }
    }
}

}  // namespace engine
