// The bouquet ram: a runner who carries a bouquet runs her front bumper into
// another runner's back bumper.
#include "game/finale/bouqet_bumper_listener.h"
#include "game/finale/throw_events.h"
#include "game/runners/character_controller_ai.h"
#include "game/scenes/runner_bumpers.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

struct BumperTest : RaceTest {
    // Each ram as the run's report hears of it: "rammer > rammed".
    BumperTest() {
        RamEvents().Clear();
        RamEvents().Add([this](const RamEvent& e) { rams.push_back(e.rammer + " > " + e.rammed); });
    }
    ~BumperTest() override { RamEvents().Clear(); }  // the list outlives the test
    // The rammer is moved by the game (a kinematic body), so the step where
    // her front bumper reaches the other's bumper reports the contact.
    Controller* Rammer(int controllerId, bool bouquet, bool active = true) {
        Controller* c = MakeBody("Rammer", {0, 0.05f, -5}, controllerId);
        c->isBouqetCollected = bouquet;
        c->activate = active;
        rammerEffect = Hidden("RammerEffect");
        AddBumpers(c, rammerEffect);
        return c;
    }
    // Just behind the victim, facing her way: her front bumper in the victim's back bumper.
    void RamFromBehind(Controller* rammer, Controller* victim) {
        Frames(1);
        Vector3 back = victim->transform()->position() - victim->transform()->forward() * 0.75f;
        rammer->transform()->SetPosition(back);
        rammer->transform()->SetRotation(victim->transform()->rotation());
        Frames(2);
    }
    GameObject* rammerEffect = nullptr;
    GameObject* victimEffect = nullptr;
    std::vector<std::string> rams;
};

TEST_F(BumperTest, ABouquetCarrierKnocksARivalUpAndSurgesAhead) {
    Floor();
    ControllerAI* rival = MakeRival({0, 0.05f, 3}, nullptr);
    victimEffect = Hidden("RivalEffect");
    AddBumpers(rival, victimEffect);
    rival->controllerName = "Ada";
    Controller* player = Rammer(0, true);
    player->controllerName = "Bride";
    RamFromBehind(player, rival);
    EXPECT_EQ(rams, std::vector<std::string>{"Bride > Ada"});
    ASSERT_NE(rival->characterControllerAI, nullptr);
    EXPECT_TRUE(rival->characterControllerAI->isSmacked);
    EXPECT_GT(rival->vSpeed, 0);
    EXPECT_TRUE(victimEffect->activeSelf());
    EXPECT_FALSE(rammerEffect->activeSelf());
    EXPECT_FLOAT_EQ(player->currentSpeed, Controller::kFlowerSpeed);
}

TEST_F(BumperTest, ARivalsRamOnThePlayerOnlyTakesHerHopAndShowsHerEffect) {
    Floor();
    ControllerPlayer* bride = MakePlayer({0, 0.05f, 3});
    bride->jump = true;
    victimEffect = Hidden("BrideEffect");
    AddBumpers(bride, victimEffect);
    bride->controllerName = "Bride";
    Controller* rival = Rammer(1, true);
    rival->controllerName = "Ada";
    float speed = rival->currentSpeed;
    RamFromBehind(rival, bride);
    EXPECT_EQ(rams, std::vector<std::string>{"Ada > Bride"});
    EXPECT_FALSE(bride->jump);
    EXPECT_TRUE(victimEffect->activeSelf());
    EXPECT_FLOAT_EQ(rival->currentSpeed, speed);
}

TEST_F(BumperTest, NoRamWithoutABouquetWhileStoppedOrFrontToFront) {
    const struct {
        const char* name;
        bool bouquet, active, faceToFace;
    } cases[] = {
        {"no bouquet", false, true, false},
        {"not racing", true, false, false},
        {"front to front", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Floor();
        ControllerPlayer* bride = MakePlayer({0, 0.05f, 3});
        bride->jump = true;
        victimEffect = Hidden("BrideEffect");
        AddBumpers(bride, victimEffect);
        Controller* rammer = Rammer(0, c.bouquet, c.active);
        Frames(1);
        // Behind her facing her way, or in front of her facing her.
        Transform* v = bride->transform();
        float side = c.faceToFace ? 1.0f : -1.0f;
        rammer->transform()->SetPosition(v->position() + v->forward() * (0.75f * side));
        rammer->transform()->SetRotation(c.faceToFace ? v->rotation() * Quaternion::Euler(0, 180, 0) : v->rotation());
        Frames(2);
        EXPECT_TRUE(bride->jump);
        EXPECT_FALSE(victimEffect->activeSelf());
        EXPECT_FLOAT_EQ(rammer->currentSpeed, 8);
        EXPECT_TRUE(rams.empty());
        for (auto& o : world.objects()) Destroy(o.get());
        Frames(1);
    }
}

}  // namespace
}  // namespace game::testing
