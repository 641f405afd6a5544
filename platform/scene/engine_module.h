// A subsystem the frame loop drives at fixed points (physics, navigation,
// input, rendering...). Modules are called in the order they were added.
#pragma once

namespace engine {

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void OnSceneUnloading() {}  // before the old scene's objects go
    virtual void OnSceneLoaded() {}     // after the new scene is built and awake
    virtual void ReadInput() {}
    virtual void PhysicsStep() {}  // after every component's physics-step call
    virtual void AfterUpdate() {}  // after the frame's updates, before sequences resume
    virtual void Render() {}
    virtual void EndFrame() {}  // after destroyed objects are removed
};

}  // namespace engine
