/*
 * Drives a component's timed sequences. StartSequence takes the coroutine over, Launch lists it
 * and runs it to its first wait, and ResumeSequences later runs each listed one that Ready lets
 * through. Ending a sequence sets done and destroys its coroutine, while the shared state lives on
 * for whoever still holds it until Reap drops it from the list.
 */
#include "platform/scene/behaviour.h"

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

Behaviour::~Behaviour() { StopAllSequences(); }

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    // From here this function owns the raw coroutine, so a refused start has to destroy it.
    auto h = sequence.Release();
    if (!h) return {};
    if (destroyed() || !gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::Log("a sequence cannot start on an inactive object: " + (gameObject() ? gameObject()->name : ""));
        h.destroy();
        return {};
    }
    return SequenceHandle(Launch(h));
}

std::shared_ptr<SequenceState> Behaviour::Launch(std::coroutine_handle<Sequence::promise_type> h) {
    if (!h) return nullptr;
    auto s = std::make_shared<SequenceState>();
    s->handle = h;
    h.promise().owner = this;
    sequences_.push_back(s);
    if (gameObject()) gameObject()->world()->WatchSequences(this);
    Run(s);
    return s;
}

// The caller must hold its own shared pointer: the resumed code may change sequences_, so a
// reference into the list could dangle.
void Behaviour::Run(const std::shared_ptr<SequenceState>& s) {
    s->running = true;
    s->handle.resume();
    s->running = false;
    // A stop during the resume has already set done; a sequence that reached its end shows it only
    // on the handle.
    if (s->done || s->handle.done()) {
        s->done = true;
        s->DestroyCoroutine();
    } else {
        s->suspendedFrame = Time::frameCount();
    }
}

bool Behaviour::Ready(const SequenceState& s) const {
    // One suspended in frame 10 is ready in frame 11 at the earliest, whatever its wait.
    if (s.done || s.running || s.suspendedFrame >= Time::frameCount()) return false;
    const auto& w = s.handle.promise().wait;
    using K = Sequence::Wait::Kind;
    // Waits are given in float seconds (0.1f is a hair over 0.1) and frames
    // add up in doubles: a microsecond of slack keeps 6 frames = 0.1 s.
    switch (w.kind) {
        case K::Scaled:
            return Time::timeAsDouble() + 1e-6 >= w.wakeAt;
        case K::Real:
            return Time::realtimeAsDouble() + 1e-6 >= w.wakeAt;
        case K::Until:
            return !w.condition || w.condition();
        case K::Child:
            return !w.child || w.child->done;
        case K::Frame:
        case K::None:
            return true;
    }
    return true;
}

void Behaviour::ResumeSequences() {
    if (sequences_.empty()) return;
    resuming_ = true;
    // Index loop: a resumed sequence may start others (appended, resumed
    // from next frame on) or stop them all.
    for (size_t i = 0; i < sequences_.size(); ++i) {
        std::shared_ptr<SequenceState> s = sequences_[i];
        if (Ready(*s)) Run(s);
    }
    resuming_ = false;
    Reap();
}

void Behaviour::Reap() {
    // Erasing during the resume loop would shift entries under its index and skip some.
    if (resuming_) return;
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [](const std::shared_ptr<SequenceState>& s) { return s->done; }),
                     sequences_.end());
}

void Behaviour::StopSequence(const SequenceHandle& handle) {
    auto s = handle.lock();
    if (!s) return;
    s->done = true;
    s->DestroyCoroutine();  // a running one is destroyed when it next suspends
    Reap();
}

void Behaviour::StopAllSequences() {
    for (auto& s : sequences_) {
        s->done = true;
        s->DestroyCoroutine();
    }
    Reap();
}

}  // namespace engine
