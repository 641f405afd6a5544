// Lays diamonds in runs along a path of points: its own scene node and every
// node below it, in hierarchy order. Each run puts one diamond on each of a
// drawn number of consecutive points, all shifted by one drawn offset, with
// a drawn gap of empty points before it; a run that would pass the end of
// the path is dropped whole.
#pragma once

#include <vector>

#include "platform/core/vector.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/prefab.h"

namespace game {

class DiamondGenerator : public engine::Behaviour {
public:
    std::vector<engine::Transform*> points;  // filled when the generator is enabled
    engine::Prefab diamond;
    int pointCount = 0;
    engine::Vector2 rangeBetween;  // bounds of the gap, in points; each truncated toward zero
    engine::Vector2 rangeCount;    // bounds of the diamonds in one run; truncated the same way

    static constexpr float kLift = 1.5f, kOffset = 3.5f;

    void OnEnable() override;
    void Start() override;

    // Lays the runs now (Start does this once); the diamonds made, in order.
    std::vector<engine::GameObject*> LayRuns();

    // True when no draw of gap and count can ever move a pass forward.
    bool CannotAdvance() const;
};

}  // namespace game
