// A clip: a pose as a function of time. Clips here are procedural; they
// describe offsets from the rig's rest pose on bones named by the standard
// rig names ("Hips", "UpperArm.L"...), an empty name meaning the animator's
// own object, and may also drive named values (a body's "Dirt" tint).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/quaternion.h"
#include "platform/core/vector.h"

namespace engine {

// What a clip writes into while it is sampled. Rotations and positions are
// offsets from the bone's rest pose (rotation applied in the bone's rest
// frame); scale multiplies the rest scale.
class PoseWriter {
public:
    virtual ~PoseWriter() = default;
    virtual void Rotate(std::string_view bone, Quaternion offset) = 0;
    virtual void Move(std::string_view bone, Vector3 offset) = 0;
    virtual void Scale(std::string_view bone, Vector3 factor) = 0;
    virtual void Value(std::string_view name, float value) = 0;

    // Euler degrees, as designers think of a bend.
    void RotateEuler(std::string_view bone, float xDeg, float yDeg, float zDeg) {
        Rotate(bone, Quaternion::Euler(xDeg, yDeg, zDeg));
    }
};

struct AnimationClip {
    std::string name;
    float length = 1;   // seconds of one cycle (or of the whole motion when not looping)
    bool loop = true;   // a clip that does not loop holds its last pose
    // Root motion: how fast the clip carries the character, in its own
    // frame (z forward), units per second. Applied only when the animator asks.
    Vector3 rootVelocity = Vector3::zero();
    std::function<void(float time, PoseWriter& pose)> sample;

    // Samples at `time` seconds since the clip started (wrapped or held).
    void Sample(float time, PoseWriter& pose) const;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
