// Shared materials versus per-renderer copies, without drawing.
#include <gtest/gtest.h>

#include "platform/render/material.h"
#include "platform/render/scene_renderer.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

// The test framework builds a new fixture for each test, so edits to the world or to these two
// materials never carry over into the next one.
class MaterialsTest : public ::testing::Test {
protected:
    // Only the list is moved in. Its pointers still lead to the caller's materials, so two
    // renderers given the same pointer share one material.
    MeshRenderer* Renderer(const char* name, std::vector<std::shared_ptr<Material>> mats) {
        auto* r = world.CreateObject(name)->AddComponent<MeshRenderer>();
        r->SetSharedMaterials(std::move(mats));
        return r;
    }
    World world;
    std::shared_ptr<Material> dress = Material::Create(Color::white(), "dress");
    std::shared_ptr<Material> skin = Material::Create(Color::Bytes(240, 200, 180), "skin");
};

TEST_F(MaterialsTest, ChangingASharedMaterialChangesEveryHolder) {
    auto* a = Renderer("A", {dress});
    auto* b = Renderer("B", {dress});
    // Written through one renderer and read through the other, which works only if
    // sharedMaterial() hands out the common object and makes no copy.
    a->sharedMaterial()->SetColor("_EmissionColor", Color(1, 0, 0));
    EXPECT_EQ(b->sharedMaterial()->GetColor("_EmissionColor"), Color(1, 0, 0));
    EXPECT_EQ(b->MaterialForSlot(0), dress.get());
}

TEST_F(MaterialsTest, MaterialsGivesThisRendererItsOwnCopiesOnce) {
    auto* a = Renderer("A", {dress, skin});
    auto* b = Renderer("B", {dress, skin});
    auto own = a->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], dress);
    own[0]->SetColor("_EmissionColor", Color(0, 0, 1));
    // The original still has its starting black, so the blue went into the copy alone.
    EXPECT_EQ(dress->emissionColor, Color::black());
    EXPECT_EQ(b->sharedMaterial(), dress);
    // Asking again returns the same copies, not fresh ones.
    EXPECT_EQ(a->materials()[0], own[0]);
    // The single-material getter returns the first slot's existing copy and does not make another.
    EXPECT_EQ(a->material(), own[0]);
}

TEST_F(MaterialsTest, AListReadEditedAndGivenBackKeepsTheOtherSlots) {
    // Putting a skin tone into the first two slots of a three-slot body.
    auto third = Material::Create(Color::Bytes(10, 20, 30), "nails");
    auto* body = Renderer("Body", {dress, dress, third});
    auto list = body->materials();
    // Kept so the later comparisons can tell by pointer whether the third slot still holds this
    // very copy.
    auto thirdCopy = list[2];
    // Changes only the local list; the renderer sees nothing until SetMaterials is called.
    list[0] = list[1] = skin;
    body->SetMaterials(list);
    EXPECT_EQ(body->sharedMaterials()[0], skin);
    EXPECT_EQ(body->sharedMaterials()[1], skin);
    EXPECT_EQ(body->sharedMaterials()[2], thirdCopy);
    // Compares values, not pointers: the slot holds a copy, and it must have taken over the
    // original's colour.
    EXPECT_EQ(body->sharedMaterials()[2]->color, third->color);
    // Reading the copies again copies the newly given skin, not the slot it kept.
    auto again = body->materials();
    EXPECT_NE(again[0], skin);
    EXPECT_EQ(again[2], thirdCopy);
}

TEST_F(MaterialsTest, SlotsBeyondTheListRepeatTheLastAndUnknownPropertiesAreRefused) {
    auto* r = Renderer("A", {dress});
    // With one material in the list, slot 3 falls back to entry 0.
    EXPECT_EQ(r->MaterialForSlot(3), dress.get());
    // An empty list has no last entry to repeat, so the result is null and callers have to allow
    // for it.
    EXPECT_EQ(Renderer("Empty", {})->MaterialForSlot(0), nullptr);
    // The name is one letter short of the real property. SetColor reports this by returning false
    // and leaves the emission colour as it was.
    EXPECT_FALSE(dress->SetColor("_EmisionColor", Color(1, 1, 1)));
    EXPECT_EQ(dress->emissionColor, Color::black());
    EXPECT_TRUE(dress->SetColor("_Color", Color(0, 1, 0)));
    EXPECT_EQ(dress->color, Color(0, 1, 0));
}

}  // namespace
}  // namespace engine
