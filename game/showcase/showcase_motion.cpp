/*
 * Moves showcase objects by the frame's delta time. One component walks an animator through a list
 * of steps, restarting its machine and setting parameters and visible parts for each. The others
 * turn an object, fire a trigger whenever a running clock passes a point in its period, or fold
 * such a clock into a rising and falling fill.
 */
#include "game/showcase/showcase_motion.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/render/material.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

void AnimationCycler::Start() { Apply(firstStep); }

void AnimationCycler::Update() {
    if (steps.empty() || !animator) return;
    time_ += engine::Time::deltaTime();
    if (time_ >= stepSeconds) {
        time_ = 0;
        Apply((current_ + 1) % static_cast<int>(steps.size()));
    }
    if (!dirtTint.empty()) {
        // The animator fills this value in its LateUpdate, so the tint shows the last pose's
        // value. A value no clip drives reads 0, which brings the clean colour back.
        float dirt = animator->GetValue("Dirt");
        const engine::Color mud = engine::Color::Bytes(110, 80, 50);
        for (auto& [material, clean] : dirtTint) material->color = engine::Color::Lerp(clean, mud, 0.7f * dirt);
    }
}

void AnimationCycler::Apply(int step) {
    if (steps.empty() || !animator) return;
    // A start step past the end wraps: 7 in a list of 5 begins at step 2.
    current_ = step % static_cast<int>(steps.size());
    const Step& s = steps[current_];
    // Enabling again starts the machine over at its default state, so every
    // step begins from rest, even after a state with no way out.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    if (animator->controller())
        for (const auto& p : animator->controller()->parameters())
            if (p.type == engine::AnimatorParameterType::Bool) animator->SetBool(p.name, false);
    for (engine::GameObject* part : stepParts) {
        bool shown = false;
        for (const std::string& n : s.showParts) shown = shown || part->name == n;
        part->SetActive(shown);
    }
    // Has to follow the restart, because enabling drops pending triggers. Only bools were cleared
    // above; integers and floats keep what an earlier step gave them.
    if (s.set) s.set(*animator);
    if (label) label->SetText(s.label);
}

void Spinner::Update() {
    transform()->localRotation =
        transform()->localRotation * engine::Quaternion::AngleAxis(degreesPerSecond * engine::Time::deltaTime(), axis);
}

void TriggerPulse::Update() {
    if (!animator) return;
    float before = time_;
    time_ += engine::Time::deltaTime();
    // True in the frame where the shifted clock enters a new period. With period 2, phase 0 and
    // restart on, the restart comes at 2 s and 4 s, the trigger at 1.4 s and 3.4 s.
    auto crossed = [&](float at) {
        return std::floor((before + phase - at) / period) < std::floor((time_ + phase - at) / period);
    };
    // Restarted at the top of the period, a thing shows a while before the
    // trigger sends it away (a pick-up's Close).
    if (restart && crossed(0)) {
        animator->SetEnabled(false);
        animator->SetEnabled(true);
    }
    if (!trigger.empty() && crossed(restart ? 0.7f * period : 0)) animator->SetTrigger(trigger);
}

void FillSweep::Update() {
    if (!image) return;
    time_ += engine::Time::deltaTime();
    // u runs 0 to 1 over a period; 0.25 and 0.75 both give a half-full image, one rising and one
    // falling.
    float u = std::fmod(time_ / period + phase, 1.0f);
    image->SetFillAmount(u < 0.5f ? u * 2 : 2 - u * 2);
}

}  // namespace game
