// The audio module: owns the output device (OpenAL Soft) and turns the
// voices that sources start into sound. Without a device, or when the run
// asks for silence, it runs silent after one log line; every source keeps
// its state either way, because sources track their own playback clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/scene/engine_module.h"

namespace engine {

struct AudioSettings {
    bool silent = false;     // headless runs: no device is opened at all
    std::string deviceName;  // empty: the system's default output
};

class AudioMixer : public EngineModule {
public:
    explicit AudioMixer(const AudioSettings& settings = {});
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The mixer sources play through; null when none exists.
    static AudioMixer* Current();
    bool hasOutput() const;

    // Voices, for sources. A handle is never reused, so a stale one is
    // harmless; 0 means "not audible" (silent, or out of device voices).
    uint64_t StartVoice(const AudioClipRef& clip, bool loop, float gain, float offsetSeconds);
    void UpdateVoice(uint64_t handle, float gain, bool loop);
    void StopVoice(uint64_t handle);
    int audibleVoices() const;

    void ApplyListenerVolume();
    // A clip is going away: its device buffer goes with it.
    static void ForgetClip(uint64_t clipId);

    // Gives finished device voices back to the pool; notices a lost device.
    void EndFrame() override;

private:
    struct Device;
    std::unique_ptr<Device> device_;
    AudioMixer* previous_ = nullptr;
};

}  // namespace engine
