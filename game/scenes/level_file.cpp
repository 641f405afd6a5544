#include "game/scenes/level_file.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "game/art/models/catalogue.h"
#include "game/scenes/level_number.h"
#include "platform/storage/files.h"
#include "platform/storage/json_value.h"

namespace game {

namespace {

using engine::JsonValue;

// A field that does not validate; caught at the top and turned into the
// one-line message.
struct BadField {
    std::string field, problem;
};

const std::set<std::string>& TrackModels() {
    static const std::set<std::string> names = {"TrackStraight", "TrackPlatform", "TrackRamp", "TrackEdge"};
    return names;
}

bool InCatalogue(const std::string& name) {
    const auto& all = engine::ModelCatalogue();
    return std::any_of(all.begin(), all.end(), [&](const engine::ModelEntry& e) { return e.name == name; });
}

class Reader {
public:
    explicit Reader(const JsonValue& root) : root_(root) {}

    const JsonValue* Optional(const JsonValue& obj, const std::string& key) const { return obj.Find(key); }

    const JsonValue& Required(const JsonValue& obj, const std::string& key, const std::string& field) const {
        const JsonValue* v = obj.Find(key);
        if (!v) throw BadField{field, "missing"};
        return *v;
    }

    const JsonValue& Object(const JsonValue& v, const std::string& field) const {
        if (!v.isObject()) throw BadField{field, "expected an object"};
        return v;
    }

    const std::vector<JsonValue>& Array(const JsonValue* v, const std::string& field) const {
        static const std::vector<JsonValue> none;
        if (!v) return none;
        if (!v->isArray()) throw BadField{field, "expected a list"};
        return v->items();
    }

    float Number(const JsonValue& v, const std::string& field) const {
        if (const char* problem = LevelNumberProblem(v)) throw BadField{field, problem};
        return static_cast<float>(v.realValue());
    }

    float Number(const JsonValue& obj, const std::string& key, const std::string& field, float fallback) const {
        const JsonValue* v = obj.Find(key);
        return v ? Number(*v, field) : fallback;
    }

    int Integer(const JsonValue& obj, const std::string& key, const std::string& field, int fallback) const {
        const JsonValue* v = obj.Find(key);
        if (!v) return fallback;
        int32_t out = 0;
        if (v->kind() != JsonValue::Kind::Integer || !v->ToInt32(out)) throw BadField{field, "expected a whole number"};
        return out;
    }

    bool Flag(const JsonValue& obj, const std::string& key, const std::string& field, bool fallback) const {
        const JsonValue* v = obj.Find(key);
        if (!v) return fallback;
        if (v->kind() != JsonValue::Kind::Bool) throw BadField{field, "expected true or false"};
        return v->boolValue();
    }

    std::string Text(const JsonValue& v, const std::string& field) const {
        if (v.kind() != JsonValue::Kind::String) throw BadField{field, "expected a text"};
        return v.stringValue();
    }

    engine::Vector3 Point(const JsonValue& v, const std::string& field) const {
        if (!v.isArray() || v.items().size() != 3) throw BadField{field, "expected [x, y, z]"};
        return {Number(v.items()[0], field + "[0]"), Number(v.items()[1], field + "[1]"),
                Number(v.items()[2], field + "[2]")};
    }

    Placement Place(const JsonValue& obj, const std::string& field) const {
        Object(obj, field);
        Placement p;
        p.position = Point(Required(obj, "position", field + ".position"), field + ".position");
        p.rotationY = Number(obj, "rotationY", field + ".rotationY", 0);
        return p;
    }

    PlacedModel Model(const JsonValue& obj, const std::string& field) const {
        PlacedModel m;
        m.at = Place(obj, field);
        m.model = Text(Required(obj, "model", field + ".model"), field + ".model");
        if (!InCatalogue(m.model)) throw BadField{field + ".model", "unknown model '" + m.model + "'"};
        if (const JsonValue* n = obj.Find("name")) m.name = Text(*n, field + ".name");
        return m;
    }

    EventArgument Argument(const JsonValue* v, const std::string& field) const {
        if (!v) return {};
        switch (v->kind()) {
            case JsonValue::Kind::Integer: {
                int32_t i = 0;
                if (!v->ToInt32(i)) throw BadField{field, "number out of range"};
                return EventArgument::Int(i);
            }
            case JsonValue::Kind::Real:
                return EventArgument::Float(Number(*v, field));
            case JsonValue::Kind::Bool:
                return EventArgument::Bool(v->boolValue());
            case JsonValue::Kind::String:
                return EventArgument::Text(v->stringValue());
            default:
                throw BadField{field, "expected a number, true/false or a text"};
        }
    }

