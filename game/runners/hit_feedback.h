// What the player feels when her bride runs into an obstacle, beside the
// vibration: a knock on the speakers and a short shake of the camera.
#pragma once

namespace game {

void FeelObstacleHit();

}  // namespace game
