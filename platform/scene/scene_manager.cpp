#include "platform/scene/scene_manager.h"

#include <algorithm>

#include "platform/core/debug.h"

namespace engine {

void SceneManager::Register(int number, std::string name, std::function<void()> build) {
    int existing = IndexOf(number);
    SceneInfo info{number, std::move(name), std::move(build)};
    if (existing >= 0)
        scenes_[static_cast<size_t>(existing)] = std::move(info);
    else
        scenes_.push_back(std::move(info));
}

int SceneManager::IndexOf(int number) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].number == number) return static_cast<int>(i);
    return -1;
}

int SceneManager::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::Request(int index) {
    pending_ = index;
    async_.reset();  // the plain load wins over a background one under way
}

std::shared_ptr<AsyncOperation> SceneManager::RequestAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneIndex_ = index;
    async_ = op;
    return op;
}

void SceneManager::LoadScene(int number) {
    int i = IndexOf(number);
    if (i < 0) {
        Debug::Log("Scene " + std::to_string(number) + " is not in the build");
        return;
    }
    Request(i);
}

void SceneManager::LoadScene(std::string_view name) {
    int i = IndexOf(name);
    if (i < 0) {
        Debug::Log("Scene '" + std::string(name) + "' is not in the build");
        return;
    }
    Request(i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int number) {
    int i = IndexOf(number);
    if (i < 0) {
        Debug::Log("Scene " + std::to_string(number) + " is not in the build");
        return nullptr;
    }
    return RequestAsync(i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int i = IndexOf(name);
    if (i < 0) {
        Debug::Log("Scene '" + std::string(name) + "' is not in the build");
        return nullptr;
    }
    return RequestAsync(i);
}

const SceneInfo* SceneManager::activeScene() const {
    return active_ >= 0 ? &scenes_[static_cast<size_t>(active_)] : nullptr;
}

const SceneInfo* SceneManager::TakePendingSwitch() {
    int index = -1;
    if (pending_ >= 0) {
        index = pending_;
        pending_ = -1;
    } else if (async_) {
        // Loading takes two frames to reach 0.9; past that the switch waits
        // for permission and happens at the start of the frame after it.
        if (async_->progress_ < 0.9f) {
            async_->progress_ = std::min(0.9f, async_->progress_ + 0.45f);
        } else if (async_->allowSceneActivation) {
            async_->progress_ = 1.0f;
            async_->done_ = true;
            index = async_->sceneIndex_;
            async_.reset();
        }
    }
    if (index < 0) return nullptr;
    active_ = index;
    ++loads_;
    return &scenes_[static_cast<size_t>(index)];
}

}  // namespace engine
