/*
 * Stages the end of a race on a short straight track and checks who kisses, who cries, when the
 * race stops and when the win or fail screen appears. A test calls Build first, because the brides
 * need its stage, waypoints and cry spots, then adds them and calls Go. Their starting z decides
 * who reaches the line at 10 first. Until runs frames up to an event, and Seconds then measures
 * delays from it. The brides share the controller list in stage.lc and the static gameRunning
 * flag.
 */
#include "game/art/anim/animator_controllers.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

// A straight floor with the finish line at z = 10, the kiss point at 14 and
// a cry spot for each bride beside it.
struct FinishTest : RaceTest {
    void Build(bool bonus = false) {
        Floor(-20, 40);
        stage = MakeStage({0, 0, 14}, bonus);
        points = MakePoints({{0, 0, 12}, {0, 0, 20}, {0, 0, 30}});  // ahead of every bride
        FinishLine(10);
        // The spots stand at x = -3, -1, 1 and 3. The first belongs to the player and the rest go
        // to rivals in the order they are made.
        for (int i = 0; i < 4; ++i) cry.push_back(Spot("CrySpot" + std::to_string(i + 1), {-3.0f + 2 * i, 0, 12}));
    }
    ControllerAI* Rival(const std::string& name, Vector3 at) {
        ControllerAI* ai = MakeRival(at, points, ControllerType::CharacterController, name);
        // The size is read before the rival is added, so the first gets spot 1 and the second spot
        // 2. Four spots leave room for three rivals.
        GiveEnd(ai, cry[1 + rivals.size()]);
        rivals.push_back(ai);
        stage.lc->controllers.push_back(ai);
        return ai;
    }
    ControllerPlayer* Bride(Vector3 at) {
        ControllerPlayer* p = MakePlayer(at);
        GiveEnd(p, cry[0]);
        // Put at the front, so the player comes first in the list even when rivals were made
        // before her.
        stage.lc->controllers.insert(stage.lc->controllers.begin(), p);
        stage.lc->player = p;
        return p;
    }
    void Go() {
        LevelController::gameRunning = true;
        for (Controller* c : stage.lc->controllers) {
            // The two kinds are started by different calls, one with an argument and one without,
            // so the list is sorted out by cast.
            if (auto* ai = dynamic_cast<ControllerAI*>(c)) ai->Activate(true);
            if (auto* p = dynamic_cast<ControllerPlayer*>(c)) p->Activate();
        }
    }
    // Frames until `done` holds, at most `limit` seconds; the seconds it took.
    double Until(const std::function<bool()>& done, double limit = 10) {
        // The condition is tested before the first frame, so one that already holds gives 0. At
        // the limit, 600 frames for 10 s, the wait simply ends; a test that depends on the event
        // asserts it again afterwards.
        int frames = 0;
        while (!done() && frames < limit * 60) {
            Frames(1);
            ++frames;
        }
        return frames / 60.0;
    }
    static std::string State(Controller* c) { return c->animator->currentStateName(); }

    Stage stage;
    NavmeshPoint* points = nullptr;
    std::vector<GameObject*> cry;
    // Filled by Rival alone and used to pick the next cry spot.
    std::vector<ControllerAI*> rivals;
};

