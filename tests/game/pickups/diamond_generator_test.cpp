// Diamond runs along a generator's path and the diamond fields.
#include "game/pickups/diamond_generator.h"

#include "game/pickups/diamond_field.h"
#include "platform/core/random.h"
#include "tests/game/game_fixture.h"

using namespace game;
using namespace game::testing;
using engine::GameObject;
using engine::Vector3;

namespace {

struct GeneratorTest : GameTest {
    // A path of `nodes` points, point k at x = k; points 2 and 3 sit one level
    // deeper (under point 1) so that hierarchy order is what counts.
    DiamondGenerator* MakeGenerator(int nodes, engine::Vector2 between, engine::Vector2 count) {
        world.BeginBuild();
        GameObject* root = world.CreateObject("DiamondRun");
        std::vector<GameObject*> made = {root};
        for (int k = 1; k < nodes; ++k) {
            engine::Transform* parent = (k == 2 || k == 3) ? made[1]->transform() : root->transform();
            GameObject* node = world.CreateObject("Point" + std::to_string(k), parent);
            node->transform()->localPosition = Vector3{static_cast<float>(k), 0, 0} - parent->position();
            made.push_back(node);
        }
        auto* g = root->AddComponent<DiamondGenerator>();
        g->diamond = engine::Prefab(
            "Gem", [](engine::Transform* parent) { return engine::World::Current().CreateObject("Gem", parent); });
        g->rangeBetween = between;
        g->rangeCount = count;
        world.EndBuild();
        return g;
    }
    // The path point under each gem (by its x), in the order laid.
    std::vector<int> GemPoints() {
        std::vector<int> out;
        for (const auto& o : world.objects())
            if (o->name == "Gem" && !o->destroyed())
                out.push_back(static_cast<int>(std::lround(o->transform()->position().x)));
        return out;
    }
};

TEST_F(GeneratorTest, ThePathIsTheGeneratorsNodeAndItsDescendantsInHierarchyOrder) {
    DiamondGenerator* g = MakeGenerator(6, {1, 1}, {1, 1});
    ASSERT_EQ(g->pointCount, 6);
    for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(g->points[k]->position().x, static_cast<float>(k)) << k;
}

TEST_F(GeneratorTest, RunsAndGapsAlongTheFixedDraws) {
    struct Case {
        int nodes;
        std::vector<int> points;
    };
    // Gap 2 and count 3 every pass: runs at 2–4 and 7–9, the next (12–14) would pass the end;
    // a run ending exactly on the last point is laid, one ending a point later is dropped.
    for (const Case& c : {Case{11, {2, 3, 4, 7, 8, 9}}, Case{10, {2, 3, 4, 7, 8, 9}}, Case{9, {2, 3, 4}}, Case{4, {}},
                          Case{5, {2, 3, 4}}}) {
        for (const auto& o : world.objects())
            if (!o->destroyed()) engine::Destroy(o.get());
        Frames(1);
        MakeGenerator(c.nodes, {2, 3}, {3, 4});
        Frames(1);
        EXPECT_EQ(GemPoints(), c.points) << c.nodes << " nodes";
    }
}

TEST_F(GeneratorTest, EachPassDrawsGapCountAndOffsetInThatOrder) {
    engine::Random::InitState(4242);
    DiamondGenerator* g = MakeGenerator(30, {1, 4}, {2, 5});
    Frames(1);
    // The same draws by hand.
    engine::Random::InitState(4242);
    std::vector<std::pair<int, float>> expected;  // point, shift along z
    int start = 0, previous = 0;
    while (true) {
        int gap = engine::Random::Range(1, 4);
        start += previous + gap;
        int count = engine::Random::Range(2, 5);
        float offset = engine::Random::Range(-3.5f, 3.5f);
        if (start + count > g->pointCount) break;
        for (int i = start; i < start + count; ++i) expected.emplace_back(i, offset);
        previous = count;
    }
    std::vector<std::pair<int, float>> laid;
    for (const auto& o : world.objects()) {
        if (o->name != "Gem" || o->destroyed()) continue;
        Vector3 p = o->transform()->position();
        EXPECT_FLOAT_EQ(p.y, 1.5f);
        laid.emplace_back(static_cast<int>(std::lround(p.x)), p.z);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(laid, expected);
}

TEST_F(GeneratorTest, TruncatedBoundsAndEqualBounds) {
    // 2.9 and 3.7 truncate to 2 and 3; a draw in [3, 3) gives 3.
    MakeGenerator(11, {2.9f, 3.7f}, {3, 3});
    Frames(1);
    EXPECT_EQ(GemPoints(), (std::vector<int>{2, 3, 4, 7, 8, 9}));
}

TEST_F(GeneratorTest, APathThatCannotAdvanceLaysNothingAndSaysSo) {
    MakeGenerator(8, {0, 0}, {0, 1});
    Frames(2);  // would never return
    EXPECT_TRUE(GemPoints().empty());
    auto lines = LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "DiamondGenerator DiamondRun: gap and count are both 0, no diamonds laid"),
              lines.end());
}

struct FieldTest : GameTest {
    DiamondField* MakeField(int groups) {
        world.BeginBuild();
        GameObject* root = world.CreateObject("DiamondField");
        auto* field = root->AddComponent<DiamondField>();
        for (int g = 0; g < groups; ++g)
            field->diamondGroups.push_back(world.CreateObject("Group" + std::to_string(g), root->transform()));
        world.EndBuild();
        return field;
    }
    int Hidden(DiamondField* f) {
        int n = 0;
        for (GameObject* g : f->diamondGroups) n += g->activeSelf() ? 0 : 1;
        return n;
    }
};

TEST_F(FieldTest, ExactlyOneGroupIsHiddenAndOneDrawIsMadePerGroup) {
    for (int seed : {1, 2, 3, 99}) {
        ResetRunState();
        engine::Random::InitState(seed);
        DiamondField* f = MakeField(4);
        Frames(1);
        int afterField = engine::Random::Range(0, 1 << 30);
        EXPECT_EQ(Hidden(f), 1) << seed;
        EXPECT_EQ(f->limitCounter, 1);
        // The hidden one is the first draw, and four draws were made.
        engine::Random::InitState(seed);
        int first = engine::Random::Range(0, 4);
        EXPECT_FALSE(f->diamondGroups[first]->activeSelf()) << seed;
        for (int k = 0; k < 3; ++k) engine::Random::Range(0, 4);
        EXPECT_EQ(engine::Random::Range(0, 1 << 30), afterField) << seed;
    }
}

TEST_F(FieldTest, ASingleGroupIsHiddenAndNoGroupsDoNothing) {
    DiamondField* one = MakeField(1);
    DiamondField* none = MakeField(0);
    Frames(1);
    EXPECT_EQ(Hidden(one), 1);
    EXPECT_EQ(none->limitCounter, 0);
}

}  // namespace
