// Scenes registered by name and number. A load switches at the start of the
// next frame; a background load reports progress and can hold the switch
// back (reporting at most 0.9 while held).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SceneInfo {
    int number = -1;
    std::string name;
    std::function<void()> build;  // creates the scene's objects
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
};

class SceneManager {
public:
    void Register(int number, std::string name, std::function<void()> build);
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
};

}  // namespace engine
