// Scenes registered by name and number. A load switches at the start of the
// next frame; a background load reports progress and can hold the switch
// back (reporting at most 0.9 while held). A scene registered in steps is
// built by a background load one step a frame, its objects held asleep
// until the switch, so no single frame builds the whole scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using BuildSteps = std::vector<std::function<void()>>;

struct SceneInfo {
    int number = -1;
    std::string name;
    std::function<void()> build;  // creates the scene's objects
    // Or, for a scene built in steps: makes the steps of one load, run in
    // order (all in one frame when the load is not a background one).
    std::function<BuildSteps()> steps;
};

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    int sceneIndex_ = -1;
    BuildSteps steps_;
    size_t stepsMade_ = 0;
    bool stepsListed_ = false;
};

class SceneManager {
public:
    void Register(int number, std::string name, std::function<void()> build);
    void RegisterSteps(int number, std::string name, std::function<BuildSteps()> steps);
    bool Has(int number) const { return IndexOf(number) >= 0; }
    bool Has(std::string_view name) const { return IndexOf(name) >= 0; }

    // Unknown scenes are refused with a log line; nothing changes.
    void LoadScene(int number);
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int number);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    // The scene on screen; empty before the first load.
    const SceneInfo* activeScene() const;
    int loadCount() const { return loads_; }

    // Engine side, at the start of a frame: the scene to build now, or null.
    const SceneInfo* TakePendingSwitch();
    // Whether the switch just taken ends a load built in steps (its objects
    // exist already, asleep).
    bool switchBuiltInSteps() const { return switchBuiltInSteps_; }
    // Engine side, when no switch is due: the next step of a background load
    // built in steps, its progress moved on to 0.9 × steps made / steps; or
    // an empty function.
    std::function<void()> TakeBuildStep();
    // A number for the background load under way (each load its own), 0
    // when there is none.
    uint64_t backgroundLoadId() const { return async_ ? asyncId_ : 0; }

private:
    int IndexOf(int number) const;
    int IndexOf(std::string_view name) const;
    void Request(int index);
    std::shared_ptr<AsyncOperation> RequestAsync(int index);

    std::vector<SceneInfo> scenes_;
    int active_ = -1;
    int pending_ = -1;
    std::shared_ptr<AsyncOperation> async_;
    int loads_ = 0;
    bool switchBuiltInSteps_ = false;
    uint64_t asyncId_ = 0;
};

}  // namespace engine
