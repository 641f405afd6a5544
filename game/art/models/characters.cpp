/*
 * Assembles four people as ModelData, each from a PersonFrame holding the rig, shape and look that
 * its parts are built against. A builder copies the rig into the model, then pushes a body, a face
 * and hair on the "Head" bone and, for the women, a dress and something for the right hand. The
 * men's bodies come from SuitedBody, which merges body pieces and suit details into one mesh by
 * material slot. A slot is an index into the part's colour list, so slot numbers and list order
 * must change together.
 */
#include "game/art/models/characters.h"

#include "game/art/models/person_parts.h"
#include "platform/render/geometry/mesh_ops.h"
#include "platform/render/geometry/primitives.h"

namespace engine {

namespace {

// Filled by position in the builders. All five members are Colors, so a changed order would still
// compile and quietly recolour the suit.
struct SuitColors {
    Color suit, shirt, shoes, tie, flower;
};

// A man's body dressed in a suit: the torso, arms and legs are the suit.
ModelPart SuitedBody(const PersonFrame& f, const Palette::SkinTone& tone, const SuitColors& c) {
    // The measurements below are written for a person 1.7 tall and scaled by k; the groom at 1.85
    // gets k = 1.088.
    const float k = f.shape.height / 1.7f;
    HumanBodyPieces body = BuildHumanBody(f.rig, f.shape, f.look);
    MeshData mesh;
    // The last argument of Append is the slot, so the pieces that show skin share slot 0 and those
    // covered by cloth share slot 1.
    for (const MeshData* piece : {&body.head, &body.neck, &body.hands}) mesh.Append(*piece, {}, {}, Vector3::one(), 0);
    for (const MeshData* piece : {&body.torso, &body.arms, &body.legs}) mesh.Append(*piece, {}, {}, Vector3::one(), 1);
    mesh.Append(body.feet, {}, {}, Vector3::one(), 3);

    // Shirt front, bow tie and a flower in the buttonhole, on the chest.
    const float front = 0.16f * f.shape.shoulderWidth * k * kTorsoDepth;
    // The shirt is centred at 0.93 of front, and its half-depth of 0.02 * k carries it out past
    // the chest. For the groom front is 0.16 * 1.22 * 1.088 * 0.72 = 0.153, so the shirt reaches
    // 0.142 + 0.022 = 0.164.
    MeshData shirt = MakeEllipsoid(Vector3{0.055f, 0.11f, 0.02f} * k, 8, 6);
    shirt = Transformed(shirt, {0, 1.25f * k, front * 0.93f});
    MeshData tie;
    // Opposite quarter turns lay the two cones along x as mirror images, one on each side of the
    // knot.
    for (float s : {-1.0f, 1.0f})
        tie.Append(MakeCone(0.022f * k, 0.045f * k, 6), {s * 0.002f * k, 1.33f * k, front * 0.92f + 0.02f * k},
                   Quaternion::Euler(0, 0, s * 90.0f));
    tie.Append(MakeSphere(0.012f * k, 6, 4), {0, 1.33f * k, front * 0.92f + 0.022f * k});
    MeshData flower = MakeSphere(0.02f * k, 6, 4);
    flower = Transformed(flower, {-0.1f * k, 1.27f * k, front * 0.8f + 0.012f * k});
    // Weights depend on position, so the details are skinned only once they are in place on the
    // chest, and before they join a mesh that is already weighted.
    for (MeshData* piece : {&shirt, &tie, &flower}) SkinToSegments(*piece, HumanSegments(f.rig, {"Chest", "Neck"}));
    mesh.Append(shirt, {}, {}, Vector3::one(), 2);
    mesh.Append(tie, {}, {}, Vector3::one(), 4);
    mesh.Append(flower, {}, {}, Vector3::one(), 5);
    return SkinnedPart("Body", std::move(mesh), {tone.skin, c.suit, c.shirt, c.shoes, c.tie, c.flower});
}

// Listed in the slot order of the face mesh. The blush is kept at 0.35 alpha, and the lips go 60
// percent of the way to the skin tone, which leaves them faint.
std::vector<Color> ManFaceColors(const Palette::SkinTone& tone) {
    return {tone.skin, Palette::EyeDark, Color::white(), Color(tone.blush.r, tone.blush.g, tone.blush.b, 0.35f),
            Color::Lerp(tone.lips, tone.skin, 0.6f)};
}

}  // namespace

ModelData BuildGroom() {
    const PersonFrame f = MakePersonFrame({1.85f, 1.22f, 0.98f, 82.0f}, {false, 1.0f, 1.15f, 0.0f});
    const auto& tone = Palette::SkinToneNamed("Medium");
    ModelData m;
    m.name = "Groom";
    m.skeleton = f.rig;
    m.parts.push_back(SuitedBody(
        f, tone, {Color::Bytes(60, 72, 120), Color::white(), Palette::Charcoal, Palette::Charcoal, Palette::Pink}));
    m.parts.push_back(BonePart("Face", MakeFaceMesh(f, false), f.rig, "Head", ManFaceColors(tone)));
    m.parts.push_back(
        BonePart("Hair", MakeHair(f, HairStyle::ShortMale), f.rig, "Head", {Color::Bytes(70, 45, 30), Color::white()}));
    return m;
}

ModelData BuildFather() {
    const PersonFrame f = MakePersonFrame({1.78f, 1.2f, 1.05f, 80.0f}, {false, 1.0f, 1.15f, 0.07f});
    const auto& tone = Palette::SkinToneNamed("Fair");
    ModelData m;
    m.name = "Father";
    m.skeleton = f.rig;
    m.parts.push_back(SuitedBody(f, tone,
                                 {Color::Bytes(150, 150, 165), Color::white(), Palette::Charcoal,
                                  Color::Bytes(120, 160, 230), Palette::Lavender}));
    m.parts.push_back(BonePart("Face", MakeFaceMesh(f, false), f.rig, "Head", ManFaceColors(tone)));
    MeshData hair = MakeHair(f, HairStyle::ShortMale);
    const Vector3 c = HeadCentre(f.rig, f.look), r = HeadRadii(f.rig, f.look);
    // Every measure is a fraction of r.x, so the moustache grows with the head. Each half extends
    // 0.3 sideways from a centre at 0.2, so the two overlap in the middle, and the opposite 15
    // degree tilts lower the outer ends.
    MeshData moustache;
    for (float s : {-1.0f, 1.0f})
        moustache.Append(MakeEllipsoid(Vector3{0.3f, 0.1f, 0.12f} * r.x, 8, 4),
                         c + Vector3{s * 0.2f, -0.4f, 0.9f} * r.x, Quaternion::Euler(0, 0, s * -15.0f));
    // Merged into slot 0, the moustache takes the hair's grey and needs no part of its own.
    hair.Append(moustache, {}, {}, Vector3::one(), 0);
    m.parts.push_back(BonePart("Hair", hair, f.rig, "Head", {Color::Bytes(200, 200, 205), Color::white()}));
    return m;
}

ModelData BuildBouquetCatcher() {
    const PersonFrame f = MakePersonFrame({1.66f, 1.0f, 1.0f, 84.0f}, {});
    const auto& tone = Palette::SkinToneNamed("Tan");
    const float k = f.shape.height / 1.7f;
    ModelData m;
    m.name = "BouquetCatcher";
    m.skeleton = f.rig;
    m.parts.push_back(WomanBodyPart(f, tone));
    m.parts.push_back(BonePart("Face", MakeFaceMesh(f, true), f.rig, "Head", FaceColors(tone)));
    m.parts.push_back(SkinnedPart("Dress", MakePlainDress(f), {Palette::Lavender, Color::white()}));
    m.parts.push_back(BonePart("Hair", MakeHair(f, HairStyle::Ponytail), f.rig, "Head",
                               {Palette::HairColors()[1], Palette::HotPink}));
    ModelPart bouquet = LocalBonePart("Bouquet", MakeBouquetMesh(k), f.rig, "Hand.R",
                                      {Color::white(), Palette::Leaf, Palette::Pink}, false);
    // The offset runs along the hand bone's axes, which match the model's in the rest pose: a
    // little outward, up and forward.
    bouquet.localPosition = Vector3{0.03f, 0.02f, 0.05f} * k;
    m.parts.push_back(std::move(bouquet));
    return m;
}

ModelData BuildMotherInLaw() {
    // The arms drop only 74 degrees, so with k = 0.953 the wrists stand 0.5 * 0.953 * cos 74 =
    // 0.131 out from the upper arm joints, making room for hips 1.3 times the bride's width.
    const PersonFrame f = MakePersonFrame({1.62f, 1.12f, 1.3f, 74.0f}, {true, 1.08f, 1.2f, 0.05f});
    const auto& tone = Palette::SkinToneNamed("Fair");
    const float k = f.shape.height / 1.7f;
    ModelData m;
    m.name = "MotherInLaw";
    m.skeleton = f.rig;
    m.parts.push_back(WomanBodyPart(f, tone));
    m.parts.push_back(BonePart("Face", MakeFaceMesh(f, true), f.rig, "Head", FaceColors(tone)));
    m.parts.push_back(SkinnedPart("Dress", MakePlainDress(f), {Palette::DangerRed, Palette::DangerOrange}));
    m.parts.push_back(BonePart("Hair", MakeHair(f, HairStyle::GreyBun), f.rig, "Head",
                               {Color::Bytes(190, 190, 200), Palette::DangerOrange}));
    // A rolling pin held up in the right hand.
    MeshData pin;
    pin.Append(MakeCapsule(0.035f * k, 0.3f * k, 10, 6));
    for (float s : {-1.0f, 1.0f}) pin.Append(MakeCapsule(0.014f * k, 0.1f * k, 6, 4), {0, s * 0.19f * k, 0});
    ModelPart rolling = LocalBonePart("RollingPin", pin, f.rig, "Hand.R", {Palette::Wood}, true);
    rolling.localPosition = Vector3{0.05f, -0.02f, 0.04f} * k;
    // The pin is built along y, with a handle at either end, so a quarter turn about x lays it
    // along the hand's z axis.
    rolling.localRotation = Quaternion::Euler(90, 0, 0);
    m.parts.push_back(std::move(rolling));
    return m;
}

}  // namespace engine
