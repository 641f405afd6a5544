/*
 * Turns JSON text into a list of gestures and stops at the first fault. Load reads a file and
 * hands its text to Parse, which passes each element of "events" to ReadGesture. That checks the
 * time, makes sure there is one action and calls the reader for it. Readers fill the gesture they
 * are given and return an error text, to which Parse adds the event's index. Gestures keep the
 * order of the array; they are not sorted by time.
 */
#include "platform/input/input_script.h"

#include <utility>

#include "platform/storage/files.h"
#include "platform/storage/json_value.h"

namespace engine {

namespace {

// ReadKey both matches against this table and builds its error message from it, so a new key needs
// only a new row here.
constexpr std::pair<const char*, KeyCode> kKeyNames[] = {
    {"Backspace", KeyCode::Backspace}, {"Delete", KeyCode::Delete}, {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},       {"Left", KeyCode::Left},     {"Right", KeyCode::Right},
    {"Home", KeyCode::Home},           {"End", KeyCode::End},       {"Tab", KeyCode::Tab}};

// Each reader returns an error text, empty on success.
std::string ReadPoint(const JsonValue* j, const std::string& what, Vector2& out) {
    // The order matters: a missing value and a wrong size are ruled out before the two items are
    // indexed.
    if (!j || !j->isArray() || j->items().size() != 2 || !j->items()[0].isNumber() || !j->items()[1].isNumber())
        return what + " must be [x, y] with two numbers";
    double x = j->items()[0].realValue(), y = j->items()[1].realValue();
    // Both edges are allowed, so [0, 1] is a valid corner. The point stays a fraction with y down;
    // nothing is flipped here.
    if (x < 0 || x > 1 || y < 0 || y > 1) return what + " must lie on the screen (0 to 1)";
    out = Vector2(static_cast<float>(x), static_cast<float>(y));
    return {};
}

std::string ReadSeconds(const JsonValue& object, const std::string& what, double& out) {
    const JsonValue* s = object.Find("seconds");
    if (!s || !s->isNumber()) return what + " needs \"seconds\" as a number";
    out = s->realValue();
    // Written as !(out >= 0) so that NaN fails too; out < 0 would let it through. Zero seconds is
    // accepted.
    if (!(out >= 0) || out > 3600) return what + " \"seconds\" must be between 0 and 3600";
    return {};
}

// Makes a misspelled member an error instead of silently ignoring it. It doesn't notice missing
// members; callers look for those themselves.
std::string OnlyKeys(const JsonValue& object, std::initializer_list<const char*> allowed, const std::string& what) {
    for (const JsonMember& m : object.members()) {
        bool known = false;
        for (const char* k : allowed) known = known || m.key == k;
        if (!known) return what + " has an unknown member \"" + m.key + "\"";
    }
    return {};
}

std::string ReadDrag(const JsonValue& d, ScriptedGesture& g) {
    g.kind = ScriptedGesture::Kind::Drag;
    if (!d.isObject()) return "\"drag\" must be an object with \"from\", \"to\" and \"seconds\"";
    // Runs after the isObject test, so the members are only walked on a real object.
    if (std::string err = OnlyKeys(d, {"from", "to", "seconds"}, "\"drag\""); !err.empty()) return err;
    if (!d.Find("from") || !d.Find("to")) return "\"drag\" needs \"from\" and \"to\"";
    if (std::string err = ReadPoint(d.Find("from"), "\"drag\" \"from\"", g.from); !err.empty()) return err;
    if (std::string err = ReadPoint(d.Find("to"), "\"drag\" \"to\"", g.to); !err.empty()) return err;
    return ReadSeconds(d, "\"drag\"", g.seconds);
}

std::string ReadHold(const JsonValue& h, ScriptedGesture& g) {
    g.kind = ScriptedGesture::Kind::Hold;
    if (!h.isObject()) return "\"hold\" must be an object with \"at\" and \"seconds\"";
    if (std::string err = OnlyKeys(h, {"at", "seconds"}, "\"hold\""); !err.empty()) return err;
    if (!h.Find("at")) return "\"hold\" needs \"at\"";
    // This "at" is a point, while the "at" of the event around it is a time. The point goes into
    // g.from, and g.to keeps its default.
    if (std::string err = ReadPoint(h.Find("at"), "\"hold\" \"at\"", g.from); !err.empty()) return err;
    return ReadSeconds(h, "\"hold\"", g.seconds);
}

std::string ReadType(const JsonValue& t, ScriptedGesture& g) {
    g.kind = ScriptedGesture::Kind::Type;
    // An empty text passes, unlike an empty name for "press".
    if (t.kind() != JsonValue::Kind::String) return "\"type\" must be a text";
    g.text = t.stringValue();
    return {};
}

std::string ReadKey(const JsonValue& k, ScriptedGesture& g) {
    g.kind = ScriptedGesture::Kind::Key;
    // Names must match exactly, so "return" is refused while "Return" works. A value that isn't a
    // string skips the search and gets the same error as an unknown name.
    if (k.kind() == JsonValue::Kind::String)
        for (const auto& [name, code] : kKeyNames)
            if (k.stringValue() == name) {
                g.key = code;
                return {};
            }
    std::string known;
    for (const auto& [name, code] : kKeyNames) known += std::string(known.empty() ? "" : ", ") + name;
    return "\"key\" must be one of " + known;
}

std::string ReadGesture(const JsonValue& e, ScriptedGesture& g) {
    if (!e.isObject()) return "is not an object";
    const JsonValue* at = e.Find("at");
    if (!at || !at->isNumber()) return "needs \"at\" as a number of seconds";
    g.at = at->realValue();
    // Rejects NaN as well as negatives. Unlike a duration, a start time has no upper limit.
    if (!(g.at >= 0)) return "\"at\" must not be negative";

    const char* actions[] = {"tap", "drag", "hold", "press", "type", "key"};
    int found = 0;
    // Counts which actions are present: {"at":1} gives 0 and an event with both "tap" and "key"
    // gives 2, and both are refused.
    for (const char* a : actions) found += e.Find(a) ? 1 : 0;
    if (found != 1) return "needs exactly one of \"tap\", \"drag\", \"hold\", \"press\", \"type\", \"key\"";
    // Comes after the count, so a lone misspelled action such as "tpa" is reported as a missing
    // action, not as an unknown member.
    if (std::string err = OnlyKeys(e, {"at", "tap", "drag", "hold", "press", "type", "key"}, "the event"); !err.empty())
        return err;

    if (const JsonValue* tap = e.Find("tap")) {
        g.kind = ScriptedGesture::Kind::Tap;
        return ReadPoint(tap, "\"tap\"", g.from);
    }
    if (const JsonValue* drag = e.Find("drag")) return ReadDrag(*drag, g);
    if (const JsonValue* hold = e.Find("hold")) return ReadHold(*hold, g);
    if (const JsonValue* type = e.Find("type")) return ReadType(*type, g);
    if (const JsonValue* key = e.Find("key")) return ReadKey(*key, g);
    // One action was found and the other five are ruled out, so only "press" is left.
    g.kind = ScriptedGesture::Kind::Press;
    const JsonValue* p = e.Find("press");
    if (!p || p->kind() != JsonValue::Kind::String || p->stringValue().empty())
        return "\"press\" must be an object name";
    g.objectName = p->stringValue();
    return {};
}

}  // namespace

Result<InputScript> InputScript::Parse(std::string_view text) {
    auto parsed = JsonValue::Parse(text);
    if (!parsed) return Result<InputScript>::Error("input script: not valid JSON (" + parsed.error() + ")");
    const JsonValue& root = *parsed;
    // A root that isn't an object becomes null here and shares the error for a missing "events".
    const JsonValue* events = root.isObject() ? root.Find("events") : nullptr;
    if (!events || !events->isArray())
        return Result<InputScript>::Error("input script: needs an object with an \"events\" array");
    InputScript script;
    // An empty array is valid and gives a script with no gestures.
    for (size_t i = 0; i < events->items().size(); ++i) {
        ScriptedGesture g;
        // One bad event discards the whole script, including the gestures already read. The index
        // counts from 0, so "event 2" is the third.
        if (std::string err = ReadGesture(events->items()[i], g); !err.empty())
            return Result<InputScript>::Error("input script: event " + std::to_string(i) + " " + err);
        script.events.push_back(std::move(g));
    }
    return script;
}

Result<InputScript> InputScript::Load(const std::string& path) {
    // Only a regular file, and only so much: a FIFO would block the start
    // and /dev/zero would never end.
    auto text = Files::ReadAllText(path, kMaxBytes);
    if (!text) return Result<InputScript>::Error("input script: " + text.error());
    // Parse puts the "input script" prefix on its own errors, so its result is returned unchanged.
    return Parse(*text);
}

}  // namespace engine
