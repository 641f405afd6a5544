// The loading scene's controller: turns the stored level counters into the
// scene to play and loads it in the background behind a progress bar.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace game {

class MainController : public engine::Behaviour {
public:
    std::vector<int> levels;  // one entry per level scene; only the count matters
    static int& levelCount;   // RunState::levelCount
    engine::UIImage* fillImage = nullptr;
    engine::Text* m_Text = nullptr;
    bool loadStarted = false;

    void Start() override;
    // 0 loads the scene numbered `currentLevel`; any other selector the bonus scene.
    void LoadScene(int sceneIndex);

    static constexpr int kWrapScene = 9;  // play goes on from here once the levels run out
    static constexpr int kBonusScene = 28;
    // The progress text: "%" and the percentage truncated toward zero.
    static std::string ProgressText(float progress);

private:
    engine::Sequence LoadAsync(int sceneIndex);
};

}  // namespace game
