// Where a frame's time goes, by kind of component and engine module: the
// benchmarks install one to split a level's frame by system. With none
// installed the frame loop pays one pointer test per call.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

class FrameProfile {
public:
    // The profile the frame loop reports to, or null.
    static FrameProfile* Current();
    // Installs (or with null removes) the profile; the caller keeps it alive.
    static void Install(FrameProfile* profile);

    void Add(std::type_index kind, int64_t nanoseconds) { spent_[kind] += nanoseconds; }
    // Nanoseconds by readable class name ("engine::PhysicsWorld", "game::ControllerAI").
    std::map<std::string, int64_t> ByClass() const;

private:
    std::unordered_map<std::type_index, int64_t> spent_;
};

// Calls f, adding the time it took to who's class when a profile is installed.
template <class T, class F>
void ProfiledCall(T* who, F&& f) {
    FrameProfile* p = FrameProfile::Current();
    if (!p) {
        f();
        return;
    }
    std::type_index kind = typeid(*who);
    auto start = std::chrono::steady_clock::now();
    f();
    p->Add(kind,
           std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace engine
