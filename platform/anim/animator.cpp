/*
 * Runs one state machine per controller layer and writes the result onto transforms. Each
 * LateUpdate advances the layers' clocks, looks for a transition, samples the current clip or the
 * two being faded, lays later layers over earlier ones and applies the final pose. Setters only
 * store parameters, which transitions read at the next step. Bones are looked up by name when a
 * clip first mentions them and are then kept with the rest pose that all offsets build on.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {

// Names are returned by reference, so the empty one has to outlive the call.
const std::string kNoState;

// One line per unknown name and controller for the whole run: a name set
// every frame must not flood the log.
void LogUnknownOnce(const std::string& controller, std::string_view name, const char* what) {
    static std::set<std::string> logged;
    // The kind of parameter is not part of the key, so a name asked for as a bool and later as a
    // float is logged once.
    std::string key = controller + "\n" + std::string(name);
    if (!logged.insert(key).second) return;
    Debug::Log("Animator " + controller + ": no " + what + " parameter \"" + std::string(name) + "\"");
}

}  // namespace

// Collects one clip's sample into a pose, resolving bone names to channels.
class Animator::Writer : public PoseWriter {
public:
    Writer(Animator& a, Pose& p) : animator_(a), pose_(p) {}
    void Rotate(std::string_view bone, Quaternion offset) override {
        // Multiplies onto what is there, so several calls for one bone within a clip add up. Scale
        // and Move do the same, while a named value is simply replaced.
        if (ChannelPose* c = At(bone)) c->rotation = c->rotation * offset;
    }
    void Move(std::string_view bone, Vector3 offset) override {
        if (ChannelPose* c = At(bone)) c->move += offset;
    }
    void Scale(std::string_view bone, Vector3 f) override {
        if (ChannelPose* c = At(bone)) c->scale = Vector3::Scale(c->scale, f);
    }
    void Value(std::string_view name, float value) override { pose_.values[std::string(name)] = value; }

private:
    // Returns null for a bone the rig lacks, and the write is skipped. The pointer is good only
    // until the next call, which may resize the vector.
    ChannelPose* At(std::string_view bone) {
        int i = animator_.ChannelFor(bone);
        if (i < 0) return nullptr;
        // Looking up a new bone adds a channel in the middle of sampling, after the pose was
        // sized, so the pose has to grow here.
        if (pose_.channels.size() <= static_cast<size_t>(i)) pose_.channels.resize(i + 1);
        ChannelPose& c = pose_.channels[i];
        c.touched = true;
        return &c;
    }
    Animator& animator_;
    Pose& pose_;
};

void Animator::Pose::Reset(size_t n) {
    channels.assign(n, ChannelPose{});
    values.clear();
}

// Gives every parameter its default again and restarts all layers. Bound bones and their rest
// poses are kept. values_ has the same order as the controller's parameters, so an index from
// FindParameter fits both.
void Animator::SetController(ControllerPtr c) {
    controller_ = std::move(c);
    values_.clear();
    if (controller_)
        for (auto& p : controller_->parameters()) values_.push_back(p.defaultValue);
    ResetRuns();
}

void Animator::ResetRuns() {
    runs_.clear();
    if (!controller_) return;
    for (auto& layer : controller_->layers()) {
        LayerRun r;
        // A layer without states gets -1, and stepping skips it. The entry is still added, so that
        // runs_ and the controller's layers share indices.
        r.state = layer.states.empty() ? -1 : layer.defaultState;
        runs_.push_back(r);
    }
}

// Gives -1 without a controller or for an unknown name, and only the second is logged. The word
// passed in serves the log line; the declared type is not compared.
int Animator::Param(std::string_view name, const char* what) const {
    if (!controller_) return -1;
    int i = controller_->FindParameter(name);
    if (i < 0) LogUnknownOnce(controller_->name(), name, what);
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = Param(name, "bool");
    if (i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    int i = Param(name, "integer");
    // A float holds whole numbers exactly up to 16,777,216, so Equals conditions work on integers
    // within that range.
    if (i >= 0) values_[i] = static_cast<float>(value);
}
void Animator::SetFloat(std::string_view name, float value) {
    int i = Param(name, "float");
    if (i >= 0) values_[i] = value;
}
void Animator::SetTrigger(std::string_view name) {
    int i = Param(name, "trigger");
    // Stays set until a transition uses it, ResetTrigger clears it or the animator is enabled
    // again. One set during a cross-fade therefore waits for the fade to end.
    if (i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    int i = Param(name, "trigger");
    if (i >= 0) values_[i] = 0;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, "bool");
    return i >= 0 && values_[i] != 0;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Param(name, "integer");
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, "float");
    return i >= 0 ? values_[i] : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
    // Asks the controller directly, so testing for an optional parameter logs nothing.
    return controller_ && controller_->FindParameter(name) >= 0;
}

const std::string& Animator::currentStateName(int layer) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(runs_.size())) return kNoState;
    const LayerRun& r = runs_[layer];
    // During a fade this names the state being entered, whereas normalizedTime still reports on
    // the one being left.
    int s = r.next >= 0 ? r.next : r.state;
    if (s < 0) return kNoState;
    return controller_->layers()[layer].states[s].name;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(runs_.size()) && runs_[layer].next >= 0;
}

float Animator::normalizedTime(int layer) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(runs_.size())) return 0;
    const LayerRun& r = runs_[layer];
    if (r.state < 0) return 0;
    const ClipPtr& clip = controller_->layers()[layer].states[r.state].clip;
    // Not wrapped for loops: 5 seconds into a 2 second clip gives 2.5, so whole cycles can be
    // counted.
    return clip && clip->length > 0 ? r.time / clip->length : 0;
}

float Animator::GetValue(std::string_view name) const {
    auto it = outputValues_.find(name);
    return it == outputValues_.end() ? 0.0f : it->second;
}

void Animator::OnEnable() {
    // Shown again, the machine starts over from its default states; pending
    // triggers belong to the time before and are dropped.
    ResetRuns();
    if (!controller_) return;
    // Bools, integers and floats keep their values through a disable and enable, so a caller
    // wanting a fresh start must reset those itself.
    for (size_t i = 0; i < values_.size(); ++i)
        if (controller_->parameters()[i].type == AnimatorParameterType::Trigger) values_[i] = 0;
}

// Runs after the frame's Update calls, so parameters set there count in the same frame.
void Animator::LateUpdate() { Step(Time::deltaTime()); }

// All conditions must hold, so an empty list always passes and leaves the exit time as the only
// gate. A condition on an unknown parameter blocks its transition without a log line.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        int i = controller_->FindParameter(c.parameter);
        if (i < 0) return false;
        float v = values_[i];
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::If: ok = v != 0; break;
            case AnimatorCondition::Mode::IfNot: ok = v == 0; break;
            case AnimatorCondition::Mode::Greater: ok = v > c.threshold; break;
            case AnimatorCondition::Mode::Less: ok = v < c.threshold; break;
            case AnimatorCondition::Mode::Equals: ok = v == c.threshold; break;
            case AnimatorCondition::Mode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Called only for the transition that is taken, so triggers tested by a rejected one stay set.
// Values are shared between layers, so a trigger used by an earlier layer is already gone when a
// later one looks.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        int i = controller_->FindParameter(c.parameter);
        if (i >= 0 && controller_->parameters()[i].type == AnimatorParameterType::Trigger) values_[i] = 0;
    }
}

void Animator::EvaluateTransitions(int layer) {
    LayerRun& r = runs_[layer];
    // A cross-fade runs to its end before the next change is considered.
    if (r.state < 0 || r.next >= 0) return;
    const AnimatorLayer& L = controller_->layers()[layer];
    // List order is priority: the first transition that passes is taken, and at most one starts
    // per call.
    for (const AnimatorTransition& t : L.transitions) {
        if (t.from != AnimatorTransition::kAnyState && t.from != r.state) continue;
        // Without this test, a bool that stays true would start the same state again and again.
        if (t.from == AnimatorTransition::kAnyState && !t.canTransitionToSelf && t.to == r.state) continue;
        // Compares the unwrapped time, so a looping state that has passed its exit time stays
        // ready to leave in later cycles.
        if (t.hasExitTime && normalizedTime(layer) < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        ConsumeTriggers(t);
        StartTransition(layer, t);
        return;
    }
}

void Animator::StartTransition(int layer, const AnimatorTransition& t) {
    LayerRun& r = runs_[layer];
    // A cut takes effect at once: this runs before sampling, so the new state's first pose shows
    // in the same frame. A fade starts at weight 0 and still shows the old pose.
    if (t.duration <= 0) {
        r.state = t.to;
        r.time = 0;
        r.next = -1;
        return;
    }
    r.next = t.to;
    r.nextTime = 0;
    r.fade = 0;
    r.fadeDuration = t.duration;
}

Vector3 Animator::RootVelocity(int layer) const {
    const LayerRun& r = runs_[layer];
    const auto& states = controller_->layers()[layer].states;
    auto of = [&](int s) {
        const AnimatorState& st = states[s];
        return st.clip ? st.clip->rootVelocity * st.speed : Vector3::zero();
    };
    if (r.state < 0) return Vector3::zero();
    if (r.next < 0) return of(r.state);
    // Blends linearly, without the smoothing used for poses. At 0.1 s of a 0.4 s fade from 2 to 6
    // units per second, the speed is 3.
    float w = r.fadeDuration > 0 ? std::clamp(r.fade / r.fadeDuration, 0.0f, 1.0f) : 1.0f;
    return Vector3::Lerp(of(r.state), of(r.next), w);
}

void Animator::Step(float deltaTime) {
    if (!controller_) return;
    float dt = deltaTime * speed;
    lastRootMotion_ = Vector3::zero();
    finalPose_.Reset(channels_.size());
    for (int layer = 0; layer < static_cast<int>(runs_.size()); ++layer) {
        LayerRun& r = runs_[layer];
        if (r.state < 0) continue;
        const auto& states = controller_->layers()[layer].states;
        // Only the first layer carries the character. The velocity is read before clocks and
        // transitions move on, so it belongs to the states that were active as the step began.
        if (layer == 0) lastRootMotion_ = RootVelocity(0) * dt;
        r.time += dt * states[r.state].speed;
        if (r.next >= 0) {
            r.nextTime += dt * states[r.next].speed;
            r.fade += dt;
            // The entered state keeps the clock it ran during the fade, so its clip goes on
            // without a jump. Fade time follows the animator's speed but not the states' own
            // speeds.
            if (r.fade >= r.fadeDuration) {
                r.state = r.next;
                r.time = r.nextTime;
                r.next = -1;
            }
        }
        // Comes after the fade check, so a layer that has just finished a fade can start the next
        // one in the same step.
        EvaluateTransitions(layer);
        SampleLayer(layer, layerPose_);
        // Later layers override what they drive.
        if (finalPose_.channels.size() < layerPose_.channels.size()) finalPose_.channels.resize(layerPose_.channels.size());
        // Replaces the whole channel: if a later layer only rotates a bone, the move and scale an
        // earlier layer gave it are lost too.
        for (size_t i = 0; i < layerPose_.channels.size(); ++i)
            if (layerPose_.channels[i].touched) finalPose_.channels[i] = layerPose_.channels[i];
        for (auto& [k, v] : layerPose_.values) finalPose_.values[k] = v;
    }
    ApplyPose(finalPose_);
    outputValues_ = finalPose_.values;
    if (applyRootMotion && lastRootMotion_.sqrMagnitude() > 0) {
        // The clip's motion is in the model's own frame; it moves the target.
        lastRootMotion_ = transform()->TransformDirection(lastRootMotion_);
        (rootMotionTarget ? rootMotionTarget : transform())->Translate(lastRootMotion_);
    } else if (!applyRootMotion) {
        // Still turned out of the model's frame, so a caller that moves the character itself reads
        // the same kind of vector as when it is applied here.
        lastRootMotion_ = transform()->TransformDirection(lastRootMotion_);
    }
}

void Animator::SampleLayer(int layer, Pose& out) {
    const LayerRun& r = runs_[layer];
    const auto& states = controller_->layers()[layer].states;
    // Clears the touched marks left by the previous layer, since one pose buffer serves them all.
    out.Reset(channels_.size());
    auto sample = [&](int s, float time, Pose& p) {
        p.Reset(channels_.size());
        Writer w(*this, p);
        if (states[s].clip) states[s].clip->Sample(time, w);
    };
    if (r.next < 0) {
        sample(r.state, r.time, out);
        return;
    }
    sample(r.state, r.time, scratchA_);
    sample(r.next, r.nextTime, scratchB_);
    // With a quarter of the fade done, w is 0.25 and the smoothing below turns it into about
    // 0.156.
    float w = r.fadeDuration > 0 ? std::clamp(r.fade / r.fadeDuration, 0.0f, 1.0f) : 1.0f;
    // Smooth in and out so a fade has no kink at either end.
    w = w * w * (3 - 2 * w);
    // Sampling the second clip may have added bones the first pose has no room for, so both are
    // brought to one size before they are compared.
    size_t n = std::max(scratchA_.channels.size(), scratchB_.channels.size());
    scratchA_.channels.resize(n);
    scratchB_.channels.resize(n);
    out.channels.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const ChannelPose& a = scratchA_.channels[i];
        const ChannelPose& b = scratchB_.channels[i];
        // If only one clip drives the bone, the other side holds the neutral offset, and the bone
        // fades to or from its rest pose.
        if (!a.touched && !b.touched) continue;
        ChannelPose& o = out.channels[i];
        o.touched = true;
        o.move = Vector3::Lerp(a.move, b.move, w);
        o.rotation = Quaternion::Slerp(a.rotation, b.rotation, w);
        o.scale = Vector3::Lerp(a.scale, b.scale, w);
    }
    // A value only one clip gives fades to or from 0: at weight 0.25, a 1 from the old clip alone
    // comes out as 0.75. The += below relies on the map starting absent entries at 0.
    for (auto& [k, v] : scratchA_.values) out.values[k] = v * (1 - w);
    for (auto& [k, v] : scratchB_.values) out.values[k] += v * w;
}

// Each frame starts from the stored rest pose and not from the current transform, so offsets never
// pile up. Anything else written to a bound bone's local transform is overwritten here.
void Animator::ApplyPose(const Pose& pose) {
    for (size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        if (!c.transform || c.transform->gameObject()->destroyed()) continue;
        // A bone no clip drives this frame goes back to its rest pose.
        ChannelPose p = i < pose.channels.size() && pose.channels[i].touched ? pose.channels[i] : ChannelPose{};
        c.transform->localPosition = c.restPosition + p.move;
        // The rest rotation comes first, so the offset turns in the bone's rest frame; normalizing
        // removes rounding error from the products and the blend.
        c.transform->localRotation = (c.restRotation * p.rotation).normalized();
        c.transform->localScale = Vector3::Scale(c.restScale, p.scale);
    }
}

// Searches depth first and leaves out the root itself. Where names repeat, the first match in
// child order wins, and a child's whole subtree comes before its next sibling.
Transform* Animator::FindBone(Transform* root, std::string_view name) const {
    for (Transform* child : root->children()) {
        if (child->gameObject()->name == name) return child;
        if (Transform* t = FindBone(child, name)) return t;
    }
    return nullptr;
}

int Animator::ChannelFor(std::string_view bone) {
    auto it = channelIndex_.find(bone);
    if (it != channelIndex_.end()) return it->second;
    Transform* t = bone.empty() ? transform() : FindBone(transform(), bone);
    int index = -1;
    if (t) {
        index = static_cast<int>(channels_.size());
        // Whatever pose the bone has at this moment becomes its rest pose, so it should not be
        // bent by other code before a clip first uses it.
        channels_.push_back({t, t->localPosition, t->localRotation, t->localScale});
    }
    // Misses are stored as -1 too, which saves searching the hierarchy every frame. A bone added
    // later under that name is found only after Rebind.
    channelIndex_.emplace(std::string(bone), index);
    return index;
}

// Needed when objects below the animator are added, replaced or renamed; the next sample looks
// every name up afresh. States, clocks and parameters carry on unchanged.
void Animator::Rebind() {
    // Put the bones back as they were found before forgetting them.
    for (Channel& c : channels_) {
        if (!c.transform || c.transform->gameObject()->destroyed()) continue;
        c.transform->localPosition = c.restPosition;
        c.transform->localRotation = c.restRotation;
        c.transform->localScale = c.restScale;
    }
    channels_.clear();
    channelIndex_.clear();
}

}  // namespace engine
