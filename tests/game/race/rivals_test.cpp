/*
 * Checks how rivals move, are named, measure their distance and fly after a bump. Rivals come in
 * two kinds, one led by a navigation agent and one by a character mover, and the tests build both
 * with the race fixture. Most set the static gameRunning, activate the rival, let frames pass and
 * compare her position or state. Since speeds depend on the static level index, the speed tests
 * set it before they build each rival.
 */
#include <set>

#include "game/settings/flag_name_generate.h"
#include "platform/sdk/random_names.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

// The expected values from 10 to 20 rise by 0.15 a level: 3.05 at 10, 3.05 + 5 × 0.15 = 3.8 at 15
// and 4.55 at 20. The second argument is the value she has so far, which comes back unchanged
// below level 10.
TEST(RivalSpeed, TheLevelTableGivesTheExtraSpeed) {
    struct Case {
        int levelIndex;
        float speedMult;
    };
    // The value above 20 is lower than at 16 to 20.
    for (const Case& c :
         {Case{1, 0}, Case{9, 0}, Case{10, 3.05f}, Case{15, 3.8f}, Case{20, 4.55f}, Case{21, 3.75f}, Case{60, 3.75f}}) {
        SCOPED_TRACE(c.levelIndex);
        EXPECT_NEAR(ControllerAI::SpeedMultFor(c.levelIndex, 0), c.speedMult, 1e-5);
    }
    // Below 10 the value is left as it was.
    EXPECT_FLOAT_EQ(ControllerAI::SpeedMultFor(9, 1.5f), 1.5f);
}

struct RivalTest : RaceTest {};

TEST_F(RivalTest, AnAgentRivalWalksAtSevenAndAnOnboardingOneAtFive) {
    Floor(-5, 200);
    NavFloor(-5, 200);
    NavmeshPoint* points = StraightPoints(12);
    for (bool onboarding : {false, true}) {
        SCOPED_TRACE(onboarding);
        // Below 10 the table adds nothing, so speedMult stays 0 and the agent's base speed can be
        // compared alone.
        LevelController::levelIndex = 9;
        ControllerAI* ai =
            MakeRival({0, 0, 0}, points, ControllerType::NavMeshController, onboarding ? "Onboarding" : "Rival");
        ai->isOnboarding = onboarding;
        LevelController::gameRunning = true;
        ai->Activate(true);
        // Gives her time to get up to speed; the distance is then measured over the following
        // second only.
        Seconds(2);
        EXPECT_FLOAT_EQ(ai->speedMult, 0);
        EXPECT_FLOAT_EQ(ai->agent->speed, onboarding ? 5 : 7);
        float z0 = ai->transform()->position().z;
        Seconds(1);
        EXPECT_NEAR(ai->transform()->position().z - z0, onboarding ? 5 : 7, 0.5);
        Destroy(ai->gameObject());
        Frames(1);
    }
}

// At level 9 she covers about 7 in the measured second, and at level 20 about 7 + 4.55 = 11.55.
// The waypoints reach to z = 290, so she does not come near the end in either case.
TEST_F(RivalTest, AMoverRivalRunsAtSevenPlusTheLevelSpeed) {
    Floor(-5, 300);
    std::vector<Vector3> far;
    for (int i = 0; i < 30; ++i) far.push_back({0, 0, 10.0f * i});
    NavmeshPoint* points = MakePoints(far);
    for (int level : {9, 20}) {
        SCOPED_TRACE(level);
        LevelController::levelIndex = level;
        ControllerAI* ai = MakeRival({0, 0.05f, 0}, points);
        ai->wanderingAI->isShorcutEnabled = false;
        LevelController::gameRunning = true;
        ai->Activate(true);
        EXPECT_FLOAT_EQ(ai->currentSpeed, ai->speedMult + 6);  // set, though it does not move her
        Seconds(1);
        float z0 = ai->transform()->position().z;
        Seconds(1);
        EXPECT_NEAR(ai->transform()->position().z - z0, 7 + ai->speedMult, 0.3);
        Destroy(ai->gameObject());
        Frames(1);
    }
}

