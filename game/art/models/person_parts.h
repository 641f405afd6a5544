// Building blocks shared by the bride and the other people: the frame a
// person is built in, part constructors, and the outfit, hair and
// accessory meshes (all in model space around the rest pose).
#pragma once

#include <string>
#include <vector>

#include "game/art/models/human_body.h"
#include "game/art/models/palette.h"

namespace engine {

struct PersonFrame {
    HumanShape shape;
    BodyLook look;
    SkeletonData rig;
};
PersonFrame MakePersonFrame(const HumanShape& shape, const BodyLook& look);

// A part skinned to the model's skeleton (bone = −1).
ModelPart SkinnedPart(const std::string& name, MeshData mesh, std::vector<Color> slotColors, bool visible = true);
// A part rigidly on a bone; `modelSpace` is built around the rest pose and
// re-expressed in the bone's space.
ModelPart BonePart(const std::string& name, const MeshData& modelSpace, const SkeletonData& rig,
                   const std::string& bone, std::vector<Color> slotColors, bool visible = true);
// A part rigidly on a bone whose mesh is already in the bone's space
// (placed further by the part's local position and rotation).
ModelPart LocalBonePart(const std::string& name, MeshData boneSpace, const SkeletonData& rig, const std::string& bone,
                        std::vector<Color> slotColors, bool visible = true);
// A part of a model without a skeleton.
ModelPart FreePart(const std::string& name, MeshData mesh, std::vector<Color> slotColors,
                   Vector3 localPosition = Vector3::zero());

// A woman's skinned "Body": slots skin (torso, legs, feet), skin (head,
// neck, arms, hands), a painted base of underwear.
ModelPart WomanBodyPart(const PersonFrame& f, const Palette::SkinTone& tone);

// Face on the head: slots skin (nose), eyes, eye lights, blush, lips.
MeshData MakeFaceMesh(const PersonFrame& f, bool lashes);
std::vector<Color> FaceColors(const Palette::SkinTone& tone);

// Outfits, each skinned to the rig. Slot 0 is the fabric the game recolours.
MeshData MakePlainDress(const PersonFrame& f);    // slots: fabric, trim
MeshData MakeUnderwear(const PersonFrame& f);     // slot: fabric
MeshData MakeBallGown(const PersonFrame& f);      // slots: fabric, sash
MeshData MakeMermaidDress(const PersonFrame& f);  // slots: fabric, lace
MeshData MakeTrainDress(const PersonFrame& f);    // slots: fabric, sash
MeshData MakeShortDress(const PersonFrame& f);    // slots: fabric, bow
MeshData MakeTeaDress(const PersonFrame& f);      // slots: fabric, sash and bow
MeshData MakeTornDress(const PersonFrame& f);     // slot: fabric
MeshData MakeHeels(const PersonFrame& f);         // slots: shoe, bow

// Hair styles in model space, for a part on "Head". Slots: hair, accent.
enum class HairStyle { LongStraight, Bun, Ponytail, Bob, ShortMale, GreyBun, Braid, TwinBuns, SidePonytail, CurlyBob };
MeshData MakeHair(const PersonFrame& f, HairStyle style);

// Accessories in model space. Slots listed after each.
MeshData MakeVeil(const PersonFrame& f);        // veil, tiara
MeshData MakeCrown(float scale);                // gold, gems — centred at the origin
MeshData MakeAngelWings(const PersonFrame& f);  // feathers
MeshData MakeHelicopterRotor(float scale);      // blades, hub — centred on the axis
MeshData MakeNameFlag(float scale);             // pole, cloth, knob — pole foot at the origin
MeshData MakeBouquetMesh(float scale);          // flowers, leaves, ribbon — handle centre at the origin

}  // namespace engine
