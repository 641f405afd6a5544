// A wedding item on the track (or a mud puddle): the first runner to touch
// it takes it. A puff of smoke plays, the item closes and a second later it
// is gone (a puddle stays); the runner's outfit puts it on. Rivals ignore
// mud and get nothing but the look from an item; for the player it also
// counts, boosts and ticks the fever meter, and marks its slot in the
// pick-ups bar. An object flagged as an obstacle (not a puddle) or as a
// flight pick-up carries the record only for the generators and the bar.
#pragma once

#include <cstdint>

#include "platform/scene/behaviour.h"
#include "platform/scene/prefab.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

// Item identifiers shared by the pick-ups, the outfit and the pick-ups bar.
enum ItemId : int32_t { kVeil = 1, kWeddingDress = 2, kBouquet = 3, kHeels = 4, kMudPuddle = 5 };

// What a template makes, readable without building it: the generators and
// the pick-ups bar look only at this.
struct PickableKind {
    int32_t id = 0;
    bool isObstacle = false;
    bool isCopterEffect = false;
    bool isPuddle = false;
};

// A template of the track: how to build a copy, and what the copy is.
struct ItemTemplate {
    PickableKind kind;
    engine::Prefab prefab;
};

class PickableObject : public engine::Behaviour {
public:
    int32_t id = 0;
    engine::Animator* anim = nullptr;
    engine::GameObject* smokeParticle = nullptr;
    bool active = false;
    bool isObstacle = false;
    bool isCopterEffect = false;
    bool isPuddle = false;

    static constexpr float kHideDelay = 1;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    PickableKind Kind() const { return {id, isObstacle, isCopterEffect, isPuddle}; }
    void SetKind(const PickableKind& kind);

private:
    void Take(class Controller* runner);
    engine::Sequence HideLater();
};

}  // namespace game