    std::vector<EventEntry> Events(const JsonValue* list, const std::string& field) const {
        std::vector<EventEntry> out;
        const auto& items = Array(list, field);
        for (size_t i = 0; i < items.size(); ++i) {
            std::string f = field + "[" + std::to_string(i) + "]";
            const JsonValue& e = Object(items[i], f);
            EventEntry entry;
            entry.target = Text(Required(e, "target", f + ".target"), f + ".target");
            entry.operation = Text(Required(e, "operation", f + ".operation"), f + ".operation");
            if (!OperationRegistry::Has(entry.operation))
                throw BadField{f + ".operation", "unknown operation '" + entry.operation + "'"};
            entry.argument = Argument(e.Find("argument"), f + ".argument");
            entry.delay = Number(e, "delay", f + ".delay", 0);
            if (entry.delay < 0) throw BadField{f + ".delay", "must be 0 or more"};
            out.push_back(std::move(entry));
        }
        return out;
    }

private:
    const JsonValue& root_;
};

LevelFile Read(const JsonValue& root, const std::vector<std::string>& screenNames) {
    Reader r(root);
    LevelFile level;
    r.Object(root, "(top level)");
    level.levelName = r.Text(r.Required(root, "levelName", "levelName"), "levelName");
    level.isBonusLevel = r.Flag(root, "isBonusLevel", "isBonusLevel", false);
    level.isSwipeControl = r.Flag(root, "isSwipeControl", "isSwipeControl", false);
    if (root.Find("brideSpeed")) {
        level.brideSpeed = r.Number(root, "brideSpeed", "brideSpeed", 0);
        if (*level.brideSpeed <= 0) throw BadField{"brideSpeed", "must be more than 0"};
    }

    const auto& track = r.Array(&r.Required(root, "track", "track"), "track");
    if (track.empty()) throw BadField{"track", "needs at least one piece"};
    for (size_t i = 0; i < track.size(); ++i) {
        std::string f = "track[" + std::to_string(i) + "]";
        TrackPiece piece;
        piece.at = r.Place(track[i], f);
        piece.model = r.Text(r.Required(track[i], "model", f + ".model"), f + ".model");
        if (!TrackModels().count(piece.model))
            throw BadField{f + ".model", "unknown track piece '" + piece.model + "'"};
        piece.length = r.Number(track[i], "length", f + ".length", 0);
        piece.width = r.Number(track[i], "width", f + ".width", 0);
        if (piece.length < 0 || piece.width < 0) throw BadField{f, "length and width must be 0 or more"};
        piece.rise = r.Number(track[i], "rise", f + ".rise", TrackPiece::kRampRise);
        // Steeper than this and neither the brides nor the rivals' agents could climb it.
        if (piece.model == "TrackRamp" && std::abs(piece.rise) > piece.DeckSize().y)
            throw BadField{f + ".rise", "steeper than 45 degrees"};
        level.track.push_back(piece);
    }

    if (const JsonValue* water = r.Optional(root, "water")) {
        r.Object(*water, "water");
        level.waterHeight = r.Number(*water, "height", "water.height", level.waterHeight);
        level.waterSize = r.Number(*water, "size", "water.size", level.waterSize);
        if (level.waterSize <= 0) throw BadField{"water.size", "must be more than 0"};
        if (const JsonValue* c = water->Find("center")) {
            if (!c->isArray() || c->items().size() != 2) throw BadField{"water.center", "expected [x, z]"};
            level.waterCenter =
                engine::Vector2{r.Number(c->items()[0], "water.center[0]"), r.Number(c->items()[1], "water.center[1]")};
        }
    }

    const auto& starts = r.Array(&r.Required(root, "starts", "starts"), "starts");
    if (starts.size() != 4) throw BadField{"starts", "needs four start positions"};
    for (size_t i = 0; i < starts.size(); ++i)
        level.starts.push_back(r.Point(starts[i], "starts[" + std::to_string(i) + "]"));

    const JsonValue& finish = r.Required(root, "finish", "finish");
    level.finish = r.Place(finish, "finish");
    level.finishWidth = r.Number(finish, "width", "finish.width", level.finishWidth);
    level.groom = r.Place(r.Required(root, "groom", "groom"), "groom");
    level.kissPoint = r.Point(r.Required(root, "kissPoint", "kissPoint"), "kissPoint");

    const auto& cry = r.Array(r.Optional(root, "crySpots"), "crySpots");
    for (size_t i = 0; i < cry.size(); ++i)
        level.crySpots.push_back(r.Point(cry[i], "crySpots[" + std::to_string(i) + "]"));

    const auto& gens = r.Array(r.Optional(root, "generators"), "generators");
    for (size_t i = 0; i < gens.size(); ++i) {
        std::string f = "generators[" + std::to_string(i) + "]";
        Generator g;
        g.at = r.Place(gens[i], f);
        g.name = r.Text(r.Required(gens[i], "name", f + ".name"), f + ".name");
        g.kind = r.Text(r.Required(gens[i], "kind", f + ".kind"), f + ".kind");
        if (g.kind != "items" && g.kind != "obstacles")
            throw BadField{f + ".kind", "expected \"items\" or \"obstacles\""};
        g.count = r.Integer(gens[i], "count", f + ".count", 0);
        g.spacing = r.Number(gens[i], "spacing", f + ".spacing", 0);
        if (g.count < 0) throw BadField{f + ".count", "must be 0 or more"};
        // A step of 0 or less never reaches the end of the line.
        g.range = r.Integer(gens[i], "range", f + ".range", g.range);
        if (g.range <= 0) throw BadField{f + ".range", "must be above 0"};
        auto names = [&](const char* key, std::vector<std::string>& out) {
            const auto& list = r.Array(r.Optional(gens[i], key), f + "." + key);
            for (size_t k = 0; k < list.size(); ++k) {
                std::string field = f + "." + key + "[" + std::to_string(k) + "]";
                out.push_back(r.Text(list[k], field));
                if (!InCatalogue(out.back())) throw BadField{field, "unknown model '" + out.back() + "'"};
            }
        };
        names("templates", g.templates);
        names("newObstacles", g.newObstacles);
        level.generators.push_back(g);
    }
    auto models = [&](const char* key, std::vector<PlacedModel>& out) {
        const auto& list = r.Array(r.Optional(root, key), key);
        for (size_t i = 0; i < list.size(); ++i)
            out.push_back(r.Model(list[i], std::string(key) + "[" + std::to_string(i) + "]"));
    };
    models("pickups", level.pickups);
    models("obstacles", level.obstacles);
    models("props", level.props);

    const auto& wps = r.Array(r.Optional(root, "waypoints"), "waypoints");
    for (size_t i = 0; i < wps.size(); ++i) {
        std::string f = "waypoints[" + std::to_string(i) + "]";
        if (!wps[i].isObject()) {
            level.waypoints.push_back(r.Point(wps[i], f));
            continue;
        }
        // The rivals find waypoints by id, which is their place in the list.
        if (r.Integer(wps[i], "id", f + ".id", static_cast<int>(i)) != static_cast<int>(i))
            throw BadField{f + ".id", "must be " + std::to_string(i) + ", the waypoint's place in the list"};
        level.waypoints.push_back(r.Point(r.Required(wps[i], "position", f + ".position"), f + ".position"));
    }

    if (const JsonValue* rivals = r.Optional(root, "rivals")) {
        const auto& list = r.Array(rivals, "rivals");
        if (list.size() > 3) throw BadField{"rivals", "at most three rivals"};
        level.rivals.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            std::string f = "rivals[" + std::to_string(i) + "]";
            r.Object(list[i], f);
            RivalEntry e;
            std::string kind = r.Text(r.Required(list[i], "kind", f + ".kind"), f + ".kind");
            if (kind == "agent")
                e.controllerType = ControllerType::NavMeshController;
            else if (kind == "mover")
                e.controllerType = ControllerType::CharacterController;
            else
                throw BadField{f + ".kind", "expected \"agent\" or \"mover\""};
            e.posOffset = r.Integer(list[i], "posOffset", f + ".posOffset", 0);
            level.rivals.push_back(e);
        }
    }

