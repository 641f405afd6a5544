// One rewarded-video request: its placement, its level, whether the
// advertising service logs its own events for it, and the listeners of its
// five notifications. Held through shared_ptr: a request that is gone when
// its video would end simply hears nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/sdk/notification.h"

namespace engine {

class RewardedVideoRequest {
public:
    static std::shared_ptr<RewardedVideoRequest> Create() { return std::make_shared<RewardedVideoRequest>(); }

    void SetPlacement(std::string name) { placement_ = std::move(name); }
    void SetLevel(int level) { level_ = level; }
    void EnableAnalytics(bool on = true) { analytics_ = on; }
    const std::string& placement() const { return placement_; }
    int level() const { return level_; }
    bool analyticsEnabled() const { return analytics_; }

    Notification<const std::string&> displayed;                                // ad unit id
    Notification<const std::string&> clicked;                                  // ad unit id
    Notification<const std::string&> hidden;                                   // ad unit id
    Notification<const std::string&, int> failedToDisplay;                     // ad unit id, error code
    Notification<const std::string&, const std::string&, int> rewardReceived;  // ad unit id, label, amount

private:
    std::string placement_;
    int level_ = 0;
    bool analytics_ = false;
};

}  // namespace engine
