/*
 * Spins the bouquet while `activate` is set and lets its distance to targetPoint choose the stage
 * of the finale. Enabling the object arms it; the catch hides the object and disarms it.
 */
#include "game/finale/bouqet.h"

#include "game/finale/catch_bouqet.h"
#include "game/finale/feet_text.h"
#include "game/finale/follow_bouqet.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace game {

void Bouqet::OnEnable() { activate = true; }

void Bouqet::Start() { feetText_ = engine::FindObjectOfType<FeetText>(); }

void Bouqet::Update() {
    if (!activate) return;
    float step = kSpin * engine::Time::deltaTime();
    engine::Transform* t = transform();
    t->Rotate({0, 0, step});   // about her own forward axis
    t->Rotate({-step, 0, 0});  // about her own left axis
    if (!targetPoint) return;
    float s = engine::Vector3::Distance(targetPoint->position(), t->position());
    // Tested from the nearest range outwards, so at most one stage runs per frame: 2 units
    // catches, 10 jumps, 100 turns the camera, and 500 or more does nothing.
    if (s < kCatchDistance) {
        if (catchBouqet) catchBouqet->JumpAndCatch();
        gameObject()->SetActive(false);
        activate = false;
    } else if (s < kJumpDistance) {
        // Called again on each frame spent in this range, not just on entering it.
        if (catchBouqet) catchBouqet->Jump();
    } else if (s < kWatchDistance) {
        if (auto* follow = engine::FindObjectOfType<FollowBouqet>(); follow && catchBouqet) {
            follow->m_Target = catchBouqet->transform();
            follow->follow = true;
            follow->extraOffset.y = kWatchHeight;
        }
        if (engine::Camera* cam = engine::Camera::main()) cam->nearClipPlane = kNearClip;
    }
}

}  // namespace game
