// The moments around a result, inside the result's own timing. At the
// player's win: a burst of confetti, a "1st!" banner and a fanfare, over the
// 4.5 s the win takes before the complete panel. On either result panel: the
// reward counts up from 0, then flows into the wallet counter with a coin
// sound per step, within the panel's first second (the triple-reward
// button's wait). At a loss at the line: a short, soft banner and a sigh.
#pragma once

#include <vector>

#include "platform/core/vector.h"
#include "platform/scene/behaviour.h"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

namespace game {

class RewardingSystem;
class LevelEndKiss;

class Celebration : public engine::Behaviour {
public:
    engine::GameObject* confetti = nullptr;    // a full-screen holder of the pieces
    engine::GameObject* winBanner = nullptr;   // "1st!"
    engine::GameObject* lossBanner = nullptr;  // "So close!"
    engine::GameObject* levelCompleted = nullptr;
    engine::GameObject* levelFail = nullptr;
    engine::Text* completeAmount = nullptr;  // the panels' reward numbers
    engine::Text* failAmount = nullptr;
    engine::Text* walletText = nullptr;  // the diamond counter
    RewardingSystem* rewardingSystem = nullptr;
    // The player's finish: walking to the kiss point is her win, walking to
    // her cry spot her loss at the line.
    LevelEndKiss* playerKiss = nullptr;

    static constexpr float kBannerSeconds = 2.5f;  // of the win's 4.5 s before the panel
    static constexpr float kLossBannerSeconds = 1.5f;
    static constexpr float kConfettiSeconds = 3;
    static constexpr float kCountDelay = 0.1f, kCountSeconds = 0.5f, kWalletSeconds = 0.35f;
    static constexpr int kCoinSounds = 6;  // per count: ticks, not a buzz

    void Update() override;

    void PlayWin();   // the player's bride has won the race
    void PlayLoss();  // she reached the line behind a rival

    // The confetti pieces, for the frame that draws them.
    struct Piece {
        engine::RectTransform* rect = nullptr;
        engine::Vector2 position, velocity;
        float flutter = 0;
    };
    const std::vector<Piece>& pieces() const { return pieces_; }

private:
    engine::Sequence Banner(engine::GameObject* banner, float seconds);
    engine::Sequence CountReward(engine::Text* amount);
    void ThrowConfetti();

    std::vector<Piece> pieces_;
    float confettiAge_ = 0;
    bool counted_ = false;
    bool finished_ = false;
};

}  // namespace game
