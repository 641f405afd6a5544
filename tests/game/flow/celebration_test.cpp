// The result's moments keep to the result's timing: the win's confetti and
// banner come at the finish and are gone before the complete panel 4.5 s
// later; on the panel the reward counts up from 0 and the wallet counter
// ends on the stored total within the panel's first second; a loss at the
// line gets its own soft banner.
#include "game/flow/celebration.h"

#include <string>

#include "game/flow/rewarding_system.h"
#include "game/flow/touch_down.h"
#include "game/persistence/stored_keys.h"
#include "game/runners/controller_player.h"
#include "game/scenes/level_scene.h"
#include "game/settings/sfx_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/text.h"
#include "tests/game/level_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

struct CelebrationTest : GameTest {
    LevelScene scene;
    Celebration* celebration = nullptr;

    void Race() {
        LevelFile file = TestLevel();
        world.scenes().Register(0, "Main", [] {});
        world.scenes().Register(1, "Level", [this, file] { scene = BuildLevelScene(file); });
        world.scenes().LoadScene(1);
        Frames(2);
        celebration = world.FindObjectOfType<Celebration>();
        ASSERT_NE(celebration, nullptr);
        scene.screen.touchDown->StartGame();
        Seconds(3.5);
        ASSERT_TRUE(LevelController::gameRunning);
    }
    int Number(const engine::Text* t) { return t ? std::stoi(t->text) : -1; }
    int Sounds() {
        SfxManager* s = SfxManager::Instance();
        return s && s->source ? s->source->oneShotsPlaying() : 0;
    }
};

TEST_F(CelebrationTest, AWinCelebratesAtTheFinishAndTheRewardCountsIntoTheWallet) {
    Race();
    int before = Sounds();
    scene.runners.player->SetFinishParameter();  // first over the line
    Frames(2);
    EXPECT_TRUE(celebration->winBanner->activeSelf());
    EXPECT_TRUE(celebration->confetti->activeSelf());
    EXPECT_FALSE(celebration->pieces().empty());
    EXPECT_GT(Sounds(), before) << "the fanfare";
    EXPECT_FALSE(celebration->lossBanner->activeSelf());

    Seconds(3.2);  // the banner and the confetti are gone before the panel
    EXPECT_FALSE(celebration->winBanner->activeSelf());
    EXPECT_FALSE(celebration->confetti->activeSelf());
    EXPECT_FALSE(celebration->levelCompleted->activeSelf());

    Seconds(1.35);  // 4.5 s after the finish: the panel
    ASSERT_TRUE(celebration->levelCompleted->activeInHierarchy());
    const int reward = static_cast<int>(scene.wallet.rewardingSystem->diamondCount);
    ASSERT_GT(reward, 0);
    Seconds(0.35);  // counting
    int midway = Number(celebration->completeAmount);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, reward);
    Seconds(0.9);  // the panel's first second is over
    EXPECT_EQ(Number(celebration->completeAmount), reward);
    EXPECT_EQ(Number(celebration->walletText),
              StoredKeys::Read(engine::StoredSettings::Shared(), StoredKeys::DiamondCount));
}

TEST_F(CelebrationTest, ALossAtTheLineGetsASoftBannerAndNoConfetti) {
    Race();
    scene.runners.player->SetFinishLose();  // over the line behind a rival
    Frames(2);
    EXPECT_TRUE(celebration->lossBanner->activeSelf());
    EXPECT_FALSE(celebration->winBanner->activeSelf());
    EXPECT_FALSE(celebration->confetti->activeSelf());
    Seconds(Celebration::kLossBannerSeconds + 0.1);
    EXPECT_FALSE(celebration->lossBanner->activeSelf());
}

}  // namespace
