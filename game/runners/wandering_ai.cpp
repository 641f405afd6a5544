/*
 * Steers a rival bride from waypoint to waypoint and now and then over a shortcut. Update hands
 * the current waypoint to the agent or the mover at intervals, and reaching it calls CheckPoint,
 * which takes the next waypoint or looks for a shortcut. While shortCutActive is set, ShortcutStep
 * alone moves her and the agent is off, until EndShortcut gives control back. A timed sequence
 * raises shortCutPossible, and the next waypoint she reaches uses it up.
 */
#include "game/runners/wandering_ai.h"

#include <algorithm>
#include <cmath>

#include "game/common/animator_parameters.h"
#include "game/common/level_context.h"
#include "game/common/run_state.h"
#include "game/runners/character_controller_ai.h"
#include "game/runners/controller_ai.h"
#include "game/runners/navmesh_point.h"
#include "game/runners/point.h"
#include "platform/anim/animator.h"
#include "platform/core/debug.h"
#include "platform/core/quaternion.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/game_object.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

int WallClockMillisecond() { return static_cast<int>(engine::WallClock::NowMs() % 1000); }

}  // namespace

Point* WanderingAI::PointAt(int32_t index) const { return navmeshPoint ? navmeshPoint->GetNextPoint(index) : nullptr; }

void WanderingAI::OnEnable() {
    agent = GetComponent<engine::NavMeshAgent>();
    // A full timer makes her first active Update hand out a destination without waiting.
    timer = wanderTimer;
    if (RunState::Current().level.levelIndex >= kFirstShortcutLevel)
        PrepareShortcuts();
    else
        isShorcutEnabled = false;
}

void WanderingAI::PrepareShortcuts() {
    int count = RunState::Current().levelCount;
    // At index 30 of 120 levels this is 25, so keep is 0.75 and waits of 4 to 8 seconds become 3
    // to 6. A count of zero leaves the waits unshortened.
    shortCutPercentage = count != 0 ? static_cast<float>(RunState::Current().level.currentLevelIndex) /
                                          static_cast<float>(count) * 100.0f
                                    : 0.0f;
    float keep = 1 - shortCutPercentage / 100;
    shortCutDelayTimeMin = shortCutDelayTimeMin * keep;
    shortCutDelayTimeMax = shortCutDelayTimeMax * keep;
    StartSequence(ShortcutWindows());
}

// A shortcut window opens after each random wait, the generator reseeded
// from the wall clock before every draw.
engine::Sequence WanderingAI::ShortcutWindows() {
    for (;;) {
        engine::Random::InitState(WallClockMillisecond());
        co_await engine::WaitSeconds{engine::Random::Range(shortCutDelayTimeMin, shortCutDelayTimeMax)};
        // A flag, not a count: windows that open before she reaches a waypoint do not add up.
        shortCutPossible = true;
    }
}

void WanderingAI::Update() {
    if (!controllerAI || !controllerAI->activate) return;
    // A shortcut takes the whole frame, so the destination timer and the reach test stand still
    // until it ends.
    if (shortCutActive) {
        ShortcutStep();
        return;
    }
    timer += engine::Time::deltaTime();
    if (timer >= wanderTimer) {
        HandDestination();
        timer = 0;
    }
    // Measured to the waypoint itself, not to wayPos with its sideways offset.
    if (currentPoint && Vector3::Distance(transform()->position(), currentPoint->transform()->position()) < kReach)
        CheckPoint();
}

void WanderingAI::HandDestination() {
    if (!currentPoint) return;
    wayPos = currentPoint->transform()->position() + Vector3(static_cast<float>(posOffset), 0, 0);
    if (controllerAI->controllerType == ControllerType::CharacterController) {
        if (controllerAI->characterControllerAI) controllerAI->characterControllerAI->targetPos = wayPos;
    } else if (agent && agent->enabled()) {
        agent->SetDestination(wayPos);
    }
}

