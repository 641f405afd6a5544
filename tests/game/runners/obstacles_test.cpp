/*
 * Puts runners inside obstacles and checks how each kind reacts and what it does to the runner.
 * The fixture builds simple and force obstacles by hand, with kinematic trigger parts, so that a
 * reaction shows as those flags flipping. Touch teleports a runner into place and steps physics to
 * deliver the contact. The tests then read her speed and animation, the obstacle's state and the
 * haptic count, which stays at 0 for an AI runner.
 */
#include <cmath>

#include "game/runners/obstacle_controller.h"
#include "game/runners/obstacle_controller_force.h"
#include "platform/core/mathf.h"
#include "platform/physics/rigidbody.h"
#include "tests/game/runners/runner_fixture.h"

namespace game::testing {
namespace {

struct ObstacleTest : RunnerTest {
    ObstacleTest() {
        world.BeginBuild();
        ui = MakeUIController();
        world.EndBuild();
    }

    // A simple obstacle: a kinematic trigger box, as the track places it.
    ObstacleController* Simple(Vector3 at) {
        world.BeginBuild();
        GameObject* o = world.CreateObject("Box");
        o->transform()->localPosition = at;
        o->AddComponent<Rigidbody>()->isKinematic = true;
        o->AddComponent<BoxCollider>(Vector3{1, 1, 1}, Vector3{0, 0.5f, 0})->isTrigger = true;
        auto* obstacle = o->AddComponent<ObstacleController>();
        world.EndBuild();
        return obstacle;
    }

    // An obstacle of that kind with two parts that can fly off, and its surroundings' animation.
    ObstacleControllerForce* Forced(ObstacleType type, Vector3 at) {
        world.BeginBuild();
        GameObject* spot = world.CreateObject("Spot");
        spot->transform()->localPosition = at;
        auto* spotAnim = spot->AddComponent<Animator>(AnimatorControllers::Obstacle());
        GameObject* o = world.CreateObject("Obstacle", spot->transform());
        // The box is 2 high and centred at y = 1, so it stands on the spot from y = 0 to 2.
        o->AddComponent<BoxCollider>(Vector3{2, 2, 1}, Vector3{0, 1, 0})->isTrigger = true;
        auto* f = o->AddComponent<ObstacleControllerForce>();
        f->obstacleType = type;
        // The model plays its own animation under the object that turns.
        GameObject* model = world.CreateObject("Model", o->transform());
        f->anim = model->AddComponent<Animator>(AnimatorControllers::Obstacle());
        f->parentAnim = spotAnim;
        for (int k = 0; k < 2; ++k) {
            GameObject* part = world.CreateObject("Part" + std::to_string(k), o->transform());
            // The parts sit at x = -0.5 and 0.5, and at 0.5 wide they leave a gap between them.
            part->transform()->localPosition = {k - 0.5f, 0.5f, 0};
            auto* body = part->AddComponent<Rigidbody>();
            body->isKinematic = true;
            auto* box = part->AddComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
            box->isTrigger = true;
            // Both lists are filled in step, so index k means the same part in each; the stack's
            // test relies on that.
            f->rb.push_back(body);
            f->colliders.push_back(box);
        }
        world.EndBuild();
        return f;
    }

    // Puts the runner inside the obstacle and lets one physics step report it.
    void Touch(Controller* runner, Vector3 at) {
        runner->transform()->SetPosition(at);
        Frames(2);
    }

