// The advertising service, for rewarded videos only. A show runs for a few
// seconds of real time: in the windowed game with a full-screen "Reward
// video" overlay, a countdown and a close button (drawn by the UI from the state below), in
// headless runs with the outcome chosen on the command line. The local
// service has no network to wait for: it is initialized as soon as it starts
// (before the first frame), loading the remote configuration values, which
// records can be filled from, so the first scene already plays by them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/rewarded_video_request.h"
#include "platform/storage/json_record.h"
#include "platform/storage/json_value.h"

namespace engine {

// Overlay: the windowed game's show, a countdown and then the reward.
// Fill: displayed, reward, hidden. NoFill: failed to display.
// Close: displayed, hidden, no reward (the viewer closed it early).
enum class AdMode { Overlay, Fill, NoFill, Close };

class Advertising {
public:
    static constexpr const char* kAdUnitId = "altar-rewarded-local";
    static constexpr const char* kRewardLabel = "reward";
    // The stand-in says what it is: a local video, no ad network behind it.
    static constexpr const char* kOverlayTitle = "Reward video";
    static constexpr const char* kOverlayNote = "Played on this device, no ad network";
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorAlreadyShowing = -23;
    static constexpr int kErrorNotInitialized = -24;
    static constexpr double kOverlaySeconds = 5.0;
    static constexpr double kHeadlessSeconds = 0.5;

    static void SetMode(AdMode mode);
    static AdMode mode();

    // Shows a video for the request. Its notifications come from the engine
    // loop, never from inside this call. The level argument is the caller's
    // and is not used by the local service.
    static void ShowRewardedVideo(const std::shared_ptr<RewardedVideoRequest>& request, int level);

    // The viewer closes the video before its end: it is hidden on the next
    // tick with no reward. Nothing while no video is on screen.
    static void CloseVideo();

    // What the overlay draws.
    static bool showing();
    static float secondsLeft();
    static std::string showingPlacement();

    // Runs the action once the service is initialized (at once if it is).
    static void RunWhenInitialized(std::function<void()> action);
    static bool isInitialized();

    // The remote configuration: `--remote-config FILE`, else
    // `remote_config.json` in the data folder, read when the service
    // initializes. Null until then, or when the file is missing or malformed.
    static void SetRemoteConfigFile(std::optional<std::string> path);
    static const JsonValue* remoteValues();
    // The reading of that file's text: an object, or why it is not one.
    static Result<JsonValue> ParseRemoteValues(std::string_view text);
    // For each field whose name is a remote key, the value converted to the
    // field's type; other fields keep what they hold. False when there are no
    // remote values.
    template <class T>
    static bool FillFromRemote(T& record) {
        const JsonValue* values = remoteValues();
        return values && FillRecord(*values, record).ok();
    }

    // Engine side: start the clock, drive shows and initialization.
    static void Start(double now);
    static void Tick(double now);
    static void Reset();
    static constexpr const char* kRemoteConfigFileName = "remote_config.json";
};

}  // namespace engine
