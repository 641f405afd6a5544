// The shape of an animation state machine, shared by every animator that
// uses it: named parameters, and layers of states (each with a clip) joined
// by transitions whose conditions read the parameters. Later layers override
// the bones and values they drive. Built once, read only afterwards.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    ClipPtr clip;
    float speed = 1;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // a state index, or any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    float duration = 0.2f;   // cross-fade, seconds
    bool hasExitTime = false;
    float exitTime = 1;      // in cycles of the source state's clip
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // checked in order; any-state ones first
    int defaultState = 0;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Building.
    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    int AddLayer(std::string name);  // layer 0 exists from the start
    int AddState(std::string name, ClipPtr clip, int layer = 0, float speed = 1);
    // Shorthands returning the transition for further settings.
    AnimatorTransition& AddTransition(int from, int to, std::vector<AnimatorCondition> conditions, int layer = 0);
    AnimatorTransition& AddAnyStateTransition(int to, std::vector<AnimatorCondition> conditions, int layer = 0);
    // A transition taken when the source state's clip has played `exitTime` cycles.
    AnimatorTransition& AddExitTransition(int from, int to, std::vector<AnimatorCondition> conditions = {},
                                          float exitTime = 1, int layer = 0);
    void SetDefaultState(int state, int layer = 0) { layers_[layer].defaultState = state; }

    // Reading.
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    int FindParameter(std::string_view name) const;  // −1 when absent
    const std::vector<AnimatorLayer>& layers() const { return layers_; }
    int FindState(std::string_view name, int layer = 0) const;

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_{AnimatorLayer{"Base", {}, {}, 0}};
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

// Condition shorthands for building: If("isRunning"), IfNot("Angel"),
// Equals("standing", 2), Greater("speed", 0.1f).
AnimatorCondition If(std::string parameter);
AnimatorCondition IfNot(std::string parameter);
AnimatorCondition Equals(std::string parameter, float value);
AnimatorCondition Greater(std::string parameter, float value);
AnimatorCondition Less(std::string parameter, float value);

}  // namespace engine
