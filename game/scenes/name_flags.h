// The flag each bride carries above her: a flag picture over the cloth of
// her model's flag and her name under it. They live on a canvas of their own
// below the level's screens, so a flag never covers a button, and take no
// pointers, so a tap through a flag still starts the race.
#pragma once

#include <string>

namespace engine {
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace game {

struct NameFlag {
    engine::UIImage* flag = nullptr;
    engine::Text* name = nullptr;
};

inline constexpr const char* kNameFlagsCanvas = "NameFlags";

// A flag over `bride` (the model; her "NameFlag" part carries it, the model's
// head when the part is missing), named `objectName` in the scene.
NameFlag BuildNameFlag(const std::string& objectName, engine::GameObject* bride);

}  // namespace game
