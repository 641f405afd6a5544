// The level file's onboarding: the shortcut demonstration (a trigger on the
// track, the scripted brides it releases, and the jump tutorial panel's text
// when the level shows one) and the first level's hint over the track, which
// stays only until the first instruction has been met. docs/levels.md describes the members.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/vector.h"

namespace engine {
class JsonValue;
}

namespace game {

// One scripted bride: where she stands until the demonstration starts, which
// way she faces, and how she runs once it has.
struct ScriptedBrideSpec {
    engine::Vector3 position;
    float rotationY = 0;  // degrees
    float speed = 8;      // metres per second
    float gravity = 8;    // metres per second squared
};

struct ShortcutOnboardingSpec {
    engine::Vector3 position, size{5, 2, 1};
    std::vector<ScriptedBrideSpec> brides;  // at least two; the first two run
    // The jump tutorial panel's text; empty: the plain variant, without a panel.
    std::string jumpTutorial;
};

struct CopterOnboardingSpec {
    engine::Vector3 position;  // the hint hangs over this point of the track
    std::string text;
};

struct LevelOnboarding {
    std::optional<ShortcutOnboardingSpec> shortcut;
    std::optional<CopterOnboardingSpec> copter;
};

class LevelReader;

// Reads "shortcutOnboarding" and "copterOnboarding" of the level file's top
// object through the level reader; a bad member is refused as the reader
// refuses (LevelReader::Bad).
void ReadLevelOnboarding(LevelReader& reader, const engine::JsonValue& root, LevelOnboarding& out);

}  // namespace game
