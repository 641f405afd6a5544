// The panel that presents a fully unlocked item: its picture, a video
// button (the level controller's unlock video) and, a few seconds after it
// opens, a miss-out button that closes it.
#pragma once

#include "platform/scene/behaviour.h"

namespace engine {
class UIImage;
}

namespace game {

class UnlockedItemPanel : public engine::Behaviour {
public:
    engine::UIImage* unlockedImage = nullptr;
    engine::GameObject* missOutButton = nullptr;  // starts hidden
    static constexpr float kMissOutDelay = 3;     // scaled seconds

    void OnEnable() override;
    void ClickMissOutButton();
    void OpenCarpiIkiVideo() {}  // wired to nothing: the video button asks the level controller

private:
    engine::Sequence ShowMissOut();
};

}  // namespace game
