#include "game/flow/main_controller.h"

#include <cmath>

#include "game/common/run_state.h"
#include "game/flow/level_controller.h"
#include "game/persistence/stored_keys.h"
#include "game/settings/player_name.h"
#include "platform/core/debug.h"
#include "platform/scene/world.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

int& MainController::levelCount = RunState::Current().levelCount;

std::string MainController::ProgressText(float progress) {
    return "%" + std::to_string(static_cast<int>(std::trunc(progress * 100.0f)));
}

void MainController::Start() {
    using LC = LevelController;
    auto& settings = engine::StoredSettings::Shared();
    levelCount = static_cast<int>(levels.size());
    // A store edited by hand may hold broken UTF-8; the name goes on screen and into reports.
    LC::playerName = player_name::ValidUtf8(StoredKeys::Read(settings, StoredKeys::PlayerName));
    if (!LC::gameRunning) {
        LC::currentLevel = StoredKeys::Read(settings, StoredKeys::CurrentLevel);
        LC::lastLevel = StoredKeys::Read(settings, StoredKeys::LastLevel);
        LC::currentLevelIndex = StoredKeys::Read(settings, StoredKeys::CurrentLevelIndex);
        LC::levelIndex = StoredKeys::Read(settings, StoredKeys::LevelIndex);
    }
    // Scene 0 is this loading scene, and there are none below it: a stored
    // position below 1 (a tool, a damaged store) starts the sequence again
    // rather than loading the loader forever.
    if (LC::currentLevelIndex < 1) {
        engine::Debug::Log("CurrentLevelIndex " + std::to_string(LC::currentLevelIndex) + " is below 1; playing from 1");
        LC::currentLevelIndex = 1;
    }
    // A due bonus level is played from its own scene, whichever branch runs.
    int selector = LC::loadBonusLevel ? 1 : 0;
    if (LC::restarted) {
        LC::currentLevel = LC::currentLevelIndex;
        LoadScene(selector);
        engine::Debug::Log("Restart Level");
    } else if (LC::currentLevelIndex > levelCount) {
        engine::StoredSettings::Batch wrap(settings);  // the three counters move to scene 9 together
        settings.SetInt(StoredKeys::CurrentLevel.name, kWrapScene);
        LC::currentLevel = kWrapScene;
        settings.SetInt(StoredKeys::CurrentLevelIndex.name, kWrapScene);
        LC::currentLevelIndex = kWrapScene;
        settings.SetInt(StoredKeys::LastLevel.name, kWrapScene);
        LC::lastLevel = kWrapScene;
        LoadScene(selector);
    } else {
        LC::currentLevel = LC::currentLevelIndex;
        LoadScene(selector);
        engine::Debug::Log("Level count küçük");
    }
    LC::restarted = false;
    engine::Debug::Log(LC::currentLevel);
}

void MainController::LoadScene(int sceneIndex) { StartSequence(LoadAsync(sceneIndex)); }

engine::Sequence MainController::LoadAsync(int sceneIndex) {
    if (loadStarted) co_return;
    loadStarted = true;
    co_await engine::NextFrame{};
    int scene = sceneIndex == 0 ? LevelController::currentLevel : kBonusScene;
    auto op = gameObject()->world()->scenes().LoadSceneAsync(scene);
    if (!op) co_return;  // refused with a log line: there is no such scene
    op->allowSceneActivation = false;
    while (!op->isDone()) {
        float p = op->progress();
        if (fillImage) fillImage->SetFillAmount(p);
        if (m_Text) m_Text->SetText(ProgressText(p));
        if (p >= 0.9f) {
            if (fillImage) fillImage->SetFillAmount(1);
            if (m_Text) m_Text->SetText("%100");
            loadStarted = false;
            op->allowSceneActivation = true;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game
