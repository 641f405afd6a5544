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
    auto it = held_.find(id);
    return it == held_.end() ? nullptr : &touches_[it->second];
}

// The lowest finger id no touch of this frame holds. Ids are only taken
// within a frame (touches leave at the next frame's start), so the search
// goes on from where the last one stopped.
int InputModule::FreeFingerId() {
    while (freeFingerFrom_ < static_cast<int>(fingerTaken_.size()) && fingerTaken_[freeFingerFrom_]) ++freeFingerFrom_;
    int id = freeFingerFrom_;
    if (id >= static_cast<int>(fingerTaken_.size())) fingerTaken_.resize(id + 1, false);
    fingerTaken_[id] = true;
    return id;
}

void InputModule::ReadInput() {
    BeginFrame();
    if (script_) script_->Step(*this, Time::realtimeAsDouble());

    std::deque<Event> deferred;
    Consume(deferred);
    queue_ = std::move(deferred);
    Publish();
}

// Touches that ended last frame are gone; the rest start this frame at rest.
void InputModule::BeginFrame() {
    std::erase_if(touches_, [](const Active& a) { return a.over; });
    held_.clear();
    fingerTaken_.assign(touches_.size() + 1, false);
    freeFingerFrom_ = 0;
    for (size_t i = 0; i < touches_.size(); ++i) {
        Active& a = touches_[i];
        a.lastFrame = a.touch.position;
        a.touch.phase = TouchPhase::Stationary;
        held_[a.id] = i;
        int finger = a.touch.fingerId;
        if (finger >= 0) {
            if (finger >= static_cast<int>(fingerTaken_.size())) fingerTaken_.resize(finger + 1, false);
            fingerTaken_[finger] = true;
        }
    }
}

// A pointer or key changes state at most once a frame: a press and release
// queued in the same frame (a quick tap) show as down this frame and up the
// next, as a finger on a phone would. Later events of that pointer wait too,
// so their order is kept.
void InputModule::Consume(std::deque<Event>& deferred) {
    InputFrame& frame = CurrentInputFrame();
    frame.keysDown.clear();
    frame.keysUp.clear();
    frame.text.clear();
    frame.buttonDown = {};
    frame.buttonUp = {};

    FrameChanges f{deferred, {}, {}, {}, {}};
    std::deque<Event> pending;
    pending.swap(queue_);
    for (const Event& e : pending) {
        std::visit(Overloaded{
                       [&](const Down& d) { ConsumeDown(f, d, e); },
                       [&](const Move& m) { ConsumeMove(f, m, e); },
                       [&](const Up& u) { ConsumeUp(f, u, e); },
                       [&](const Cancel&) { ConsumeCancel(f, e); },
                       [&](const Hover& h) {
                           hover_ = h.position;
                           hoverSeen_ = true;
                       },
                       [&](const Button& b) { ConsumeButton(f, b, e); },
                       [&](const KeyEvent& k) { ConsumeKey(f, k, e); },
                       [&](const TextEvent& t) { frame.text += t.text; },
                   },
                   e);
    }
}

// An event of a pointer whose events wait waits too.
bool InputModule::PointerMayAct(FrameChanges& f, PointerId id, const Event& e) {
    if (!f.waiting.count(id)) return true;
    f.deferred.push_back(e);
    return false;
}

// A second change of state in one frame waits, and so does all that follows it.
bool InputModule::PointerMayChange(FrameChanges& f, PointerId id, const Event& e) {
    if (!PointerMayAct(f, id, e)) return false;
    if (!f.changed.insert(id).second) {
        f.waiting.insert(id);
        f.deferred.push_back(e);
        return false;
    }
    return true;
}

void InputModule::ConsumeDown(FrameChanges& f, const Down& d, const Event& e) {
    if (Active* held = FindActive(d.id)) {  // a repeated press of a held pointer is a move
        if (PointerMayAct(f, d.id, e)) held->touch.position = d.position;
        return;
    }
    if (!PointerMayChange(f, d.id, e)) return;
    Active a;
    a.id = d.id;
    a.touch.fingerId = FreeFingerId();
    a.touch.position = a.lastFrame = d.position;
    a.touch.phase = TouchPhase::Began;
    held_[d.id] = touches_.size();
    touches_.push_back(a);
}

void InputModule::ConsumeMove(FrameChanges& f, const Move& m, const Event& e) {
    if (!PointerMayAct(f, m.id, e)) return;
    if (Active* a = FindActive(m.id)) {
        a->touch.position = m.position;
        if (a->touch.phase != TouchPhase::Began) a->touch.phase = TouchPhase::Moved;
    }
}

void InputModule::ConsumeUp(FrameChanges& f, const Up& u, const Event& e) {
    if (!FindActive(u.id) || !PointerMayChange(f, u.id, e)) return;
    Active* a = FindActive(u.id);
    a->touch.position = u.position;
    a->touch.phase = TouchPhase::Ended;
    a->over = true;
    held_.erase(u.id);
}

// Focus lost: every held touch is canceled, except one that began this
// frame, which ends next frame.
void InputModule::ConsumeCancel(FrameChanges& f, const Event& e) {
    for (Active& a : touches_) {
        if (a.over) continue;
        if (f.changed.count(a.id)) {
            f.waiting.insert(a.id);
            continue;
        }
        f.changed.insert(a.id);
        a.touch.phase = TouchPhase::Canceled;
        a.over = true;
        held_.erase(a.id);
    }
    if (!f.waiting.empty()) f.deferred.push_back(e);
}

void InputModule::ConsumeButton(FrameChanges& f, const Button& b, const Event& e) {
    auto& list = f.buttonsChanged;
    if (std::find(list.begin(), list.end(), b.button) != list.end() || buttonsHeld_[b.button] == b.down) {
        if (buttonsHeld_[b.button] != b.down) f.deferred.push_back(e);
        return;
    }
    list.push_back(b.button);
    buttonsHeld_[b.button] = b.down;
    InputFrame& frame = CurrentInputFrame();
    (b.down ? frame.buttonDown : frame.buttonUp)[b.button] = true;
}

void InputModule::ConsumeKey(FrameChanges& f, const KeyEvent& k, const Event& e) {
    bool held = keysHeld_.count(k.key) > 0;
    auto& list = f.keysChanged;
    if (std::find(list.begin(), list.end(), k.key) != list.end()) {
        if (held != k.down) f.deferred.push_back(e);
        return;
    }
    if (held == k.down) return;
    list.push_back(k.key);
    InputFrame& frame = CurrentInputFrame();
    if (k.down) {
        keysHeld_.insert(k.key);
        frame.keysDown.insert(k.key);
    } else {
        keysHeld_.erase(k.key);
        frame.keysUp.insert(k.key);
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
