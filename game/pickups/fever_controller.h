// The fever meter of the player's bride: four wedding items (heels, wedding
// dress, bouquet, veil) tick it; with all four on it at once she flies on
// angel wings for 4 s at top speed under light gravity, pulls diamonds in
// from four times as far and passes through the force obstacles. Fever runs
// at most once a level, and only where the meter is in use: the default
// variant of the remote values and level numbers above 3.
#pragma once

#include <array>
#include <cstdint>

#include "game/runners/power_up_hooks.h"
#include "platform/scene/behaviour.h"

namespace game {

class Controller;

class FeverController : public engine::Behaviour, public FeverHooks {
public:
    bool isFeverUsed = false;
    int32_t dress = 0;
    int32_t shoes = 0;
    int32_t bouquet = 0;
    int32_t veil = 0;
    engine::GameObject* angelWing = nullptr;
    Controller* controller = nullptr;
    bool isFeverActivated = false;
    engine::GameObject* feverImg = nullptr;
    engine::GameObject* itemContainer = nullptr;
    std::array<engine::GameObject*, 4> itemChecks{};  // heels, wedding dress, bouquet, veil
    bool isFeverDone = false;
    bool feverRan = false;  // fever has started in this level, for the run's report

    static constexpr float kFeverGravity = 1.75f, kAfterFeverGravity = 4, kFeverSeconds = 4;
    static constexpr int kFirstFeverLevel = 4;

    void Start() override;

    // Item codes: 1 wedding dress, 2 heels, 3 bouquet, 4 veil, 5 the dress torn.
    void CalculateFever(int32_t id);
    void CheckFever();
    void ActivateFever();
    void FeverFinish() override;
    bool FeverRunning() const override { return isFeverActivated; }

    // Whether fever is in use on the level of that number under the current remote values.
    static bool AvailableOn(int levelIndex);

private:
    void SetGravity(float gravity);
    engine::Sequence EndOfFever();
};

}  // namespace game
