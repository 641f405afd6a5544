#include "platform/audio/audio_clip.h"

#include <atomic>

#include "platform/audio/audio_mixer.h"
#include "platform/core/debug.h"

namespace engine {

namespace {
uint64_t NextClipId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)), id_(NextClipId()) {
    bool valid = (channels == 1 || channels == 2) && frequency > 0 && samples.size() % channels == 0;
    if (!valid) {
        Debug::Log("audio clip \"" + name_ + "\" refused: bad channels, rate or sample count");
        return;
    }
    channels_ = channels;
    frequency_ = frequency;
    data_ = std::move(samples);
}

AudioClip::AudioClip(const AudioClip& other)
    : name_(other.name_),
      channels_(other.channels_),
      frequency_(other.frequency_),
      data_(other.data_),
      id_(NextClipId()) {}

AudioClip::~AudioClip() { AudioMixer::ForgetClip(id_); }

int AudioClip::samples() const { return static_cast<int>(data_.size() / channels_); }

float AudioClip::length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }

}  // namespace engine
