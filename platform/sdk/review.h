// The in-app review service. Requesting the flow completes on the next
// engine frame with success and the review information; launching it shows
// a small "Enjoying the game?" prompt in the windowed game (closed by the
// UI, or by itself after a few seconds) and completes when it goes; headless
// runs show nothing and complete on the next frame.
#pragma once

#include <memory>
#include <optional>

namespace engine {

enum class ReviewErrorCode { NoError, InvalidRequest };

struct ReviewInfo {
    int id = 0;
};

class ReviewOperation {
public:
    bool isDone() const { return done_; }
    ReviewErrorCode error() const { return error_; }
    const std::optional<ReviewInfo>& result() const { return info_; }

private:
    friend class ReviewManager;
    bool done_ = false;
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> info_;
};

class ReviewManager {
public:
    static constexpr const char* kPromptText = "Enjoying the game?";
    static constexpr double kPromptSeconds = 6.0;

    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

    // What the UI draws, and its answer.
    static bool promptShowing();
    static void ClosePrompt();
    static int launchCount();

    // Engine side.
    static void SetWindowed(bool windowed);
    static void Tick(double now);
    static void Reset();
};

}  // namespace engine
