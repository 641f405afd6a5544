// The little flag above a rival bride: a flag picture and a name, both
// drawn anew each time she is started.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/ui/sprite.h"

namespace engine {
class UIImage;
class Text;
}  // namespace engine

namespace game {

class FlagNameGenerate : public engine::Behaviour {
public:
    std::vector<engine::SpritePtr> flags;  // at least one
    std::vector<std::string> names;        // kept with the flag; the names come from the random-name service
    engine::UIImage* flagImage = nullptr;
    engine::Text* nameText = nullptr;

    // Shows a random flag and a random name; returns the name.
    std::string Generate();
    void Close();  // for scene events
};

}  // namespace game
