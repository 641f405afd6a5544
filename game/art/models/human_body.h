// The skinned body pieces of a person on the human rig: head, neck, torso,
// arms, hands, legs and feet, each already weighted to its bones. Character
// builders put the pieces into their material slots (skin, clothes).
#pragma once

#include <vector>

#include "game/art/models/human_rig.h"

namespace engine {

struct BodyLook {
    bool feminine = true;  // waist and bust; otherwise a straighter, broader torso
    float headScale = 1.0f;
    float limbThickness = 1.0f;
    float belly = 0.0f;  // forward bulge of the waist, in metres (the father)
};

// Torsos are revolved profiles squashed front to back by this much.
inline constexpr float kTorsoDepth = 0.72f;

// The torso's (radius, height) profile, bottom to top, in model space.
std::vector<Vector2> TorsoProfile(const HumanShape& shape, const BodyLook& look);
// Where the head sphere sits and its half-axes.
Vector3 HeadCentre(const SkeletonData& rig, const BodyLook& look);
Vector3 HeadRadii(const SkeletonData& rig, const BodyLook& look);

struct HumanBodyPieces {
    MeshData head, neck, torso, arms, hands, legs, feet;
};
HumanBodyPieces BuildHumanBody(const SkeletonData& rig, const HumanShape& shape, const BodyLook& look);

// A revolved garment around the torso axis, squashed like the torso and
// weighted to the given bones.
MeshData MakeGarment(const std::vector<Vector2>& profile, const SkeletonData& rig,
                     std::initializer_list<const char*> bones, Color color = Color::white(), int slices = 20,
                     float reach = 0.06f);

}  // namespace engine
