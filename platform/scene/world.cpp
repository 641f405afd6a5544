/*
 * Owns the objects and drives them through each frame: a scene switch or one background build
 * step, then input, starts, physics steps, updates, sequences, late updates, rendering and
 * removal. Destruction has two phases. Marking ends sequences and stops further frame calls at
 * once; RemoveDestroyed later makes the ending calls and takes the objects out of the lists. What
 * it removes is kept until the next scene switch, so raw pointers to it stay valid for the rest of
 * the scene.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <cassert>

#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/scene/frame_profile.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
}

// Worlds nest: a new one becomes current and remembers the one before it.
World::World() : previous_(gCurrent) { gCurrent = this; }

World::~World() {
    // Objects go without their calls: the app is ending.
    for (auto& o : objects_) o->transform_.children_.clear(), o->transform_.parent_ = nullptr;
    // The links were cut while every object still existed, so no transform points at one already
    // freed.
    objects_.clear();
    graveyard_.clear();
    // If another world is current by now, it stays current.
    if (gCurrent == this) gCurrent = previous_;
}

World& World::Current() {
    assert(gCurrent && "no world");
    return *gCurrent;
}

bool World::HasCurrent() { return gCurrent != nullptr; }

CurrentWorldScope::CurrentWorldScope(World& world) : previous_(gCurrent) { gCurrent = &world; }

CurrentWorldScope::~CurrentWorldScope() { gCurrent = previous_; }

GameObject* World::CreateObject(std::string name, Transform* parent) {
    // Objects and components draw from the same counter, so their order numbers never collide.
    auto o = std::unique_ptr<GameObject>(new GameObject(this, std::move(name), nextOrder_++));
    GameObject* raw = o.get();
    objects_.push_back(std::move(o));
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
    }
    // Three cases: an object from a background step sleeps until the switch, one from a build
    // scope waits for the outermost EndBuild, and any other counts as built at once.
    if (buildingInSteps_) {
        raw->staged_ = true;
        staged_.push_back(raw);
    } else if (buildDepth_ > 0)
        pendingAwake_.push_back(raw);
    else
        raw->built_ = true;
    return raw;
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
    // A surplus EndBuild is ignored, and an inner one only lowers the depth.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Moved out first, because an Awake may open a build scope of its own and refill pendingAwake_
    // during the loops below.
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    // The whole batch is marked built before the first Awake runs, so no Awake meets a half-marked
    // batch.
    for (GameObject* o : pending) o->built_ = true;
    for (GameObject* o : pending) AwakeAndEnable(o);
}

void World::AwakeAndEnable(GameObject* o) {
    if (o->destroyed_ || !o->activeInHierarchy()) return;
    // Goes by index and reads the size again each time, since an Awake may add components and move
    // the vector's storage.
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->destroyed_ || c->awoken_) continue;
        // Set before the call, so that activation from inside Awake cannot wake the component a
        // second time.
        c->awoken_ = true;
        c->Awake();
        // Awake may have disabled or destroyed the component or hidden its object, so all three
        // are checked again.
        if (c->enabled_ && !c->destroyed_ && o->activeInHierarchy()) CallEnable(c);
    }
}

void World::Register(Component* c) {
    c->order_ = nextOrder_++;
    components_.push_back(c);
}

void World::CallEnable(Component* c) {
    if (c->enableCalled_ || c->destroyed_) return;
    c->enableCalled_ = true;
    c->OnEnable();
    // startQueued_ keeps a component that is switched off and on before RunStarts from being
    // queued twice.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
}

void World::CallDisable(Component* c) {
    // OnDisable answers an earlier OnEnable; without one there is nothing to undo.
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    c->OnDisable();
}

void World::WatchSequences(Behaviour* b) {
    // Each behaviour is listed once, so its sequences are resumed once a frame.
    if (std::find(sequenceOwners_.begin(), sequenceOwners_.end(), b) == sequenceOwners_.end())
        sequenceOwners_.push_back(b);
}

void World::MarkDestroyed(GameObject* o) {
    if (o->destroyed_) return;
    o->destroyed_ = true;
    anyDestroyed_ = true;
    for (auto& c : o->components_) {
        c->OnDeactivated();    // sequences end now, not at the end of the frame
        c->destroyed_ = true;  // and no more calls reach it
    }
    for (Transform* child : o->transform_.children_) MarkDestroyed(child->gameObject());
}

void World::Destroy(GameObject* object) {
    if (object) MarkDestroyed(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->OnDeactivated();
    component->destroyed_ = true;
    anyDestroyed_ = true;
}

void World::DontDestroyOnLoad(GameObject* object) {
    // The flag goes on the root because SwitchScene tests roots only; the whole tree therefore
    // survives, not just this object.
    if (object) object->transform_.root()->gameObject()->persistent_ = true;
}

void World::AddModule(EngineModule* module) {
    if (std::find(modules_.begin(), modules_.end(), module) == modules_.end()) modules_.push_back(module);
}

std::vector<EngineModule*> World::Modules() const {
    // A copy: a module call may add or remove modules (a trigger handler
    // that hides an object whose component owns a module).
    return modules_;
}

void World::RemoveModule(EngineModule* module) {
    modules_.erase(std::remove(modules_.begin(), modules_.end(), module), modules_.end());
}

GameObject* World::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name == name && Seen(*o)) return o.get();
    return nullptr;
}

void World::RunStarts() {
    // The queue is taken out first, so a component enabled during a Start waits for the next
    // RunStarts.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (Component* c : queue) {
        c->startQueued_ = false;
        // A component disabled before its start is dropped here; with startQueued_ cleared, its
        // next enable queues it again.
        if (c->destroyed_ || c->started_ || !c->enableCalled_) continue;
        c->started_ = true;
        c->Start();
    }
}

void World::RemoveDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    // Ending calls first, while every object is still in place; an ending
    // call may destroy more, so go round until nothing new has ended.
    for (bool again = true; again;) {
        again = false;
        // Indexes are used because ending calls may create objects and grow the list.
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject* o = objects_[i].get();
            for (size_t j = 0; j < o->components_.size(); ++j) {
                Component* c = o->components_[j].get();
                if (!o->destroyed_ && !c->destroyed_) continue;
                c->destroyed_ = true;
                // OnDisable comes before OnDestroy, and each flag is cleared before its call, so
                // further rounds do not repeat either one.
                if (c->enableCalled_) {
                    c->enableCalled_ = false;
                    c->OnDisable();
                    again = true;
                }
                if (c->awoken_) {
                    c->awoken_ = false;
                    c->OnDestroy();
                    again = true;
                }
            }
        }
    }
    // A component is gone only after the ending calls it was due; one destroyed too late for them
    // stays listed.
    auto gone = [](Component* c) { return c->destroyed_ && !c->awoken_ && !c->enableCalled_; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), gone), components_.end());
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), gone), startQueue_.end());
    sequenceOwners_.erase(
        std::remove_if(sequenceOwners_.begin(), sequenceOwners_.end(), [&](Behaviour* b) { return gone(b); }),
        sequenceOwners_.end());
    std::vector<std::unique_ptr<GameObject>> kept;
    kept.reserve(objects_.size());
    for (auto& o : objects_) {
        if (o->destroyed_) {
            // Links are cut in both directions, so a survivor keeps no pointer to a removed parent
            // or child.
            o->transform_.DetachFromParent();
            for (Transform* child : o->transform_.children_) child->parent_ = nullptr;
            o->transform_.children_.clear();
            // Moved rather than freed, which keeps the object's address valid until SwitchScene
            // clears the graveyard.
            graveyard_.push_back(std::move(o));
            continue;
        }
        auto& list = o->components_;
        for (auto it = list.begin(); it != list.end();) {
            if (gone(it->get())) {
                removedComponents_.push_back(std::move(*it));
                it = list.erase(it);
            } else {
                ++it;
            }
        }
        kept.push_back(std::move(o));
    }
    objects_ = std::move(kept);
}

void World::SwitchScene(const SceneInfo& scene, bool builtInSteps) {
    for (EngineModule* m : Modules()) m->OnSceneUnloading();
    std::vector<GameObject*> staged;
    if (builtInSteps) {
        // What a step made and then destroyed goes with the old scene's objects.
        for (GameObject* o : staged_)
            if (!o->destroyed_) staged.push_back(o);
        staged_.clear();
    } else {
        DropStaged();
    }
    // Marking roots is enough, since MarkDestroyed goes down through the children. Persistent
    // roots and the staged objects of the incoming scene are passed over.
    for (auto& o : objects_)
        if (!o->transform_.parent_ && !o->persistent_ && !o->staged_) MarkDestroyed(o.get());
    // The old scene's ending calls run before any new object wakes, and the memory is freed only
    // after them.
    RemoveDestroyed();
    graveyard_.clear();
    removedComponents_.clear();
    if (builtInSteps) {
        // The objects made over the last frames wake now, in creation
        // order, as at the end of a build.
        for (GameObject* o : staged) o->staged_ = false, o->built_ = true;
        // Runs after the loop that marks them all built, so each Awake can count on the full
        // scene.
        for (GameObject* o : staged) AwakeAndEnable(o);
    } else {
        // The scope spans both ways of building, so nothing wakes until the last step has run.
        BeginBuild();
        if (scene.build) scene.build();
        if (scene.steps)
            for (auto& step : scene.steps()) step();
        EndBuild();
    }
    for (EngineModule* m : Modules()) m->OnSceneLoaded();
}

// One step of a background load built in steps; what it makes stays
// asleep (and out of every lookup) until the switch.
void World::RunBuildStep() {
    // Built for a load that was cancelled or replaced: never to be shown.
    if (!staged_.empty() && scenes_.backgroundLoadId() != stagedFor_) DropStaged();
    // The step is taken after the check above, so new objects never join those of a replaced load.
    std::function<void()> step = scenes_.TakeBuildStep();
    if (!step) return;
    // Records which load the staged objects belong to; the next call compares this id to notice
    // that the load has changed.
    stagedFor_ = scenes_.backgroundLoadId();
    ++buildDepth_;  // a build scope inside the step must not wake anything
    buildingInSteps_ = true;
    step();
    buildingInSteps_ = false;
    --buildDepth_;
}

void World::DropStaged() {
    // Only marks them; RemoveDestroyed takes them out, later in this frame or in the switch under
    // way.
    for (GameObject* o : staged_) MarkDestroyed(o);
    staged_.clear();
}

void World::Frame(double realFrameTime) {
    Time::BeginFrame(realFrameTime);
    if (const SceneInfo* s = scenes_.TakePendingSwitch())
        SwitchScene(*s, scenes_.switchBuiltInSteps());
    else
        RunBuildStep();
    for (EngineModule* m : Modules()) ProfiledCall(m, [m] { m->ReadInput(); });
    RunStarts();

    // Tested just before each call, so a component destroyed or disabled by an earlier one in the
    // same pass is skipped.
    auto live = [](Component* c) { return c->enableCalled_ && c->started_ && !c->destroyed_; };
    // May run several times or not at all in a frame, as the clock decides.
    while (Time::TakePhysicsStep()) {
        Time::BeginPhysicsStep();
        // The count is fixed up front, so components added during the pass wait for the next one.
        // Indexes stay valid because only RemoveDestroyed shortens the list, and it does not run
        // inside these loops.
        for (size_t i = 0, n = components_.size(); i < n; ++i)
            if (Component* c = components_[i]; live(c) && !c->noFixedUpdate_)
                ProfiledCall(c, [c] { c->FixedUpdate(); });
        for (EngineModule* m : Modules()) ProfiledCall(m, [m] { m->PhysicsStep(); });
        Time::EndPhysicsStep();
    }
    for (size_t i = 0, n = components_.size(); i < n; ++i)
        if (Component* c = components_[i]; live(c) && !c->noUpdate_) ProfiledCall(c, [c] { c->Update(); });
    for (EngineModule* m : Modules()) ProfiledCall(m, [m] { m->AfterUpdate(); });
    // The size is read each time here, so a behaviour that joins the list during the pass is still
    // reached.
    for (size_t i = 0; i < sequenceOwners_.size(); ++i) {
        Behaviour* b = sequenceOwners_[i];
        if (!b->destroyed()) ProfiledCall(b, [b] { b->ResumeSequences(); });
    }
    for (size_t i = 0, n = components_.size(); i < n; ++i)
        if (Component* c = components_[i]; live(c) && !c->noLateUpdate_) ProfiledCall(c, [c] { c->LateUpdate(); });
    for (EngineModule* m : Modules()) ProfiledCall(m, [m] { m->Render(); });
    // Removal waits until the passes and rendering are over; Modules() is then asked afresh, as
    // ending calls may have changed the list.
    RemoveDestroyed();
    for (EngineModule* m : Modules()) m->EndFrame();
}

}  // namespace engine