void WanderingAI::CheckPoint() {
    // Kept as the place she leaves from; ShortcutStep compares her height with it.
    lastPoint = currentPoint;
    if (!shortCutPossible) {
        GetPointTeleportion();
        return;
    }
    // Draws of 0 and 1 keep to the track, higher ones try a shortcut. The window is spent either
    // way, even when no landing is found.
    if (engine::Random::Range(0, 4) < 2)
        GetPointTeleportion();
    else
        CheckShortCut();
    shortCutPossible = false;
}

// Takes the next waypoint unless she is held back, which needs both the player in first place and
// a gap of at least kHoldBackGap to the leading checkpoint. Held back, she keeps her waypoint, and
// the reach test asks again on later frames while she is near it.
void WanderingAI::GetPointTeleportion() {
    if (!currentPoint || !navmeshPoint) return;
    LevelContext* lc = controllerAI ? controllerAI->levelController : nullptr;
    const Controller* first = lc ? lc->Leader() : nullptr;
    bool closeToLead =
        !navmeshPoint->crrCheckPoint || navmeshPoint->crrCheckPoint->pointID - currentPoint->pointID < kHoldBackGap;
    // Nobody ranked yet (before the first sort, or a level without standings): she is not held back.
    bool moveOn = closeToLead || !first || first->IsRival();
    if (moveOn) {
        if (currentPoint->isLastPoint || currentPoint == navmeshPoint->finishPoint) {
            currentPoint = navmeshPoint->finishPoint;
        } else if (Point* next = PointAt(currentPointIndex + 1)) {
            currentPointIndex += 1;
            currentPoint = next;
        } else {
            currentPoint = navmeshPoint->finishPoint;  // past the list's end: the finish stays her goal
        }
    }
    // The mover learns of the new waypoint at once; an agent gets it from the next
    // HandDestination.
    if (controllerAI && controllerAI->characterControllerAI && currentPoint)
        controllerAI->characterControllerAI->targetPos = currentPoint->transform()->position();
}

// Reads the entry at the present index and raises the index afterwards, where GetPointTeleportion
// looks one ahead first. After a shortcut to waypoint 7 it returns 7 again and leaves the index at
// 8.
void WanderingAI::GetPoint() {
    if (!currentPoint || !navmeshPoint) return;
    if (currentPoint->isLastPoint) {
        currentPoint = navmeshPoint->finishPoint;
    } else {
        Point* p = PointAt(currentPointIndex);
        currentPoint = p ? p : navmeshPoint->finishPoint;
    }
    currentPointIndex += 1;
}

// Searches the waypoints ahead for one to jump to. Each way of finding none falls back to
// GetPointTeleportion, so she carries on along the track.
void WanderingAI::CheckShortCut() {
    firstPoint = currentPoint;
    const auto& points = navmeshPoint ? navmeshPoint->points : std::vector<Point*>{};
    if (!currentPoint || points.size() < 2) {
        GetPointTeleportion();
        return;
    }
    Point* end = points[points.size() - 2];
    // The waypoint halfway to the end, rounded down: from 4 with the end at 11 it is number 7.
    Point* mid = end ? PointAt((currentPoint->pointID + end->pointID) / 2) : nullptr;
    if (!mid) {
        GetPointTeleportion();
        return;
    }
    float firstY = std::fabs(firstPoint->transform()->position().y);
    float midY = std::fabs(mid->transform()->position().y);
    float endY = std::fabs(end->transform()->position().y);
    // A mean height difference, not an angle: heights of 10, 6 and 0 give (4 + 6) / 2 = 5.
    slope = (std::fabs(firstY - midY) + std::fabs(endY - midY)) * 0.5f;
    Point* landing = nullptr;
    if (slope > kMinSlope) {
        Vector3 here = transform()->position();
        for (Point* p : points) {
            if (!p || p->pointID <= currentPoint->pointID) continue;
            Vector3 at = p->transform()->position();
            // A landing must differ enough in height from where she stands, and the share of slope
            // asked for grows with the track's own drop. The next test bounds its distance over
            // the ground.
            if (std::fabs(std::fabs(at.y) - std::fabs(here.y)) < slope / kSlopeShare) continue;
            float across = Flat(at - here).magnitude();
            if (across < kNearest || across > kFarthest) continue;
            // The lowest id wins, so she takes the earliest landing that fits, not the one that
            // skips most.
            if (!landing || p->pointID < landing->pointID) landing = p;
        }
    }
    if (!landing) {
        GetPointTeleportion();
        return;
    }
    firstPoint = currentPoint;
    targetPoint = landing;
    currentPoint = landing;
    // Kept in step with the landing, because GetPoint reads this index when the shortcut ends.
    currentPointIndex = landing->pointID;
    shortCutActive = isShortcut = isShortCutting = true;
    // The agent must not steer her while ShortcutStep moves her through the character controller.
    if (agent) agent->SetEnabled(false);
}

