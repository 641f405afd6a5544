// The countdown's look: the whole seconds left, counting down from the
// moment it is shown, then "GO!".
#pragma once

#include "platform/scene/behaviour.h"

namespace engine {
class Text;
}

namespace game {

class CountdownLabel : public engine::Behaviour {
public:
    engine::Text* label = nullptr;
    float seconds = 3;

    void OnEnable() override;
    void Update() override;

private:
    float shownAt_ = 0;
    void Show();
};

}  // namespace game
