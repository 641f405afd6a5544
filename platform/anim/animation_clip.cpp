/*
 * Maps a running time into a clip's own range before calling its pose function; a clip without one
 * writes nothing.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AnimationClip::Sample(float time, PoseWriter& pose) const {
    if (!sample) return;
    float t = time;
    if (length > 0) {
        if (loop) {
            t = std::fmod(time, length);
            // fmod keeps the sign: -0.5 in a 2 second loop becomes 1.5.
            if (t < 0) t += length;
        } else {
            t = std::clamp(time, 0.0f, length);
        }
    }
    sample(t, pose);
}

}  // namespace engine
