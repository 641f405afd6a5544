// The distance label of the bouquet throw, found by class.
#pragma once

#include "platform/scene/behaviour.h"

namespace engine {
class Text;
}

namespace game {

class FeetText : public engine::Behaviour {
public:
    engine::Text* feetText = nullptr;
};

}  // namespace game
