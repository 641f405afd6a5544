/*
 * Each co_await in a sequence becomes a record of what it waits for, kept in the promise as wait,
 * and then suspends. Time waits store an absolute wake time, so whoever resumes the coroutine only
 * compares clocks. One owner at a time holds the coroutine frame: a Sequence until Release, and
 * after a launch a SequenceState.
 */
#include "platform/scene/sequence.h"

#include <exception>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/scene/behaviour.h"

namespace engine {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        // Emptying the source keeps one owner per frame, so it is not destroyed twice.
        o.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    // A sequence made but never started still owns its frame.
    if (handle_) handle_.destroy();
}

void Sequence::promise_type::unhandled_exception() {
    // Nothing is thrown to the player: the sequence ends and says why.
    try {
        // This runs inside the coroutine's own catch handler, so a bare throw brings the same
        // exception back to be sorted by type.
        throw;
    } catch (const std::exception& e) {
        Debug::Log(std::string("sequence ended by an error: ") + e.what());
    } catch (...) {
        Debug::Log("sequence ended by an error");
    }
}

std::suspend_always Sequence::promise_type::await_transform(WaitSeconds w) {
    // At time 10, a wait of 2 seconds stores 12.
    wait = {Wait::Kind::Scaled, Time::timeAsDouble() + w.seconds, {}, {}};
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(WaitRealSeconds w) {
    wait = {Wait::Kind::Real, Time::realtimeAsDouble() + w.seconds, {}, {}};
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(NextFrame) {
    wait = {Wait::Kind::Frame, 0, {}, {}};
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(WaitUntil w) {
    wait = {Wait::Kind::Until, 0, std::move(w.condition), {}};
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(Sequence child) {
    // Without an owner the child is not released: its destructor frees the frame, and the stored
    // child is null.
    wait = {Wait::Kind::Child, 0, {}, owner ? owner->Launch(child.Release()) : nullptr};
    return {};
}

SequenceState::~SequenceState() { DestroyCoroutine(); }

void SequenceState::DestroyCoroutine() {
    // Destroying a coroutine that is executing is undefined, so a running one keeps its handle for
    // a later call.
    if (handle && !running) {
        handle.destroy();
        handle = {};
    }
}

bool SequenceHandle::running() const {
    auto s = state_.lock();
    return s && !s->done;
}

}  // namespace engine
