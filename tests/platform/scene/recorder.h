// A behaviour that writes every engine call it gets into a shared journal,
// so a test can read back the order of a frame.
#pragma once

#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/scene/world.h"

namespace testing_scene {

using Journal = std::vector<std::string>;

class Recorder : public engine::Behaviour {
public:
    Recorder(Journal* j, std::string id) : journal(j), name(std::move(id)) {}
    Journal* journal;
    std::string name;
    void Note(const std::string& what) { journal->push_back(name + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// A fresh world with reset clocks for each test.
struct Fixture {
    Fixture() { engine::Time::Reset(); }
    engine::World world;
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
};

}  // namespace testing_scene
