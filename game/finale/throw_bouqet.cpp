/*
 * Turns the meter's score into a flight. Throw moves the landing point, has AddForce give the
 * bouquet a body and a push, then hands over to the flight camera, the bouquet's own component and
 * the catcher. The throw control supplies the camera, the catcher and the bouquet's new parent.
 * The point has to be moved before the launch velocity is worked out from it.
 */
#include "game/finale/throw_bouqet.h"

#include <cmath>

#include "game/art/particles/particle_presets.h"
#include "game/camera/player_camera_target.h"
#include "game/camera/simple_follow_cam.h"
#include "game/common/level_context.h"
#include "game/common/show.h"
#include "game/finale/bouqet.h"
#include "game/finale/catch_bouqet.h"
#include "game/finale/follow_bouqet.h"
#include "game/finale/tap_timing_throw_control.h"
#include "game/finale/throw_events.h"
#include "game/pickups/item_collector.h"
#include "game/runners/controller_player.h"
#include "game/settings/sfx_manager.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"

namespace game {

using engine::Vector3;

engine::GameObject* ThrowBouqet::Bouquet() const { return controllerPlayer ? controllerPlayer->bouqet : nullptr; }

void ThrowBouqet::Throw(float multiplier) {
    if (auto* closeUp = engine::FindObjectOfType<PlayerCameraTarget>()) engine::Destroy(closeUp->gameObject());
    // Comes before Bouquet(), which reads this field.
    controllerPlayer = engine::FindObjectOfType<ControllerPlayer>();
    engine::GameObject* bouquet = Bouquet();
    // A missing throw control also leaves `cam` null, so once past the check below the control can
    // be used without another test.
    SimpleFollowCam* cam = tapTimingThrowControl ? tapTimingThrowControl->simpleFollowCam : nullptr;
    if (!bouquet || !point || !cam) {
        // Nothing to throw or nowhere to throw it: the level must still end.
        engine::Debug::Log("ThrowBouqet: no bouquet, landing point or camera; the level completes without the throw");
        if (controllerPlayer && controllerPlayer->levelController)
            controllerPlayer->levelController->CompleteLevelSetup();
        return;
    }
    auto* follow = cam->gameObject()->AddComponent<FollowBouqet>();
    follow->target = bouquet->transform();
    // Both camera components sit on the same object, so the old one is switched off to leave its
    // position and rotation to the new one.
    cam->SetEnabled(false);
    speedMeterMultiplier = multiplier;
    CalculateBalisticTargetPosition();
    AddForce();
    // Needs `target`, set above, to measure the camera's offset from the bouquet.
    follow->Activate();
    bouqet = bouquet->AddComponent<Bouqet>();
    bouqet->targetPoint = point;
    bouqet->catchBouqet = tapTimingThrowControl->catchBouqet;
    if (tapTimingThrowControl->catchBouqet) SetShown(tapTimingThrowControl->catchBouqet->gameObject(), true);
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlaySFX(SfxManager::kThrowSfx);
    ThrowEvents().Invoke({"throw", static_cast<int>(multiplier)});
}

void ThrowBouqet::CalculateBalisticTargetPosition() {
    // A bouquet level always rewards at least one bouquet.
    LevelContext* lc = controllerPlayer ? controllerPlayer->levelController : nullptr;
    // Only a count of zero is raised; a larger one is kept.
    if (ItemCollector* wallet = lc ? lc->Collector() : nullptr; wallet && wallet->bouqetCount == 0)
        wallet->bouqetCount = 1;
    // A score of 1 moves the point 16 units along its own forward axis, 5 moves it 80 and 10 moves
    // it 160. The step is added to the current position, so a second call would push it further
    // still.
    point->SetPosition(point->position() + point->forward() * (kStepPerPoint * speedMeterMultiplier));
}

void ThrowBouqet::AddForce() {
    engine::GameObject* bouquet = Bouquet();
    rb = bouquet->AddComponent<engine::Rigidbody>();
    bouquet->AddComponent<engine::CapsuleCollider>(kRadius, kHeight);
    bouquet->layer = kLayer;
    bouquet->SetActive(true);
    engine::Transform* t = bouquet->transform();
    // Keeping the world position lets the flight start from where the bouquet was held.
    t->SetParent(tapTimingThrowControl->transform(), true);
    t->SetEulerAngles(Vector3::zero());
    rb->isKinematic = false;
    // Bigger, and trailing sparkles, so the flight reads from the camera far behind it.
    t->localScale = t->localScale * kFlightScale;
    engine::GameObject* trail = engine::World::Current().CreateObject("BouquetTrail", t);
    AddParticles(trail, ParticlePreset::Sparkles)->loop = true;
    Vector3 v = CalcBallisticVelocityVector(t->position(), point->position(), kLaunchAngle);
    // On a mass of 1, v × 50 over one 0.02 s step adds exactly v. A different mass or physics step
    // needs a different factor.
    rb->AddForce(v * kForceFactor);
}

Vector3 ThrowBouqet::CalcBallisticVelocityVector(Vector3 source, Vector3 target, float angle) {
    // Height is left out, so `dist` starts as the distance along the ground.
    Vector3 dir(target.x - source.x, 0, target.z - source.z);
    float h = target.y - source.y;
    float dist = dir.magnitude();
    float a = angle * 0.017453292f;
    // Raising the direction by this much tilts it to the launch angle.
    dir.y = dist * std::tan(a);
    // A higher target counts as further away and a lower one as nearer: at 30° each unit of height
    // adds about 1.73 units.
    dist += h / std::tan(a);
    float gravity = engine::Physics::gravity.magnitude();
    // For a level target 80 units away at 30° with gravity 9.81, this is 80 × 9.81 ÷ 0.866 ≈ 906,
    // a speed of about 30.1.
    float speedSquared = dist * gravity / std::sin(2 * a);
    // A target straight above or too high for the angle has no such arc:
    // no launch rather than a velocity that is not a number.
    if (!(speedSquared > 0) || !(dir.magnitude() > 0)) return Vector3::zero();
    return dir.normalized() * std::sqrt(speedSquared);
}

}  // namespace game
