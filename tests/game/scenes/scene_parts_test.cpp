// The part lookups of the scene builders: a model's part is found below it
// at any depth, and a missing one is said in the debug log once per run,
// however often it is looked for, until the run state is reset. And the
// bride they build: her clothes, each its own skinned mesh, move with her
// own bones.
#include "game/scenes/scene_parts.h"

#include <algorithm>
#include <cmath>

#include "platform/render/scene_renderer.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

using PartsTest = GameTest;

TEST_F(PartsTest, AMissingPartIsSaidOnceAndAPresentOneIsFound) {
    engine::GameObject* bride = scene_parts::Child("Bride", nullptr);
    engine::GameObject* crown = scene_parts::Child("Crown", scene_parts::Child("Head", bride));
    EXPECT_EQ(scene_parts::FindPart(bride, "Crown"), crown);
    EXPECT_TRUE(LogLines().empty());

    for (int k = 0; k < 3; ++k) EXPECT_EQ(scene_parts::FindPart(bride, "Saddle"), nullptr);
    EXPECT_EQ(scene_parts::FindPart(nullptr, "Saddle"), nullptr);
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"part Saddle missing below Bride", "part Saddle missing below nothing"}));

    ResetRunState();  // a new run says it again
    EXPECT_EQ(scene_parts::FindPart(bride, "Saddle"), nullptr);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"part Saddle missing below Bride"}));
}

// Each piece is bound to her skeleton by bone names: posed anyhow, every bone
// of a piece carries it exactly as her namesake bone carries her body. The
// pieces she wears are bound as she is built, the others the moment they
// are shown (a pick-up, mid-frame), before any frame draws them.
TEST_F(PartsTest, EveryPieceOfHerClothesMovesWithHerOwnBonesInAnyPose) {
    using engine::Quaternion;
    engine::GameObject* bride = scene_parts::SpawnBride();
    bride->transform()->localPosition = {3, 0.5f, -2};
    bride->transform()->localRotation = Quaternion::Euler(0, 70, 0);
    const struct {
        const char* bone;
        engine::Vector3 euler;
    } pose[] = {{"Spine", {12, 5, 0}},       {"Chest", {0, 15, 6}},      {"Head", {-20, 30, 0}},
                {"UpperLeg.L", {-45, 0, 5}}, {"LowerLeg.L", {35, 0, 0}}, {"Foot.R", {25, 10, 0}},
                {"UpperArm.R", {0, 0, 50}},  {"Hips", {0, -10, 4}}};
    for (const auto& p : pose)
        scene_parts::FindBelow(bride, p.bone)->transform()->localRotation =
            Quaternion::Euler(p.euler.x, p.euler.y, p.euler.z);

    const engine::ModelData& model = scene_parts::BrideModel();
    auto* body = scene_parts::FindBelow(bride, engine::BrideParts::Body)->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    std::vector<engine::Matrix4> hers;
    body->BoneMatrices(hers);
    for (const engine::BrideGarment& garment : scene_parts::BrideClothes()) {
        SCOPED_TRACE(garment.model.name);
        engine::GameObject* piece = scene_parts::FindBelow(bride, garment.model.name);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->activeSelf(), garment.worn);
        piece->SetActive(true);
        auto* mesh = piece->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
        ASSERT_NE(mesh, nullptr);
        const auto& bones = garment.model.skeleton.bones;
        ASSERT_EQ(mesh->bones.size(), bones.size());
        std::vector<engine::Matrix4> its;
        mesh->BoneMatrices(its);
        for (size_t i = 0; i < bones.size(); ++i) {
            SCOPED_TRACE(bones[i].name);
            EXPECT_EQ(mesh->bones[i], scene_parts::FindBelow(bride, bones[i].name)->transform()) << "not her bone";
            const int j = model.skeleton.Find(bones[i].name);
            ASSERT_GE(j, 0);
            float worst = 0;
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) worst = std::max(worst, std::fabs(its[i].at(r, c) - hers[j].at(r, c)));
            EXPECT_LT(worst, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace game::testing
