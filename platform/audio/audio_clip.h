// A sound held in memory: PCM samples in -1..1, mono or interleaved stereo,
// at a given sample rate. Clips are immutable once made and shared between
// the sources that play them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // `samples` holds frames × channels values, interleaved for stereo. A clip
    // that cannot be (channels not 1 or 2, rate not positive, a torn frame)
    // is made empty with a log line.
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);
    // A clip of `frames` frames whose samples are made by `render` when
    // first read: a run with no audio output never reads them, and music
    // takes a tenth of a second to synthesise. Its length is known at once.
    // Samples of another length are cut or padded to it, with a log line.
    AudioClip(std::string name, int channels, int frequency, int frames, std::function<std::vector<float>()> render);
    ~AudioClip();
    AudioClip(const AudioClip& other);
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int samples() const;   // frames, i.e. samples per channel
    float length() const;  // seconds
    const std::vector<float>& data() const;
    // Unique for the process; the mixer keys its device buffers by it.
    uint64_t id() const { return id_; }

private:
    std::string name_;
    int channels_ = 1;
    int frequency_ = 22050;
    int frames_ = 0;
    mutable std::vector<float> data_;
    mutable std::function<std::vector<float>()> render_;  // until the samples are first read
    uint64_t id_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
