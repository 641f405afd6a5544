/*
 * Moves the camera in one of two modes: it eases towards playerTarget until
 * SetCameraLevelEndTransform() raises levelEndLerp, and from then on blends towards
 * targetTransform. Nothing in this code lowers the flag again, so the change is one-way.
 */
#include "game/camera/simple_follow_cam.h"

#include <algorithm>

#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void SimpleFollowCam::Awake() {
    engine::Transform* t = transform();
    defaultPosition = t->position();
    defaultRotation = t->rotation();
    // Detached after its pose is recorded, so that the easing in Update moves the camera and not a
    // parent.
    t->SetParent(nullptr, true);
}

void SimpleFollowCam::Update() {
    engine::Transform* t = transform();
    float dt = engine::Time::deltaTime();
    if (!levelEndLerp) {
        if (!playerTarget) return;
        // At 60 frames per second this covers 0.2 of the remaining gap per frame; the cap keeps a
        // frame longer than 1/12 s from carrying the position past the target.
        float f = std::min(1.0f, kFollow * dt);
        t->SetPosition(Vector3::Lerp(t->position(), playerTarget->position(), f));
        t->SetRotation(Quaternion::Lerp(t->rotation(), playerTarget->rotation(), kFollow * dt));
        return;
    }
    currentLerpDuration += dt;
    if (!targetTransform || currentLerpDuration > lerpDuration) return;
    float f = lerpDuration > 0 ? engine::Mathf::Clamp01(currentLerpDuration / lerpDuration) : 1;
    t->SetPosition(Vector3::Lerp(t->position(), targetTransform->position(), f));
    t->SetRotation(Quaternion::Lerp(t->rotation(), targetTransform->rotation(), f));
}

void SimpleFollowCam::SetCameraLevelEndTransform(engine::Transform* camRef) {
    targetTransform = camRef;
    levelEndLerp = true;
}

void SimpleFollowCam::SetCameraLerpDuration(float duration) { lerpDuration = duration * kLerpDurationScale; }

}  // namespace game