    UIController* ui = nullptr;
};

TEST_F(ObstacleTest, TheStackSlowsHerAndThrowsItsPartsForwardWithSpin) {
    ObstacleControllerForce* f = Forced(ObstacleType::Rigidbody, {0, 0, 10});
    Controller* bride = MakeBody("Bride", {0, 0, 0}, 0);
    Touch(bride, {0, 0, 10});
    EXPECT_TRUE(f->active);
    EXPECT_FLOAT_EQ(bride->currentSpeed, 3);
    EXPECT_EQ(ui->haptic->playCount(), 1);
    EXPECT_FALSE(f->anim->enabled());
    // Here the obstacle's own object moves to layer 13, while the shredder's test expects that of
    // its parts.
    EXPECT_EQ(f->gameObject()->layer, 13);
    // The contact has only just switched the force on; one more frame lets it act on the parts.
    Frames(1);
    for (size_t k = 0; k < f->rb.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(f->rb[k]->isKinematic);
        EXPECT_FALSE(f->colliders[k]->isTrigger);
        // One step of the continuous force (±500, 500, 900) on a mass of 1, less gravity.
        Vector3 v = f->rb[k]->velocity();
        // Over one 0.02 s step, 900 gives 18 forward, and 500 gives 10 upward less 0.196 of
        // gravity, about 9.8. Sideways the most is 500 * 0.02 = 10, and 10.5 allows a little over
        // that in either direction.
        EXPECT_NEAR(v.z, 900 * 0.02f, 1.0f);
        EXPECT_NEAR(v.y, 500 * 0.02f - 9.81f * 0.02f, 1.0f);
        EXPECT_LE(std::abs(v.x), 10.5f);
        Vector3 w = f->rb[k]->angularVelocity();
        EXPECT_GT(w.x, 0);
        // The spin must be almost purely about x: more than ten times the other two axes together.
        EXPECT_GT(std::abs(w.x), 10 * (std::abs(w.y) + std::abs(w.z)));
    }
    Frames(3);
    EXPECT_EQ(bride->animator->currentStateName(), "ObstacleHit");
}

TEST_F(ObstacleTest, TheShredderSlowsHerAndMovesItsPartsToTheHitLayer) {
    ObstacleControllerForce* f = Forced(ObstacleType::Shredder, {0, 0, 10});
    Controller* bride = MakeBody("Bride", {0, 0, 0}, 0);
    Touch(bride, {0, 0, 10});
    EXPECT_TRUE(f->active);
    EXPECT_FLOAT_EQ(bride->currentSpeed, 3);
    EXPECT_FALSE(f->anim->enabled());
    for (Collider* c : f->colliders) {
        EXPECT_FALSE(c->isTrigger);
        EXPECT_EQ(c->gameObject()->layer, 13);
    }
    for (Rigidbody* body : f->rb) EXPECT_FALSE(body->isKinematic);
}

TEST_F(ObstacleTest, TheMotherInLawFacesTheBrideAndAlmostStopsHer) {
    ControllerPlayer* p = MakePlayer({5, 0, 0});
    ObstacleControllerForce* f = Forced(ObstacleType::MIL, {0, 0, 10});
    Frames(2);
    // The dot product of two unit vectors is 1 when they point the same way. With the bride at (5,
    // 0, 0) and the obstacle at (0, 0, 10), that way is (5, 0, -10), normalised.
    Vector3 toBride = (p->transform()->position() - f->transform()->position()).normalized();
    EXPECT_NEAR(Vector3::Dot(f->transform()->forward(), toBride), 1, 1e-3);
    Touch(p, {0, 0, 10});
    EXPECT_TRUE(f->active);
    EXPECT_FLOAT_EQ(p->currentSpeed, 0.5f);
    EXPECT_EQ(p->waitTime, 1.25f);
    // Her parts stay where they are.
    for (Rigidbody* body : f->rb) EXPECT_TRUE(body->isKinematic);
    // Seen from the obstacle she is now at (-5, 0, 10), exactly opposite to where she began, so
    // keeping the old heading would fail the check below.
    p->transform()->SetPosition({-5, 0, 20});
    Frames(2);
    toBride = (p->transform()->position() - f->transform()->position()).normalized();
    // Her surroundings now play their "Action" too, which sways her a little.
    EXPECT_GT(Vector3::Dot(f->transform()->forward(), toBride), std::cos(5 * Mathf::Deg2Rad));
}

TEST_F(ObstacleTest, AForceObstacleReactsOnce) {
    ObstacleControllerForce* f = Forced(ObstacleType::MIL, {0, 0, 10});
    Controller* bride = MakeBody("Bride", {0, 0, 0}, 0);
    Touch(bride, {0, 0, 10});
    bride->transform()->SetPosition({0, 0, 0});
    Frames(2);
    // The hold is 1.25 s, so after 2 s her speed is back at 8. If the second touch counted, it
    // would drop to 0.5 again and add a haptic.
    Seconds(2);  // her hold is over
    Touch(bride, {0, 0, 10});
    EXPECT_FLOAT_EQ(bride->currentSpeed, 8);
    EXPECT_EQ(ui->haptic->playCount(), 1);
    EXPECT_TRUE(f->active);
}

TEST_F(ObstacleTest, ASimpleObstacleInFeverTurnsSolidAndPlaysTheHitButKeepsTheSpeed) {
    ObstacleController* o = Simple({0, 0, 10});
    Controller* bride = MakeBody("Bride", {0, 0, 0}, 0);
    // The boost has to come before the touch. It puts her at 15, the speed that must survive the
    // hit; without it the same obstacle brings her down to 3.
    bride->AngelBoost();
    Touch(bride, {0, 0, 10});
    EXPECT_FALSE(o->col->isTrigger);
    EXPECT_FALSE(o->rb->isKinematic);
    EXPECT_FLOAT_EQ(bride->currentSpeed, 15);
    EXPECT_EQ(ui->haptic->playCount(), 1);
    Frames(3);
    EXPECT_EQ(bride->animator->currentStateName(), "ObstacleHit");
}

TEST_F(ObstacleTest, ASimpleObstacleSlowsHerOutsideFever) {
    ObstacleController* o = Simple({0, 0, 10});
    Controller* bride = MakeBody("Bride", {0, 0, 0}, 0);
    Touch(bride, {0, 0, 10});
    EXPECT_FALSE(o->col->isTrigger);
    EXPECT_FLOAT_EQ(bride->currentSpeed, 3);
}

TEST_F(ObstacleTest, AIRunnersPassThroughEveryObstacle) {
    ObstacleController* simple = Simple({0, 0, 10});
    ObstacleControllerForce* forced[] = {Forced(ObstacleType::Rigidbody, {0, 0, 20}),
                                         Forced(ObstacleType::Shredder, {0, 0, 30}),
                                         Forced(ObstacleType::MIL, {0, 0, 40})};
    Controller* rival = MakeBody("Rival", {0, 0, 0}, 1);
    // The obstacles stand 10 apart and are 1 deep, so each teleport touches one of them at a time.
    for (float z : {10.0f, 20.0f, 30.0f, 40.0f}) Touch(rival, {0, 0, z});
    EXPECT_TRUE(simple->col->isTrigger);
    EXPECT_TRUE(simple->rb->isKinematic);
    for (ObstacleControllerForce* f : forced) {
        EXPECT_FALSE(f->active);
        for (Rigidbody* body : f->rb) EXPECT_TRUE(body->isKinematic);
    }
    EXPECT_FLOAT_EQ(rival->currentSpeed, 8);
    EXPECT_EQ(ui->haptic->playCount(), 0);
}

}  // namespace
}  // namespace game::testing
