// The flight camera: added to the main camera at the throw. It keeps the
// bouquet at the offset the camera had at the throw (raised and drawn back
// by `extraOffset`), looks at it, and once the bouquet is on its way turns
// toward the catcher.
#pragma once

#include "platform/core/vector.h"
#include "platform/scene/behaviour.h"

namespace engine {
class Camera;
}

namespace game {

class FollowBouqet : public engine::Behaviour {
public:
    engine::Transform* target = nullptr;  // the thrown bouquet
    engine::Vector3 offset;
    engine::Vector3 extraOffset{0, 1.93f, -16.09f};
    engine::Camera* cam = nullptr;
    bool activate = false;
    bool follow = false;
    engine::Transform* m_Target = nullptr;  // the bouquet, then the catcher
    float followTimeDelta = 1.1f;

    static constexpr float kTurn = 10;  // degrees per second toward the catcher

    void Activate();
    void FixedCamera();
    void LateUpdate() override;
};

}  // namespace game
