// Mud on a bride: while her body's machine drives the value "Dirt" up (the
// flag "Shit" of a mud splash), her skin and clothes take on the mud's
// colour, and they come back clean as it falls again.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/color.h"
#include "platform/scene/behaviour.h"

namespace engine {
class Animator;
class Material;
class SceneRenderer;
}  // namespace engine

namespace game {

class ClothesOrganizer;

class DirtTint : public engine::Behaviour {
public:
    engine::Animator* animator = nullptr;  // the body's machine, which drives "Dirt"
    ClothesOrganizer* outfit = nullptr;    // whose body and clothes the mud reaches

    static constexpr float kStrength = 0.7f;  // how far toward the mud a fully dirty bride goes
    static engine::Color MudColor() { return engine::Color::Bytes(110, 80, 50); }

    // Tints by `dirt`, 0 clean to 1 dirty. The renderers draw tinted copies
    // of their materials, so a material another bride shares stays clean and
    // a material the outfit swaps in while she is dirty is tinted too; at 0
    // every renderer has its own materials back.
    void Apply(float dirt);
    void LateUpdate() override;

private:
    struct Copy {
        std::shared_ptr<engine::Material> clean, dirty;
    };
    std::vector<engine::SceneRenderer*> Renderers() const;
    Copy& CopyOf(const std::shared_ptr<engine::Material>& m);

    std::vector<Copy> copies_;
    bool dirty_ = false;
};

}  // namespace game
