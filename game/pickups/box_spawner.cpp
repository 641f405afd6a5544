/*
 * Compares the clock with the due time each frame and, once that has passed, creates one copy.
 */
#include "game/pickups/box_spawner.h"

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/scene/transform.h"

namespace game {

void BoxSpawner::Update() {
    float now = engine::Time::time();
    if (now <= nextSpawn) return;
    // Counted from now, not from the missed due time: due at 5.0 and seen at 5.3, the next waits
    // until 6.3.
    nextSpawn = now + RateOfSpawn;
    float a = engine::Random::Range(-1.0f, 1.0f), b = engine::Random::Range(-1.0f, 1.0f),
          c = engine::Random::Range(-1.0f, 1.0f);
    engine::Vector3 at = transform()->TransformPoint({0.5f * a, 0.5f * b, 0.5f * c});
    if (ObjectToSpawn.empty()) return;
    int k = engine::Random::Range(0, static_cast<int>(ObjectToSpawn.size()));
    ObjectToSpawn[k].Instantiate(at, transform()->rotation());
}

}  // namespace game
