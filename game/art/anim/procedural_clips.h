// The game's clips, made in code. They assume the standard rig (bone names
// as in platform/render/mesh_data.h) standing in its bind pose with the arms
// hanging at the sides and every bone's rest frame aligned with the
// character: x to her right, y up, z forward. Bones a rig lacks are skipped,
// so one clip serves the bride, the groom and the catcher alike.
#pragma once

#include <string>

#include "platform/anim/animation_clip.h"

namespace engine::ProceduralClips {

// People.
ClipPtr Idle();
ClipPtr Run();
ClipPtr Walk();  // carries the character forward (root motion)
ClipPtr Jog();   // a heavier, slower run (muddy or torn dress)
ClipPtr Fall();
ClipPtr Fly();          // the veil flight: arms up holding the veil, legs trailing
ClipPtr Angel();        // fever: arms spread like wings; flaps "Wing.L"/"Wing.R" when present
ClipPtr Helicopter();   // one spin of the veil rotor overhead, then on to the flight
ClipPtr ObstacleHit();  // a stagger backwards
ClipPtr Kiss();
ClipPtr Cry();
ClipPtr ThrowReady();   // bouquet held high, waiting for the tap
ClipPtr Throw();        // the overhead throw; the bouquet leaves about 0.9 s in
ClipPtr Attack();       // a two-handed shove
ClipPtr Clapping();
ClipPtr Catch();        // a jump with the arms up
// The body's dirt: drives the value "Dirt" (1 dirty, 0 clean).
ClipPtr Dirty();
ClipPtr Clean();
// The horse's rig: "Hips" (root), "Neck", "Head", "Tail", and each leg as
// "FrontUpperLeg.L" / "FrontLowerLeg.L" ... "BackLowerLeg.R".
ClipPtr HorseIdle();
ClipPtr HorseRun();
// Props and UI, on the animator's own object.
ClipPtr Hold();          // the rest pose
ClipPtr Bob();           // a floating pickup bobbing and turning
ClipPtr Close();         // shrinks away to nothing
ClipPtr Action();        // an obstacle's punch: a quick shake and squash
ClipPtr PopIn();         // scales up from nothing with an overshoot
ClipPtr Pop();           // a scale bounce for a changed number
ClipPtr NeedleSwing(const std::string& needle);  // swings ±75° about the screen axis
// The standings panel, on screen since the race, swells a little as the
// result lands; its "Highlight" child slides to row `place`.
ClipPtr StandingsShow(int place, float rowSpacing);

}  // namespace engine::ProceduralClips
