/*
 * Checks the animator controllers of the characters, pick-ups and standings panel, first as plain
 * lists of parameters and then at work. The later tests each build a RigFixture world, add an
 * Animator to an object, set flags or triggers, and let frames pass before they read the state's
 * name, a value or a transform. A frame is a sixtieth of a second, so the frame counts are also
 * limits on how long the fades and clips may take.
 */
#include <gtest/gtest.h>

#include "game/art/anim/animator_controllers.h"
#include "platform/anim/animator.h"
#include "tests/platform/anim/rig_fixture.h"

using namespace engine;
using namespace testing_anim;

namespace {

using P = AnimatorParameterType;

// The names the game sets are a contract: a typo here would be a silent no-op there.
TEST(StandardControllers, CarryTheParametersTheGameSets) {
    struct Case {
        ControllerPtr controller;
        const char* name;
        P type;
    };
    // The type counts as much as the name, since the game sets a flag, fires a trigger and sets a
    // number through different calls.
    const Case cases[] = {
        {AnimatorControllers::Bride(), "isRunning", P::Bool},
        {AnimatorControllers::Bride(), "isWalking", P::Bool},
        {AnimatorControllers::Bride(), "isFalling", P::Bool},
        {AnimatorControllers::Bride(), "isJogging", P::Bool},
        {AnimatorControllers::Bride(), "isFlying", P::Bool},
        {AnimatorControllers::Bride(), "Angel", P::Bool},
        {AnimatorControllers::Bride(), "Shit", P::Bool},
        {AnimatorControllers::Bride(), "Helicopter", P::Trigger},
        {AnimatorControllers::Bride(), "ObstacleHit", P::Trigger},
        {AnimatorControllers::Bride(), "Kiss", P::Trigger},
        {AnimatorControllers::Bride(), "Cry", P::Trigger},
        {AnimatorControllers::Bride(), "isThrow", P::Trigger},
        {AnimatorControllers::Bride(), "Throw", P::Trigger},
        {AnimatorControllers::Bride(), "Attack", P::Trigger},
        {AnimatorControllers::BrideBody(), "Shit", P::Bool},
        {AnimatorControllers::Groom(), "isWalking", P::Bool},
        {AnimatorControllers::Groom(), "Clapping", P::Bool},
        {AnimatorControllers::Groom(), "Kiss", P::Trigger},
        {AnimatorControllers::Catcher(), "Catch", P::Trigger},
        {AnimatorControllers::Horse(), "Run", P::Bool},
        {AnimatorControllers::Pickup(), "Close", P::Trigger},
        {AnimatorControllers::Wings(), "Close", P::Trigger},
        {AnimatorControllers::Obstacle(), "Action", P::Trigger},
        {AnimatorControllers::Standings(), "standing", P::Int},
    };
    for (const Case& c : cases) {
        // The index found is used to read the type, so a missing name ends the test at once, while
        // a wrong type is noted and the loop goes on.
        int i = c.controller->FindParameter(c.name);
        ASSERT_GE(i, 0) << c.controller->name() << " lacks " << c.name;
        EXPECT_EQ(c.controller->parameters()[i].type, c.type) << c.controller->name() << " " << c.name;
    }
}

// One animator goes through all the steps, so a row depends on the flags that earlier rows left
// set. Angel off leads back to Run because isRunning is still true; once that is off too, the same
// bride falls back to Idle. Reordering rows changes what they should expect.
TEST(StandardControllers, BrideFollowsTheRaceFlagsAndTriggers) {
    RigFixture f;
    GameObject* bride = f.MakeCharacter();
    auto* anim = bride->AddComponent<Animator>(AnimatorControllers::Bride());
    struct Step {
        const char* flag;  // set true (or fired when it is a trigger), the rest as before
        // Ignored when the parameter is a trigger.
        bool value;
        const char* expected;
    };
    // Fall is asked for 22 frames after the hit, when the one-shot is still playing, as the next
    // test finds after the same wait. The row therefore also shows that falling cuts a hit short.
    const Step steps[] = {
        {"isRunning", true, "Run"},   {"isJogging", true, "Jog"},
        {"isJogging", false, "Run"},  {"ObstacleHit", true, "ObstacleHit"},
        {"isFalling", true, "Fall"},  {"isFalling", false, "Run"},
        {"Angel", true, "Angel"},     {"Angel", false, "Run"},
        {"isRunning", false, "Idle"}, {"isWalking", true, "Walk"},
        {"Kiss", true, "Kiss"},
    };
    for (const Step& s : steps) {
        const auto& params = anim->controller()->parameters();
        // A step must name a parameter the bride has, as the index goes straight into the list.
        // Its type there decides between firing and setting.
        int i = anim->controller()->FindParameter(s.flag);
        if (params[i].type == P::Trigger)
            anim->SetTrigger(s.flag);
        else
            anim->SetBool(s.flag, s.value);
        // Two frames are enough for the state to change, and the name is already the new state's
        // while the fade is still running.
        f.Frames(2);
        EXPECT_EQ(anim->currentStateName(), s.expected) << "after " << s.flag << " = " << s.value;
        f.Frames(20);  // let fades settle
    }
}

// A one-shot plays to its end even when the flags already say where to go
// afterwards (the veil's rotor spins once, then she flies).
TEST(StandardControllers, OneShotsPlayOutThenFollowTheFlags) {
    // The trigger's name is also the name of the state it starts, so it serves for both the call
    // and the check.
    struct Case {
        const char* flag;
        const char* trigger;
        const char* after;
    };
    const Case cases[] = {
        {"isRunning", "ObstacleHit", "Run"},
        {"isFlying", "Helicopter", "Fly"},
        {"isFlying", "ObstacleHit", "Fly"},
        {"isRunning", "Attack", "Run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " + " + c.trigger);
        RigFixture f;
        GameObject* bride = f.MakeCharacter();
        auto* anim = bride->AddComponent<Animator>(AnimatorControllers::Bride());
        f.Frames(2);
        // Both are set before the same frame, so the flag's own state competes with the one-shot,
        // and the one-shot must win.
        anim->SetBool(c.flag, true);
        anim->SetTrigger(c.trigger);
        f.Frames(2);
        EXPECT_EQ(anim->currentStateName(), c.trigger);
        f.Frames(20);  // a third of a second: still in the one-shot
        EXPECT_EQ(anim->currentStateName(), c.trigger);
        // Now 82 frames after the trigger, about 1.4 seconds. A one-shot must last longer than 22
        // frames and be over by this point, or one of the two checks fails.
        f.Frames(60);
        EXPECT_EQ(anim->currentStateName(), c.after);
    }
}

TEST(StandardControllers, ShitDirtiesTheBodyAndCleansItAgain) {
    RigFixture f;
    // A bare object without bones will do, because the test reads a value of the animator and no
    // pose.
    auto* body = f.world.CreateObject("bodyClipped")->AddComponent<Animator>(AnimatorControllers::BrideBody());
    f.Frames(5);
    EXPECT_EQ(body->GetValue("Dirt"), 0);
    body->SetBool("Shit", true);
    // The change must be complete within one second, in both directions.
    f.Frames(60);
    EXPECT_NEAR(body->GetValue("Dirt"), 1, 1e-4);
    body->SetBool("Shit", false);
    f.Frames(60);
    EXPECT_NEAR(body->GetValue("Dirt"), 0, 1e-4);
}

TEST(StandardControllers, StandingMovesTheHighlightToThePlayersRow) {
    RigFixture f;
    GameObject* panel = f.world.CreateObject("standings");
    GameObject* highlight = f.world.CreateObject("Highlight", panel->transform());
    highlight->transform()->localPosition = {0, 300, 0};
    // With rows 150 apart, third place puts the highlight at 300 - 2 * 150 = 0.
    auto* anim = panel->AddComponent<Animator>(AnimatorControllers::Standings(150));
    f.Frames(2);
    EXPECT_EQ(anim->currentStateName(), "Hidden");
    anim->SetInteger("standing", 3);
    f.Frames(60);
    EXPECT_EQ(anim->currentStateName(), "Standing3");
    EXPECT_NEAR(highlight->transform()->localPosition.y, 0, 1e-3);  // two rows down from 300
    // The panel must have reached its full size by the time the row is shown.
    EXPECT_NEAR(panel->transform()->localScale.x, 1, 1e-3);
}

TEST(StandardControllers, PickupCloseShrinksItAway) {
    RigFixture f;
    GameObject* veil = f.world.CreateObject("veil");
    auto* anim = veil->AddComponent<Animator>(AnimatorControllers::Pickup());
    f.Frames(10);
    anim->SetTrigger("Close");
    // The close must finish within 40 frames, two thirds of a second, and the object must then
    // stay at zero size; it is still in the world to be measured.
    f.Frames(40);
    EXPECT_NEAR(veil->transform()->localScale.x, 0, 1e-4);
}

}  // namespace
