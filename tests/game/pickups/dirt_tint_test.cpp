// Mud on the bride: her body and clothes take the mud's colour while the
// splash lasts and come back clean, without touching a material she shares
// with another bride, and a dress put on while she is dirty is dirty too.
#include "game/pickups/dirt_tint.h"

#include "tests/game/pickups/outfit_fixture.h"

namespace game::testing {
namespace {

struct DirtTintTest : OutfitTest {
    DirtTint* Tint() {
        world.BeginBuild();
        auto* tint = clothes->gameObject()->AddComponent<DirtTint>();
        tint->outfit = clothes;
        tint->animator = clothes->bodyClipped->gameObject()->GetComponent<Animator>();
        world.EndBuild();
        return tint;
    }
    static bool Muddy(const std::shared_ptr<Material>& m) { return m && m->color.b < 0.8f; }
};

TEST_F(DirtTintTest, MudDarkensHerWhileItLastsAndLeavesSharedMaterialsClean) {
    DressedPlayer();
    // The plain dress shares its material with another bride's.
    auto shared = Material::Create(Color::white(), "SharedDress");
    auto* dressRenderer = clothes->dress->AddComponent<MeshRenderer>();
    dressRenderer->SetSharedMaterials({shared});
    auto* otherBride = world.CreateObject("OtherBride")->AddComponent<MeshRenderer>();
    otherBride->SetSharedMaterials({shared});
    Tint();

    Seconds(0.5);
    EXPECT_EQ(clothes->bodyClipped->sharedMaterials()[0], skin) << "clean before the splash";
    clothes->SetClothes(kMudPuddle);
    Seconds(0.5);
    for (const auto& m : clothes->bodyClipped->sharedMaterials()) EXPECT_TRUE(Muddy(m)) << m->name;
    EXPECT_TRUE(Muddy(dressRenderer->sharedMaterial()));
    EXPECT_EQ(clothes->bodyClipped->sharedMaterials()[0], clothes->bodyClipped->sharedMaterials()[1])
        << "two slots of one material keep sharing one tinted copy";
    EXPECT_EQ(skin->color, Color::white());
    EXPECT_EQ(shared->color, Color::white());
    EXPECT_EQ(otherBride->sharedMaterial(), shared);

    // The splash lasts 2.25 s, then the dirt fades out.
    Seconds(3);
    EXPECT_EQ(clothes->bodyClipped->sharedMaterials()[0], skin);
    EXPECT_EQ(clothes->bodyClipped->sharedMaterials()[1], skin);
    EXPECT_EQ(dressRenderer->sharedMaterial(), shared);
}

TEST_F(DirtTintTest, AGownPutOnWhileDirtyIsDirtyAndGivesBackItsOwnMaterial) {
    DressedPlayer();
    Tint();
    clothes->SetClothes(kMudPuddle);
    Seconds(0.5);
    // Under the gown the body wears the clipped skin; the outfit writes it into slot 0.
    clothes->SetClothes(kWeddingDress);
    Seconds(0.1);
    const auto& list = clothes->bodyClipped->sharedMaterials();
    EXPECT_NE(list[0], clipped);
    EXPECT_TRUE(Muddy(list[0])) << "the clipped skin is tinted too";
    EXPECT_EQ(clipped->color, Color::white());
    Seconds(3);
    EXPECT_EQ(clothes->bodyClipped->sharedMaterials()[0], clipped) << "the gown's skin, not the one before it";
    EXPECT_EQ(clothes->bodyClipped->sharedMaterials()[1], skin);
}

}  // namespace
}  // namespace game::testing
