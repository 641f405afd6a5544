/*
 * Builds the tables of a state machine and looks names up in them. Parameters, layers, states and
 * transitions are kept in vectors, and the index a builder returns is the handle later calls take,
 * so a layer has to be added before its states and transitions. A transition's place in its
 * layer's list is its priority.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>

namespace engine {

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    // A repeated name keeps its first type and default; the later call changes nothing.
    if (FindParameter(name) >= 0) return;
    parameters_.push_back({std::move(name), type, defaultValue});
}

int AnimatorController::AddLayer(std::string name) {
    layers_.push_back(AnimatorLayer{std::move(name), {}, {}, 0});
    return static_cast<int>(layers_.size()) - 1;
}

int AnimatorController::AddState(std::string name, ClipPtr clip, int layer, float speed) {
    // at() throws std::out_of_range for a layer that was not added.
    auto& states = layers_.at(layer).states;
    states.push_back({std::move(name), std::move(clip), speed});
    return static_cast<int>(states.size()) - 1;
}

AnimatorTransition& AnimatorController::AddTransition(int from, int to, std::vector<AnimatorCondition> conditions,
                                                      int layer) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    auto& list = layers_.at(layer).transitions;
    // Any-state transitions are looked at before the current state's own, so
    // an interruption like a fall wins over a routine change in the same frame.
    auto pos = list.end();
    // With [any A, any B, 0→1] in the list, a new any-state transition goes in at index 2: behind
    // A and B, ahead of 0→1. Each group so keeps the order it was added in.
    if (from == AnimatorTransition::kAnyState)
        pos = std::find_if(list.begin(), list.end(),
                           [](const AnimatorTransition& x) { return x.from != AnimatorTransition::kAnyState; });
    // The reference points into the layer's vector, and the next transition added to that layer
    // may move its elements. Finish the settings before adding another.
    return *list.insert(pos, std::move(t));
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(int to, std::vector<AnimatorCondition> conditions,
                                                              int layer) {
    return AddTransition(AnimatorTransition::kAnyState, to, std::move(conditions), layer);
}

AnimatorTransition& AnimatorController::AddExitTransition(int from, int to, std::vector<AnimatorCondition> conditions,
                                                          float exitTime, int layer) {
    AnimatorTransition& t = AddTransition(from, to, std::move(conditions), layer);
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name, int layer) const {
    const auto& states = layers_.at(layer).states;
    // AddState accepts duplicate names; the state added first is the one found here.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorCondition If(std::string parameter) { return {std::move(parameter), AnimatorCondition::Mode::If, 0}; }
AnimatorCondition IfNot(std::string parameter) { return {std::move(parameter), AnimatorCondition::Mode::IfNot, 0}; }
AnimatorCondition Equals(std::string parameter, float value) {
    return {std::move(parameter), AnimatorCondition::Mode::Equals, value};
}
AnimatorCondition Greater(std::string parameter, float value) {
    return {std::move(parameter), AnimatorCondition::Mode::Greater, value};
}
AnimatorCondition Less(std::string parameter, float value) {
    return {std::move(parameter), AnimatorCondition::Mode::Less, value};
}

}  // namespace engine
