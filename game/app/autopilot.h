// A bot that plays as a person would, through the real input path: it taps
// the buttons it sees (OK on an instruction, next after a win, retry after a
// loss, then the start button) at their place on the screen, and during the
// race keeps a finger on the screen, dragging it to steer the bride toward
// the next point ahead along the track. At a bouquet throw it taps the
// speed meter when the needle stands near the middle.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/app/autopilot_steering.h"
#include "platform/core/vector.h"

namespace engine {
class InputModule;
class World;
}  // namespace engine

namespace game {

class ControllerPlayer;
class SpeedMeter;

class Autopilot {
public:
    Autopilot(engine::World& world, engine::InputModule& input) : world_(world), input_(input) {}

    // After every frame: lifts the last tap, or taps the first button it sees.
    void AfterFrame();
    // On the result of level number L, press the named button (a video's)
    // instead of next or retry, once per scene; the bot waits for it a few
    // seconds (the triple reward comes a second after the panel).
    void SetPresses(std::map<int, std::string> presses) { presses_ = std::move(presses); }
    static constexpr double kPressWait = 4.0;  // real seconds

    // In the order the bot looks for them.
    static const std::vector<std::string>& ButtonsInOrder();
    static constexpr double kPauseBetweenTaps = 0.5;  // real seconds, as a person would

    // Buttons that may come up during the race; the bot lifts its steering finger for them.
    static const std::vector<std::string>& RaceButtons();
    // The bouquet throw's meter: the bot waits for the needle to reach a score this good.
    static constexpr int kGoodThrow = 9;

private:
    // One object of a kind, found once per scene load: searching the scene
    // casts every component of every object, and the bot asks every frame.
    // Objects stay in memory until their scene ends, so what was found in
    // this load is safe to test; it is searched for again once it is hidden
    // or destroyed, or while there is none.
    template <class T>
    struct Found {
        T* item = nullptr;
        int load = -1;
    };
    template <class T>
    T* Find(Found<T>& found) const;
    ControllerPlayer* Player() const;

    bool Racing() const;
    bool TapFirst(const std::vector<std::string>& names, double now);
    void Steer();
    void ReadLures();
    void LiftSteeringFinger();
    // True while a planned press is due on this scene's result (it may tap).
    bool PlannedPress(double now);
    // The speed meter is up: taps once its needle stands at a good score. False without a meter.
    bool AimThrow(double now);

    engine::World& world_;
    engine::InputModule& input_;
    mutable Found<ControllerPlayer> player_;
    mutable Found<SpeedMeter> meter_;
    bool fingerDown_ = false;
    double lastTapAt_ = -1e9;
    engine::Vector2 lastPosition_;
    bool steering_ = false;
    engine::Vector2 steerAt_;
    float lastDrag_ = 0;  // pixels of the last steering drag, 0 at a race's start
    // The scene load whose track the steering has read. A new scene's bride may
    // sit where the last one's was, so her address does not tell scenes apart.
    int trackLoad_ = -1;
    // Where she was a frame ago, to tell how far she runs in one.
    std::optional<engine::Vector3> lastBridePosition_;
    AutopilotSteering steeringPlan_;
    std::map<int, std::string> presses_;
    int pressLoad_ = -1;      // the scene load whose level `playedLevel_` is
    int playedLevel_ = 0;     // the level number shown while it was played
    bool pressed_ = false;    // this scene's planned press is done
    double resultSince_ = -1; // when its result panel came up
};

}  // namespace game
