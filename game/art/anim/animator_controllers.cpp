/*
 * Builds the animation state machines of the characters, pickups, obstacles and some of the
 * interface: parameters, states that play procedural clips, and the transitions between them. The
 * public functions go through `Once`, which builds a controller at the first request for its key
 * and hands out the same one from then on. The order in which transitions are added carries
 * meaning, because several of them can have their conditions met together and the narrower ones
 * are put first.
 */
#include "game/art/anim/animator_controllers.h"

#include <map>

#include "game/art/anim/procedural_clips.h"
#include "game/common/animator_parameters.h"

namespace engine::AnimatorControllers {

namespace {

using P = AnimatorParameterType;
namespace C = ProceduralClips;
namespace anim_params = game::anim_params;

// Puts the clean and dirty looks on a layer of their own, so they change independently of the
// movement on the base layer. Both directions follow one flag, with a quick blend of 0.2 into
// dirty and a slower 0.6 back. The state indices belong to this layer, hence `layer` in each call.
void AddDirtLayer(AnimatorController& c) {
    c.AddParameter(anim_params::kShit, P::Bool);
    int layer = c.AddLayer("Body");
    int clean = c.AddState("Clean", C::Clean(), layer);
    int dirty = c.AddState("Dirty", C::Dirty(), layer);
    c.AddTransition(clean, dirty, {If(anim_params::kShit)}, layer).duration = 0.2f;
    c.AddTransition(dirty, clean, {IfNot(anim_params::kShit)}, layer).duration = 0.6f;
}

// The flags describe lasting conditions that the locomotion transitions test in both directions.
// The triggers start single actions, which are reached from any state.
std::shared_ptr<AnimatorController> BuildBride() {
    auto c = std::make_shared<AnimatorController>("Bride");
    for (const char* flag : {anim_params::kIsRunning, anim_params::kIsWalking, anim_params::kIsFalling,
                             anim_params::kIsJogging, anim_params::kIsFlying, anim_params::kAngel})
        c->AddParameter(flag, P::Bool);
    for (const char* trig : {anim_params::kHelicopter, anim_params::kObstacleHit, anim_params::kKiss, anim_params::kCry,
                             anim_params::kIsThrow, anim_params::kThrow, anim_params::kAttack})
        c->AddParameter(trig, P::Trigger);

    int idle = c->AddState("Idle", C::Idle());
    int run = c->AddState("Run", C::Run());
    int walk = c->AddState("Walk", C::Walk());
    int jog = c->AddState("Jog", C::Jog());
    int fall = c->AddState("Fall", C::Fall());
    int fly = c->AddState("Fly", C::Fly());
    int angel = c->AddState("Angel", C::Angel());
    int heli = c->AddState("Helicopter", C::Helicopter());
    int hit = c->AddState("ObstacleHit", C::ObstacleHit());
    int kiss = c->AddState("Kiss", C::Kiss());
    int cry = c->AddState("Cry", C::Cry());
    int ready = c->AddState("ThrowReady", C::ThrowReady());
    int thr = c->AddState("Throw", C::Throw());
    int attack = c->AddState("Attack", C::Attack());

    // Interruptions from anywhere, in order of precedence.
    c->AddAnyStateTransition(fall, {If(anim_params::kIsFalling)}).duration = 0.15f;
    // Kiss, Cry, ThrowReady and Throw are given no outgoing transition of their own below, so once
    // in one of them she leaves through another of these any-state transitions.
    c->AddAnyStateTransition(kiss, {If(anim_params::kKiss)}).duration = 0.3f;
    c->AddAnyStateTransition(cry, {If(anim_params::kCry)}).duration = 0.3f;
    c->AddAnyStateTransition(ready, {If(anim_params::kIsThrow)}).duration = 0.25f;
    c->AddAnyStateTransition(thr, {If(anim_params::kThrow)}).duration = 0.1f;
    c->AddAnyStateTransition(heli, {If(anim_params::kHelicopter)}).duration = 0.1f;
    c->AddAnyStateTransition(hit, {If(anim_params::kObstacleHit)}).duration = 0.08f;
    c->AddAnyStateTransition(attack, {If(anim_params::kAttack)}).duration = 0.08f;

    // Locomotion.
    for (int from : {idle, walk}) {
        // Jog has to come before run: with both flags set both conditions hold, and the wider one
        // for run would otherwise take her first.
        c->AddTransition(from, jog, {If(anim_params::kIsRunning), If(anim_params::kIsJogging)});
        c->AddTransition(from, run, {If(anim_params::kIsRunning)});
    }
    c->AddTransition(run, angel, {If(anim_params::kAngel)});
    // The angel flag is excluded here so that it beats jogging. There is no direct way from angel
    // to jog: when the angel flag clears while jogging is still set, she passes through run and
    // goes on to jog from there.
    c->AddTransition(run, jog, {If(anim_params::kIsJogging), IfNot(anim_params::kAngel)});
    c->AddTransition(jog, angel, {If(anim_params::kAngel)});
    c->AddTransition(jog, run, {IfNot(anim_params::kIsJogging)});
    c->AddTransition(angel, run, {IfNot(anim_params::kAngel)});
    for (int from : {run, jog, angel}) {
        // The walking case is added before the bare one, whose single condition also holds when
        // she should walk.
        c->AddTransition(from, walk, {IfNot(anim_params::kIsRunning), If(anim_params::kIsWalking)}).duration = 0.3f;
        c->AddTransition(from, idle, {IfNot(anim_params::kIsRunning)}).duration = 0.3f;
    }
    c->AddTransition(idle, walk, {If(anim_params::kIsWalking)}).duration = 0.3f;
    c->AddTransition(walk, idle, {IfNot(anim_params::kIsWalking)}).duration = 0.3f;
    // Flight and fall lead back to run or idle, not to walk. If just the walking flag is set on
    // landing, she reaches idle first and the transition from idle to walk takes over.
    c->AddTransition(fly, run, {IfNot(anim_params::kIsFlying), If(anim_params::kIsRunning)}).duration = 0.3f;
    c->AddTransition(fly, idle, {IfNot(anim_params::kIsFlying)}).duration = 0.3f;
    c->AddTransition(fall, run, {IfNot(anim_params::kIsFalling), If(anim_params::kIsRunning)});
    c->AddTransition(fall, idle, {IfNot(anim_params::kIsFalling)});

    // Into the flight from the moving states only: a one-shot (the rotor's
    // spin, a hit) plays out first and then follows the flags.
    for (int from : {idle, run, walk, jog, angel, fall})
        c->AddTransition(from, fly, {If(anim_params::kIsFlying), IfNot(anim_params::kIsFalling)}).duration = 0.25f;

    // One-shots hand back to what the flags say.
    for (int from : {heli, hit, attack}) {
        // The list runs from the most specific case to the unconditional idle, which catches
        // whatever is left. With running and jogging set and the flying and angel flags clear, the
        // first two do not match and jog is taken ahead of run. The angel flag without running
        // does not lead to angel.
        c->AddExitTransition(from, fly, {If(anim_params::kIsFlying)});
        c->AddExitTransition(from, angel, {If(anim_params::kAngel), If(anim_params::kIsRunning)});
        c->AddExitTransition(from, jog, {If(anim_params::kIsJogging), If(anim_params::kIsRunning)});
        c->AddExitTransition(from, run, {If(anim_params::kIsRunning)});
        c->AddExitTransition(from, walk, {If(anim_params::kIsWalking)});
        c->AddExitTransition(from, idle, {});
    }
    AddDirtLayer(*c);
    return c;
}

// Clapping can start from idle or walk but ends in idle, and a walking flag that is still set then
// moves him on to walk. Kiss has no way out, so it is his last state.
std::shared_ptr<AnimatorController> BuildGroom() {
    auto c = std::make_shared<AnimatorController>("Groom");
    c->AddParameter(anim_params::kIsWalking, P::Bool);
    c->AddParameter(anim_params::kClapping, P::Bool);
    c->AddParameter(anim_params::kKiss, P::Trigger);
    int idle = c->AddState("Idle", C::Idle());
    int walk = c->AddState("Walk", C::Walk());
    int clap = c->AddState("Clapping", C::Clapping());
    int kiss = c->AddState("Kiss", C::Kiss());
    c->AddAnyStateTransition(kiss, {If(anim_params::kKiss)}).duration = 0.3f;
    c->AddTransition(idle, walk, {If(anim_params::kIsWalking)}).duration = 0.3f;
    c->AddTransition(walk, idle, {IfNot(anim_params::kIsWalking)}).duration = 0.3f;
    c->AddTransition(idle, clap, {If(anim_params::kClapping)});
    c->AddTransition(walk, clap, {If(anim_params::kClapping)});
    c->AddTransition(clap, idle, {IfNot(anim_params::kClapping)});
    return c;
}

// `trigger` serves both as the parameter's name and as the name of the action's state. `fade`
// applies to the way in, while the way back has a fixed blend of 0.15. Without `backToRest` there
// is no transition out of the action to the rest state.
std::shared_ptr<AnimatorController> BuildOneTrigger(const char* name, const char* trigger, ClipPtr rest, ClipPtr action,
                                                    bool backToRest, float fade) {
    auto c = std::make_shared<AnimatorController>(name);
    c->AddParameter(trigger, P::Trigger);
    int a = c->AddState("Rest", std::move(rest));
    int b = c->AddState(trigger, std::move(action));
    c->AddAnyStateTransition(b, {If(trigger)}).duration = fade;
    if (backToRest) c->AddExitTransition(b, a).duration = 0.15f;
    return c;
}

// The static map exists once for each type of `build`. `BuildBride` and `BuildGroom` are passed as
// function pointers of the same type and share a map, so their keys must differ; each lambda has a
// map of its own. Whatever a lambda captures that alters the controller must be part of the key,
// or a later caller gets the first caller's variant. The map holds on to its controllers until the
// program ends.
template <class Build>
ControllerPtr Once(const std::string& key, Build build) {
    static std::map<std::string, ControllerPtr> made;
    auto& slot = made[key];
    if (!slot) slot = build();
    return slot;
}

}  // namespace

ControllerPtr Bride() { return Once("Bride", BuildBride); }

// The base layer merely holds its one state, so the dirt layer is the part that changes.
ControllerPtr BrideBody() {
    return Once("BrideBody", [] {
        auto c = std::make_shared<AnimatorController>("BrideBody");
        c->AddState("Rest", C::Hold());
        AddDirtLayer(*c);
        return c;
    });
}

ControllerPtr Groom() { return Once("Groom", BuildGroom); }

ControllerPtr Catcher() {
    return Once("Catcher", [] { return BuildOneTrigger("Catcher", anim_params::kCatch, C::Idle(), C::Catch(), true, 0.1f); });
}

// Starting to run uses the transition's default blend, while stopping is given 0.4.
ControllerPtr Horse() {
    return Once("Horse", [] {
        auto c = std::make_shared<AnimatorController>("Horse");
        c->AddParameter(anim_params::kRun, P::Bool);
        int idle = c->AddState("Idle", C::HorseIdle());
        int run = c->AddState("Run", C::HorseRun());
        c->AddTransition(idle, run, {If(anim_params::kRun)});
        c->AddTransition(run, idle, {IfNot(anim_params::kRun)}).duration = 0.4f;
        return c;
    });
}

// With no way back to rest, a pickup that has closed does not return to bobbing under this
// controller.
ControllerPtr Pickup() {
    return Once("Pickup", [] { return BuildOneTrigger("Pickup", "Close", C::Bob(), C::Close(), false, 0); });
}

ControllerPtr Wings() {
    return Once("Wings", [] { return BuildOneTrigger("Wings", "Close", C::Hold(), C::Close(), false, 0); });
}

// The action cuts in without a blend and returns to rest when it ends, so it can be triggered
// again.
ControllerPtr Obstacle() {
    return Once("Obstacle", [] { return BuildOneTrigger("Obstacle", "Action", C::Hold(), C::Action(), true, 0); });
}

// The spacing goes into the clips, so it is part of the key: 1.5 gives "Standings1.500000".
// Spacings that print the same to six decimals share a controller.
ControllerPtr Standings(float rowSpacing) {
    return Once("Standings" + std::to_string(rowSpacing), [rowSpacing] {
        auto c = std::make_shared<AnimatorController>("Standings");
        c->AddParameter(anim_params::kStanding, P::Int);
        c->AddState("Hidden", C::Hold());
        // Places 1 to 4 each get a state reachable from any other. Another value, such as 0,
        // matches none of them and leaves the current state in place, as nothing leads back to
        // Hidden.
        for (int place = 1; place <= 4; ++place) {
            int s = c->AddState("Standing" + std::to_string(place), C::StandingsShow(place, rowSpacing));
            c->AddAnyStateTransition(s, {Equals(anim_params::kStanding, static_cast<float>(place))}).duration = 0;
        }
        return c;
    });
}

// The needle's name goes into the clip and therefore into the key, which gives each needle its own
// controller, though all of them are named "SpeedMeter".
ControllerPtr SpeedMeterNeedle(const std::string& needle) {
    return Once("Needle:" + needle, [needle] {
        auto c = std::make_shared<AnimatorController>("SpeedMeter");
        c->AddState("Swing", C::NeedleSwing(needle));
        return c;
    });
}

ControllerPtr PopIn() {
    return Once("PopIn", [] {
        auto c = std::make_shared<AnimatorController>("PopIn");
        c->AddState("PopIn", C::PopIn());
        return c;
    });
}

// Returns to rest after each pop, ready for the next trigger.
ControllerPtr NumberPop() {
    return Once("NumberPop", [] { return BuildOneTrigger("NumberPop", "Pop", C::Hold(), C::Pop(), true, 0); });
}

}  // namespace engine::AnimatorControllers
