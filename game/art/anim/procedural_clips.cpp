/*
 * Builds each animation clip as a function of time instead of stored keyframes: given t in
 * seconds, a sampler writes bone rotations in degrees, offsets, scales or named values to the
 * PoseWriter. Make wraps a sampler with its name, length and loop flag into a shared clip. The
 * two-legged gaits go through PoseGait with their own amplitudes, while one-shot moves are shaped
 * with Ramp or half a sine wave. Samplers keep no state between calls, so times can be sampled in
 * any order. A looping clip's periods have to fit the length given to Make, or the pose jumps at
 * the seam.
 */
#include "game/art/anim/procedural_clips.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"

namespace engine::ProceduralClips {

namespace {

// One full turn in radians: kTau * t / T runs through one cycle in T seconds, so its sine is back
// at 0 when t reaches T.
constexpr float kTau = 2 * Mathf::PI;

// The sampler is stored in the clip and runs after the factory has returned, so factory arguments
// must be captured by value, as NeedleSwing and StandingsShow do. Clips that pass no rootVelocity
// get zero.
ClipPtr Make(std::string name, float length, bool loop, std::function<void(float, PoseWriter&)> f,
             Vector3 rootVelocity = Vector3::zero()) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->loop = loop;
    c->rootVelocity = rootVelocity;
    c->sample = std::move(f);
    return c;
}

// Eases 0 → 1 over [a, b] of the clip.
float Ramp(float t, float a, float b) {
    // Clamping holds the result at 0 before a and at 1 after b, so a pose stays put outside its
    // ramp. The bounds must differ, since b - a is the divisor.
    float u = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    // Smoothstep, flat at both ends so moves start and stop softly: a quarter of the way in, u =
    // 0.25 gives 0.0625 * 2.5, about 0.16.
    return u * u * (3 - 2 * u);
}

// A gait: legs and arms swing in opposition, the body bobs twice a cycle.
struct Gait {
    // Angles in degrees, except bob, which is a distance. The clips fill these by position, so
    // reordering the fields would silently change every gait.
    float legSwing, kneeBend, armSwing, elbowBend, lean, bob, twist;
};

// One stride is 2π of phase, and a negative x angle swings a hanging limb forward. At phase 0 the
// legs pass each other with the left knee fully bent; at π/2 both knees are straight, with the
// left leg legSwing degrees forward and the right as far back.
void PoseGait(const Gait& g, float phase, PoseWriter& p) {
    float s = std::sin(phase), c = std::cos(phase);
    p.RotateEuler("UpperLeg.L", -g.legSwing * s, 0, 0);
    p.RotateEuler("UpperLeg.R", g.legSwing * s, 0, 0);
    // The knee folds while the leg travels forward.
    p.RotateEuler("LowerLeg.L", g.kneeBend * std::max(0.0f, c), 0, 0);
    // The negated cosine gives the right knee the other half of the cycle, and max keeps a knee
    // from bending the wrong way.
    p.RotateEuler("LowerLeg.R", g.kneeBend * std::max(0.0f, -c), 0, 0);
    // The foot turns against the knee by 0.3 of its bend: 21 degrees for Run's 70.
    p.RotateEuler("Foot.L", -0.3f * g.kneeBend * std::max(0.0f, c), 0, 0);
    p.RotateEuler("Foot.R", -0.3f * g.kneeBend * std::max(0.0f, -c), 0, 0);
    // Each arm swings opposite to the leg on its own side; the 8 degrees of roll hold it a little
    // away from the body.
    p.RotateEuler("UpperArm.L", g.armSwing * s, 0, -8);
    p.RotateEuler("UpperArm.R", -g.armSwing * s, 0, 8);
    p.RotateEuler("LowerArm.L", -g.elbowBend, 0, 0);
    p.RotateEuler("LowerArm.R", -g.elbowBend, 0, 0);
    p.RotateEuler("Spine", g.lean, g.twist * s, 0);
    // Takes back part of the spine's lean and twist so the face stays ahead: Run leans 12 degrees
    // and the head tips back 7.2.
    p.RotateEuler("Head", -g.lean * 0.6f, -g.twist * s * 0.5f, 0);
    p.Move("Hips", {0, g.bob * std::abs(std::cos(phase)), 0});
}

}  // namespace

