// A component with game logic: it can run timed sequences.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/sequence.h"

namespace engine {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Runs the sequence at once up to its first wait. On an object that is
    // not active in the hierarchy nothing runs (a line goes to the log).
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();
    bool hasRunningSequences() const { return !sequences_.empty(); }

    // Engine side: resume the sequences whose waits are over.
    void ResumeSequences();

protected:
    void OnDeactivated() override { StopAllSequences(); }

private:
    friend struct Sequence::promise_type;
    std::shared_ptr<SequenceState> Launch(std::coroutine_handle<Sequence::promise_type> h);
    void Run(const std::shared_ptr<SequenceState>& s);
    bool Ready(const SequenceState& s) const;
    void Reap();

    std::vector<std::shared_ptr<SequenceState>> sequences_;
    bool resuming_ = false;
};

}  // namespace engine
