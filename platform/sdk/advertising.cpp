/*
 * Runs at most one rewarded video at a time as a small state machine that Tick moves forward.
 * ShowRewardedVideo only records the request; later ticks send displayed, then the reward if it is
 * due, then hidden, or a failure instead. Start has to come first: it loads the remote values and
 * then runs the actions that were waiting for them. Everything lives in one static state, which
 * holds requests weakly, so a request whose owner has dropped it ends its show silently.
 */
#include "platform/sdk/advertising.h"

#include <algorithm>
#include <vector>

#include "platform/core/debug.h"
#include "platform/sdk/event_log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"

namespace engine {

namespace {

enum class Phase { Idle, Requested, Showing };

// The placement is copied in when the show is requested, so the overlay can draw it without
// locking the request.
struct Show {
    std::weak_ptr<RewardedVideoRequest> request;
    Phase phase = Phase::Idle;
    double endsAt = 0;
    std::string placement;
    bool closedEarly = false;
};

struct AdState {
    AdMode mode = AdMode::Fill;
    bool started = false;
    bool initialized = false;
    double startedAt = 0;
    double now = 0;
    std::vector<std::function<void()>> pendingActions;
    std::optional<std::string> remoteFile;
    std::optional<JsonValue> remote;
    Show show;
    // Shows refused while another runs; they fail on the next tick.
    std::vector<std::pair<std::weak_ptr<RewardedVideoRequest>, int>> refused;
};

// Built on first use, so code that runs during static initialization can call the service too.
AdState& State() {
    static AdState s;
    return s;
}

// The service's own events for a request whose analytics switch is on.
void OwnEvent(const RewardedVideoRequest& r, const char* kind) {
    if (!r.analyticsEnabled()) return;
    JsonValue fields = JsonValue::Object();
    fields.Set("kind", kind);
    fields.Set("placement", r.placement());
    fields.Set("level", r.level());
    EventLog::Append("advertising", fields);
}

void Fail(const std::shared_ptr<RewardedVideoRequest>& r, int code) {
    OwnEvent(*r, "rv_failed");
    r->failedToDisplay.Invoke(Advertising::kAdUnitId, code);
}

bool Pays(AdMode mode) { return mode == AdMode::Fill || mode == AdMode::Overlay; }

void LoadRemoteValues() {
    AdState& s = State();
    std::string path = s.remoteFile ? *s.remoteFile : DataFolder::FilePath(Advertising::kRemoteConfigFileName);
    if (!Files::Exists(path)) {
        Debug::Log("Remote config: no file at " + path + "; every value keeps its default");
        return;
    }
    auto text = Files::ReadAllText(path);
    if (!text) {
        Debug::Log("Remote config: " + text.error() + "; every value keeps its default");
        return;
    }
    // The parser's error reads on from the path: a file holding [1] logs the path followed by "is
    // not a JSON object (another kind of value)".
    auto parsed = Advertising::ParseRemoteValues(*text);
    if (!parsed) {
        Debug::Log("Remote config: " + path + " " + parsed.error() + "; every value keeps its default");
        return;
    }
    s.remote = std::move(parsed.value());
}

// The order matters: the flag is set and the values are loaded before the actions run, so an
// action can read remoteValues(). An action that calls RunWhenInitialized again runs its new one
// at once and does not grow the list being walked.
void FinishInitializing() {
    AdState& s = State();
    s.initialized = true;
    LoadRemoteValues();
    auto actions = std::move(s.pendingActions);
    s.pendingActions.clear();
    for (auto& a : actions) a();
}

// Takes at most one step per tick, so displayed and hidden never arrive in the same tick. The
// locked request keeps its object alive while its listeners run, even if one of them drops the
// last other owner.
void AdvanceShow() {
    AdState& s = State();
    Show& show = s.show;
    if (show.phase == Phase::Idle) return;
    auto request = show.request.lock();
    if (!request) {  // its scene is gone: nobody left to tell
        show = Show{};
        return;
    }
    if (show.phase == Phase::Requested) {
        if (!s.initialized) {
            show = Show{};
            Fail(request, Advertising::kErrorNotInitialized);
            return;
        }
        if (s.mode == AdMode::NoFill) {
            show = Show{};
            Fail(request, Advertising::kErrorNoFill);
            return;
        }
        // The time counts from this tick, not from the call that asked for the show. In Overlay
        // mode a show that starts at 10.0 ends at 15.0, and the first tick at or after that hides
        // it. The phase changes before displayed fires, so a listener can already call CloseVideo.
        show.phase = Phase::Showing;
        show.endsAt =
            s.now + (s.mode == AdMode::Overlay ? Advertising::kOverlaySeconds : Advertising::kHeadlessSeconds);
        OwnEvent(*request, "rv_displayed");
        request->displayed.Invoke(Advertising::kAdUnitId);
        return;
    }
    if (s.now < show.endsAt && !show.closedEarly) return;
    // The show is over before anyone hears of it, so a listener may show
    // the next video at once; the reward goes to this request only, once,
    // and only for a video watched to its end.
    bool pays = Pays(s.mode) && !show.closedEarly;
    show = Show{};
    if (pays) {
        OwnEvent(*request, "rv_reward");
        request->rewardReceived.Invoke(Advertising::kAdUnitId, Advertising::kRewardLabel, 1);
    }
    OwnEvent(*request, "rv_hidden");
    request->hidden.Invoke(Advertising::kAdUnitId);
}

}  // namespace

void Advertising::SetMode(AdMode mode) { State().mode = mode; }
AdMode Advertising::mode() { return State().mode; }

void Advertising::ShowRewardedVideo(const std::shared_ptr<RewardedVideoRequest>& request, int /*level*/) {
    if (!request) return;
    AdState& s = State();
    // A show whose request has expired does not block the slot; the new request replaces it
    // without waiting for a tick.
    if (s.show.phase != Phase::Idle && !s.show.request.expired()) {
        s.refused.emplace_back(request, kErrorAlreadyShowing);
        return;
    }
    s.show = Show{request, Phase::Requested, 0, request->placement()};
}

void Advertising::CloseVideo() {
    if (State().show.phase == Phase::Showing) State().show.closedEarly = true;
}

bool Advertising::showing() { return State().show.phase == Phase::Showing; }

float Advertising::secondsLeft() {
    // Measured against the time of the last tick, so it changes only between ticks: with an end at
    // 15.0 and a tick at 12.0 it gives 3.
    const AdState& s = State();
    if (s.show.phase != Phase::Showing) return 0;
    return static_cast<float>(std::max(0.0, s.show.endsAt - s.now));
}

std::string Advertising::showingPlacement() { return showing() ? State().show.placement : std::string(); }

void Advertising::RunWhenInitialized(std::function<void()> action) {
    if (!action) return;
    if (State().initialized) {
        action();
        return;
    }
    State().pendingActions.push_back(std::move(action));
}

bool Advertising::isInitialized() { return State().initialized; }

void Advertising::SetRemoteConfigFile(std::optional<std::string> path) { State().remoteFile = std::move(path); }

Result<JsonValue> Advertising::ParseRemoteValues(std::string_view text) {
    auto parsed = JsonValue::Parse(text);
    if (!parsed || !parsed->isObject())
        return Result<JsonValue>::Error("is not a JSON object (" +
                                        (parsed ? std::string("another kind of value") : parsed.error()) + ")");
    return parsed;
}

// Points into the shared state, so the pointer must not be kept across Reset.
const JsonValue* Advertising::remoteValues() {
    const AdState& s = State();
    return s.remote ? &*s.remote : nullptr;
}

void Advertising::Start(double now) {
    AdState& s = State();
    if (s.started) return;
    s.started = true;
    s.startedAt = now;
    s.now = now;
    FinishInitializing();
}

void Advertising::Tick(double now) {
    AdState& s = State();
    s.now = now;
    // The list is moved out first because a failure listener may ask for a video again. If that is
    // refused too, it lands in the fresh list and fails on the next tick instead of changing the
    // list being walked.
    auto refused = std::move(s.refused);
    s.refused.clear();
    for (auto& [weak, code] : refused)
        if (auto r = weak.lock()) Fail(r, code);
    AdvanceShow();
}

// Waiting actions and refused requests are dropped without being told, and the mode goes back to
// Fill.
void Advertising::Reset() { State() = AdState{}; }

}  // namespace engine