ClipPtr Idle() {
    return Make("Idle", 3.0f, true, [](float t, PoseWriter& p) {
        // One breath per loop; chest, arms, head and hips share it, so they stay in step.
        float b = std::sin(kTau * t / 3.0f);
        p.RotateEuler("Chest", 1.5f * b, 0, 0);
        p.RotateEuler("Head", -1.0f * b, 3.0f * std::sin(kTau * t / 6.0f), 0);
        p.RotateEuler("UpperArm.L", 0, 0, -6 - 1.5f * b);
        p.RotateEuler("UpperArm.R", 0, 0, 6 + 1.5f * b);
        p.RotateEuler("LowerArm.L", -10, 0, 0);
        p.RotateEuler("LowerArm.R", -10, 0, 0);
        p.Move("Hips", {0, 0.005f * b, 0});
    });
}

ClipPtr Run() {
    return Make("Run", 0.6f, true, [](float t, PoseWriter& p) {
        PoseGait({42, 70, 45, 80, 12, 0.06f, 8}, kTau * t / 0.6f, p);
    });
}

ClipPtr Walk() {
    return Make(
        "Walk", 1.0f, true,
        [](float t, PoseWriter& p) {
            // The root velocity below is set apart from the leg speed: one 1 s stride covers 1.3
            // units, so changing the stride length or period alone makes the feet slide.
            PoseGait({24, 30, 18, 15, 2, 0.025f, 4}, kTau * t / 1.0f, p);
        },
        Vector3{0, 0, 1.3f});
}

ClipPtr Jog() {
    return Make("Jog", 0.8f, true, [](float t, PoseWriter& p) {
        PoseGait({30, 55, 25, 70, 20, 0.04f, 5}, kTau * t / 0.8f, p);
        p.RotateEuler("Neck", 10, 0, 0);
    });
}

ClipPtr Fall() {
    return Make("Fall", 0.5f, true, [](float t, PoseWriter& p) {
        // Sine on x and cosine on z make each raised arm circle, between 130 and 170 degrees of
        // lift, with the two arms half a turn apart front to back.
        float w = kTau * t / 0.5f;
        p.RotateEuler("UpperArm.L", -20 * std::sin(w), 0, -150 + 20 * std::cos(w));
        p.RotateEuler("UpperArm.R", 20 * std::sin(w), 0, 150 - 20 * std::cos(w));
        p.RotateEuler("UpperLeg.L", -30 * std::sin(w), 0, -5);
        p.RotateEuler("UpperLeg.R", 30 * std::sin(w), 0, 5);
        p.RotateEuler("LowerLeg.L", 40, 0, 0);
        p.RotateEuler("LowerLeg.R", 40, 0, 0);
        p.RotateEuler("Spine", -12, 0, 0);
        p.RotateEuler("Head", -15, 0, 0);
    });
}

ClipPtr Fly() {
    return Make("Fly", 1.2f, true, [](float t, PoseWriter& p) {
        float b = std::sin(kTau * t / 1.2f);
        p.RotateEuler("UpperArm.L", 0, 0, -165);
        p.RotateEuler("UpperArm.R", 0, 0, 165);
        p.RotateEuler("UpperLeg.L", 15 + 5 * b, 0, 0);
        p.RotateEuler("UpperLeg.R", 25 - 5 * b, 0, 0);
        p.RotateEuler("LowerLeg.L", 30, 0, 0);
        p.RotateEuler("LowerLeg.R", 45, 0, 0);
        p.RotateEuler("Spine", 10, 0, 0);
        p.Move("Hips", {0, 0.04f * b, 0});
    });
}

ClipPtr Angel() {
    return Make("Angel", 0.8f, true, [](float t, PoseWriter& p) {
        float w = kTau * t / 0.8f;
        // Arm swing and twist are zero so that the gait leaves the arms still for the spread pose;
        // only the legs, elbows, lean and bob come from it.
        PoseGait({30, 50, 0, 10, 8, 0.05f, 0}, w, p);
        p.RotateEuler("UpperArm.L", 0, 0, -80 + 8 * std::sin(w));
        p.RotateEuler("UpperArm.R", 0, 0, 80 - 8 * std::sin(w));
        p.RotateEuler("Wing.L", 0, 25 * std::sin(w), -15);
        p.RotateEuler("Wing.R", 0, -25 * std::sin(w), 15);
    });
}

