/*
 * Turns the bride's pose and a list of track points into one finger drag per frame. DragPixels
 * first moves a cursor past the points she has reached, then asks Target for the place to head for
 * and scales the angle from YawTo into pixels. The cursor moves only forward; ReadTrack alone
 * rewinds it, so a new scene needs its track read before steering.
 */
#include "game/app/autopilot_steering.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/scene/world.h"

namespace game {

using engine::Vector3;

void AutopilotSteering::ReadTrack(const engine::World& world) {
    points_.clear();
    next_ = 0;
    if (engine::GameObject* waypoints = world.Find("Waypoints"))
        for (engine::Transform* w : waypoints->transform()->children()) points_.push_back(w->position());
    for (const char* name : {"FinishPoint", "KissPoint"})
        if (engine::GameObject* o = world.Find(name)) points_.push_back(o->transform()->position());
}

float AutopilotSteering::YawTo(Vector3 forward, Vector3 to) {
    Vector3 f(forward.x, 0, forward.z), d(to.x, 0, to.z);
    // A vector with no flat length has no heading, so the answer is 0, which holds the course.
    if (f.sqrMagnitude() < 1e-8f || d.sqrMagnitude() < 1e-8f) return 0;
    float cross = Vector3::Cross(f, d).y;  // positive when `to` is to her right
    return std::atan2(cross, Vector3::Dot(f, d)) * engine::Mathf::Rad2Deg;
}

void AutopilotSteering::SetLures(std::vector<Lure> items, std::vector<Vector3> obstacles) {
    lures_ = std::move(items);
    obstacles_ = std::move(obstacles);
}

namespace {

// The flat distance of `p` from the segment a–b.
float OffSegment(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab(b.x - a.x, 0, b.z - a.z), ap(p.x - a.x, 0, p.z - a.z);
    float len2 = ab.sqrMagnitude();
    float t = len2 > 1e-6f ? std::clamp(Vector3::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vector3 closest = ab * t;
    return Vector3::Distance(ap, closest);
}

}  // namespace

Vector3 AutopilotSteering::Target(Vector3 position, Vector3 forward) const {
    if (points_.empty()) return position + forward;
    const Vector3 next = points_[next_];
    const Vector3* best = nullptr;
    // Shrinks to the distance of each accepted lure, so the nearest one that passes the tests
    // wins.
    float bestDistance = kLureReach;
    for (const Lure& lure : lures_) {
        // The flag is read through its pointer on each call, so it must outlive this list; with a
        // null pointer the item counts as still there.
        if (lure.taken && *lure.taken) continue;
        Vector3 d = lure.at - position;
        float flat = Vector3(d.x, 0, d.z).magnitude();
        if (flat >= bestDistance || flat < 1 || std::fabs(d.y) > kLureRise) continue;
        if (std::fabs(YawTo(forward, d)) > kLureTurn) continue;
        // Close to the line she runs anyway: a small detour, still on the deck.
        if (OffSegment(lure.at, position, next) > kLureOffLine) continue;
        bool blocked = false;
        for (const Vector3& o : obstacles_)
            if (OffSegment(o, position, lure.at) < kObstacleClearance && std::fabs(o.y - position.y) < kLureRise)
                blocked = true;
        if (blocked) continue;
        best = &lure.at;
        bestDistance = flat;
    }
    return best ? *best : next;
}

float AutopilotSteering::DragPixels(Vector3 position, Vector3 forward, float rotateSpeed) {
    auto flatDistance = [](Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); };
    // Pass points that are close or already behind her along the track.
    while (next_ + 1 < points_.size()) {
        Vector3 p = points_[next_];
        // The first point has no segment leading to it, so the one after it gives the direction;
        // the loop condition guarantees that point exists.
        Vector3 along = next_ > 0 ? points_[next_] - points_[next_ - 1] : points_[next_ + 1] - points_[next_];
        bool behind = Vector3::Dot(p - position, {along.x, 0, along.z}) < 0;
        if (flatDistance(p, position) > kReachDistance && !behind) break;
        ++next_;
    }
    if (points_.empty()) return 0;
    // A heading error of 10 degrees gives a turn of 2; from 15 degrees on the cap holds it at 3.
    // At rotateSpeed 51 a turn of 2 is a drag of 2 × 50 = 100 pixels.
    float turn = std::clamp(YawTo(forward, Target(position, forward) - position) * kTurnGain, -kMaxTurn, kMaxTurn);
    if (std::fabs(turn) < kDeadZoneTurn) {
        wiggle_ = !wiggle_;
        float pixels = kRestingTurn * (101 - rotateSpeed);
        return wiggle_ ? pixels : -pixels;
    }
    return turn * (101 - rotateSpeed);
}

}  // namespace game
