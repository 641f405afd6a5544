#include "platform/input/input_script.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {
using nlohmann::json;

// Each reader returns an error text, empty on success.
std::string ReadPoint(const json& j, const std::string& what, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        return what + " must be [x, y] with two numbers";
    double x = j[0].get<double>(), y = j[1].get<double>();
    if (x < 0 || x > 1 || y < 0 || y > 1) return what + " must lie on the screen (0 to 1)";
    out = Vector2(static_cast<float>(x), static_cast<float>(y));
    return {};
}

std::string ReadSeconds(const json& object, const std::string& what, double& out) {
    auto it = object.find("seconds");
    if (it == object.end() || !it->is_number()) return what + " needs \"seconds\" as a number";
    out = it->get<double>();
    if (!(out >= 0) || out > 3600) return what + " \"seconds\" must be between 0 and 3600";
    return {};
}

std::string OnlyKeys(const json& object, std::initializer_list<const char*> allowed, const std::string& what) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* k : allowed) known = known || it.key() == k;
        if (!known) return what + " has an unknown member \"" + it.key() + "\"";
    }
    return {};
}

std::string ReadGesture(const json& e, ScriptedGesture& g) {
    if (!e.is_object()) return "is not an object";
    auto at = e.find("at");
    if (at == e.end() || !at->is_number()) return "needs \"at\" as a number of seconds";
    g.at = at->get<double>();
    if (!(g.at >= 0)) return "\"at\" must not be negative";

    const char* actions[] = {"tap", "drag", "hold", "press"};
    int found = 0;
    for (const char* a : actions) found += e.contains(a) ? 1 : 0;
    if (found != 1) return "needs exactly one of \"tap\", \"drag\", \"hold\", \"press\"";
    if (std::string err = OnlyKeys(e, {"at", "tap", "drag", "hold", "press"}, "the event"); !err.empty()) return err;

    if (e.contains("tap")) {
        g.kind = ScriptedGesture::Kind::Tap;
        return ReadPoint(e["tap"], "\"tap\"", g.from);
    }
    if (e.contains("drag")) {
        g.kind = ScriptedGesture::Kind::Drag;
        const json& d = e["drag"];
        if (!d.is_object()) return "\"drag\" must be an object with \"from\", \"to\" and \"seconds\"";
        if (std::string err = OnlyKeys(d, {"from", "to", "seconds"}, "\"drag\""); !err.empty()) return err;
        if (!d.contains("from") || !d.contains("to")) return "\"drag\" needs \"from\" and \"to\"";
        if (std::string err = ReadPoint(d["from"], "\"drag\" \"from\"", g.from); !err.empty()) return err;
        if (std::string err = ReadPoint(d["to"], "\"drag\" \"to\"", g.to); !err.empty()) return err;
        return ReadSeconds(d, "\"drag\"", g.seconds);
    }
    if (e.contains("hold")) {
        g.kind = ScriptedGesture::Kind::Hold;
        const json& h = e["hold"];
        if (!h.is_object()) return "\"hold\" must be an object with \"at\" and \"seconds\"";
        if (std::string err = OnlyKeys(h, {"at", "seconds"}, "\"hold\""); !err.empty()) return err;
        if (!h.contains("at")) return "\"hold\" needs \"at\"";
        if (std::string err = ReadPoint(h["at"], "\"hold\" \"at\"", g.from); !err.empty()) return err;
        return ReadSeconds(h, "\"hold\"", g.seconds);
    }
    g.kind = ScriptedGesture::Kind::Press;
    const json& p = e["press"];
    if (!p.is_string() || p.get<std::string>().empty()) return "\"press\" must be an object name";
    g.objectName = p.get<std::string>();
    return {};
}
}  // namespace

Result<InputScript> InputScript::Parse(std::string_view text) {
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return Result<InputScript>::Error("input script: not valid JSON");
    if (!root.is_object() || !root.contains("events") || !root["events"].is_array())
        return Result<InputScript>::Error("input script: needs an object with an \"events\" array");
    const json& events = root["events"];
    InputScript script;
    for (size_t i = 0; i < events.size(); ++i) {
        ScriptedGesture g;
        if (std::string err = ReadGesture(events[i], g); !err.empty())
            return Result<InputScript>::Error("input script: event " + std::to_string(i) + " " + err);
        script.events.push_back(std::move(g));
    }
    return script;
}

Result<InputScript> InputScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<InputScript>::Error("input script: cannot read \"" + path + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

}  // namespace engine
