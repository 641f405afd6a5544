/*
 * Checks how runners are ranked by remaining distance and how that ranking reaches the place text,
 * crowns, name rows and progress bar. SortingPlayers reorders the controller list in place, so
 * each sort starts from the result of the previous one. The fixture keeps a separate list in the
 * original order to address runners while the sorted one changes. For the bar, ranking comes from
 * finishDistance but progress comes from transform positions, so the tests set the two
 * independently. The first sort with a bar shows its markers, and later sorts measure and move
 * them.
 */
#include "game/flow/standings.h"

#include "game/finale/markers.h"
#include "game/flow/ranking_bar.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

struct StandingsTest : RaceTest {
    StandingsTest() {
        world.BeginBuild();
        lc = MakeLevelController();
        lc->rankTxt = world.CreateObject("RankText")->AddComponent<Text>();
        lc->rankColors = {Color(1, 0.8f, 0.2f), Color::white()};
        GameObject* panel = world.CreateObject("Standings");
        lc->standings = panel->AddComponent<Standings>();
        for (int k = 0; k < 4; ++k) {
            lc->standings->texts[k] = world.CreateObject("Name" + std::to_string(k))->AddComponent<Text>();
            lc->standings->diamondText[k] = world.CreateObject("Reward" + std::to_string(k))->AddComponent<Text>();
        }
        world.EndBuild();
        for (const char* name : {"Player", "Ada", "Bea", "Cleo"}) {
            // The last argument becomes the controller id: 0 for the player, 1 for the rivals.
            Controller* c = MakeBody(name, {0, 0, 0}, std::string(name) == "Player" ? 0 : 1);
            c->controllerName = name;
            c->crown = Hidden(std::string(name) + "Crown");
            lc->controllers.push_back(c);
        }
        lc->player = lc->controllers[0];
        LevelController::gameRunning = true;
    }
    // Values go to Player, Ada, Bea and Cleo in that order, however the last sort arranged them; a
    // smaller distance means nearer the finish.
    void Distances(std::vector<float> d) {
        for (size_t i = 0; i < d.size(); ++i) byName(i)->finishDistance = d[i];
    }
    Controller* byName(size_t i) const { return named[i]; }
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (Controller* c : lc->controllers) out.push_back(c->controllerName);
        return out;
    }
    LevelController* lc = nullptr;
    // A copy of the controller list in its original order. Indexing lc->controllers instead would
    // address a different runner after a sort.
    std::vector<Controller*> named;
    // SetUp runs after the constructors, derived ones included, so it also picks up a runner
    // swapped in by a derived fixture.
    void SetUp() override { named = lc->controllers; }
};

TEST_F(StandingsTest, TheSortIsStableAndShowsThePlaceTheCrownAndTheNames) {
    Distances({30, 20, 20, 10});
    lc->SortingPlayers();
    EXPECT_EQ(Order(), (std::vector<std::string>{"Cleo", "Ada", "Bea", "Player"}));
    EXPECT_EQ(lc->firstPlayer, byName(3));
    EXPECT_EQ(lc->playerRank, 4);
    EXPECT_EQ(lc->rankTxt->text, "4th");
    // Colour 0 marks first place; fourth place takes colour 1.
    EXPECT_EQ(lc->rankTxt->color, lc->rankColors[1]);
    EXPECT_TRUE(byName(3)->crown->activeSelf());
    EXPECT_FALSE(byName(1)->crown->activeSelf());
    EXPECT_EQ(lc->standings->texts[0]->text, "Cleo");
    EXPECT_EQ(lc->standings->texts[3]->text, "Player");

    // Equal distances keep the order of the previous sort, whatever the scene's list was.
    Distances({15, 15, 15, 15});
    lc->SortingPlayers();
    EXPECT_EQ(Order(), (std::vector<std::string>{"Cleo", "Ada", "Bea", "Player"}));

    // The winner's distance drops to 0 at the finish: she is first at once.
    Distances({0, 12, 11, 10});
    lc->SortingPlayers();
    EXPECT_EQ(lc->firstPlayer, byName(0));
    EXPECT_EQ(lc->playerRank, 1);
    EXPECT_EQ(lc->rankTxt->text, "1st");
    EXPECT_EQ(lc->rankTxt->color, lc->rankColors[0]);
    EXPECT_TRUE(byName(0)->crown->activeSelf());
    EXPECT_FALSE(byName(3)->crown->activeSelf());
}

