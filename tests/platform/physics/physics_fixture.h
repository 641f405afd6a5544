// A headless world with a physics world and helpers to lay out small scenes.
#pragma once

#include <string>

#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"

namespace testing_physics {

using namespace engine;

struct PhysicsFixture {
    PhysicsFixture() {
        Time::Reset();
        Physics::ResetSettings();
        world.AddModule(&physics);
    }
    ~PhysicsFixture() { Physics::ResetSettings(); }

    // The physics world outlives the objects.
    PhysicsWorld physics;
    World world;

    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(Time::kPhysicsStep);
    }

    GameObject* Box(const std::string& name, Vector3 position, Vector3 size, const std::string& tag = "Untagged",
                    bool trigger = false) {
        GameObject* o = world.CreateObject(name);
        o->tag = tag;
        o->transform()->localPosition = position;
        o->AddComponent<BoxCollider>(size)->isTrigger = trigger;
        return o;
    }

    // A box on a kinematic body: game code moves it, and it may begin trigger contacts.
    GameObject* CarriedBox(const std::string& name, Vector3 position, Vector3 size, const std::string& tag = "Untagged",
                           bool trigger = false) {
        GameObject* o = Box(name, position, size, tag, trigger);
        o->AddComponent<Rigidbody>()->isKinematic = true;
        return o;
    }

    // A 40 x 40 floor whose top is at height 0.
    GameObject* Floor() { return Box("floor", {0, -0.5f, 0}, {40, 1, 40}, "Floor"); }

    // A mover whose feet are at its transform's position.
    CharacterController* Mover(Vector3 feet, const std::string& name = "mover") {
        GameObject* o = world.CreateObject(name);
        o->transform()->localPosition = feet;
        auto* cc = o->AddComponent<CharacterController>();
        cc->center = {0, 1, 0};
        return cc;
    }
};

// Counts the trigger contacts its object gets and remembers the last other side.
class TriggerCounter : public Behaviour {
public:
    int enters = 0;
    Collider* last = nullptr;
    void OnTriggerEnter(Collider* other) override {
        ++enters;
        last = other;
    }
};

}  // namespace testing_physics