    const JsonValue& camera = r.Object(r.Required(root, "camera", "camera"), "camera");
    auto mark = [&](const char* key) {
        std::string f = std::string("camera.") + key;
        const JsonValue& m = r.Object(r.Required(camera, key, f), f);
        return CameraMark{r.Point(r.Required(m, "position", f + ".position"), f + ".position"),
                          r.Point(r.Required(m, "lookAt", f + ".lookAt"), f + ".lookAt")};
    };
    level.introCamera = mark("intro");
    level.followCamera = mark("follow");

    if (const JsonValue* lane = r.Optional(root, "bouquetLane")) {
        r.Object(*lane, "bouquetLane");
        BouquetLane b;
        auto place = [&](const char* key) {
            return r.Place(r.Required(*lane, key, std::string("bouquetLane.") + key),
                           std::string("bouquetLane.") + key);
        };
        b.throwPoint = place("throwPoint");
        const JsonValue& cam = r.Object(r.Required(*lane, "camera", "bouquetLane.camera"), "bouquetLane.camera");
        b.camera = {r.Point(r.Required(cam, "position", "bouquetLane.camera.position"), "bouquetLane.camera.position"),
                    r.Point(r.Required(cam, "lookAt", "bouquetLane.camera.lookAt"), "bouquetLane.camera.lookAt")};
        b.landing = r.Point(r.Required(*lane, "landing", "bouquetLane.landing"), "bouquetLane.landing");
        b.catcher = place("catcher");
        b.father = place("father");
        b.groom = place("groom");
        level.bouquetLane = b;
    }

