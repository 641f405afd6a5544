/*
 * Keeps the list of scenes and decides when to switch between them. Load calls only record a
 * request: a plain one in pending_, a background one in async_. TakeBuildStep then hands out the
 * build steps of a background load one at a time, and TakePendingSwitch names the scene to enter
 * once a request is ripe. Requests hold positions in scenes_, not scene numbers.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>

#include "platform/core/debug.h"

namespace engine {

void SceneManager::Register(int number, std::string name, std::function<void()> build) {
    int existing = IndexOf(number);
    SceneInfo info{number, std::move(name), std::move(build)};
    // Replacing in place keeps positions held by active_, pending_ and a background load pointing
    // at the same scene number.
    if (existing >= 0)
        scenes_[static_cast<size_t>(existing)] = std::move(info);
    else
        scenes_.push_back(std::move(info));
}

void SceneManager::RegisterSteps(int number, std::string name, std::function<BuildSteps()> steps) {
    // Registering with no build function first makes or resets the entry, so the lookup below
    // cannot fail.
    Register(number, std::move(name), nullptr);
    scenes_[static_cast<size_t>(IndexOf(number))].steps = std::move(steps);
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
    // An earlier background load is dropped here: its holder keeps the object, but it no longer
    // advances.
    async_ = op;
    ++asyncId_;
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

std::function<void()> SceneManager::TakeBuildStep() {
    // A waiting plain load holds back further steps, and scenes without steps have none to give.
    if (pending_ >= 0 || !async_ || !scenes_[static_cast<size_t>(async_->sceneIndex_)].steps) return {};
    AsyncOperation& op = *async_;
    if (!op.stepsListed_) {
        op.steps_ = scenes_[static_cast<size_t>(op.sceneIndex_)].steps();
        op.stepsListed_ = true;
    }
    if (op.stepsMade_ >= op.steps_.size()) return {};
    std::function<void()> step = std::move(op.steps_[op.stepsMade_++]);
    // Counts steps handed out, not finished: after 3 of 4 this reads 0.675. The caller must run
    // each step before asking for the switch.
    op.progress_ = 0.9f * static_cast<float>(op.stepsMade_) / static_cast<float>(op.steps_.size());
    return step;
}

const SceneInfo* SceneManager::TakePendingSwitch() {
    int index = -1;
    switchBuiltInSteps_ = false;
    // A plain load goes first; a background one requested after it stays in async_ and carries on
    // in later calls.
    if (pending_ >= 0) {
        index = pending_;
        pending_ = -1;
    } else if (async_ && scenes_[static_cast<size_t>(async_->sceneIndex_)].steps) {
        // Built a step a frame (TakeBuildStep); switches once every step is
        // made and the switch is allowed.
        AsyncOperation& op = *async_;
        // Before the steps are listed both counts could be zero, which would pass for a finished
        // build.
        if (op.stepsListed_ && op.stepsMade_ >= op.steps_.size()) {
            op.progress_ = 0.9f;
            if (op.allowSceneActivation) {
                op.progress_ = 1.0f;
                op.done_ = true;
                index = op.sceneIndex_;
                switchBuiltInSteps_ = true;
                async_.reset();
            }
        }
    } else if (async_) {
        // Loading takes two frames to reach 0.9; past that the switch waits
        // for permission and happens at the start of the frame after it.
        if (async_->progress_ < 0.9f) {
            // From 0, the first call gives 0.45 and the second 0.9; the third can switch.
            async_->progress_ = std::min(0.9f, async_->progress_ + 0.45f);
        } else if (async_->allowSceneActivation) {
            async_->progress_ = 1.0f;
            async_->done_ = true;
            index = async_->sceneIndex_;
            async_.reset();
        }
    }
    if (index < 0) return nullptr;
    // The new scene counts as active from here, before the caller has acted on the returned entry.
    active_ = index;
    ++loads_;
    return &scenes_[static_cast<size_t>(index)];
}

}  // namespace engine
