/*
 * Builds clips either from ready samples or from a function that makes them on the first call of
 * data(). Each clip, copies included, takes its own id, under which the mixer stores a device
 * buffer, and the destructor tells the mixer to drop that buffer.
 */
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
    // The channel test comes first, so the remainder is never taken with a zero divisor. A refused
    // clip keeps the default rate with 0 frames, which makes its length 0 rather than a division
    // by zero.
    bool valid = (channels == 1 || channels == 2) && frequency > 0 && samples.size() % channels == 0;
    if (!valid) {
        Debug::Log("audio clip \"" + name_ + "\" refused: bad channels, rate or sample count");
        return;
    }
    channels_ = channels;
    frequency_ = frequency;
    // Six stereo samples make 3 frames.
    frames_ = static_cast<int>(samples.size() / channels);
    data_ = std::move(samples);
}

AudioClip::AudioClip(std::string name, int channels, int frequency, int frames,
                     std::function<std::vector<float>()> render)
    : name_(std::move(name)), id_(NextClipId()) {
    if (!(channels == 1 || channels == 2) || frequency <= 0 || frames < 0 || !render) {
        Debug::Log("audio clip \"" + name_ + "\" refused: bad channels, rate or sample count");
        return;
    }
    channels_ = channels;
    frequency_ = frequency;
    frames_ = frames;
    render_ = std::move(render);
}

const std::vector<float>& AudioClip::data() const {
    if (render_) {
        data_ = render_();
        // Cleared so that later reads return the stored samples, and whatever the function
        // captured is freed.
        render_ = nullptr;
        // The frame count was given out before rendering, so the samples must fit it: 100 stereo
        // frames need exactly 200 values.
        size_t promised = static_cast<size_t>(frames_) * channels_;
        if (data_.size() != promised) {
            Debug::Log("audio clip \"" + name_ + "\" made " + std::to_string(data_.size()) + " samples, not " +
                       std::to_string(promised) + ": cut or padded to its length");
            data_.resize(promised, 0.0f);
        }
    }
    return data_;
}

AudioClip::AudioClip(const AudioClip& other)
    : name_(other.name_),
      channels_(other.channels_),
      frequency_(other.frequency_),
      frames_(other.frames_),
      data_(other.data()),
      id_(NextClipId()) {}

AudioClip::~AudioClip() { AudioMixer::ForgetClip(id_); }

int AudioClip::samples() const { return frames_; }

float AudioClip::length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }

}  // namespace engine