TEST_F(StandingsTest, TheRankTextsGoFromFirstToFourth) {
    const char* texts[] = {"1st", "2nd", "3rd", "4th"};
    for (int place = 1; place <= 4; ++place) {
        // The player's distance equals the wanted place and the rivals take the other values in
        // turn. For place 3 this gives {3, 1, 2, 4}: two rivals are nearer the finish, so she
        // ranks third.
        std::vector<float> d = {0, 0, 0, 0};
        for (int k = 1, rival = 1; k <= 4; ++k)
            if (k == place)
                d[0] = static_cast<float>(k);
            else
                d[rival++] = static_cast<float>(k);
        Distances(d);
        lc->SortingPlayers();
        EXPECT_EQ(lc->playerRank, place);
        EXPECT_EQ(lc->rankTxt->text, texts[place - 1]);
    }
}

TEST_F(StandingsTest, NothingIsSortedOnceTheRaceHasStopped) {
    Distances({30, 20, 10, 5});
    LevelController::gameRunning = false;
    lc->SortingPlayers();
    // The untouched order and the null leader prove that no sort ran; rank 4 alone would not,
    // since her distance of 30 would also put her fourth.
    EXPECT_EQ(Order(), (std::vector<std::string>{"Player", "Ada", "Bea", "Cleo"}));
    EXPECT_EQ(lc->playerRank, 4);
    EXPECT_EQ(lc->firstPlayer, nullptr);
}

TEST_F(StandingsTest, TheSortLoopRunsTwentyTimesASecondAndOnceMoreAfterTheRace) {
    Distances({30, 20, 10, 5});
    lc->StartSequence(lc->SortRoutine());
    Seconds(0.5);
    EXPECT_EQ(lc->firstPlayer, byName(3));
    LevelController::gameRunning = false;
    Distances({0, 20, 10, 5});
    // Twenty passes a second means one every 0.05 s, or three frames at 60 per second, so four
    // frames let the loop wake, see the stopped race and end.
    Frames(4);
    EXPECT_FALSE(lc->hasRunningSequences());
    // The player's distance is 0 by now, yet Cleo still leads, because the pass after the stop
    // does not sort.
    EXPECT_EQ(lc->firstPlayer, byName(3));
}

TEST_F(StandingsTest, FirstStandingShowsThePlayerAsTheWinner) {
    Distances({30, 20, 10, 5});
    lc->SortingPlayers();
    // The sorted order was Cleo, Bea, Ada, Player. The player is moved to the head and the others
    // shift down one row, keeping their order.
    lc->FirstStanding();
    EXPECT_EQ(lc->rankTxt->text, "1st");
    EXPECT_EQ(lc->standings->texts[0]->text, "Player");
    EXPECT_EQ(lc->standings->texts[1]->text, "Cleo");
    EXPECT_EQ(lc->standings->texts[3]->text, "Ada");
}

TEST_F(StandingsTest, ThePanelShowsTheRewardInThePlayersRow) {
    lc->standings->reward = [] { return 125; };
    // Places count from 1, so place 3 writes to row index 2.
    lc->standings->ActivateStandings(3);
    EXPECT_EQ(lc->standings->diamondText[2]->text, "125");
    EXPECT_EQ(lc->standings->diamondText[0]->text, "");
    lc->standings->ActivateStandings(7);  // no such row: nothing written
}

