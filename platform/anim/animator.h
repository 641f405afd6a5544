// Plays an animator controller on an object and its rig. The game drives it
// through named parameters; each frame (in LateUpdate, so every Update of the
// frame has set its parameters) it takes at most one transition per layer,
// advances the clips by frame time × `speed`, cross-fades, and writes the
// pose onto the bones it finds by name under its object. With root motion on,
// the clips that carry the character (the walk) move the animator's object.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace engine {

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(ControllerPtr c) { SetController(std::move(c)); }

    // Playback speed: 1 normal, 0 freezes the pose where it is.
    float speed = 1;
    bool applyRootMotion = false;
    // What root motion moves: null for the animator's own object. A model
    // under a character's object sets the character, so the walk carries
    // her and not only her model away from her mover and her camera.
    Transform* rootMotionTarget = nullptr;

    void SetController(ControllerPtr c);
    const ControllerPtr& controller() const { return controller_; }

    // Parameters. A name the controller does not have is ignored, with one
    // log line per name.
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // What plays now.
    const std::string& currentStateName(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    float normalizedTime(int layer = 0) const;  // cycles of the current state's clip
    // A value the clips drive beside the bones (0 when none does), e.g. the
    // body's "Dirt" from the "Shit" flag, for renderers to tint by.
    float GetValue(std::string_view name) const;
    // World movement the clips gave the object last frame (applied only with root motion).
    Vector3 lastRootMotion() const { return lastRootMotion_; }

    // Advances by `deltaTime` seconds (before `speed`); LateUpdate calls it
    // with the frame time. Public so tools can scrub.
    void Step(float deltaTime);
    // Forgets the bones found so far and their rest poses (after the rig changed).
    void Rebind();

    void OnEnable() override;
    void LateUpdate() override;

private:
    struct LayerRun {
        int state = 0;
        float time = 0;
        int next = -1;
        float nextTime = 0;
        float fade = 0, fadeDuration = 0;
    };
    struct Channel {
        Transform* transform = nullptr;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale;
    };
    struct ChannelPose {
        bool touched = false;
        Vector3 move;
        Quaternion rotation;
        Vector3 scale{1, 1, 1};
    };
    struct Pose {
        std::vector<ChannelPose> channels;
        std::map<std::string, float, std::less<>> values;
        void Reset(size_t n);
    };
    class Writer;

    int Param(std::string_view name, const char* what) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    void EvaluateTransitions(int layer);
    void StartTransition(int layer, const AnimatorTransition& t);
    void SampleLayer(int layer, Pose& out);
    void ApplyPose(const Pose& pose);
    int ChannelFor(std::string_view bone);
    Transform* FindBone(Transform* root, std::string_view name) const;
    Vector3 RootVelocity(int layer) const;
    void ResetRuns();

    ControllerPtr controller_;
    std::vector<float> values_;
    std::vector<LayerRun> runs_;
    std::vector<Channel> channels_;
    std::map<std::string, int, std::less<>> channelIndex_;  // −1: not on this rig
    std::map<std::string, float, std::less<>> outputValues_;
    Pose scratchA_, scratchB_, layerPose_, finalPose_;
    Vector3 lastRootMotion_;
};

}  // namespace engine
