// Timed sequences: C++20 coroutines owned by a behaviour. A sequence runs at
// once up to its first wait; the engine resumes it after the frame's
// updates. Waits: scaled seconds, real seconds, one frame, a condition, or
// another sequence to finish. A sequence never resumes in the frame it
// suspended, and ends unfinished when its object is hidden or destroyed.
#pragma once

#include <functional>
#include <memory>

#include "platform/scene/coroutine.h"

namespace engine {

class Behaviour;
struct SequenceState;

struct WaitSeconds {
    float seconds;  // scaled time: stops while the time scale is 0
};
struct WaitRealSeconds {
    float seconds;  // real time: goes on whatever the time scale
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

class Sequence {
public:
    struct Wait {
        enum class Kind { None, Scaled, Real, Frame, Until, Child } kind = Kind::None;
        double wakeAt = 0;
        std::function<bool()> condition;
        std::shared_ptr<SequenceState> child;
    };

    struct promise_type {
        Wait wait;
        Behaviour* owner = nullptr;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(Sequence child);
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    // Hands the coroutine over to whoever runs it.
    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// One running sequence. Shared so a parent can wait on a child and a
// handle can stop it; the owner's list holds the coroutine itself.
struct SequenceState {
    std::coroutine_handle<Sequence::promise_type> handle;
    int64_t suspendedFrame = -1;
    bool running = false;
    bool done = false;
    ~SequenceState();
    void DestroyCoroutine();
};

// What StartSequence returns, for stopping that sequence later.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceState> s) : state_(std::move(s)) {}
    bool running() const;
    std::shared_ptr<SequenceState> lock() const { return state_.lock(); }

private:
    std::weak_ptr<SequenceState> state_;
};

}  // namespace engine