ClipPtr Helicopter() {
    return Make("Helicopter", 0.6f, false, [](float t, PoseWriter& p) {
        float up = Ramp(t, 0, 0.25f);
        p.RotateEuler("UpperArm.R", 0, 0, 170 * up);
        p.RotateEuler("UpperArm.L", 0, 0, -60 * up);
        // The spin ends on a full 360 degrees, the same facing as at the start, so the following
        // state can take over without a turn back.
        p.RotateEuler("Spine", -5 * up, 360 * Ramp(t, 0.1f, 0.6f), 0);
        p.Move("Hips", {0, 0.15f * std::sin(Mathf::PI * t / 0.6f), 0});
    });
}

ClipPtr ObstacleHit() {
    return Make("ObstacleHit", 0.6f, false, [](float t, PoseWriter& p) {
        // Half a sine: 0 at the start, 1 at 0.3 s, 0 again at 0.6 s. The min holds the end value
        // if t runs past the clip, where the sine would go negative and reverse the stagger.
        float k = std::sin(Mathf::PI * std::min(1.0f, t / 0.6f));
        p.RotateEuler("Spine", -25 * k, 0, 6 * k);
        p.RotateEuler("Head", -20 * k, 0, 0);
        p.RotateEuler("UpperArm.L", -50 * k, 0, -40 * k);
        p.RotateEuler("UpperArm.R", -50 * k, 0, 40 * k);
        p.RotateEuler("UpperLeg.L", -20 * k, 0, 0);
        p.RotateEuler("LowerLeg.L", 30 * k, 0, 0);
        p.Move("Hips", {0, -0.03f * k, -0.08f * k});
    });
}

ClipPtr Kiss() {
    return Make("Kiss", 1.5f, false, [](float t, PoseWriter& p) {
        // The pose is reached at 0.8 s and held for the remaining 0.7 s, so the clip ends in the
        // embrace rather than back at rest.
        float k = Ramp(t, 0, 0.8f);
        p.RotateEuler("Spine", 8 * k, 0, 0);
        p.RotateEuler("Head", 12 * k, 0, 10 * k);
        p.RotateEuler("UpperArm.L", -70 * k, 0, -30 * k);
        p.RotateEuler("UpperArm.R", -70 * k, 0, 30 * k);
        p.RotateEuler("LowerArm.L", -60 * k, -30 * k, 0);
        p.RotateEuler("LowerArm.R", -60 * k, 30 * k, 0);
        p.RotateEuler("LowerLeg.L", 35 * k, 0, 0);  // one heel lifted
    });
}

ClipPtr Cry() {
    return Make("Cry", 1.0f, true, [](float t, PoseWriter& p) {
        // A period of half the clip's length gives two sobs per loop and still closes the seam.
        float sob = std::sin(kTau * t / 0.5f);
        p.RotateEuler("Spine", 15, 0, 0);
        p.RotateEuler("Chest", 5 + 3 * sob, 0, 0);
        p.RotateEuler("Head", 25 + 4 * sob, 0, 0);
        // Elbows forward, forearms straight up: the hands cover the face.
        p.RotateEuler("UpperArm.L", -45, 0, 25);
        p.RotateEuler("UpperArm.R", -45, 0, -25);
        p.RotateEuler("LowerArm.L", -140, 0, 30);
        p.RotateEuler("LowerArm.R", -140, 0, -30);
        p.Move("Hips", {0, 0.01f * sob, 0});
    });
}

ClipPtr ThrowReady() {
    return Make("ThrowReady", 1.2f, true, [](float t, PoseWriter& p) {
        float b = std::sin(kTau * t / 1.2f);
        // The raised right arm sways between 145 and 155 degrees, close to the 150 from which
        // Throw starts.
        p.RotateEuler("UpperArm.R", -30, 0, 150 + 5 * b);
        p.RotateEuler("LowerArm.R", -20, 0, 0);
        p.RotateEuler("UpperArm.L", 0, 0, -20);
        p.RotateEuler("Spine", -5, 0, 0);
        p.Move("Hips", {0, 0.01f * b, 0});
    });
}

ClipPtr Throw() {
    return Make("Throw", 1.4f, false, [](float t, PoseWriter& p) {
        // Wind up behind the head, then whip forward; release near 0.9 s.
        float wind = Ramp(t, 0, 0.6f), whip = Ramp(t, 0.6f, 0.95f);
        // The whip starts exactly when the wind-up is complete, so back climbs to 1 at 0.6 s and
        // then falls as whip rises, without a jump.
        float back = wind * (1 - whip);
        // At 0.6 s this is 60 degrees of x and 150 of z; by 0.95 s it is -150 and 20, held to the
        // end. At 0.9 s whip is about 0.94, so the arm is almost through.
        p.RotateEuler("UpperArm.R", 60 * back - 150 * whip, 0, 150 * (1 - whip) + 20 * whip);
        p.RotateEuler("UpperArm.L", 0, 0, -20);
        p.RotateEuler("LowerArm.R", -60 * back, 0, 0);
        p.RotateEuler("Spine", -15 * back + 20 * whip, 0, 0);
        p.Move("Hips", {0, 0.05f * std::sin(Mathf::PI * whip), 0});
    });
}