TEST_F(FinishTest, ThePlayerFirstStopsTheRivalsWhereTheyStandAndCompletesFourAndAHalfSecondsLater) {
    Build();
    // She has 2 to run to the line and the rivals 16 and 18, so they are still far behind when she
    // finishes.
    ControllerPlayer* p = Bride({0, 0.05f, 8});
    ControllerAI* ada = Rival("Ada", {-1, 0.05f, -6});
    ControllerAI* bea = Rival("Bea", {1, 0.05f, -8});
    Go();
    Until([&] { return !p->activate; });
    ASSERT_FALSE(p->activate);
    EXPECT_EQ(p->finishDistance, 0);
    for (ControllerAI* ai : {ada, bea}) {
        EXPECT_FALSE(ai->wanderingAI->enabled());
        EXPECT_FALSE(ai->groundDetection->gameObject()->activeSelf());
    }
    // The groom is still off at 0.2 s and walking at 0.3 s, so his start falls between the two.
    Seconds(0.2);
    EXPECT_FALSE(stage.groom->enabled());
    Seconds(0.1);
    EXPECT_TRUE(stage.groom->enabled());
    EXPECT_TRUE(stage.groom->walk);
    EXPECT_TRUE(stage.groom->animator->GetBool("isWalking"));
    Seconds(0.3);  // the race has stopped: the rivals stand
    EXPECT_FALSE(LevelController::gameRunning);
    // Noted 0.6 s after the finish, when the rivals should have come to rest, and compared a
    // second later.
    Vector3 adaAt = ada->transform()->position();
    Seconds(1);
    EXPECT_LT(Vector3::Distance(ada->transform()->position(), adaAt), 0.05f);
    EXPECT_EQ(State(ada), "Cry");
    EXPECT_EQ(State(p), "Kiss");
    EXPECT_LT(Vector3::Distance(p->transform()->position(), stage.level->kissPoint->transform()->position()), 0.1f);
    EXPECT_FALSE(stage.lc->isFinishedAI);
    // The waits so far add up to 1.6 s, and this makes 4.3 s. The next one reaches 4.7 s, so the
    // screen has to appear in between.
    Seconds(2.7);  // 4.3 s after her finish
    EXPECT_FALSE(stage.lc->levelCompleted->activeSelf());
    Seconds(0.4);
    EXPECT_TRUE(stage.lc->levelCompleted->activeSelf());
    EXPECT_FALSE(stage.lc->levelFailed);
}

