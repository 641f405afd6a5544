#include "game/app/autopilot.h"

#include "game/app/ui_press.h"
#include "game/finale/speed_meter.h"
#include "game/flow/level_controller.h"
#include "game/pickups/pickable_object.h"
#include "game/pickups/wing_pick_up.h"
#include "game/runners/controller_player.h"
#include "game/runners/obstacle_controller.h"
#include "game/runners/obstacle_controller_force.h"
#include "game/scenes/level_screen.h"
#include "game/scenes/reward_panels.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/input/input_module.h"
#include "platform/scene/world.h"
#include "platform/sdk/advertising.h"
#include "platform/ui/button.h"

namespace game {

namespace {
constexpr engine::PointerId kFinger{99, 0};  // the bot's own finger, apart from scripted ones
constexpr engine::PointerId kSteeringFinger{99, 1};
// Where the steering finger rests, as screen fractions (lower middle, clear of the buttons).
constexpr float kSteerX = 0.5f, kSteerY = 0.25f, kSteerMargin = 0.1f, kSteerSide = 0.3f;
constexpr float kFramesBeforeTheTurn = 2;
constexpr float kLongestStep = 3;  // metres in one frame: more is a jump to a new place
}  // namespace

const std::vector<std::string>& Autopilot::ButtonsInOrder() {
    namespace n = screen_names;
    // The unlock panel stands over the complete panel: the bot declines it
    // (its miss-out button comes a few seconds after it).
    static const std::vector<std::string> names = {n::kOkButton,    reward_names::kMissOutButton,
                                                   n::kNextButton,  n::kRetryButton,
                                                   n::kPlayButton,  n::kPlayButton2,
                                                   n::kStartArea};
    return names;
}

const std::vector<std::string>& Autopilot::RaceButtons() {
    namespace n = screen_names;
    static const std::vector<std::string> names = {n::kOkButton, n::kNextButton, n::kRetryButton};
    return names;
}

template <class T>
T* Autopilot::Find(Found<T>& found) const {
    const int load = world_.scenes().loadCount();
    T* c = found.item;
    if (found.load != load || !c || c->destroyed() || c->gameObject()->destroyed() ||
        !c->gameObject()->activeInHierarchy()) {
        found = {world_.FindObjectOfType<T>(), load};
    }
    return found.item;
}

ControllerPlayer* Autopilot::Player() const { return Find(player_); }

bool Autopilot::Racing() const {
    auto* player = Player();
    return player && player->activate && player->enabled() && LevelController::gameRunning;
}

bool Autopilot::TapFirst(const std::vector<std::string>& names, double now) {
    for (const std::string& name : names) {
        engine::Button* b = FindPressableButton(world_, name);
        if (!b) continue;
        auto at = ScreenCentre(*b);
        if (!at) continue;
        input_.PointerDown(kFinger, *at);
        lastPosition_ = *at;
        fingerDown_ = true;
        lastTapAt_ = now;
        return true;
    }
    return false;
}

void Autopilot::LiftSteeringFinger() {
    if (!steering_) return;
    steeringPlan_.FingerLifted();
    input_.PointerUp(kSteeringFinger, steerAt_);
    steering_ = false;
}

// The wedding items she may turn for (not mud), and every obstacle that
// may stand between her and one.
void Autopilot::ReadLures() {
    std::vector<AutopilotSteering::Lure> items;
    for (PickableObject* p : world_.FindObjectsOfType<PickableObject>())
        if (!p->isPuddle && !p->isObstacle) items.push_back({p->transform()->position(), &p->active});
    for (WingPickUp* w : world_.FindObjectsOfType<WingPickUp>())
        items.push_back({w->transform()->position(), &w->active});
    std::vector<engine::Vector3> obstacles;
    for (auto* o : world_.FindObjectsOfType<ObstacleControllerForce>()) obstacles.push_back(o->transform()->position());
    for (auto* o : world_.FindObjectsOfType<ObstacleController>()) obstacles.push_back(o->transform()->position());
    steeringPlan_.SetLures(std::move(items), std::move(obstacles));
}

void Autopilot::Steer() {
    auto* player = Player();
    int load = world_.scenes().loadCount();
    if (trackLoad_ != load) {
        steeringPlan_.ReadTrack(world_);
        ReadLures();
        trackLoad_ = load;
    }
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (!steering_) {
        // Back down on the side away from the last turn, with the most room for the next drag that way.
        float side = lastDrag_ > 0 ? -kSteerSide : lastDrag_ < 0 ? kSteerSide : 0;
        steerAt_ = {w * (kSteerX + side), h * kSteerY};
        steeringPlan_.FingerLifted();
        input_.PointerDown(kSteeringFinger, steerAt_);
        steering_ = true;
        return;
    }
    engine::Transform* t = player->transform();
    // A drag made now turns her from the frame after next, once she has run
    // two more frames: steer from there. On a slow phone that is a metre or
    // more, and steering from where she is now takes every corner wide.
    const engine::Vector3 at = t->position();
    engine::Vector3 step = lastBridePosition_ ? at - *lastBridePosition_ : engine::Vector3::zero();
    if (step.magnitude() > kLongestStep) step = engine::Vector3::zero();  // a respawn, not a run
    lastBridePosition_ = at;
    float dx = steeringPlan_.DragPixels(at + step * kFramesBeforeTheTurn, t->forward(), player->rotateSpeed,
                                        ControllerPlayer::SteeringFrames(), engine::Screen::width());
    if (dx == 0) return;  // the resting finger keeps her turning
    lastDrag_ = dx;
    float x = steerAt_.x + dx;
    if (x < w * kSteerMargin || x > w * (1 - kSteerMargin)) {
        // Out of room: lift the finger (she stops turning) and put it back in the middle next frame.
        LiftSteeringFinger();
        return;
    }
    steerAt_.x = x;
    input_.PointerMove(kSteeringFinger, steerAt_);
}

bool Autopilot::AimThrow(double now) {
    SpeedMeter* meter = Find(meter_);
    if (!meter || !meter->activate || !meter->ibre) return false;
    // The needle stands now where the next frame's tap reads it: the meter
    // scores the tap before the needle's animation moves on.
    if (SpeedMeter::Score(meter->ibre->transform()->rotation().z) < kGoodThrow) return true;
    engine::Vector2 middle{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    input_.PointerDown(kFinger, middle);
    lastPosition_ = middle;
    fingerDown_ = true;
    lastTapAt_ = now;
    return true;
}

void Autopilot::AfterFrame() {
    double now = engine::Time::realtimeAsDouble();
    if (fingerDown_) {
        input_.PointerUp(kFinger, lastPosition_);
        fingerDown_ = false;
        return;
    }
    if (Racing()) {
        // A panel in the middle of the race (an instruction) comes first.
        if (FindPressableButton(world_, screen_names::kOkButton) ||
            FindPressableButton(world_, screen_names::kNextButton) ||
            FindPressableButton(world_, screen_names::kRetryButton)) {
            LiftSteeringFinger();
            if (now - lastTapAt_ >= kPauseBetweenTaps) TapFirst(RaceButtons(), now);
            return;
        }
        Steer();
        return;
    }
    LiftSteeringFinger();
    lastDrag_ = 0;
    lastBridePosition_.reset();
    // A scripted input has the screens between races to itself until it ends
    // (it may be typing a name before the start), then the bot takes over.
    if (!input_.scriptFinished()) return;
    if (now - lastTapAt_ < kPauseBetweenTaps) return;
    if (AimThrow(now)) return;
    // A person cannot tap the game under a video; it ends by itself.
    if (engine::Advertising::showing()) return;
    if (PlannedPress(now)) return;
    TapFirst(ButtonsInOrder(), now);
}

bool Autopilot::PlannedPress(double now) {
    if (presses_.empty()) return false;
    if (int load = world_.scenes().loadCount(); load != pressLoad_) {
        pressLoad_ = load;
        playedLevel_ = LevelController::levelIndex;  // before a completion advances it
        pressed_ = false;
        resultSince_ = -1;
    }
    auto plan = presses_.find(playedLevel_);
    if (plan == presses_.end() || pressed_) return false;
    const bool result = FindPressableButton(world_, screen_names::kNextButton) ||
                        FindPressableButton(world_, screen_names::kRetryButton);
    if (!result) return false;
    if (resultSince_ < 0) resultSince_ = now;
    if (TapFirst({plan->second}, now)) {
        pressed_ = true;
        return true;
    }
    // Not there (yet): wait for it a while, then go on as usual.
    if (now - resultSince_ < kPressWait) return true;
    pressed_ = true;
    return false;
}

}  // namespace game