ClipPtr Attack() {
    return Make("Attack", 0.5f, false, [](float t, PoseWriter& p) {
        float k = std::sin(Mathf::PI * std::min(1.0f, t / 0.5f));
        p.RotateEuler("UpperArm.L", -85 * k, 0, 0);
        p.RotateEuler("UpperArm.R", -85 * k, 0, 0);
        p.RotateEuler("Spine", 15 * k, 0, 0);
    });
}

ClipPtr Clapping() {
    return Make("Clapping", 0.45f, true, [](float t, PoseWriter& p) {
        // Remaps the sine to 0..1, so the forearms turn in between 40 and 65 degrees and never
        // swing outwards.
        float c = 0.5f + 0.5f * std::sin(kTau * t / 0.45f);
        // Elbows forward and in, the forearms turning in (towards +x for the
        // left) until the hands meet.
        p.RotateEuler("UpperArm.L", -50, 0, 20);
        p.RotateEuler("UpperArm.R", -50, 0, -20);
        p.RotateEuler("LowerArm.L", -50, 40 + 25 * c, 0);
        p.RotateEuler("LowerArm.R", -50, -40 - 25 * c, 0);
        p.RotateEuler("Head", -5, 0, 0);
        p.Move("Hips", {0, 0.015f * c, 0});
    });
}

ClipPtr Catch() {
    return Make("Catch", 0.8f, false, [](float t, PoseWriter& p) {
        // Arms, knee and the 0.5 lift of the hips share one curve, so the reach peaks at the top
        // of the jump, at 0.4 s.
        float k = std::sin(Mathf::PI * std::min(1.0f, t / 0.8f));
        p.RotateEuler("UpperArm.L", 0, 0, -160 * k);
        p.RotateEuler("UpperArm.R", 0, 0, 160 * k);
        p.RotateEuler("UpperLeg.L", -20 * k, 0, 0);
        p.RotateEuler("LowerLeg.L", 40 * k, 0, 0);
        p.RotateEuler("Head", -20 * k, 0, 0);
        p.Move("Hips", {0, 0.5f * k, 0});
    });
}

ClipPtr Dirty() {
    // Ends at 1 and does not loop; Clean writes a constant 0 to the same value, so the two names
    // must match.
    return Make("Dirty", 0.3f, false, [](float t, PoseWriter& p) { p.Value("Dirt", Ramp(t, 0, 0.3f)); });
}

ClipPtr Clean() {
    return Make("Clean", 1, true, [](float, PoseWriter& p) { p.Value("Dirt", 0); });
}

ClipPtr HorseIdle() {
    return Make("HorseIdle", 4, true, [](float t, PoseWriter& p) {
        float b = std::sin(kTau * t / 4);
        p.RotateEuler("Neck", 4 * b, 0, 0);
        p.RotateEuler("Head", -3 * b, 0, 0);
        // The tail swings twice in the 4 s loop, at double the pace of the neck.
        p.RotateEuler("Tail", 0, 10 * std::sin(kTau * t / 2), 0);
    });
}

ClipPtr HorseRun() {
    return Make("HorseRun", 0.5f, true, [](float t, PoseWriter& p) {
        float w = kTau * t / 0.5f;
        // A gallop: the forelegs a little apart in phase, the hind legs half
        // a stride later. Each knee folds while its leg swings forward.
        auto leg = [&](const char* upper, const char* lower, float phase, float fold) {
            float s = std::sin(w + phase);
            p.RotateEuler(upper, -35 * s, 0, 0);
            p.RotateEuler(lower, fold * std::max(0.0f, std::cos(w + phase)), 0, 0);
        };
        // Phases are in radians: 0.6 is about 0.05 s of the 0.5 s stride. The hind legs fold with
        // the opposite sign, because their joint bends the other way.
        leg("FrontUpperLeg.L", "FrontLowerLeg.L", 0, 60);
        leg("FrontUpperLeg.R", "FrontLowerLeg.R", 0.6f, 60);
        leg("BackUpperLeg.L", "BackLowerLeg.L", 2.4f, -45);
        leg("BackUpperLeg.R", "BackLowerLeg.R", 3.0f, -45);
        p.RotateEuler("Hips", 4 * std::sin(w), 0, 0);
        p.RotateEuler("Neck", -8 * std::sin(w), 0, 0);
        p.RotateEuler("Tail", 25 + 10 * std::sin(w), 0, 0);
        p.Move("Hips", {0, 0.08f * std::abs(std::sin(w)), 0});
    });
}

