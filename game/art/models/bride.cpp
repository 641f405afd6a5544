/*
 * Assembles the bride's model from a skeleton and a list of named parts. MakePersonFrame fixes the
 * body's measurements and rig, mesh builders make geometry from them, and the part helpers turn
 * each mesh into a ModelPart that is either skinned, fixed to one bone or free. BuildBride runs
 * these steps and sets which parts start visible. A part's colours are matched to its mesh's
 * submeshes by position, so slot numbers and colour lists have to change together.
 */
#include "game/art/models/bride.h"

#include "game/art/models/person_parts.h"
#include "platform/render/geometry/mesh_ops.h"
#include "platform/render/geometry/primitives.h"
#include "platform/render/geometry/skinning.h"

namespace engine {

// The rig is built from the same shape that is stored beside it, so anything measured from the
// frame agrees with its bones.
PersonFrame MakePersonFrame(const HumanShape& shape, const BodyLook& look) {
    return {shape, look, BuildHumanSkeleton(shape)};
}

ModelPart SkinnedPart(const std::string& name, MeshData mesh, std::vector<Color> slotColors, bool visible) {
    ModelPart p;
    p.name = name;
    p.mesh = std::move(mesh);
    p.slotColors = std::move(slotColors);
    // Gives each submesh exactly one colour: missing ones become white and surplus ones are
    // dropped. The count is read from p.mesh because the parameter has already been moved from.
    p.slotColors.resize(p.mesh.submeshes.size(), Color::white());
    p.visible = visible;
    return p;
}

// Takes a mesh modelled in place on the body and re-expresses it relative to the bone, so that it
// appears where it was modelled when the rig is in its bind pose.
ModelPart BonePart(const std::string& name, const MeshData& modelSpace, const SkeletonData& rig,
                   const std::string& bone, std::vector<Color> slotColors, bool visible) {
    ModelPart p;
    p.name = name;
    p.bone = rig.Find(bone);
    // An unknown bone gives a negative index; the identity pose then leaves the mesh in model
    // space and avoids indexing the poses with it.
    const BonePose pose = p.bone >= 0 ? BindPoses(rig)[p.bone] : BonePose{};
    const Quaternion inv = Quaternion::Inverse(pose.rotation);
    // Undoes the bind pose: inv * (v - position), written as a rotation followed by a shift. With
    // an unrotated bone at height 1.5, a vertex at 1.6 ends up at 0.1.
    p.mesh = Transformed(modelSpace, -(inv * pose.position), inv);
    p.slotColors = std::move(slotColors);
    p.slotColors.resize(p.mesh.submeshes.size(), Color::white());
    p.visible = visible;
    return p;
}

// For meshes already modelled around the bone's origin, which therefore need no conversion; using
// BonePart on them would shift them by the bind pose a second time.
ModelPart LocalBonePart(const std::string& name, MeshData boneSpace, const SkeletonData& rig, const std::string& bone,
                        std::vector<Color> slotColors, bool visible) {
    ModelPart p = SkinnedPart(name, std::move(boneSpace), std::move(slotColors), visible);
    p.bone = rig.Find(bone);
    return p;
}

ModelPart FreePart(const std::string& name, MeshData mesh, std::vector<Color> slotColors, Vector3 localPosition) {
    ModelPart p = SkinnedPart(name, std::move(mesh), std::move(slotColors));
    p.localPosition = localPosition;
    return p;
}

// Builds the face in model space, which is why BuildBride attaches it with BonePart. Slots are 0
// nose, 1 eyes and lashes, 2 eye lights, 3 blush and 4 lips, the order FaceColors returns.
MeshData MakeFaceMesh(const PersonFrame& f, bool lashes) {
    const Vector3 c = HeadCentre(f.rig, f.look), r = HeadRadii(f.rig, f.look);
    // Features sit on the front of the head ellipsoid, at fractions of its
    // half-axes, so they follow any head size.
    auto onHead = [&](float fx, float fy, float lift) {
        // Solves the unit sphere for depth: the eyes at 0.36 and 0.05 leave 0.868, so fz is about
        // 0.93. Points outside the outline fall back to 0, avoiding the root of a negative number.
        // A negative lift sinks the feature into the head.
        float zz = 1 - fx * fx - fy * fy;
        float fz = zz > 0 ? std::sqrt(zz) : 0;
        return c + Vector3{fx * r.x, fy * r.y, fz * r.z + lift * r.z};
    };
    MeshData m;
    m.Append(MakeEllipsoid(Vector3{0.09f, 0.12f, 0.1f} * r.x, 6, 4), onHead(0, -0.18f, -0.02f), Quaternion::identity(),
             Vector3::one(), 0);
    for (float side : {-1.0f, 1.0f}) {
        Vector3 eye = onHead(side * 0.36f, 0.05f, -0.06f);
        m.Append(MakeEllipsoid(Vector3{0.15f, 0.21f, 0.09f} * r.x, 8, 6), eye, Quaternion::identity(), Vector3::one(),
                 1);
        m.Append(MakeSphere(0.045f * r.x, 4, 3), eye + Vector3{side * 0.03f, 0.06f, 0.08f} * r.x,
                 Quaternion::identity(), Vector3::one(), 2);
        if (lashes) {
            // Lashes share the eyes' slot, so leaving them out does not change the number of
            // colours needed.
            m.Append(MakeLimb(eye + Vector3{-0.17f, 0.2f, 0.02f} * r.x, eye + Vector3{0.17f, 0.2f, 0.02f} * r.x,
                              0.02f * r.x, 0.02f * r.x, 4, 2),
                     Vector3::zero(), Quaternion::identity(), Vector3::one(), 1);
        }
        m.Append(MakeEllipsoid(Vector3{0.16f, 0.09f, 0.04f} * r.x, 6, 4), onHead(side * 0.58f, -0.25f, -0.03f),
                 Quaternion::Euler(0, side * -35.0f, 0), Vector3::one(), 3);
    }
    m.Append(MakeEllipsoid(Vector3{0.17f, 0.065f, 0.07f} * r.x, 8, 4), onHead(0, -0.48f, -0.05f),
             Quaternion::identity(), Vector3::one(), 4);
    return m;
}

std::vector<Color> FaceColors(const Palette::SkinTone& tone) {
    return {tone.skin, Palette::EyeDark, Color::white(), tone.blush, tone.lips};
}

ModelPart WomanBodyPart(const PersonFrame& f, const Palette::SkinTone& tone) {
    // The heights below are written for a body 1.7 tall and scaled by k for others.
    const float k = f.shape.height / 1.7f;
    HumanBodyPieces body = BuildHumanBody(f.rig, f.shape, f.look);
    // The torso carries a modest painted base of underwear so the body reads
    // dressed even with every outfit part hidden.
    AssignSlots(body.torso, 3, [&](Vector3 c) {
        // With k = 1, a point at height 1.2 lies in the bra band and gets slot 2, while one at
        // 1.05 stays skin in slot 0.
        bool briefs = c.y < 0.975f * k;
        bool bra = c.y > 1.145f * k && c.y < 1.265f * k;
        return briefs || bra ? 2 : 0;
    });
    MeshData mesh;
    mesh.Append(body.torso, Vector3::zero(), Quaternion::identity(), Vector3::one(), 0);
    // Legs and feet join the torso's skin in slot 0; head, neck, arms and hands go to slot 1, so
    // the two skin areas can be coloured separately.
    for (const MeshData* piece : {&body.legs, &body.feet}) mesh.Append(*piece, {}, {}, Vector3::one(), 0);
    for (const MeshData* piece : {&body.head, &body.neck, &body.arms, &body.hands})
        mesh.Append(*piece, {}, {}, Vector3::one(), 1);
    return SkinnedPart(BrideParts::Body, std::move(mesh), {tone.skin, tone.skin, Palette::Ivory});
}

namespace {

// The wings hang from bones of their own under the chest ("Wing.L",
// "Wing.R", at the feathers' roots), so the angel clip can flap them.
MeshData WingsOnTheirBones(SkeletonData& skeleton, const PersonFrame& f) {
    // Adds two bones to the given skeleton and returns a mesh weighted to them, so the mesh
    // belongs only with that skeleton.
    const float k = f.shape.height / 1.7f;
    const int chest = skeleton.Find("Chest");
    int wing[2];
    for (int i = 0; i < 2; ++i) {
        SkeletonData::Bone b;
        b.name = i == 0 ? "Wing.L" : "Wing.R";
        b.parent = chest;
        // The same offsets from the chest as the feather roots in MakeAngelWings; if they differ,
        // the wings no longer flap about their roots.
        b.localPosition = Vector3{(i == 0 ? -0.04f : 0.04f) * k, 0.13f * k, -0.12f * k};
        // Taken before the push, the current size is the index the new bone will have.
        wing[i] = static_cast<int>(skeleton.bones.size());
        skeleton.bones.push_back(b);
    }
    MeshData m = MakeAngelWings(f);
    // Binds everything to the left wing first, then the loop hands the vertices with positive x to
    // the right one. Bone indices are stored in 8 bits, so they must stay below 256.
    BindToBone(m, wing[0]);
    for (size_t v = 0; v < m.positions.size(); ++v)
        if (m.positions[v].x > 0) m.boneIndices[v][0] = static_cast<uint8_t>(wing[1]);
    return m;
}

}  // namespace

ModelData BuildBride(const std::string& skinToneName) {
    using namespace BrideParts;
    const Palette::SkinTone& tone = Palette::SkinToneNamed(skinToneName);
    const PersonFrame f = MakePersonFrame(HumanShape{}, BodyLook{});
    const float k = f.shape.height / 1.7f;

    ModelData model;
    model.name = "Bride";
    // A copy: the wings later append bones to it while f.rig stays as built. Indices looked up in
    // f.rig remain valid because the new bones go at the end.
    model.skeleton = f.rig;

    model.parts.push_back(WomanBodyPart(f, tone));
    model.parts.push_back(BonePart(Face, MakeFaceMesh(f, true), f.rig, "Head", FaceColors(tone)));

    ModelPart bouquet = LocalBonePart(Bouquet, MakeBouquetMesh(k), f.rig, "Hand.R",
                                      {Color::white(), Palette::Leaf, Palette::Pink}, false);
    {
        // Held in the fist, flowers up and tipped forward.
        Vector3 wrist = BonePosition(f.rig, "Hand.R"), elbow = BonePosition(f.rig, "LowerArm.R");
        // Direction of the forearm in model space, used directly as a hand offset because the
        // rig's rest frames are aligned with the character.
        Vector3 dir = (wrist - elbow).normalized();
        bouquet.localPosition = dir * (0.055f * k) + Vector3{0, 0, 0.03f * k};
        bouquet.localRotation = Quaternion::Euler(25, 0, 0);
    }
    model.parts.push_back(std::move(bouquet));

    ModelPart crown = LocalBonePart(Crown, MakeCrown(k), f.rig, "Head", {Palette::Gold, Palette::Pink}, false);
    crown.localPosition = Vector3{0, 0.3f * k, 0};  // sits on her hair, clear of the flag pole
    model.parts.push_back(std::move(crown));
    // Passes the model's own skeleton, not f.rig, since the wing bones must end up in the finished
    // model.
    model.parts.push_back(
        SkinnedPart(AngelWings, WingsOnTheirBones(model.skeleton, f), {Color::white(), Palette::Gold}, false));
    ModelPart rotor = LocalBonePart(HelicopterRotor, MakeHelicopterRotor(k), f.rig, "Head",
                                    {Color(1, 1, 1, 0.9f), Palette::Pink}, false);
    // 0.07 * k higher than the crown's origin, on the same bone.
    rotor.localPosition = Vector3{0, 0.37f * k, 0};
    model.parts.push_back(std::move(rotor));
    ModelPart flag =
        LocalBonePart(NameFlag, MakeNameFlag(k), f.rig, "Hips", {Color::white(), Color::white(), Palette::Gold}, true);
    flag.localPosition = Vector3{0, 0.95f * k, 0};
    model.parts.push_back(std::move(flag));
    return model;
}

}  // namespace engine
