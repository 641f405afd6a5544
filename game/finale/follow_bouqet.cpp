/*
 * Moves and aims the camera after a target in LateUpdate, once the frame's ordinary updates have
 * run. Nothing happens until Activate, which must come after `target` is set.
 */
#include "game/finale/follow_bouqet.h"

#include "platform/core/quaternion.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void FollowBouqet::Activate() {
    cam = GetComponent<engine::Camera>();
    // Measured once, from where both stand now, so the camera must not be moved between the throw
    // and this call.
    if (target) offset = transform()->position() - target->position();
    activate = true;
    m_Target = target;
}

void FollowBouqet::LateUpdate() {
    if (activate) FixedCamera();
}

void FollowBouqet::FixedCamera() {
    if (!target) return;
    engine::Transform* t = transform();
    Vector3 wanted = target->position() + offset + extraOffset;
    t->SetPosition(Vector3::Slerp(t->position(), wanted, followTimeDelta));
    t->LookAt(target->position());
    if (!follow || !m_Target) return;
    Vector3 toward = m_Target->position() - t->position();
    // A zero vector has no direction to turn to.
    if (toward.sqrMagnitude() <= 0) return;
    t->SetRotation(
        Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(toward), kTurn * engine::Time::deltaTime()));
}

}  // namespace game