    const auto& trig = r.Array(r.Optional(root, "triggers"), "triggers");
    for (size_t i = 0; i < trig.size(); ++i) {
        std::string f = "triggers[" + std::to_string(i) + "]";
        r.Object(trig[i], f);
        TriggerVolume t;
        t.name = r.Text(r.Required(trig[i], "name", f + ".name"), f + ".name");
        t.position = r.Point(r.Required(trig[i], "position", f + ".position"), f + ".position");
        if (const JsonValue* s = trig[i].Find("size")) t.size = r.Point(*s, f + ".size");
        t.events = r.Events(trig[i].Find("events"), f + ".events");
        level.triggers.push_back(std::move(t));
    }

    if (const JsonValue* events = r.Optional(root, "events")) {
        r.Object(*events, "events");
        level.levelStartEvents = r.Events(events->Find("levelStart"), "events.levelStart");
        level.levelEndEvents = r.Events(events->Find("levelEnd"), "events.levelEnd");
        level.setLevelEndEvents = r.Events(events->Find("setLevelEnd"), "events.setLevelEnd");
    }

    // Every event must reach an object the scene will have.
    std::set<std::string> names(screenNames.begin(), screenNames.end());
    for (const auto& g : level.generators) names.insert(g.name);
    for (const auto& t : level.triggers) names.insert(t.name);
    for (auto* list : {&level.pickups, &level.obstacles, &level.props})
        for (const auto& m : *list) names.insert(m.name.empty() ? m.model : m.name);
    auto checkTargets = [&](const std::vector<EventEntry>& list, const std::string& field) {
        for (size_t i = 0; i < list.size(); ++i)
            if (!names.count(list[i].target))
                throw BadField{field + "[" + std::to_string(i) + "].target",
                               "no object named '" + list[i].target + "'"};
    };
    checkTargets(level.levelStartEvents, "events.levelStart");
    checkTargets(level.levelEndEvents, "events.levelEnd");
    checkTargets(level.setLevelEndEvents, "events.setLevelEnd");
    for (size_t i = 0; i < level.triggers.size(); ++i)
        checkTargets(level.triggers[i].events, "triggers[" + std::to_string(i) + "].events");
    return level;
}

}  // namespace

engine::Vector2 TrackPiece::DeckSize() const {
    bool platform = model == "TrackPlatform";
    float w = width > 0 ? width : (platform ? (length > 0 ? length : 8) : 4);
    float l = length > 0 ? length : (platform ? w : model == "TrackEdge" ? 2 : 4);
    return {w, l};
}

engine::Result<LevelFile> ParseLevelFile(const std::string& path, const std::string& text,
                                         const std::vector<std::string>& screenNames) {
    auto parsed = JsonValue::Parse(text);
    if (!parsed) return engine::Result<LevelFile>::Error(path + ": " + parsed.error());
    try {
        LevelFile level = Read(*parsed, screenNames);
        if (auto bad = ReadLevelDiamonds(*parsed, level.diamonds))
            return engine::Result<LevelFile>::Error(path + ": " + *bad);
        level.path = path;
        return level;
    } catch (const BadField& bad) {
        return engine::Result<LevelFile>::Error(path + ": " + bad.field + ": " + bad.problem);
    }
}

engine::Result<LevelFile> LoadLevelFile(const std::string& path, const std::vector<std::string>& screenNames) {
    auto text = engine::Files::ReadAllText(path);
    if (!text) return engine::Result<LevelFile>::Error(text.error());
    return ParseLevelFile(path, *text, screenNames);
}

}  // namespace game
