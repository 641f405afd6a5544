// The world: every live object in creation order, the scenes, the engine
// modules and the frame loop. There is one current world; the game's
// helpers (Destroy, FindObjectOfType...) act on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/engine_module.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Marks the object and its children destroyed at once (their sequences
    // end, they get no more calls); they are removed at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // Objects created inside a build scope get their creation and enable
    // calls when the outermost scope closes, in creation order, so prefab
    // code can set fields first. Scene builds run inside one.
    void BeginBuild();
    void EndBuild();

    // The first component of a class on an active object, in creation order.
    // While a background build step runs, lookups see what a build after
    // the switch would: that scene's objects and those that survive loads.
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    GameObject* Find(std::string_view name) const;  // active objects only
    // While a background build step runs: whether the object goes with the
    // scene that build replaces.
    bool LeavesWithScene(const GameObject& o) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    SceneManager& scenes() { return scenes_; }
    void AddModule(EngineModule* module);
    void RemoveModule(EngineModule* module);

    // One whole frame of the loop, with the real time it took.
    void Frame(double realFrameTime);
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;

    void WatchSequences(Behaviour* b);
    std::vector<EngineModule*> Modules() const;
    void Register(Component* c);
    void AwakeAndEnable(GameObject* o);
    void CallEnable(Component* c);
    void CallDisable(Component* c);
    void SwitchScene(const SceneInfo& scene, bool builtInSteps);
    void RunBuildStep();
    void DropStaged();
    bool Seen(const GameObject& o) const;
    void RunStarts();
    void RemoveDestroyed();
    void MarkDestroyed(GameObject* o);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> pendingAwake_;
    std::vector<Behaviour*> sequenceOwners_;              // behaviours that ever ran a sequence
    std::vector<std::unique_ptr<GameObject>> graveyard_;  // kept until the scene ends
    std::vector<std::unique_ptr<Component>> removedComponents_;
    std::vector<EngineModule*> modules_;
    SceneManager scenes_;
    uint64_t nextOrder_ = 1;
    int buildDepth_ = 0;
    // The objects a background load has built so far, asleep, and its id.
    std::vector<GameObject*> staged_;
    uint64_t stagedFor_ = 0;
    bool buildingInSteps_ = false;
    bool anyDestroyed_ = false;
    bool quitRequested_ = false;
    World* previous_ = nullptr;
};

// Makes another world the current one for the scope's life: code that
// builds or draws a world of its own (an offscreen studio) in the middle of
// the current world's frame. The previous one is current again after.
class CurrentWorldScope {
public:
    explicit CurrentWorldScope(World& world);
    ~CurrentWorldScope();
    CurrentWorldScope(const CurrentWorldScope&) = delete;
    CurrentWorldScope& operator=(const CurrentWorldScope&) = delete;

private:
    World* previous_;
};

// The game's shorthands, on the current world.
inline void Destroy(GameObject* o) { World::Current().Destroy(o); }
inline void Destroy(Component* c) { World::Current().Destroy(c); }
template <class T>
T* FindObjectOfType() {
    return World::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return World::Current().FindObjectsOfType<T>();
}

template <class T>
T* World::FindObjectOfType() const {
    for (auto& o : objects_) {
        if (!Seen(*o)) continue;
        if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> out;
    for (auto& o : objects_) {
        if (!Seen(*o)) continue;
        for (T* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

inline bool World::Seen(const GameObject& o) const {
    if (o.destroyed_ || !o.activeInHierarchy()) return false;
    return !LeavesWithScene(o);
}

inline bool World::LeavesWithScene(const GameObject& o) const {
    if (!buildingInSteps_ || o.staged_) return false;
    const Transform* root = &o.transform_;
    while (root->parent()) root = root->parent();
    return !root->gameObject()->persistent_;
}

}  // namespace engine
