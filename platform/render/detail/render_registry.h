// The live (enabled, shown) cameras, lights, renderers and particle
// systems, kept as they come and go so the renderer does not search the
// world every frame.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

class Camera;
class Light;
class SceneRenderer;
class ParticleSystem;

template <class T>
class LiveList {
public:
    void Add(T* item) { items_.push_back(item); }
    void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it != items_.end()) items_.erase(it);
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;  // in the order they were shown
};

struct RenderRegistry {
    LiveList<Camera> cameras;
    LiveList<Light> lights;
    LiveList<SceneRenderer> renderers;
    LiveList<ParticleSystem> particles;
    static RenderRegistry& Get();
};

}  // namespace engine
