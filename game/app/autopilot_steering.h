// How the bot steers the bride: which point of the track it heads for and
// how far it drags its finger this frame to turn her toward it. The drag
// turns her by pixels ÷ (101 − rotateSpeed) degrees every frame until the
// finger moves again, so the bot moves its finger a little every frame.
#pragma once

#include <vector>

#include "platform/core/vector.h"

namespace engine {
class World;
}

namespace game {

class AutopilotSteering {
public:
    // The points ahead along the track: the level's waypoints, then the finish line and the kiss point.
    void ReadTrack(const engine::World& world);
    bool hasTrack() const { return !points_.empty(); }

    // A wedding item she may turn for (`taken` says when it is gone), and
    // the obstacles no rival's line avoids (those laid by generators).
    struct Lure {
        engine::Vector3 at;
        const bool* taken = nullptr;
    };
    void SetLures(std::vector<Lure> items, std::vector<engine::Vector3> obstacles);

    // The horizontal drag in pixels for this frame, for a bride at `position`
    // facing `forward` with that steering sensitivity.
    float DragPixels(engine::Vector3 position, engine::Vector3 forward, float rotateSpeed);
    // Where she heads this frame: the next point of the track, or an item on
    // her way when the turn is small and nothing stands between.
    engine::Vector3 Target(engine::Vector3 position, engine::Vector3 forward) const;

    // Degrees to turn (positive: to her right) from `forward` toward `to`, on the ground plane.
    static float YawTo(engine::Vector3 forward, engine::Vector3 to);

    static constexpr float kReachDistance = 1.5f;  // a point this close counts as passed
    static constexpr float kTurnGain = 0.2f;       // share of the heading error turned per frame
    static constexpr float kMaxTurn = 3;           // degrees per frame
    static constexpr float kDeadZoneTurn = 0.12f;  // below this, hold course
    static constexpr float kRestingTurn = 0.05f;   // degrees: moves the finger without turning her
    // An item counts as on her way within this reach and turn, this far off
    // the line to her next point, and this far above or below her feet.
    static constexpr float kLureReach = 14, kLureTurn = 28, kLureOffLine = 1.8f, kLureRise = 3;
    static constexpr float kObstacleClearance = 1.7f;  // an obstacle this close to the line vetoes the turn

private:
    std::vector<engine::Vector3> points_;
    std::vector<Lure> lures_;
    std::vector<engine::Vector3> obstacles_;
    size_t next_ = 0;
    bool wiggle_ = false;
};

}  // namespace game
