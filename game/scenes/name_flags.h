// The flag each bride carries above her: her flag picture painted on the
// cloth of her model's flag, and her name across the cloth. The name lives on
// a canvas of its own below the level's screens, so a flag never covers a
// button, and takes no pointers, so a tap through a flag still starts the race.
#pragma once

#include <string>

#include "platform/scene/behaviour.h"
#include "platform/ui/sprite.h"

namespace engine {
class GameObject;
class Material;
class Text;
class UIImage;
}  // namespace engine

namespace game {

struct NameFlag {
    engine::UIImage* flag = nullptr;
    engine::Text* name = nullptr;
};

inline constexpr const char* kNameFlagsCanvas = "NameFlags";

// The flags' canvas of the current scene, made on first use.
engine::GameObject* FlagsCanvas();

// A flag over `bride` (the model; her "NameFlag" part carries it, the model's
// head when the part is missing), named `objectName` in the scene.
NameFlag BuildNameFlag(const std::string& objectName, engine::GameObject* bride);

// Paints the flag image's picture on the cloth: the image widget keeps which
// picture the flag shows and whether it is shown (as the flag's generator
// sets them), the cloth's material draws it, turning and waving with the
// flag. A hidden image leaves the cloth plain white.
class FlagCloth : public engine::Behaviour {
public:
    engine::UIImage* picture = nullptr;
    engine::Material* cloth = nullptr;

    // Pixels per design unit of the painted picture: a 120 × 80 flag at 240 × 160.
    static constexpr float kPixelsPerUnit = 2;

    void LateUpdate() override;

private:
    engine::SpritePtr shown_;
};

}  // namespace game
