// The names of the animation state machines' parameters that the game sets
// and the art's machines read (game/art/anim/animator_controllers.h says
// which machine has which). Case-sensitive; one constant per name, so a
// typing slip is a compile error rather than a flag nobody reads.
#pragma once

namespace game::anim_params {

// Flags.
inline constexpr const char* kIsRunning = "isRunning";
inline constexpr const char* kIsWalking = "isWalking";
inline constexpr const char* kIsFalling = "isFalling";
inline constexpr const char* kIsJogging = "isJogging";
inline constexpr const char* kIsFlying = "isFlying";
inline constexpr const char* kAngel = "Angel";
inline constexpr const char* kShit = "Shit";
inline constexpr const char* kClapping = "Clapping";
inline constexpr const char* kRun = "Run";  // the horse
// Triggers.
inline constexpr const char* kHelicopter = "Helicopter";
inline constexpr const char* kObstacleHit = "ObstacleHit";
inline constexpr const char* kKiss = "Kiss";
inline constexpr const char* kCry = "Cry";
inline constexpr const char* kIsThrow = "isThrow";
inline constexpr const char* kThrow = "Throw";
inline constexpr const char* kAttack = "Attack";
inline constexpr const char* kAction = "Action";  // obstacles
inline constexpr const char* kClose = "Close";    // pickups and the wing pickup
inline constexpr const char* kCatch = "Catch";    // the bouquet catcher
// Values the clips drive beside the bones, read with Animator::GetValue.
inline constexpr const char* kDirt = "Dirt";  // the body: 1 dirty with mud, 0 clean
// Integers.
inline constexpr const char* kStanding = "standing";  // the standings panel: the place shown, 1 to 4

}  // namespace game::anim_params