ClipPtr Hold() {
    // Writes nothing, which leaves every bone at rest.
    return Make("Hold", 1, true, [](float, PoseWriter&) {});
}

ClipPtr Bob() {
    return Make("Bob", 2, true, [](float t, PoseWriter& p) {
        p.Move("", {0, 0.15f * std::sin(kTau * t / 2), 0});
        // 180 degrees a second makes one full turn in the 2 s loop, so the wrap does not show.
        p.RotateEuler("", 0, 180 * t, 0);
    });
}

ClipPtr Close() {
    return Make("Close", 0.35f, false, [](float t, PoseWriter& p) {
        // A little swell first, so the pick-up reads as taken, not vanished.
        float s = t < 0.1f ? 1 + 0.25f * Ramp(t, 0, 0.1f) : 1.25f * (1 - Ramp(t, 0.1f, 0.35f));
        // Both branches give 1.25 at 0.1 s, so the swell runs straight into the shrink, which
        // reaches 0 at 0.35 s.
        p.Scale("", {s, s, s});
        p.Move("", {0, 0.5f * Ramp(t, 0, 0.35f), 0});
    });
}

ClipPtr Action() {
    return Make("Action", 0.6f, false, [](float t, PoseWriter& p) {
        float decay = 1 - Ramp(t, 0, 0.6f);
        // Five shakes fit in the clip, fading to nothing by its end.
        float shake = std::sin(kTau * t / 0.12f) * decay;
        p.RotateEuler("", 0, 0, 12 * shake);
        float squash = 1 - 0.15f * std::sin(Mathf::PI * std::min(1.0f, t / 0.3f));
        // Width grows by what height loses: at 0.15 s the height is 0.85 and the width 1.15. The
        // squash is over by 0.3 s, while the shake goes on.
        p.Scale("", {2 - squash, squash, 2 - squash});
    });
}

ClipPtr PopIn() {
    return Make("PopIn", 0.4f, false, [](float t, PoseWriter& p) {
        float u = std::clamp(t / 0.4f, 0.0f, 1.0f);
        // Back-out easing: past 1 and settle.
        float k = 1.70158f;
        // v runs from -1 to 0, which gives scale 0 at the start and exactly 1 at the end, with a
        // peak of about 1.1 near 0.23 s.
        float v = u - 1;
        float s = 1 + v * v * ((k + 1) * v + k);
        p.Scale("", {s, s, s});
    });
}

ClipPtr Pop() {
    return Make("Pop", 0.3f, false, [](float t, PoseWriter& p) {
        float s = 1 + 0.3f * std::sin(Mathf::PI * std::clamp(t / 0.3f, 0.0f, 1.0f));
        p.Scale("", {s, s, s});
    });
}

ClipPtr NeedleSwing(const std::string& needle) {
    return Make("NeedleSwing", 1.6f, true,
                [needle](float t, PoseWriter& p) { p.RotateEuler(needle, 0, 0, 75 * std::sin(kTau * t / 1.6f)); });
}

ClipPtr StandingsShow(int place, float rowSpacing) {
    // The panel is already on screen from the race: it swells a little as
    // the result lands rather than vanishing and popping back in from nothing.
    return Make("Standing" + std::to_string(place), 0.5f, false, [place, rowSpacing](float t, PoseWriter& p) {
        float s = 1 + 0.05f * std::sin(Mathf::PI * Ramp(t, 0, 0.4f));
        p.Scale("", {s, s, 1});
        p.Move("", {0, 0, 0});  // at its own place in the layout
        // Places count from 1 and rows go downwards: place 3 with a spacing of 150 puts the
        // highlight at -300.
        p.Move("Highlight", {0, -rowSpacing * static_cast<float>(place - 1), 0});
        // The highlight pulses only from 0.3 s to 0.5 s, as the panel's own swell dies away.
        float pulse = 1 + 0.08f * std::sin(Mathf::PI * Ramp(t, 0.3f, 0.5f));
        p.Scale("Highlight", {pulse, pulse, 1});
    });
}

}  // namespace engine::ProceduralClips
