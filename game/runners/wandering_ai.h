// The waypoint driver of a rival bride: picks the waypoint she heads for and
// hands it to her mover, holds back a bride far behind while the player
// leads, and from level 10 on opens shortcut windows now and then, in which
// she may leave the track and fly straight to a waypoint further on.
#pragma once

#include <cstdint>

#include "platform/core/vector.h"
#include "platform/scene/behaviour.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class ControllerAI;
class NavmeshPoint;
class Point;

class WanderingAI : public engine::Behaviour {
public:
    ControllerAI* controllerAI = nullptr;
    NavmeshPoint* navmeshPoint = nullptr;
    float wanderTimer = 0;
    engine::NavMeshAgent* agent = nullptr;
    float timer = 0;
    bool isShortcut = false;      // started; its first airborne frame has not come yet
    bool isShortCutting = false;  // under way: the movers leave her alone
    bool isShorcutEnabled = true;
    int32_t posOffset = 0;  // sideways (world x), so the brides keep apart
    engine::Vector3 wayPos;
    int32_t currentPointIndex = 0;
    Point* currentPoint = nullptr;
    bool shortCutPossible = false;
    bool shortCutActive = false;  // under way: this driver moves her
    Point* targetPoint = nullptr;
    Point* firstPoint = nullptr;
    float slope = 0;
    float shortCutPercentage = 0;
    float shortCutDelayTimeMin = 7;
    float shortCutDelayTimeMax = 15;
    float shortCutTimer = 0;
    Point* lastPoint = nullptr;

    static constexpr float kReach = 5;
    static constexpr int kHoldBackGap = 7;
    static constexpr int kFirstShortcutLevel = 10;
    static constexpr float kMinSlope = 1, kSlopeShare = 2.5f;
    static constexpr float kNearest = 20, kFarthest = 35;
    static constexpr float kWalkOff = 8, kFly = 10, kTurn = 5, kLanded = 1;
    static constexpr float kStartHeight = 3, kGiveUp = 2;

    void OnEnable() override;
    void Update() override;

    void CheckPoint();
    void SetPoint();  // for scene events: back on the track behind the leading checkpoint

    // The steps, reachable for checks of a single rule.
    void GetPointTeleportion();  // the advance
    void GetPoint();             // the next waypoint after a shortcut
    void CheckShortCut();

private:
    void PrepareShortcuts();
    void ShortcutStep();
    void EndShortcut();
    void HandDestination();
    engine::Sequence ShortcutWindows();
    Point* PointAt(int32_t index) const;
};

}  // namespace game