void WanderingAI::ShortcutStep() {
    if (!isShorcutEnabled || !targetPoint || !controllerAI) return;
    float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    engine::CharacterController* cc = controllerAI->cc;
    engine::Animator* anim = controllerAI->animator;
    Vector3 toTarget = targetPoint->transform()->position() - t->position();
    if (cc && cc->isGrounded()) {
        // Standing right above or below the target leaves no flat direction to look along, so the
        // turn is skipped.
        if (Flat(toTarget).sqrMagnitude() > 1e-6f)
            t->SetRotation(Quaternion::Slerp(t->rotation(), Quaternion::LookRotation(Flat(toTarget)), kTurn * dt));
        Vector3 fwd = t->forward();
        cc->Move(t->rotation() * Vector3(fwd.x, fwd.y, kWalkOff) * dt);
        float fromStart = lastPoint ? std::fabs(t->position().y - lastPoint->transform()->position().y) : 0;
        // Still on the ground near the height she left from, she has not dropped off yet. That
        // time adds up, and at kGiveUp the shortcut is called off and she returns to the
        // waypoints.
        if (fromStart <= kStartHeight) {
            shortCutTimer += dt;
            if (shortCutTimer >= kGiveUp) {
                engine::Debug::Log("İptal et " + controllerAI->controllerName);
                GetPoint();
                EndShortcut();
                if (anim) anim->SetBool(anim_params::kIsFalling, false);
                shortCutTimer = 0;
            }
        }
        return;
    }
    // Off the ground she flies straight at the landing until she is within kLanded of it.
    if (toTarget.magnitude() > kLanded) {
        if (cc) cc->Move(toTarget.normalized() * kFly * dt);
    } else {
        GetPoint();
        EndShortcut();
        if (anim) anim->SetBool(anim_params::kIsFalling, false);
    }
    // Raised once by CheckShortCut and lowered here, so the falling pose and the sharp turn belong
    // to her first airborne frame.
    if (isShortcut) {
        if (anim) anim->SetBool(anim_params::kIsFalling, true);
        if (Flat(toTarget).sqrMagnitude() > 1e-6f) t->SetRotation(Quaternion::LookRotation(Flat(toTarget)));
        isShortcut = false;
    }
}

void WanderingAI::EndShortcut() {
    shortCutActive = false;
    isShortCutting = false;
    if (agent) agent->SetEnabled(true);
}

// Brings her back into the race behind the leading checkpoint and aims her at it. With 9 leading
// and k at 2 she appears at waypoint 7, half a unit up, and heads for 9.
void WanderingAI::SetPoint() {
    if (!navmeshPoint || !navmeshPoint->crrCheckPoint) return;
    // She is inactive while she is moved; switching her on again runs OnEnable, which refills the
    // timer so that her new destination goes out promptly.
    gameObject()->SetActive(false);
    int k = engine::Random::Range(2, 4);
    // Near the start there are fewer than k waypoints behind: she goes back to the first.
    Point* p = PointAt(std::max(0, navmeshPoint->crrCheckPoint->pointID - k));
    currentPoint = navmeshPoint->crrCheckPoint;
    currentPointIndex = navmeshPoint->crrCheckPoint->pointID;
    if (p) transform()->SetPosition(p->transform()->position() + Vector3(0, 0.5f, 0));
    gameObject()->SetActive(true);
    if (controllerAI) controllerAI->Activate(false);
}

}  // namespace game
