/*
 * Builds the game's models in memory and checks their geometry, skeletons and colours by measuring
 * them. The catalogue tests walk all entries or a table of triangle budgets. The bride tests share
 * a fixture that builds her and her clothes and finds parts and bones by name. Whole parts are
 * measured through PartBounds, which brings vertices into model space at the rest pose, so its
 * numbers can be compared directly with bone positions from BindPoses. Up is y, she faces +z, and
 * her left is −x.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/art/models/bride.h"
#include "game/art/models/catalogue.h"
#include "game/art/models/palette.h"
#include "platform/render/geometry/mesh_ops.h"
#include "platform/render/geometry/skinning.h"
#include "tests/platform/render/geometry/mesh_checks.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Where a part's vertices are in the rest pose, in model space.
Bounds PartBounds(const ModelData& model, const ModelPart& part) {
    // A part with no bone keeps this default pose, so the result counts on a default BonePose
    // leaving points where they are.
    BonePose pose;
    if (part.bone >= 0) pose = BindPoses(model.skeleton)[part.bone];
    Bounds b;
    // The part's own rotation and offset come first, then the bone's rotation and position. With
    // no rotations, a vertex at y 0.1 in a part offset by 0.2 on a bone at y 1.5 ends at y 1.8.
    for (Vector3 p : part.mesh.positions)
        b.Add(pose.position + pose.rotation * (part.localPosition + part.localRotation * p));
    return b;
}

// Returns the first match, or nullptr when there is none. The pointer goes into m's own list, so
// it is good only while m lives and its parts are not changed.
const ModelPart* FindPart(const ModelData& m, const std::string& name) {
    for (const auto& p : m.parts)
        if (p.name == name) return &p;
    return nullptr;
}

TEST(Catalogue, EveryModelIsWellFormed) {
    std::set<std::string> names;
    for (const ModelEntry& entry : ModelCatalogue()) {
        SCOPED_TRACE(entry.name);
        // insert reports false in second when the name was there already, which is how a duplicate
        // shows.
        EXPECT_TRUE(names.insert(entry.name).second) << "listed twice";
        ModelData model = entry.build();
        EXPECT_EQ(model.name, entry.name);
        ASSERT_FALSE(model.parts.empty());

        const auto& bones = model.skeleton.bones;
        // Parents come before their children, so poses can be worked out in one forward pass. It
        // also makes bone 0 a root, as its parent has to be below 0.
        for (size_t i = 0; i < bones.size(); ++i) EXPECT_LT(bones[i].parent, static_cast<int>(i)) << bones[i].name;

        std::set<std::string> partNames;
        for (const ModelPart& part : model.parts) {
            SCOPED_TRACE(part.name);
            EXPECT_TRUE(partNames.insert(part.name).second) << "part name used twice";
            // A bone of −1 means two things: skinned in a model that has a skeleton, plain and
            // unattached in one that has none. Only the first kind needs weights.
            const bool skinned = !bones.empty() && part.bone < 0;
            ASSERT_TRUE(WellFormed(part.mesh, skinned ? bones.size() : 0));
            EXPECT_TRUE(WindingFollowsNormals(part.mesh));
            // One colour for each submesh.
            EXPECT_EQ(part.slotColors.size(), part.mesh.submeshes.size());
            // The cast keeps the comparison signed; as an unsigned number −1 would be huge and
            // fail. In a model without bones the count is 0, so any index from 0 up is refused.
            EXPECT_LT(part.bone, static_cast<int>(bones.size()));
            if (skinned) {
                for (const auto& w : part.mesh.boneWeights) {
                    int used = 0;
                    // Each comparison adds 1 or 0, so this counts the bones that really pull on
                    // the vertex and ignores slots of weight 0.
                    for (float x : w) used += x > 0;
                    ASSERT_LE(used, 4);
                }
            }
            Bounds b = PartBounds(model, part);
            // The limit is on the diagonal of the box, not on one side: a 3 × 4 × 12 part measures
            // 13 and fails. The lower bound catches a part collapsed to a point.
            float limit = entry.name == "Water" ? 1000.0f : 12.0f;
            EXPECT_LT(b.size().magnitude(), limit);
            EXPECT_GT(b.size().magnitude(), 0.01f);
        }
    }
}

TEST(Catalogue, BuildsByNameAndRefusesUnknownNames) {
    auto d = BuildModel("Diamond");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->name, "Diamond");
    EXPECT_FALSE(BuildModel("NoSuchModel").has_value());
}

TEST(Catalogue, StaysWithinTriangleBudgets) {
    struct Budget {
        const char* model;
        size_t maxTriangles;
    } budgets[] = {{"Diamond", 100},      {"TrackStraight", 300}, {"TrackPlatform", 300},
                   {"TrackRamp", 300},    {"TrackEdge", 300},     {"PickupVeil", 1500},
                   {"PickupDress", 1500}, {"PickupHeels", 1500},  {"ObstacleStack", 1500}};
    for (const auto& budget : budgets) {
        ModelData m = *BuildModel(budget.model);
        // The budget is for the whole model: triangles of all its parts are added, hidden ones
        // too, and a total equal to the budget still passes.
        size_t n = 0;
        for (const auto& p : m.parts) n += TriangleCount(p.mesh);
        EXPECT_LE(n, budget.maxTriangles) << budget.model;
    }
}

// GoogleTest makes a new fixture object for each test, so both builds run again every time and no
// test sees another's changes. References from Part stay good for the whole test, because they
// point into these members.
class BrideModel : public ::testing::Test {
protected:
    ModelData bride = BuildBride();
    std::vector<BrideGarment> clothes = BuildBrideClothes();
    // A part of her model, or the mesh of a piece of her clothes (in model
    // space at her rest pose, like her skinned parts).
    const ModelPart& Part(const std::string& name) {
        // Her own parts are searched first, and a garment is looked into only while nothing has
        // been found. The garment's model carries the plain name; the mesh inside it has the
        // suffix added.
        const ModelPart* p = FindPart(bride, name);
        for (const BrideGarment& g : clothes)
            if (!p && g.model.name == name) p = FindPart(g.model, name + kGarmentMeshSuffix);
        EXPECT_NE(p, nullptr) << name;
        // A missing name has already failed the test by now; her first part is returned only so
        // that the reference is valid and the other checks can run.
        return p ? *p : bride.parts.front();
    }
    // Where a bone's joint is in model space at the rest pose. An unknown name fails the test and
    // gives the origin.
    Vector3 Bone(const std::string& name) {
        int i = bride.skeleton.Find(name);
        EXPECT_GE(i, 0) << name;
        return i >= 0 ? BindPoses(bride.skeleton)[i].position : Vector3::zero();
    }
};

TEST_F(BrideModel, HasTheStandardRig) {
    const char* names[] = {"Hips",       "Spine",  "Chest",      "Neck",       "Head",       "Shoulder.L", "UpperArm.L",
                           "LowerArm.L", "Hand.L", "Shoulder.R", "UpperArm.R", "LowerArm.R", "Hand.R",     "UpperLeg.L",
                           "LowerLeg.L", "Foot.L", "UpperLeg.R", "LowerLeg.R", "Foot.R"};
    for (const char* n : names) EXPECT_GE(bride.skeleton.Find(n), 0) << n;
    EXPECT_EQ(bride.skeleton.bones[bride.skeleton.Find("Hips")].parent, -1);
    // Left is −x in a character facing +z with y up (left-handed).
    EXPECT_LT(Bone("Hand.L").x, -0.2f);
    EXPECT_GT(Bone("Hand.R").x, 0.2f);
    EXPECT_LT(Bone("Foot.L").x, 0);
    EXPECT_GT(Bone("Head").y, Bone("Chest").y);
    EXPECT_GT(Bone("Hips").y, Bone("LowerLeg.L").y);
}

TEST_F(BrideModel, StandsAboutOnePointSevenTallOnTheGround) {
    Bounds body = PartBounds(bride, Part(BrideParts::Body));
    EXPECT_NEAR(body.min.y, 0, 0.01f);
    EXPECT_NEAR(body.max.y, 1.7f, 0.05f);
    EXPECT_NEAR(body.centre().x, 0, 0.01f);
    // The box takes in the arms too, so this also limits how far they stand out from her sides.
    EXPECT_LT(body.size().x, 1.2f);
}

TEST_F(BrideModel, FacesPlusZ) {
    // The face is on the front of the head, and the feet point forward.
    Bounds face = PartBounds(bride, Part(BrideParts::Face));
    // The rearmost point of the face is compared, so the whole part has to lie at least 0.05 in
    // front of the head bone.
    EXPECT_GT(face.min.z, Bone("Head").z + 0.05f);
    const ModelPart& body = Part(BrideParts::Body);
    // The raw positions can be used here because the body is skinned and its vertices are in model
    // space already. Those below 0.06 are the soles: they reach more than 0.12 forward but less
    // than 0.08 back, so feet turned the wrong way fail.
    Bounds feet;
    for (Vector3 p : body.mesh.positions)
        if (p.y < 0.06f) feet.Add(p);
    EXPECT_GT(feet.max.z, 0.12f);
    EXPECT_GT(feet.min.z, -0.08f);
}

TEST_F(BrideModel, HasEveryPartWithTheRightStart) {
    struct Expect {
        const char* name;
        bool visible;
        const char* bone;  // nullptr: skinned
    } parts[] = {
        {BrideParts::Body, true, nullptr},        {BrideParts::Face, true, "Head"},
        {BrideParts::Bouquet, false, "Hand.R"},   {BrideParts::Crown, false, "Head"},
        {BrideParts::AngelWings, false, nullptr}, {BrideParts::HelicopterRotor, false, "Head"},
        {BrideParts::NameFlag, true, "Hips"},
    };
    for (const auto& e : parts) {
        SCOPED_TRACE(e.name);
        const ModelPart* p = FindPart(bride, e.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->visible, e.visible);
        // Bone names are turned into indices through her skeleton, so the table does not depend on
        // the order of the bones.
        EXPECT_EQ(p->bone, e.bone ? bride.skeleton.Find(e.bone) : -1);
    }
    // With each name found above, an equal count means she has no part that the table leaves out.
    EXPECT_EQ(bride.parts.size(), std::size(parts));
    // The body's first two slots are skin (the shop swaps both), a third
    // holds the painted underwear.
    EXPECT_GE(Part(BrideParts::Body).mesh.submeshes.size(), 3u);
}

// Each piece of her clothes comes as its own model, the way clothes made
// apart from her would: a skeleton of only the bones it moves with, named
// as hers and at her rest pose, which the game maps onto hers by name.
TEST_F(BrideModel, EveryPieceOfHerClothesIsAModelOfItsOwn) {
    struct Expect {
        const char* name;
        bool worn;
        std::vector<const char*> bones;  // some it must move with
    } pieces[] = {
        {BrideParts::PlainDress, true, {"Hips", "Chest", "UpperLeg.L"}},
        {BrideParts::Underwear, true, {"Hips", "Chest"}},
        {BrideParts::WeddingDress1, false, {"Hips", "Chest"}},
        {BrideParts::WeddingDress2, false, {"Hips", "UpperLeg.R"}},
        {BrideParts::WeddingDress3, false, {"Hips"}},
        {BrideParts::WeddingDress4, false, {"Hips", "UpperArm.L", "UpperArm.R"}},
        {BrideParts::WeddingDress5, false, {"Hips"}},
        {BrideParts::TornDress, false, {"Hips"}},
        {BrideParts::Veil, false, {"Head"}},
        {BrideParts::Heels, false, {"Foot.L", "Foot.R"}},
        {BrideParts::Hair1, true, {"Head"}},
        {BrideParts::Hair2, false, {"Head"}},
        {BrideParts::Hair3, false, {"Head"}},
        {BrideParts::Hair4, false, {"Head"}},
    };
    // Stops here on a mismatch, because the loop uses one index for both lists. The table
    // therefore has to be in the order in which BuildBrideClothes returns the pieces.
    ASSERT_EQ(clothes.size(), std::size(pieces));
    const std::vector<BonePose> rest = BindPoses(bride.skeleton);
    for (size_t i = 0; i < clothes.size(); ++i) {
        const ModelData& piece = clothes[i].model;
        SCOPED_TRACE(piece.name);
        EXPECT_EQ(piece.name, pieces[i].name);
        EXPECT_EQ(clothes[i].worn, pieces[i].worn);
        ASSERT_EQ(piece.parts.size(), 1u);
        const ModelPart& mesh = piece.parts[0];
        EXPECT_EQ(mesh.name, piece.name + kGarmentMeshSuffix);
        EXPECT_EQ(mesh.bone, -1);
        EXPECT_TRUE(mesh.visible) << "the piece's object is shown and hidden, not its mesh";
        const auto& bones = piece.skeleton.bones;
        // This has to hold before the bone indices of the mesh are used below to index weighted.
        ASSERT_TRUE(WellFormed(mesh.mesh, bones.size()));
        EXPECT_LT(bones.size(), bride.skeleton.bones.size()) << "only the bones it moves with";
        // Marks each bone that pulls on at least one vertex, so that a bone brought along for
        // nothing is noticed at the end.
        std::vector<bool> weighted(bones.size(), false);
        for (size_t v = 0; v < mesh.mesh.boneIndices.size(); ++v)
            for (int j = 0; j < 4; ++j)
                if (mesh.mesh.boneWeights[v][j] > 0) weighted[mesh.mesh.boneIndices[v][j]] = true;
        for (size_t b = 0; b < bones.size(); ++b) {
            SCOPED_TRACE(bones[b].name);
            const int hers = bride.skeleton.Find(bones[b].name);
            ASSERT_GE(hers, 0) << "a bone she does not have";
            // The piece's skeleton is flat: each bone is a root. Its local position is thus its
            // place in model space, which is why it can be compared with her rest pose and not
            // with her bone's local offset.
            EXPECT_EQ(bones[b].parent, -1);
            EXPECT_LT(Vector3::Distance(bones[b].localPosition, rest[hers].position), 1e-5f);
            EXPECT_EQ(bones[b].localRotation, rest[hers].rotation);
            EXPECT_TRUE(weighted[b]) << "a bone nothing moves with";
        }
        // The listed bones are a sample that has to be present; others may be there as well.
        for (const char* name : pieces[i].bones) {
            bool has = false;
            for (const auto& b : bones) has = has || b.name == name;
            EXPECT_TRUE(has) << name;
        }
    }
}

TEST_F(BrideModel, WeddingDressesHaveDifferentSilhouettes) {
    // Hem width at knee height and at the floor, and the back's reach.
    struct Shape {
        // The widths are the greatest distance from the middle, so half of the full width; back is
        // the lowest z, more negative the further it trails.
        float kneeWidth, floorWidth, back, lowest;
    };
    auto shape = [&](const char* name) {
        // lowest starts above any hem so that the first vertex replaces it. The others start at 0
        // and stay there if no vertex qualifies, as the floor width does for a dress that ends
        // higher up.
        Shape s{0, 0, 0, 10};
        for (Vector3 p : Part(name).mesh.positions) {
            // Knee height is the band from 0.40 to 0.50. A vertex at x −0.3, y 0.47 counts and
            // gives a width of 0.3.
            if (std::fabs(p.y - 0.45f) < 0.05f) s.kneeWidth = std::max(s.kneeWidth, std::fabs(p.x));
            if (p.y < 0.1f) s.floorWidth = std::max(s.floorWidth, std::fabs(p.x));
            s.back = std::min(s.back, p.z);
            s.lowest = std::min(s.lowest, p.y);
        }
        return s;
    };
    Shape ball = shape(BrideParts::WeddingDress1), mermaid = shape(BrideParts::WeddingDress2),
          train = shape(BrideParts::WeddingDress3), shortDress = shape(BrideParts::WeddingDress4);
    EXPECT_GT(ball.kneeWidth, mermaid.kneeWidth + 0.15f);     // the mermaid hugs the knees
    EXPECT_GT(mermaid.floorWidth, mermaid.kneeWidth + 0.1f);  // and flares below
    EXPECT_LT(train.back, ball.back - 0.3f);                  // the train trails behind
    EXPECT_GT(shortDress.lowest, 0.5f);                       // the short one ends above the knee
    EXPECT_LT(ball.lowest, 0.05f);
}

TEST_F(BrideModel, SkinWeightsFollowTheNearestLimb) {
    // A vertex at the left wrist moves with the left arm, one at the right
    // ankle with the right leg: no weight leaks across the body.
    const ModelPart& body = Part(BrideParts::Body);
    // Both bones count as the left arm, because the wrist is the joint between them and its
    // vertices may share their weight.
    const int handL = bride.skeleton.Find("Hand.L"), lowerArmL = bride.skeleton.Find("LowerArm.L");
    const Vector3 wrist = Bone("Hand.L"), ankle = Bone("Foot.R");
    for (size_t i = 0; i < body.mesh.positions.size(); ++i) {
        Vector3 p = body.mesh.positions[i];
        float leftArm = 0, rightSide = 0;
        for (int k = 0; k < 4; ++k) {
            // The bone's name is looked up even for a slot of weight 0, so unused slots need a
            // valid index too.
            int b = body.mesh.boneIndices[i][k];
            float w = body.mesh.boneWeights[i][k];
            const std::string& n = bride.skeleton.bones[b].name;
            if (b == handL || b == lowerArmL) leftArm += w;
            // Bones on her right are told by the ending of their names; middle ones such as Hips
            // count for neither side.
            if (n.size() > 2 && n.substr(n.size() - 2) == ".R") rightSide += w;
        }
        // Weights of 0.6 on the hand and 0.37 on the lower arm give 0.97 and pass; with 0.1 on the
        // chest at most 0.9 is left, which fails.
        if (Vector3::Distance(p, wrist) < 0.05f) {
            EXPECT_GT(leftArm, 0.95f) << i;
        }
        if (Vector3::Distance(p, ankle) < 0.06f) {
            EXPECT_GT(rightSide, 0.95f) << i;
        }
    }
}

TEST_F(BrideModel, AccessoriesSitWhereTheyBelong) {
    Bounds crown = PartBounds(bride, Part(BrideParts::Crown));
    // The hair belongs to another model, yet it can be measured with hers: its mesh has bone −1,
    // so PartBounds does not look into the skeleton. An index into the garment's own skeleton
    // would pick the wrong bone here.
    Bounds hair = PartBounds(bride, Part(BrideParts::Hair1));
    EXPECT_GT(crown.min.y, hair.max.y);  // floats over the head
    Bounds flag = PartBounds(bride, Part(BrideParts::NameFlag));
    EXPECT_GT(flag.max.y, 2.0f);
    EXPECT_FALSE(Part(BrideParts::NameFlag).mesh.uvs.empty());
    Bounds bouquet = PartBounds(bride, Part(BrideParts::Bouquet));
    EXPECT_LT(Vector3::Distance(bouquet.centre(), Bone("Hand.R")), 0.25f);
    Bounds wings = PartBounds(bride, Part(BrideParts::AngelWings));
    EXPECT_LT(wings.centre().z, -0.1f);  // on her back
    EXPECT_GT(wings.size().x, 0.6f);
    Bounds veil = PartBounds(bride, Part(BrideParts::Veil));
    EXPECT_LT(veil.min.z, Bone("Head").z - 0.1f);
}

// The clips bend bones from a rest pose with the arms down and swing the
// wings on bones of their own; an A-pose or rigid wings would break them.
TEST_F(BrideModel, RestPoseIsTheOneTheClipsBendFrom) {
    for (const char* side : {".L", ".R"}) {
        SCOPED_TRACE(side);
        Vector3 arm = Bone(std::string("Hand") + side) - Bone(std::string("UpperArm") + side);
        // A hand 0.5 below the shoulder joint and 0.05 to the side is about 6° off and passes; 0.1
        // to the side is about 11° and fails.
        EXPECT_LT(Vector3::Angle(arm, Vector3::down()), 10.0f);
    }
    // With no rotation in any bone, a bone's rest position is simply the sum of the offsets down
    // its chain.
    for (const auto& b : bride.skeleton.bones) EXPECT_EQ(b.localRotation, Quaternion::identity()) << b.name;
    const int left = bride.skeleton.Find("Wing.L"), right = bride.skeleton.Find("Wing.R");
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    EXPECT_EQ(bride.skeleton.bones[left].parent, bride.skeleton.Find("Chest"));
    const MeshData& wings = Part(BrideParts::AngelWings).mesh;
    ASSERT_EQ(wings.boneIndices.size(), wings.positions.size());
    for (size_t v = 0; v < wings.positions.size(); ++v) {
        // Each wing is rigid on one bone, chosen by the side the vertex is on; a vertex at exactly
        // x = 0 belongs to the right wing.
        ASSERT_EQ(wings.boneIndices[v][0], wings.positions[v].x < 0 ? left : right) << v;
        ASSERT_EQ(wings.boneWeights[v][0], 1.0f);
    }
}

// The flag picture goes on the cloth upright, and unmirrored from either side.
TEST_F(BrideModel, FlagClothShowsItsPictureUpright) {
    const MeshData& flag = Part(BrideParts::NameFlag).mesh;
    // The cloth is submesh 1, so there have to be at least two.
    ASSERT_GE(flag.submeshes.size(), 2u);
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing > 0 ? "seen from in front of her" : "seen from behind her");
        // Corners of the cloth whose normal is within 60° of the viewed direction. A vertex has
        // one normal, so each side needs vertices of its own, and that is what lets the two sides
        // carry different uvs.
        std::vector<uint32_t> face;
        for (uint32_t i : flag.submeshes[1])
            if (flag.normals[i].z * facing > 0.5f) face.push_back(i);
        ASSERT_FALSE(face.empty());
        // Ties keep the first corner found, so top may be either upper corner. For that reason
        // only v is compared between top and bottom, and only u between left and right.
        uint32_t top = face[0], bottom = face[0], left = face[0], right = face[0];
        for (uint32_t i : face) {
            if (flag.positions[i].y > flag.positions[top].y) top = i;
            if (flag.positions[i].y < flag.positions[bottom].y) bottom = i;
            if (flag.positions[i].x < flag.positions[left].x) left = i;
            if (flag.positions[i].x > flag.positions[right].x) right = i;
        }
        EXPECT_LT(flag.uvs[top].y, flag.uvs[bottom].y);  // v = 0 is the picture's top row
        // A viewer in front of her has +x on the left; one behind her, on the right.
        if (facing > 0)
            EXPECT_GT(flag.uvs[left].x, flag.uvs[right].x);
        else
            EXPECT_LT(flag.uvs[left].x, flag.uvs[right].x);
    }
}

TEST_F(BrideModel, DressedForTheRaceStaysLight) {
    // Counts what is shown at the start: her visible parts and the garments marked as worn. Hidden
    // accessories and unworn dresses are left out.
    size_t n = 0;
    for (const auto& p : bride.parts)
        if (p.visible) n += TriangleCount(p.mesh);
    for (const BrideGarment& g : clothes)
        if (g.worn) n += TriangleCount(g.model.parts[0].mesh);
    EXPECT_LT(n, 4000u);
}

TEST(OtherCharacters, StandOnTheGroundFacingForward) {
    struct Expect {
        const char* name;
        float minHeight, maxHeight;
    } cases[] = {{"Groom", 1.8f, 1.95f},
                 {"Father", 1.7f, 1.9f},
                 {"BouquetCatcher", 1.55f, 1.8f},
                 {"MotherInLaw", 1.5f, 1.75f},
                 {"Horse", 1.5f, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModelData m = *BuildModel(c.name);
        Bounds body = PartBounds(m, *FindPart(m, "Body"));
        EXPECT_NEAR(body.min.y, 0, 0.02f);
        EXPECT_GT(body.max.y, c.minHeight);
        EXPECT_LT(body.max.y, c.maxHeight);
        EXPECT_GE(m.skeleton.Find("Head"), 0);
        // The head is forward of (or over) the hips.
        Vector3 head = BindPoses(m.skeleton)[m.skeleton.Find("Head")].position;
        Vector3 hips = BindPoses(m.skeleton)[m.skeleton.Find("Hips")].position;
        // Equality is allowed for a figure whose head is straight above its hips.
        EXPECT_GE(head.z, hips.z);
    }
}

TEST(Palette, SkinTonesRunLightToDark) {
    const auto& tones = Palette::SkinTones();
    ASSERT_GE(tones.size(), 4u);
    std::set<std::string> names;
    for (const auto& t : tones) names.insert(t.name);
    for (const char* n : {"Light", "Medium", "Tan", "Dark"}) EXPECT_TRUE(names.count(n)) << n;
    // A weighted brightness in which green counts most and blue least. The weights add up to 1, so
    // a colour of 0.9, 0.7, 0.6 gives 0.27 + 0.42 + 0.06 = 0.75.
    auto lum = [](Color c) { return 0.3f * c.r + 0.6f * c.g + 0.1f * c.b; };
    // Each tone has to be darker than the one before it; two equally bright neighbours fail.
    for (size_t i = 1; i < tones.size(); ++i) EXPECT_LT(lum(tones[i].skin), lum(tones[i - 1].skin)) << tones[i].name;
    EXPECT_EQ(Palette::SkinToneNamed("Tan").name, "Tan");
    // Unlike BuildModel, an unknown name here falls back to a tone that exists.
    EXPECT_EQ(Palette::SkinToneNamed("nope").name, "Light");
}

}  // namespace