struct RankingBarTest : StandingsTest {
    RankingBarTest() {
        bride = MakePlayer({0, 0, 0});
        world.BeginBuild();
        GameObject* kiss = world.CreateObject("KissPoint");
        kiss->transform()->localPosition = {0, 0, 100};
        kiss->AddComponent<KissPoint>();
        GameObject* barObject = world.CreateObject("RankingBar");
        // The bar stays inactive while its references are filled in and is switched on last, so
        // its start-up finds the level controller, the player, the kiss point and the width
        // already in place.
        barObject->SetActive(false);
        bar = barObject->AddComponent<RankingBar>();
        bar->refRect = barObject->AddComponent<RectTransform>();
        bar->refRect->sizeDelta = {800, 30};
        bar->fillImage = world.CreateObject("Fill")->AddComponent<UIImage>();
        bar->fillImage2 = world.CreateObject("Fill2")->AddComponent<UIImage>();
        bar->firstRectTransform = Hidden("First")->AddComponent<RectTransform>();
        bar->secondRectTransform = Hidden("Second")->AddComponent<RectTransform>();
        bar->levelController = lc;
        bar->player = bride;
        lc->rankingBar = bar;
        world.EndBuild();
        lc->controllers[0] = bride;
        lc->player = bride;
        // The bride has replaced the plain body in slot 0, so the fixed-order list must follow, or
        // Distances would write to a runner who is no longer ranked.
        named = lc->controllers;
        barObject->SetActive(true);
    }
    // Marker positions are measured from the middle of the bar: with a width of 800, a share p
    // sits at p * 800 - 400, from -400 to 400.
    float FirstX() const { return bar->firstRectTransform->anchoredPosition().x; }
    ControllerPlayer* bride = nullptr;
    RankingBar* bar = nullptr;
};

TEST_F(RankingBarTest, TheFirstSortShowsTheMarkersTheFirstMeasurementMovesNothingTheNextDoes) {
    EXPECT_FLOAT_EQ(bar->levelLenght, 100);
    EXPECT_FLOAT_EQ(bar->rectTranformWidth, 800);
    bride->finishDistance = 0;  // the player leads
    Distances({0, 50, 60, 70});
    lc->SortingPlayers();
    EXPECT_TRUE(bar->active);
    EXPECT_TRUE(bar->firstRectTransform->gameObject()->activeSelf());
    float before = FirstX();
    bride->transform()->SetPosition({0, 0, 25});
    lc->SortingPlayers();  // the first measurement: 0 came before it
    EXPECT_FLOAT_EQ(FirstX(), before);
    EXPECT_FALSE(bar->secondRectTransform->gameObject()->activeSelf());
    bride->transform()->SetPosition({0, 0, 50});
    lc->SortingPlayers();
    // She is at 50 of 100, so the fill is 0.5 and the marker sits at 0.5 * 800 - 400 = 0.
    EXPECT_NEAR(bar->fillImage->fillAmount(), 0.5f, 1e-4);
    EXPECT_NEAR(FirstX(), 0, 1e-3);
    // Thrown back, she keeps her marker for one update.
    bride->transform()->SetPosition({0, 0, 40});
    lc->SortingPlayers();
    EXPECT_NEAR(bar->fillImage->fillAmount(), 0.5f, 1e-4);
    // A second update at the same spot accepts the lower value: 40 of 100 gives 0.4.
    lc->SortingPlayers();
    EXPECT_NEAR(bar->fillImage->fillAmount(), 0.4f, 1e-4);
}

TEST_F(RankingBarTest, WhileARivalLeadsTheSecondMarkerFollowsThePlayer) {
    Controller* ada = byName(1);
    Distances({40, 10, 60, 70});
    lc->SortingPlayers();  // markers shown
    ada->transform()->SetPosition({0, 0, 80});
    bride->transform()->SetPosition({0, 0, 40});
    // This sort takes the first measurement, which moves nothing, so both runners advance again
    // before the sort that is checked.
    lc->SortingPlayers();
    ada->transform()->SetPosition({0, 0, 90});
    bride->transform()->SetPosition({0, 0, 45});
    lc->SortingPlayers();
    EXPECT_EQ(lc->firstPlayer, ada);
    EXPECT_TRUE(bar->secondRectTransform->gameObject()->activeSelf());
    // Fills and markers pair up differently: the first fill shows the player and the second the
    // leader, while the first marker follows the leader (0.9 gives 320) and the second the player
    // (0.45 gives -40).
    EXPECT_NEAR(bar->fillImage->fillAmount(), 0.45f, 1e-4);
    EXPECT_NEAR(bar->fillImage2->fillAmount(), 0.9f, 1e-4);
    EXPECT_NEAR(FirstX(), 0.9f * 800 - 400, 1e-3);
    EXPECT_NEAR(bar->secondRectTransform->anchoredPosition().x, 0.45f * 800 - 400, 1e-3);
}

}  // namespace
}  // namespace game::testing
