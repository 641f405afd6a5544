/*
 * Queues review requests and launches, and completes them from Tick, so callers poll the operation
 * they were handed. All state sits in gState and is shared by every ReviewManager object. A launch
 * with an issued id can become a timed prompt in a windowed run; the other queued operations
 * finish at the next Tick.
 */
#include "platform/sdk/review.h"

#include <vector>

#include "platform/sdk/event_log.h"

namespace engine {

namespace {

struct Pending {
    std::shared_ptr<ReviewOperation> operation;
    bool isLaunch = false;
    std::optional<ReviewInfo> info;
    ReviewErrorCode error = ReviewErrorCode::NoError;
};

struct ReviewState {
    bool windowed = false;
    double now = 0;
    int nextInfoId = 1;
    // Launching does not remove an id, so the same info can be launched again until Reset.
    std::vector<int> issuedInfo;
    std::vector<Pending> pending;
    // Non-null exactly while a prompt is up; promptEndsAt and promptClosed matter only then.
    std::shared_ptr<ReviewOperation> promptOperation;
    double promptEndsAt = 0;
    bool promptClosed = false;
    int launches = 0;
};

ReviewState gState;

// The local service keeps a record of what it was asked, like the other services.
void Record(const char* kind) {
    JsonValue fields = JsonValue::Object();
    fields.Set("kind", kind);
    EventLog::Append("review", fields);
}

}  // namespace

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    auto op = std::make_shared<ReviewOperation>();
    ReviewInfo info{gState.nextInfoId++};
    gState.issuedInfo.push_back(info.id);
    gState.pending.push_back({op, false, info, ReviewErrorCode::NoError});
    Record("request_flow");
    return op;
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    auto op = std::make_shared<ReviewOperation>();
    bool known = false;
    for (int id : gState.issuedInfo) known = known || id == info.id;
    ++gState.launches;
    Record(known ? "launch_flow" : "launch_flow_refused");
    gState.pending.push_back(
        {op, true, std::nullopt, known ? ReviewErrorCode::NoError : ReviewErrorCode::InvalidRequest});
    return op;
}

bool ReviewManager::promptShowing() { return gState.promptOperation != nullptr; }
void ReviewManager::ClosePrompt() { gState.promptClosed = true; }
int ReviewManager::launchCount() { return gState.launches; }
void ReviewManager::SetWindowed(bool windowed) { gState.windowed = windowed; }

void ReviewManager::Tick(double now) {
    gState.now = now;
    // The old prompt ends before the queue is read, so a launch waiting there can show its own
    // prompt in the same tick. A prompt shown at 10.0 ends at the first tick at or after 16.0.
    if (gState.promptOperation && (gState.promptClosed || now >= gState.promptEndsAt)) {
        gState.promptOperation->done_ = true;
        gState.promptOperation = nullptr;
    }
    auto pending = std::move(gState.pending);
    gState.pending.clear();
    for (Pending& p : pending) {
        // A valid launch that finds a prompt already up shows nothing and completes at once
        // without an error.
        bool prompt = p.isLaunch && p.error == ReviewErrorCode::NoError && gState.windowed && !gState.promptOperation;
        if (prompt) {
            gState.promptOperation = p.operation;
            gState.promptEndsAt = now + kPromptSeconds;
            // Drops a ClosePrompt that came while no prompt was up, which would otherwise end this
            // one at the next tick.
            gState.promptClosed = false;
            continue;
        }
        p.operation->error_ = p.error;
        p.operation->info_ = p.info;
        p.operation->done_ = true;
    }
}

void ReviewManager::Reset() { gState = ReviewState{}; }

}  // namespace engine
