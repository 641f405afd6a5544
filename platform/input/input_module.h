// The input module: hosts (the SDL window, scripted input, tests) queue raw
// pointer, key and text events as they happen; ReadInput, at the start of
// each frame, turns what was queued since the last frame into the state
// Input reports for this frame. Positions are screen pixels, origin bottom
// left, y up.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/scene/engine_module.h"

namespace engine {

class ScriptPlayer;

// A pointer as its source names it: a touch device and a finger on it.
struct PointerId {
    int64_t device = 0;
    int64_t finger = 0;
    bool operator==(const PointerId&) const = default;
};

struct PointerIdHash {
    size_t operator()(const PointerId& p) const {
        return std::hash<int64_t>()(p.device) * 1000003u ^ std::hash<int64_t>()(p.finger);
    }
};

class InputModule : public EngineModule {
public:
    InputModule();
    ~InputModule() override;
    InputModule(const InputModule&) = delete;
    InputModule& operator=(const InputModule&) = delete;

    // Raw events. A pointer goes down, moves and comes up; each one is a
    // touch, and the first held touch is the primary pointer.
    void PointerDown(PointerId pointer, Vector2 position);
    void PointerMove(PointerId pointer, Vector2 position);
    void PointerUp(PointerId pointer, Vector2 position);
    void CancelPointers();                    // focus lost: every touch is canceled
    void MouseHover(Vector2 position);        // the mouse moved with no button held
    void MouseButton(int button, bool down);  // 1 right, 2 middle (the left one is a touch)
    void Key(KeyCode key, bool down);
    void Text(std::string utf8);

    // Scripted gestures, played at their real times through the same queue.
    void PlayScript(const InputScript& script);
    bool scriptFinished() const;
    // A scripted press names a UI object; the game finds it and clicks it.
    // The handler returns false when no such object can be pressed.
    using PressHandler = std::function<bool(const std::string& objectName)>;
    void SetPressHandler(PressHandler handler) { pressHandler_ = std::move(handler); }
    bool Press(const std::string& objectName);

    void ReadInput() override;

private:
    struct Down {
        PointerId id;
        Vector2 position;
    };
    struct Move {
        PointerId id;
        Vector2 position;
    };
    struct Up {
        PointerId id;
        Vector2 position;
    };
    struct Cancel {};
    struct Hover {
        Vector2 position;
    };
    struct Button {
        int button;
        bool down;
    };
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    struct TextEvent {
        std::string text;
    };
    using Event = std::variant<Down, Move, Up, Cancel, Hover, Button, KeyEvent, TextEvent>;

    struct Active {
        PointerId id;
        Touch touch;
        Vector2 lastFrame;
        bool over = false;  // ended or canceled this frame
    };

    // What one frame's events have changed so far; see Consume.
    struct FrameChanges {
        std::deque<Event>& deferred;                        // events left for the next frame
        std::unordered_set<PointerId, PointerIdHash> changed;  // pointers that changed state this frame
        std::unordered_set<PointerId, PointerIdHash> waiting;  // pointers whose later events wait
        std::vector<int> buttonsChanged;
        std::vector<KeyCode> keysChanged;
    };

    void BeginFrame();
    void Consume(std::deque<Event>& deferred);
    bool PointerMayAct(FrameChanges& f, PointerId id, const Event& e);
    bool PointerMayChange(FrameChanges& f, PointerId id, const Event& e);
    void ConsumeDown(FrameChanges& f, const Down& d, const Event& e);
    void ConsumeMove(FrameChanges& f, const Move& m, const Event& e);
    void ConsumeUp(FrameChanges& f, const Up& u, const Event& e);
    void ConsumeCancel(FrameChanges& f, const Event& e);
    void ConsumeButton(FrameChanges& f, const Button& b, const Event& e);
    void ConsumeKey(FrameChanges& f, const KeyEvent& k, const Event& e);
    Active* FindActive(PointerId id);
    int FreeFingerId();
    void Publish();

    std::deque<Event> queue_;
    std::vector<Active> touches_;
    // Kept with touches_ so a frame of many touches costs time in
    // proportion to them: where each held pointer is in touches_, which
    // finger ids are taken, and the lowest that may be free.
    std::unordered_map<PointerId, size_t, PointerIdHash> held_;
    std::vector<bool> fingerTaken_;
    int freeFingerFrom_ = 0;
    Vector2 hover_;
    bool hoverSeen_ = false;
    bool primaryWasHeld_ = false;
    std::array<bool, 3> buttonsHeld_{};
    std::set<KeyCode> keysHeld_;
    std::unique_ptr<ScriptPlayer> script_;
    PressHandler pressHandler_;
};

}  // namespace engine
