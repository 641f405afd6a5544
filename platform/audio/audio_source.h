// A component that plays clips: one main clip (Play / Stop, looped or
// once) and any number of overlapping one-shots on top. The source keeps
// its own playback clock in real (unscaled) frame time, so isPlaying and
// time() behave the same with a device, without one, and in headless runs.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipRef clip;  // what Play starts
    bool loop = false;
    float volume = 1.0f;  // 0..1
    bool mute = false;    // silences this source; its clock runs on

    // Starts `clip` from its beginning, replacing the main clip if one plays.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // Plays a clip once over whatever plays already; `volumeScale` scales
    // this source's volume for that clip only.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);

    // True while the main clip or any one-shot still sounds.
    bool isPlaying() const;
    // Position of the main clip in seconds (0 when it does not play).
    float time() const;
    int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

    // Engine calls: the clock advances each frame; disabling stops.
    void Update() override;
    void OnDisable() override;

    // One frame of playback; Update calls it with the real frame time.
    void Advance(double seconds);

private:
    struct Voice {
        AudioClipRef clip;
        double position = 0;
        float volumeScale = 1;
        uint64_t handle = 0;  // the mixer's voice, 0 when not audible
    };
    Voice Start(const AudioClipRef& c, bool looped, float volumeScale);
    float Gain(const Voice& v) const;
    static void Release(Voice& v);

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