TEST_F(FinishTest, ARivalFirstKissesAndThePlayerCriesAtHerSpotAndFailsASecondAfterArriving) {
    Build();
    // She has 8 to run and the rival only 3, so the rival wins while the player is still racing.
    ControllerPlayer* p = Bride({0, 0.05f, 2});
    ControllerAI* ada = Rival("Ada", {-1, 0.05f, 7});
    Go();
    Until([&] { return stage.lc->isFinishedAI; });
    ASSERT_TRUE(stage.lc->isFinishedAI);
    EXPECT_TRUE(LevelController::gameRunning);  // the race goes on for the player
    EXPECT_FALSE(ada->enabled());
    Until([&] { return !p->activate; });
    ASSERT_FALSE(p->activate);
    EXPECT_FALSE(LevelController::gameRunning);  // stopped the moment she reached the line
    EXPECT_FALSE(p->cc->enabled());
    LevelEndKiss* end = p->GetComponent<LevelEndKiss>();
    // The flag is true while she walks to her cry spot and is cleared on arrival, so it serves as
    // the arrival signal below.
    EXPECT_TRUE(end->cry);
    double walk = Until([&] { return !end->cry; });
    // A walk of measurable length shows that she is not simply moved to the spot.
    EXPECT_GT(walk, 0.3);
    EXPECT_LT(Vector3::Distance(p->transform()->position(), cry[0]->transform()->position()), 0.1f);
    // Counted from her arrival, the fail screen is absent at 0.9 s and there at 1.1 s.
    Seconds(0.9);
    EXPECT_FALSE(stage.lc->levelFail->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(stage.lc->levelFail->activeSelf());
    EXPECT_TRUE(stage.lc->levelFailed);
    EXPECT_EQ(State(p), "Cry");
    EXPECT_EQ(State(ada), "Kiss");
    EXPECT_LT(Vector3::Distance(ada->transform()->position(), stage.level->kissPoint->transform()->position()), 0.1f);
}

TEST_F(FinishTest, ASecondRivalAfterARivalWonCriesAtHerOwnSpotAndTheRaceGoesOn) {
    Build();
    // She starts 25 from the line, so she is still running when both rivals are through.
    ControllerPlayer* p = Bride({0, 0.05f, -15});
    ControllerAI* ada = Rival("Ada", {-1, 0.05f, 8});
    ControllerAI* bea = Rival("Bea", {1, 0.05f, 6});
    Go();
    Until([&] { return !bea->activate; });
    ASSERT_FALSE(bea->activate);
    EXPECT_FALSE(ada->activate);
    EXPECT_TRUE(bea->GetComponent<LevelEndKiss>()->cry);
    Until([&] { return !bea->GetComponent<LevelEndKiss>()->cry; });
    EXPECT_LT(Vector3::Distance(bea->transform()->position(), cry[2]->transform()->position()), 0.1f);
    Seconds(0.5);
    EXPECT_EQ(State(bea), "Cry");
    EXPECT_TRUE(LevelController::gameRunning);
    EXPECT_TRUE(p->activate);
    // Two finished rivals do not end the level; failing waits until the player herself arrives.
    EXPECT_FALSE(stage.lc->levelFail->activeSelf());
}

TEST_F(FinishTest, OnABonusLevelTheGroomClapsAndTheBrideStaysFrozenOnTheHorse) {
    Build(true);
    ControllerPlayer* p = Bride({0, 0.05f, 8});
    GameObject* horse = world.CreateObject("Horse");
    // Horse and bonus flag have to be set before Go, because her activation starts the horse: the
    // run is checked before a frame has passed.
    p->horseAnimator = horse->AddComponent<Animator>(AnimatorControllers::Horse());
    p->isBonusLevel = true;
    Go();
    EXPECT_TRUE(p->horseAnimator->GetBool("Run"));
    Until([&] { return !p->activate; });
    LevelEndKiss* end = p->GetComponent<LevelEndKiss>();
    // The walk flag clears when she has reached her place, and the horse stops with it.
    Until([&] { return !end->walk; });
    EXPECT_FALSE(p->horseAnimator->GetBool("Run"));
    // A speed of 0 freezes her animation where it is, which is why she never gets to the kiss.
    EXPECT_EQ(p->animator->speed, 0);
    EXPECT_NE(State(p), "Kiss");
    Seconds(0.5);
    EXPECT_TRUE(stage.groom->enabled());
    EXPECT_TRUE(stage.groom->animator->GetBool("Clapping"));
    EXPECT_FALSE(stage.groom->walk);
    EXPECT_FALSE(stage.groom->animator->GetBool("isWalking"));
}

TEST_F(FinishTest, ABrideWithoutACrySpotCriesWhereSheStands) {
    Build();
    ControllerPlayer* p = Bride({0, 0.05f, 2});
    Rival("Ada", {-1, 0.05f, 8});
    // Takes back the spot that Bride gave her.
    GiveEnd(p, nullptr);
    Go();
    Until([&] { return !p->activate; });
    Vector3 at = p->transform()->position();
    // With no walk before it, the one-second delay starts at the finish, so 1.2 s is enough for
    // the fail screen.
    Seconds(1.2);
    EXPECT_TRUE(stage.lc->levelFail->activeSelf());
    EXPECT_LT(Vector3::Distance(p->transform()->position(), at), 0.05f);
}

TEST_F(FinishTest, AnAgentRivalStopsAtOnceWhenThePlayerWins) {
    Build();
    // An agent moves on a navigation floor, so it is laid before the rival is made.
    NavFloor(-20, 40);
    ControllerPlayer* p = Bride({0, 0.05f, 8});
    // Rival makes only character-controller brides, so this one gets her cry spot and her place in
    // the list by hand.
    ControllerAI* ada = MakeRival({-1, 0, -6}, points, ControllerType::NavMeshController, "Ada");
    GiveEnd(ada, cry[1]);
    stage.lc->controllers.push_back(ada);
    Go();
    Until([&] { return !p->activate; });
    // One frame is allowed for the stop to take effect, against 0.6 s for the character-controller
    // rivals in the first test.
    Frames(1);
    Vector3 at = ada->transform()->position();
    Seconds(1);
    EXPECT_LT(Vector3::Distance(ada->transform()->position(), at), 0.05f);
    EXPECT_FALSE(ada->agent->enabled());
    EXPECT_EQ(State(ada), "Cry");
}

}  // namespace
}  // namespace game::testing
