/*
 * Flattens the scene nodes into a list of points, then walks along it placing copies of one
 * template. OnEnable has to fill the list before LayRuns reads it.
 */
#include "game/pickups/diamond_generator.h"

#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace game {

namespace {

// A parent comes before its children: a root with children A and B, where A holds A1, gives root,
// A, A1, B.
void AppendDepthFirst(engine::Transform* node, std::vector<engine::Transform*>& out) {
    out.push_back(node);
    for (engine::Transform* child : node->children()) AppendDepthFirst(child, out);
}

// The largest value a draw in [a, b) can give (a itself when the bounds meet).
int LargestDraw(int a, int b) { return b > a ? b - 1 : a; }

}  // namespace

void DiamondGenerator::OnEnable() {
    AppendDepthFirst(transform(), points);
    pointCount = static_cast<int>(points.size());
}

void DiamondGenerator::Start() { LayRuns(); }

// Bounds of 0 and 1 can only draw 0, so that pair for both gap and count returns true; a count of
// 0 to 2 can draw 1 and returns false.
bool DiamondGenerator::CannotAdvance() const {
    int gapMost = LargestDraw(static_cast<int>(rangeBetween.x), static_cast<int>(rangeBetween.y));
    int countMost = LargestDraw(static_cast<int>(rangeCount.x), static_cast<int>(rangeCount.y));
    return gapMost <= 0 && countMost <= 0;
}

std::vector<engine::GameObject*> DiamondGenerator::LayRuns() {
    std::vector<engine::GameObject*> made;
    if (pointCount <= 0) return made;
    // With gap and count both held at 0 no pass ever moves on, and the
    // laying would never end.
    if (CannotAdvance()) {
        engine::Debug::Log("DiamondGenerator " + gameObject()->name + ": gap and count are both 0, no diamonds laid");
        return made;
    }
    int start = 0, previous = 0;
    while (true) {
        int gap = engine::Random::Range(static_cast<int>(rangeBetween.x), static_cast<int>(rangeBetween.y));
        // start still holds the last run's first index: a run of 3 at 2, then a gap of 4, puts the
        // next at 9.
        start = start + previous + gap;
        int count = engine::Random::Range(static_cast<int>(rangeCount.x), static_cast<int>(rangeCount.y));
        float offset = engine::Random::Range(-kOffset, kOffset);
        // Ending exactly on the last point is allowed: with 10 points, 3 diamonds from index 7
        // fit, 4 do not.
        if (start + count > pointCount) break;
        for (int i = start; i < start + count; ++i) {
            engine::Vector3 at = points[i]->position() + engine::Vector3{0, kLift, offset};
            if (engine::GameObject* copy = diamond.Instantiate(at, engine::Quaternion::identity()))
                made.push_back(copy);
        }
        previous = count;
        if (start >= pointCount) break;
    }
    return made;
}

}  // namespace game
