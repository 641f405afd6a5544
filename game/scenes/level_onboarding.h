// The onboarding of a level, from its file: the shortcut demonstration's
// trigger, the scripted brides it releases (grouped under "FakeBrides"), the
// jump tutorial panel on the level screen, and the first level's hint over
// the track (Copter_Onboarding). A level without them gets none of these objects.
#pragma once

#include <vector>

#include "game/scenes/level_file.h"
#include "game/scenes/level_screen.h"

namespace engine {
class GameObject;
}

namespace game {

class ControllerFake;
class Copter_Onboarding;
class Shortcut_Onboarding;

namespace onboarding_names {
inline constexpr const char* kShortcut = "Shortcut_Onboarding";
inline constexpr const char* kFakeBrides = "FakeBrides";
inline constexpr const char* kJumpTutorial = "JumpTutorial";
inline constexpr const char* kCopter = "Copter_Onboarding";
}  // namespace onboarding_names

struct LevelOnboardingObjects {
    Shortcut_Onboarding* shortcut = nullptr;
    std::vector<ControllerFake*> brides;
    engine::GameObject* jumpTutorial = nullptr;
    Copter_Onboarding* copter = nullptr;
};

// Inside the current build scope, after the level screen.
LevelOnboardingObjects BuildLevelOnboarding(const LevelOnboarding& spec, const LevelScreen& screen);

}  // namespace game
