// A world with a small standard rig under one object, for animator tests.
#pragma once

#include <string>

#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/scene/world.h"

namespace testing_anim {

// Gives a test its own world, a jointed character to pose and a way to run time forward.
// MakeCharacter builds the bones as nested objects, Bone looks one up from the returned root, and
// Frames steps the world they live in.
struct RigFixture {
    // Sets the clock back before the test's first frame, so time left by an earlier test does not
    // count.
    RigFixture() { engine::Time::Reset(); }
    engine::World world;

    // "Hips" → "Spine" → "Chest" → "Neck" → "Head", plus both legs and arms.
    engine::GameObject* MakeCharacter(const std::string& name = "bride") {
        engine::GameObject* root = world.CreateObject(name);
        // Positions are relative to the parent bone, so they add up along a chain: the head ends
        // at 1 + 0.1 + 0.2 + 0.2 + 0.1 = 1.6 above the root.
        auto bone = [&](const char* n, engine::GameObject* parent, engine::Vector3 at) {
            engine::GameObject* b = world.CreateObject(n, parent->transform());
            b->transform()->localPosition = at;
            return b;
        };
        auto* hips = bone("Hips", root, {0, 1, 0});
        auto* spine = bone("Spine", hips, {0, 0.1f, 0});
        auto* chest = bone("Chest", spine, {0, 0.2f, 0});
        auto* neck = bone("Neck", chest, {0, 0.2f, 0});
        bone("Head", neck, {0, 0.1f, 0});
        for (const char* side : {".L", ".R"}) {
            // The character after the dot picks the side, and the sign mirrors the sideways
            // offsets.
            float x = side[1] == 'L' ? -1.0f : 1.0f;
            auto* up = bone(("UpperLeg" + std::string(side)).c_str(), hips, {0.1f * x, 0, 0});
            auto* low = bone(("LowerLeg" + std::string(side)).c_str(), up, {0, -0.45f, 0});
            bone(("Foot" + std::string(side)).c_str(), low, {0, -0.45f, 0});
            auto* sh = bone(("Shoulder" + std::string(side)).c_str(), chest, {0.1f * x, 0.15f, 0});
            auto* ua = bone(("UpperArm" + std::string(side)).c_str(), sh, {0.08f * x, 0, 0});
            auto* la = bone(("LowerArm" + std::string(side)).c_str(), ua, {0, -0.28f, 0});
            bone(("Hand" + std::string(side)).c_str(), la, {0, -0.25f, 0});
        }
        return root;
    }
    engine::Transform* Bone(engine::GameObject* root, const std::string& path) {
        return root->transform()->Find(path);
    }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
};

}  // namespace testing_anim
