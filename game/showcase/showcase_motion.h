// The showcase's small drivers: a character that steps through a list of
// animation states (restarting its machine for each, so one-way states such
// as Kiss or Cry show too), something that spins, and an image whose fill
// sweeps 0 → 1 and back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/scene/component.h"

namespace engine {
class Animator;
class Material;
class Text;
class UIImage;
}  // namespace engine

namespace game {

class AnimationCycler : public engine::Component {
public:
    struct Step {
        std::string label;                           // shown on the character's label
        std::function<void(engine::Animator&)> set;  // parameters for this step
        std::vector<std::string> showParts;          // parts shown only during this step
    };
    engine::Animator* animator = nullptr;
    std::vector<Step> steps;
    float stepSeconds = 2.5f;
    int firstStep = 0;
    engine::Text* label = nullptr;  // shows the step's label
    // Parts under the character that some step shows (hidden outside it).
    std::vector<engine::GameObject*> stepParts;
    // The skin slots tinted by the animator's "Dirt" value (the dirt step).
    std::vector<std::pair<std::shared_ptr<engine::Material>, engine::Color>> dirtTint;

    void Start() override;
    void Update() override;

private:
    void Apply(int step);
    int current_ = -1;
    float time_ = 0;
};

// Turns its object about a local axis.
class Spinner : public engine::Component {
public:
    engine::Vector3 axis{0, 1, 0};
    float degreesPerSecond = 90;
    void Update() override;
};

// Fires a trigger every few seconds (the catcher's jump, an obstacle's punch).
class TriggerPulse : public engine::Component {
public:
    engine::Animator* animator = nullptr;
    std::string trigger;  // empty: only the restart (a pop-in shown again)
    float period = 2;
    float phase = 0;
    // Enable the animator again before firing (a pickup's Close ends hidden-small).
    bool restart = false;
    void Update() override;

private:
    float time_ = 0;
};

// Sweeps an image's fill amount 0 → 1 → 0 over `period` seconds.
class FillSweep : public engine::Component {
public:
    engine::UIImage* image = nullptr;
    float period = 3;
    float phase = 0;
    void Update() override;

private:
    float time_ = 0;
};

}  // namespace game
