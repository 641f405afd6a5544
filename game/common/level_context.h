// What the behaviours of a level scene need of their level, and what they
// tell it, without reaching through the level controller: the level's kind,
// the finale's marks, the player's runner, the wallet, and the steps of the
// race's end. The level controller is the one implementation; behaviours
// look it up as the first `LevelContext` in the scene, and read its facts
// when they need them (the scene may set them after the lookup).
#pragma once

#include <string>

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace game {

class Controller;
class ItemCollector;

class LevelContext {
public:
    virtual ~LevelContext() = default;

    // The level's facts.
    virtual bool IsBonusLevel() const = 0;
    virtual engine::GameObject* KissPointObject() const = 0;  // where the winner and the groom meet; null without one
    virtual engine::Behaviour* GroomBehaviour() const = 0;    // held disabled until the race has a winner
    virtual Controller* Player() const = 0;                   // the player's runner
    virtual const Controller* Leader() const = 0;             // the leader after the last sort of the standings
    virtual ItemCollector* Collector() const = 0;             // the level's wallet
    virtual bool FailShown() const = 0;                       // the fail panel is up
    // An AI runner has won: set at the finish line by the first rival in.
    virtual bool RivalHasWon() const = 0;
    virtual void MarkRivalWon() = 0;

    // What the race's end tells the level.
    virtual void LevelEnd() = 0;            // the race is over: the runners stop, the end events run
    virtual void CompleteLevelSetup() = 0;  // the player has won
    virtual void FailLevelSetup() = 0;      // the player has lost
    virtual void DeActivateAI() = 0;        // the player has won: the rivals stop and cry
    virtual void HideFeverDisplay() = 0;    // the fever display goes at the end of a race
    virtual void HideRankingBar() = 0;      // the progress bar goes when the player has won
    // The speed meter's score of the bouquet throw, which the reward pays 10 diamonds a point for.
    virtual void SetSpeedMeterMultiplier(int multiplier) = 0;
    // The player fell to her death: the fail panel's text says so and the standings go.
    virtual void ShowFatalFall(const std::string& loseText) = 0;
};

}  // namespace game
