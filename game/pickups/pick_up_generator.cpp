/*
 * Walks the waypoints in steps, draws a template for each stop and places a copy with a random
 * sideways offset. Which list is used, how wide the spread is and how the copy is turned depend on
 * isObstacle and the remote variant. A call lays a fresh set and removes none, so calling Generate
 * besides Start adds a second set.
 */
#include "game/pickups/pick_up_generator.h"

#include "game/services/config_debug.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace game {

void PickUpGenerator::Start() { Generate(); }

std::vector<engine::GameObject*> PickUpGenerator::Generate() {
    std::vector<engine::GameObject*> made;
    // A step of 0 or less would never reach the end of the line; the level
    // reader refuses such a file, so this only guards a generator made in code.
    if (range <= 0) {
        engine::Debug::Log("PickUpGenerator " + gameObject()->name + ": range must be above 0, nothing placed");
        return made;
    }
    const bool control = ConfigDebug::Current().obstacle == 0;
    const bool newSet = isObstacle && control;
    const size_t count = newSet ? newObstacles.size() : pickableObjects.size();
    if (count == 0) return made;
    // Converted before subtracting, so an empty line gives -1 and the loop is skipped. With 7
    // waypoints and a range of 2, last is 6 and objects stand at 0, 2 and 4.
    const int last = static_cast<int>(waypoints.size()) - 1;
    for (int index = 0; index < last; index += range) {
        engine::Transform* point = waypoints[index];
        if (!point) continue;
        // k is drawn for the list that count was taken from; indexing the other list with it could
        // run past its end.
        int k = engine::Random::Range(0, static_cast<int>(count));
        engine::Vector3 p = point->position();
        float w = !isObstacle ? kItemSpread : (control ? kNewObstacleSpread : kItemSpread);
        if (!isObstacle) p.y += kItemLift;
        float s = engine::Random::Range(-w, w);
        engine::Vector3 at{p.x, p.y, p.z + s};
        engine::GameObject* o = newSet ? newObstacles[k].Instantiate(at, engine::Quaternion::identity())
                                       : pickableObjects[k].prefab.Instantiate(at, point->rotation());
        if (o) made.push_back(o);
    }
    return made;
}

}  // namespace game
