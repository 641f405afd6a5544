#include "platform/input/input_module.h"

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/input/detail/input_frame.h"
#include "platform/input/detail/script_player.h"

namespace engine {

namespace {
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

InputModule::InputModule() { CurrentInputFrame() = InputFrame{}; }

InputModule::~InputModule() { CurrentInputFrame() = InputFrame{}; }

void InputModule::PointerDown(PointerId pointer, Vector2 position) {
    queue_.emplace_back(std::in_place_type<Down>, Down{pointer, position});
}
void InputModule::PointerMove(PointerId pointer, Vector2 position) {
    queue_.emplace_back(std::in_place_type<Move>, Move{pointer, position});
}
void InputModule::PointerUp(PointerId pointer, Vector2 position) {
    queue_.emplace_back(std::in_place_type<Up>, Up{pointer, position});
}
void InputModule::CancelPointers() { queue_.emplace_back(std::in_place_type<Cancel>); }
void InputModule::MouseHover(Vector2 position) { queue_.emplace_back(std::in_place_type<Hover>, Hover{position}); }
void InputModule::Key(KeyCode key, bool down) {
    queue_.emplace_back(std::in_place_type<KeyEvent>, KeyEvent{key, down});
}
void InputModule::Text(std::string utf8) {
    queue_.emplace_back(std::in_place_type<TextEvent>, TextEvent{std::move(utf8)});
}

void InputModule::MouseButton(int button, bool down) {
    if (button == 1 || button == 2) queue_.emplace_back(std::in_place_type<Button>, Button{button, down});
}

void InputModule::PlayScript(const InputScript& script) { script_ = std::make_unique<ScriptPlayer>(script); }

bool InputModule::scriptFinished() const { return !script_ || script_->finished(); }

bool InputModule::Press(const std::string& objectName) {
    if (!pressHandler_) {
        Debug::Log("input: nothing handles a press of \"" + objectName + "\"");
        return false;
    }
    if (!pressHandler_(objectName)) {
        Debug::Log("input: no button \"" + objectName + "\" to press");
        return false;
    }
    return true;
}

InputModule::Active* InputModule::FindActive(PointerId id) {
    for (Active& a : touches_)
        if (a.id == id && !a.over) return &a;
    return nullptr;
}

int InputModule::FreeFingerId() const {
    for (int candidate = 0;; ++candidate) {
        bool used = std::any_of(touches_.begin(), touches_.end(),
                                [&](const Active& a) { return a.touch.fingerId == candidate; });
        if (!used) return candidate;
    }
}

void InputModule::ReadInput() {
    // Touches that ended last frame are gone; the rest start this frame at rest.
    std::erase_if(touches_, [](const Active& a) { return a.over; });
    for (Active& a : touches_) {
        a.lastFrame = a.touch.position;
        a.touch.phase = TouchPhase::Stationary;
    }
    if (script_) script_->Step(*this, Time::realtimeAsDouble());

    std::deque<Event> deferred;
    Consume(deferred);
    queue_ = std::move(deferred);
    Publish();
}

// A pointer or key changes state at most once a frame: a press and release
// queued in the same frame (a quick tap) show as down this frame and up the
// next, as a finger on a phone would. Later events of that pointer wait too,
// so their order is kept.
void InputModule::Consume(std::deque<Event>& deferred) {
    std::vector<PointerId> changed, waiting;
    std::vector<int> buttonsChanged;
    std::vector<KeyCode> keysChanged;
    auto has = [](const auto& list, const auto& v) { return std::find(list.begin(), list.end(), v) != list.end(); };
    InputFrame& frame = CurrentInputFrame();
    frame.keysDown.clear();
    frame.keysUp.clear();
    frame.text.clear();
    frame.buttonDown = {};
    frame.buttonUp = {};

    auto pointerEvent = [&](PointerId id, const Event& e) -> bool {
        if (has(waiting, id)) {
            deferred.push_back(e);
            return false;
        }
        return true;
    };
    auto transition = [&](PointerId id, const Event& e) -> bool {
        if (!pointerEvent(id, e)) return false;
        if (has(changed, id)) {
            waiting.push_back(id);
            deferred.push_back(e);
            return false;
        }
        changed.push_back(id);
        return true;
    };

    std::deque<Event> pending;
    pending.swap(queue_);
    for (const Event& e : pending) {
        std::visit(Overloaded{
                       [&](const Down& d) {
                           if (FindActive(d.id)) {  // a repeated press of a held pointer is a move
                               if (pointerEvent(d.id, e)) FindActive(d.id)->touch.position = d.position;
                               return;
                           }
                           if (!transition(d.id, e)) return;
                           Active a;
                           a.id = d.id;
                           a.touch.fingerId = FreeFingerId();
                           a.touch.position = a.lastFrame = d.position;
                           a.touch.phase = TouchPhase::Began;
                           touches_.push_back(a);
                       },
                       [&](const Move& m) {
                           if (!pointerEvent(m.id, e)) return;
                           if (Active* a = FindActive(m.id)) {
                               a->touch.position = m.position;
                               if (a->touch.phase != TouchPhase::Began) a->touch.phase = TouchPhase::Moved;
                           }
                       },
                       [&](const Up& u) {
                           if (!FindActive(u.id) || !transition(u.id, e)) return;
                           Active* a = FindActive(u.id);
                           a->touch.position = u.position;
                           a->touch.phase = TouchPhase::Ended;
                           a->over = true;
                       },
                       [&](const Cancel&) {
                           for (Active& a : touches_) {
                               if (a.over) continue;
                               if (has(changed, a.id)) {  // began this frame: it ends next frame
                                   waiting.push_back(a.id);
                                   continue;
                               }
                               changed.push_back(a.id);
                               a.touch.phase = TouchPhase::Canceled;
                               a.over = true;
                           }
                           if (!waiting.empty()) deferred.push_back(e);
                       },
                       [&](const Hover& h) {
                           hover_ = h.position;
                           hoverSeen_ = true;
                       },
                       [&](const Button& b) {
                           if (has(buttonsChanged, b.button) || buttonsHeld_[b.button] == b.down) {
                               if (buttonsHeld_[b.button] != b.down) deferred.push_back(e);
                               return;
                           }
                           buttonsChanged.push_back(b.button);
                           buttonsHeld_[b.button] = b.down;
                           (b.down ? frame.buttonDown : frame.buttonUp)[b.button] = true;
                       },
                       [&](const KeyEvent& k) {
                           bool held = keysHeld_.count(k.key) > 0;
                           if (has(keysChanged, k.key)) {
                               if (held != k.down) deferred.push_back(e);
                               return;
                           }
                           if (held == k.down) return;
                           keysChanged.push_back(k.key);
                           if (k.down) {
                               keysHeld_.insert(k.key);
                               frame.keysDown.insert(k.key);
                           } else {
                               keysHeld_.erase(k.key);
                               frame.keysUp.insert(k.key);
                           }
                       },
                       [&](const TextEvent& t) { frame.text += t.text; },
                   },
                   e);
    }
}

void InputModule::Publish() {
    InputFrame& frame = CurrentInputFrame();
    frame.touches.clear();
    for (Active& a : touches_) {
        if (a.touch.phase == TouchPhase::Moved &&
            (a.touch.position.x == a.lastFrame.x && a.touch.position.y == a.lastFrame.y))
            a.touch.phase = TouchPhase::Stationary;  // moved away and back: no net change
        a.touch.deltaPosition = a.touch.phase == TouchPhase::Began ? Vector2{} : a.touch.position - a.lastFrame;
        frame.touches.push_back(a.touch);
    }
    bool held = std::any_of(touches_.begin(), touches_.end(), [](const Active& a) { return !a.over; });
    frame.buttonDown[0] = held && !primaryWasHeld_;
    frame.buttonUp[0] = !held && primaryWasHeld_;
    frame.buttonHeld = buttonsHeld_;
    frame.buttonHeld[0] = held;
    primaryWasHeld_ = held;
    frame.keysHeld = keysHeld_;
    if (!touches_.empty()) {
        // The pointer stays where the finger left it until the mouse moves.
        hover_ = frame.mousePosition = touches_.front().touch.position;
        hoverSeen_ = true;
    } else if (hoverSeen_) {
        frame.mousePosition = hover_;
    }
}

}  // namespace engine
