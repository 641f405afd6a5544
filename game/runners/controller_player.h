// The player's bride: runs forward on her own, falls under her own gravity,
// hops when she runs off an edge and turns by the horizontal drag of the
// player's finger. Also holds her visual extras (item sparkles, the veil
// helicopter, the bonus levels' horse), the short veil flight, her win and
// the pose the shop screen puts back.
#pragma once

#include "game/runners/controller.h"
#include "platform/core/quaternion.h"
#include "platform/input/input.h"

namespace engine {
class CharacterController;
}

namespace game {

class VeilRotator;

class ControllerPlayer : public Controller {
public:
    bool isBonusLevel = false;
    engine::CharacterController* cc = nullptr;
    engine::Touch touch;
    float rotateSpeed = 0;  // 0 to 100: the drag is divided by 101 − rotateSpeed
    engine::GameObject* shoeParticle = nullptr;
    engine::GameObject* weddingParticle = nullptr;
    engine::GameObject* veilParticle = nullptr;
    engine::GameObject* shitTrail = nullptr;
    float defaultGravity = 0;
    float dressGravity = 0;
    float weddingDressGravity = 0;
    float currentGravity = 0;
    bool isShoeCollected = false;
    bool isVeilCollected = false;
    bool jumpFlower = false;
    bool flying = false;
    engine::GameObject* veilGRP = nullptr;
    VeilRotator* veilRot = nullptr;
    engine::GameObject* smokePoof = nullptr;
    bool isWeddingCollected = false;
    bool DoGroundNormal = true;
    bool isControl = true;
    engine::Vector3 targetPosition;
    float moveSpeedToTarget = 0;
    engine::GameObject* bouqet = nullptr;
    engine::GameObject* flyParticle = nullptr;
    engine::Animator* horseAnimator = nullptr;
    engine::Vector3 defaultScale;
    engine::Vector3 defaultPos;
    engine::Quaternion defaultRot;
    engine::Vector3 currentRotation;
    float flyEndGravity = 0;

    static constexpr float kFlightSpeedFactor = 1.15f;
    static constexpr float kFlightSeconds = 4;
    static constexpr float kLevelling = 6;
    static constexpr float kSteerDeadZone = 0.1f;
    static constexpr float kSmoothing = 2;
    static constexpr float kTargetTurn = 0.75f;
    static constexpr float kWinLevelEndDelay = 0.5f, kWinCompleteDelay = 4;
    // Steering is tuned on a 540-pixel-wide screen at 60 frames a second.
    static constexpr float kSteeringScreenWidth = 540, kSteeringFrameRate = 60;

    // Degrees per sixtieth of a second for a horizontal drag of `pixels` over
    // a frame that lasted `frames` sixtieths of a second.
    static float DragDegrees(float pixels, float frames, float rotateSpeed, int screenWidth);
    // This frame's real length in sixtieths of a second.
    static float SteeringFrames();

    void Awake() override;
    void Update() override;

    void Activate();  // the race start
    void Jump(float jumpSpeed);
    void SetFinishParameter() override;  // the player's win
    void ActivateFly();                  // for scene events
    void DeActivateFly();
    void SetGravity(float _gravity);
    void GroundControlRotate();  // for scene events
    void Fly();                  // for scene events
    void Lose();                 // for scene events: she stops and cries on the spot

    void ActivateForRace() override { Activate(); }
    bool FreezeOnHorse() override;

protected:
    void HopOffEdge() override { Jump(jumpForce); }
    void RammedByBouquet() override { jump = false; }  // she loses her hop
    void EndBoostEffects() override;

private:
    void Rotate();
    void RotateFly();
    void MoveTowardsTarget();
    void ReadDrag();
    engine::Sequence FlyEnd();
    engine::Sequence WinSequence();
    // On a bouquet level (not the first): the close-up, the distance markers and the walk to the throw.
    bool StartBouquetThrow();
};

}  // namespace game