TEST_F(RivalTest, EveryActivationDrawsANewNameAndFlag) {
    RandomNames::SetNames({"Ada", "Bea", "Cleo", "Dora", "Eva", "Fay", "Gia", "Hana"});
    NavmeshPoint* points = StraightPoints(4);
    ControllerAI* ai = MakeRival({0, 0, 0}, points);
    world.BeginBuild();
    auto* flag = world.CreateObject("Flag")->AddComponent<FlagNameGenerate>();
    flag->nameText = world.CreateObject("FlagName")->AddComponent<Text>();
    // Hidden first, so that finding it shown later proves that Activate switched it on.
    flag->nameText->gameObject()->SetActive(false);
    world.EndBuild();
    ai->flagName = flag;
    std::set<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        ai->Activate(i == 0);
        EXPECT_EQ(ai->controllerName, flag->nameText->text);
        seen.insert(ai->controllerName);
    }
    // Asks for more than one name over twelve activations and not for a change at each, so the
    // same name twice in a row does not fail the test.
    EXPECT_GT(seen.size(), 1u);
    EXPECT_TRUE(flag->nameText->gameObject()->activeSelf());
    flag->Close();
    EXPECT_FALSE(flag->nameText->gameObject()->activeSelf());
    RandomNames::SetNames({});
}

// The rival is active and the race is on during the ten frames, so an unchanged finishDistance
// means that it was not worked out again. Once the player has landed it follows the straight line
// to the groom, who stands at z = 93; the 0.5 allows for movement since the last update.
TEST_F(RivalTest, HerDistanceToTheGroomHoldsWhileThePlayerIsInTheAir) {
    Floor(-5, 100);
    Stage stage = MakeStage({0, 0, 90});
    NavmeshPoint* points = StraightPoints(9);
    ControllerPlayer* player = MakePlayer({0, 3, -3});  // in the air above the floor
    ControllerAI* ai = MakeRival({0, 0.05f, 0}, points);
    ai->player = player;
    LevelController::gameRunning = true;
    ai->Activate(true);
    Frames(2);
    ASSERT_FALSE(player->cc->isGrounded());
    float held = ai->finishDistance;
    Frames(10);
    EXPECT_EQ(ai->finishDistance, held);
    StartRace(player);
    Seconds(1.5);
    ASSERT_TRUE(player->cc->isGrounded());
    EXPECT_NEAR(ai->finishDistance,
                Vector3::Distance(ai->transform()->position(), stage.groom->transform()->position()), 0.5);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// SetJump sets only 5 upwards, and the real launch comes when she has left the ground. Against a
// gravity of 15, 5 would lift her 25 / 30 = 0.83 while 20 gives 400 / 30 = 13.3, so a top above 5
// shows that the stronger launch took place.
TEST_F(RivalTest, ASmackedMoverRivalIsLaunchedHighOnHerFirstAirborneFrame) {
    Floor(-5, 100);
    NavmeshPoint* points = StraightPoints(9);
    ControllerAI* ai = MakeRival({0, 0.05f, 0}, points);
    LevelController::gameRunning = true;
    ai->Activate(true);
    Seconds(0.5);
    ASSERT_TRUE(ai->cc->isGrounded());
    ai->characterControllerAI->SetJump();
    EXPECT_FLOAT_EQ(ai->vSpeed, 5);
    EXPECT_EQ(ai->gameObject()->layer, ControllerAI::kAirLayer);
    float top = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        top = std::max(top, ai->transform()->position().y);
    }
    EXPECT_FALSE(ai->characterControllerAI->isSmacked);
    EXPECT_EQ(ai->currentSpeed, 0);
    EXPECT_GT(top, 5);  // 20 up against a gravity of 15
    // A flight that starts at 20 against 15 lasts about 40 / 15 = 2.7 seconds, so three more are
    // enough for the landing.
    Seconds(3);
    EXPECT_TRUE(ai->cc->isGrounded());
    EXPECT_EQ(ai->gameObject()->layer, ControllerAI::kGroundLayer);
}

// In the air the agent must stop setting her position, or it would hold her to the mesh. isControl
// marks the time in which the mover carries her.
TEST_F(RivalTest, ABumpedAgentRivalIsCarriedByHerMoverUntilSheLands) {
    Floor(-5, 200);
    NavFloor(-5, 200);
    NavmeshPoint* points = StraightPoints(12);
    ControllerAI* ai = MakeRival({0, 0, 0}, points, ControllerType::NavMeshController);
    LevelController::gameRunning = true;
    ai->Activate(true);
    Seconds(1);
    ai->Jump(15);
    EXPECT_TRUE(ai->isControl);
    EXPECT_FALSE(ai->agent->updatePosition);
    Frames(10);
    EXPECT_GT(ai->transform()->position().y, 1);
    // The limit of 240 frames makes a rival who never lands fail the next check and not hang the
    // test.
    for (int i = 0; i < 240 && ai->isControl; ++i) Frames(1);
    EXPECT_FALSE(ai->isControl);
    // The agent may take over a little after isControl drops, so it gets two frames before its
    // position updates and its speed are checked.
    Frames(2);
    EXPECT_TRUE(ai->agent->updatePosition);
    EXPECT_FLOAT_EQ(ai->agent->speed, 7);
}

}  // namespace
}  // namespace game::testing
