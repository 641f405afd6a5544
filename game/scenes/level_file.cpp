/*
 * Turns a level file's JSON text into a LevelFile, or into an error that names the file, the
 * member and the problem. LoadLevelFile reads the text, ParseLevelFile parses it, and
 * LevelFileReader fills the level section by section before checking that events point at known
 * objects. Diamonds and onboarding follow with readers of their own. A refusal is thrown as
 * LevelReader::Bad from wherever it is found and caught in ParseLevelFile, so a half-filled level
 * never reaches the caller. Operations must be registered beforehand, or files with events are
 * refused.
 */
#include "game/scenes/level_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "game/art/models/catalogue.h"
#include "game/scenes/level_reader.h"
#include "platform/storage/files.h"
#include "platform/storage/json_value.h"

namespace game {

namespace {

using engine::JsonValue;
namespace R = LevelRanges;
using Scope = LevelReader::Scope;

// Track pieces are held to this short list and not to the whole catalogue, so a prop cannot serve
// as track.
const std::set<std::string>& TrackModels() {
    static const std::set<std::string> names = {"TrackStraight", "TrackPlatform", "TrackRamp", "TrackEdge"};
    return names;
}

bool InCatalogue(const std::string& name) {
    const auto& all = engine::ModelCatalogue();
    return std::any_of(all.begin(), all.end(), [&](const engine::ModelEntry& e) { return e.name == name; });
}

// Reads one level file section by section into `level`; each section's
// refusals name the member through the reader's path.
class LevelFileReader {
public:
    // Keeps references only: the parsed JSON and the level must outlive the reader.
    LevelFileReader(const JsonValue& root, LevelFile& level) : root_(root), level_(level) {}

    // The first refusal ends the read by throwing. CheckTargets must stay last, because it gathers
    // names from the generators, triggers and placed models read before it.
    void Read(const std::vector<std::string>& screenNames) {
        r_.Object(root_);
        Header();
        Track();
        Water();
        Starts();
        FinishAndGroom();
        Generators();
        Models("pickups", level_.pickups);
        Models("obstacles", level_.obstacles);
        Models("props", level_.props);
        Waypoints();
        Rivals();
        Camera();
        BouquetLane_();
        Triggers();
        Events();
        CheckTargets(screenNames);
    }

private:
    // Reads the members from obj itself, for list entries that carry a position next to other
    // members.
    Placement Place(const JsonValue& obj) {
        r_.Object(obj);
        Placement p;
        p.position = r_.Point(obj, "position");
        p.rotationY = r_.Number(obj, "rotationY", R::Rotation, 0);
        return p;
    }
    // For a placement under its own key. The scope lasts until the return, so refusals inside are
    // reported below that key.
    Placement Place(const JsonValue& obj, const std::string& key) {
        const JsonValue& v = r_.Required(obj, key);
        Scope s(r_, key);
        return Place(v);
    }
    CameraMark Mark(const JsonValue& obj, const std::string& key) {
        const JsonValue& v = r_.Required(obj, key);
        Scope s(r_, key);
        r_.Object(v);
        return {r_.Point(v, "position"), r_.Point(v, "lookAt")};
    }

    // The flags default to false. The bride's speed is read only when the file has it; otherwise
    // LevelFile's own value stands.
    void Header() {
        level_.levelName = r_.Text(root_, "levelName");
        level_.isBonusLevel = r_.Flag(root_, "isBonusLevel", false);
        level_.isSwipeControl = r_.Flag(root_, "isSwipeControl", false);
        // A speed past its range would run the level for ever or out of the world.
        if (root_.Find("brideSpeed")) level_.brideSpeed = r_.Number(root_, "brideSpeed", R::Speed, 0);
    }

    void Track() {
        r_.Required(root_, "track");
        // An empty list is refused here, since the loop below would accept it without a word.
        if (r_.List(root_, "track").empty()) r_.FailAt("track", "needs at least one piece");
        r_.ForEach(root_, "track", [&](const JsonValue& item) {
            TrackPiece piece;
            piece.at = Place(item);
            piece.model = r_.Text(item, "model");
            if (!TrackModels().count(piece.model)) r_.FailAt("model", "unknown track piece '" + piece.model + "'");
            // A missing length or width stays 0, which DeckSize takes as "not given" and replaces
            // by the model's default.
            piece.length = r_.Number(item, "length", R::Size, 0);
            piece.width = r_.Number(item, "width", R::Size, 0);
            // The slope check after this calls DeckSize, so model, length and width must be set by
            // then. A ramp without a length is 4 long: a rise of 4 is exactly 45 degrees and
            // passes, 4.5 or -4.5 is refused. Other pieces skip that check.
            piece.rise = r_.Number(item, "rise", R::Coordinate, TrackPiece::kRampRise);
            // Steeper than this and neither the brides nor the rivals' agents could climb it.
            if (piece.model == "TrackRamp" && std::abs(piece.rise) > piece.DeckSize().y)
                r_.FailAt("rise", "steeper than 45 degrees");
            level_.track.push_back(piece);
        });
    }

    void Water() {
        const JsonValue* water = r_.Optional(root_, "water");
        if (!water) return;
        Scope s(r_, "water");
        r_.Object(*water);
        // The level's present value is passed as the default, so a water section may give only
        // some of its members.
        level_.waterHeight = r_.Number(*water, "height", R::Coordinate, level_.waterHeight);
        level_.waterSize = r_.Number(*water, "size", R::WaterSize, level_.waterSize);
        if (const JsonValue* c = water->Find("center")) {
            Scope at(r_, "center");
            if (!c->isArray() || c->items().size() != 2) r_.Fail("expected [x, z]");
            float xz[2];
            for (size_t i = 0; i < 2; ++i) {
                // The index joins the path, so a bad number is reported as entry 0 or 1 of the
                // centre.
                Scope axis(r_, i);
                xz[i] = r_.Number(c->items()[i], R::Coordinate);
            }
            // The Vector2's y holds the world z.
            level_.waterCenter = engine::Vector2{xz[0], xz[1]};
        }
    }

    void Starts() {
        r_.Required(root_, "starts");
        // Exactly four: a longer list is refused as well as a shorter one.
        if (r_.List(root_, "starts").size() != 4) r_.FailAt("starts", "needs four start positions");
        r_.ForEach(root_, "starts", [&](const JsonValue& item) { level_.starts.push_back(r_.Point(item)); });
    }

    void FinishAndGroom() {
        const JsonValue& finish = r_.Required(root_, "finish");
        {
            // The inner block closes this scope before the groom is read; otherwise his refusals
            // would be reported under "finish".
            Scope s(r_, "finish");
            level_.finish = Place(finish);
            // The finish is looked up by hand, not through the keyed Place, because its width is
            // needed as well.
            level_.finishWidth = r_.Number(finish, "width", R::Size, level_.finishWidth);
        }
        level_.groom = Place(root_, "groom");
        level_.kissPoint = r_.Point(root_, "kissPoint");
        r_.ForEach(root_, "crySpots", [&](const JsonValue& item) { level_.crySpots.push_back(r_.Point(item)); });
    }

    void Generators() {
        r_.ForEach(root_, "generators", [&](const JsonValue& item) {
            Generator g;
            g.at = Place(item);
            g.name = r_.Text(item, "name");
            g.kind = r_.Text(item, "kind");
            if (g.kind != "items" && g.kind != "obstacles") r_.FailAt("kind", "expected \"items\" or \"obstacles\"");
            // The upper limit keeps a mistyped count from flooding the scene with objects.
            g.count = r_.Integer(item, "count", 0, R::kMaxCount, 0);
            g.spacing = r_.Number(item, "spacing", R::Size, 0);
            // A step of 0 or less never reaches the end of the line.
            g.range = r_.Integer(item, "range", 1, R::kMaxCount, g.range);
            // Reads one list of model names. Each is checked against the catalogue now, so a
            // misspelt template stops the load and does not surface during the race.
            auto names = [&](const char* key, std::vector<std::string>& out) {
                r_.ForEach(item, key, [&](const JsonValue& name) {
                    out.push_back(r_.Text(name));
                    if (!InCatalogue(out.back())) r_.Fail("unknown model '" + out.back() + "'");
                });
            };
            names("templates", g.templates);
            names("newObstacles", g.newObstacles);
            level_.generators.push_back(g);
        });
    }

    void Models(const char* key, std::vector<PlacedModel>& out) {
        r_.ForEach(root_, key, [&](const JsonValue& item) {
            PlacedModel m;
            m.at = Place(item);
            m.model = r_.Text(item, "model");
            if (!InCatalogue(m.model)) r_.FailAt("model", "unknown model '" + m.model + "'");
            // The name is optional; CheckTargets lets events reach an unnamed object by its
            // model's name.
            if (item.Find("name")) m.name = r_.Text(item, "name");
            out.push_back(m);
        });
    }

    void Waypoints() {
        size_t index = 0;
        r_.ForEach(root_, "waypoints", [&](const JsonValue& item) {
            // Counted before the early return below, so bare points take up a place too. After two
            // bare points, an entry with an id must say 2.
            int place = static_cast<int>(index++);
            // A bare point has no id to check. In an object the id may be left out, as it defaults
            // to the place; the full int range is allowed so that a wrong number gets the message
            // about its place and not one about a range.
            if (!item.isObject()) {
                level_.waypoints.push_back(r_.Point(item));
                return;
            }
            // The rivals find waypoints by id, which is their place in the list.
            if (r_.Integer(item, "id", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), place) != place)
                r_.FailAt("id", "must be " + std::to_string(place) + ", the waypoint's place in the list");
            level_.waypoints.push_back(r_.Point(item, "position"));
        });
    }

    void Rivals() {
        if (!r_.Optional(root_, "rivals")) return;
        if (r_.List(root_, "rivals").size() > 3) r_.FailAt("rivals", "at most three rivals");
        // The file's list replaces whatever rivals LevelFile starts with. An empty list therefore
        // means no rivals, while a missing member keeps the starting ones.
        level_.rivals.clear();
        r_.ForEach(root_, "rivals", [&](const JsonValue& item) {
            r_.Object(item);
            RivalEntry e;
            std::string kind = r_.Text(item, "kind");
            // "agent" and "mover" are the file's words for the two controller types; anything else
            // is refused, so no entry is stored with an unchosen type.
            if (kind == "agent")
                e.controllerType = ControllerType::NavMeshController;
            else if (kind == "mover")
                e.controllerType = ControllerType::CharacterController;
            else
                r_.FailAt("kind", "expected \"agent\" or \"mover\"");
            e.posOffset = r_.Integer(item, "posOffset", -R::kMaxOffset, R::kMaxOffset, 0);
            level_.rivals.push_back(e);
        });
    }

    void Camera() {
        const JsonValue& camera = r_.Required(root_, "camera");
        Scope s(r_, "camera");
        r_.Object(camera);
        level_.introCamera = Mark(camera, "intro");
        level_.followCamera = Mark(camera, "follow");
    }

    // The trailing underscore keeps the method from hiding the BouquetLane type, which its body
    // uses.
    void BouquetLane_() {
        const JsonValue* lane = r_.Optional(root_, "bouquetLane");
        // Without this section level_.bouquetLane stays empty, and BuildBouquetLane then builds
        // nothing.
        if (!lane) return;
        Scope s(r_, "bouquetLane");
        r_.Object(*lane);
        BouquetLane b;
        b.throwPoint = Place(*lane, "throwPoint");
        b.camera = Mark(*lane, "camera");
        b.landing = r_.Point(*lane, "landing");
        b.catcher = Place(*lane, "catcher");
        b.father = Place(*lane, "father");
        b.groom = Place(*lane, "groom");
        // Stored only once every member has been read.
        level_.bouquetLane = b;
    }

    // The JSON value's own kind picks the argument's type: 3 becomes an Int, 2.5 a Float. Null,
    // lists and objects are refused.
    EventArgument Argument(const JsonValue& v) {
        switch (v.kind()) {
            case JsonValue::Kind::Integer: {
                int32_t i = 0;
                // A whole number that does not fit 32 bits is refused, not cut down.
                if (!v.ToInt32(i)) r_.Fail("number out of range");
                return EventArgument::Int(i);
            }
            case JsonValue::Kind::Real:
                // The limits are those of float itself, so a number too large for it is refused
                // and does not turn into infinity.
                return EventArgument::Float(r_.Number(v, {-std::numeric_limits<float>::max(),
                                                          std::numeric_limits<float>::max()}));
            case JsonValue::Kind::Bool:
                return EventArgument::Bool(v.boolValue());
            case JsonValue::Kind::String:
                return EventArgument::Text(v.stringValue());
            default:
                // Fail throws, so this branch needs no return.
                r_.Fail("expected a number, true/false or a text");
        }
    }

    // Reads one list of events, keeping their order. The operation is checked here, but the target
    // only in CheckTargets, when the names of the scene's objects are known.
    std::vector<EventEntry> EventList(const JsonValue& obj, const std::string& key) {
        std::vector<EventEntry> out;
        r_.ForEach(obj, key, [&](const JsonValue& item) {
            r_.Object(item);
            EventEntry entry;
            entry.target = r_.Text(item, "target");
            entry.operation = r_.Text(item, "operation");
            if (!OperationRegistry::Has(entry.operation))
                r_.FailAt("operation", "unknown operation '" + entry.operation + "'");
            if (const JsonValue* a = item.Find("argument")) {
                Scope s(r_, "argument");
                entry.argument = Argument(*a);
            }
            if (const JsonValue* d = item.Find("delay")) {
                Scope s(r_, "delay");
                // A negative delay gets its own message before the range check. The isNumber test
                // leaves other kinds, such as a text, for Number to refuse.
                if (d->isNumber() && d->realValue() < 0) r_.Fail("must be 0 or more");
                entry.delay = r_.Number(*d, R::Delay);
            }
            out.push_back(std::move(entry));
        });
        return out;
    }

    void Triggers() {
        r_.ForEach(root_, "triggers", [&](const JsonValue& item) {
            r_.Object(item);
            TriggerVolume t;
            t.name = r_.Text(item, "name");
            t.position = r_.Point(item, "position");
            // Without a size the trigger keeps TriggerVolume's default.
            if (item.Find("size")) {
                t.size = r_.Point(item, "size");
                Scope s(r_, "size");
                // Point reads the size as it would a position, so the sides need this check of
                // their own. A side of 0 passes.
                if (t.size.x < 0 || t.size.y < 0 || t.size.z < 0 || t.size.x > R::Size.high ||
                    t.size.y > R::Size.high || t.size.z > R::Size.high)
                    r_.Fail("each side must be between 0 and 10000");
            }
            t.events = EventList(item, "events");
            level_.triggers.push_back(std::move(t));
        });
    }

    void Events() {
        const JsonValue* events = r_.Optional(root_, "events");
        if (!events) return;
        Scope s(r_, "events");
        r_.Object(*events);
        // Three separate lists, each of which keeps its own key in the path of a refusal.
        level_.levelStartEvents = EventList(*events, "levelStart");
        level_.levelEndEvents = EventList(*events, "levelEnd");
        level_.setLevelEndEvents = EventList(*events, "setLevelEnd");
    }

    // Every event must reach an object the scene will have.
    void CheckTargets(const std::vector<std::string>& screenNames) {
        // The set holds the names the caller passes in plus those from this file. Duplicates
        // merge, so a pass proves that at least one object has the name, not that it is the only
        // one. Diamond runs and fields, read later, add nothing here.
        std::set<std::string> names(screenNames.begin(), screenNames.end());
        for (const auto& g : level_.generators) names.insert(g.name);
        for (const auto& t : level_.triggers) names.insert(t.name);
        for (auto* list : {&level_.pickups, &level_.obstacles, &level_.props})
            for (const auto& m : *list) names.insert(m.name.empty() ? m.model : m.name);
        // The lists were read long before, so their scopes are gone; the callers below and this
        // index open them again to give a refusal its full path.
        auto check = [&](const std::vector<EventEntry>& list) {
            for (size_t i = 0; i < list.size(); ++i) {
                Scope at(r_, i);
                if (!names.count(list[i].target)) r_.FailAt("target", "no object named '" + list[i].target + "'");
            }
        };
        {
            // Closed by the inner block before the triggers are checked, so that their path does
            // not begin with "events".
            Scope s(r_, "events");
            for (auto [key, list] : {std::pair{"levelStart", &level_.levelStartEvents},
                                     std::pair{"levelEnd", &level_.levelEndEvents},
                                     std::pair{"setLevelEnd", &level_.setLevelEndEvents}}) {
                Scope k(r_, key);
                check(*list);
            }
        }
        Scope s(r_, "triggers");
        for (size_t i = 0; i < level_.triggers.size(); ++i) {
            Scope at(r_, i);
            Scope e(r_, "events");
            check(level_.triggers[i].events);
        }
    }

    const JsonValue& root_;
    LevelFile& level_;
    LevelReader r_;
};

}  // namespace

// The deck's width in x and its length in y, with defaults for sides of 0 or less. With neither
// given, a platform is 8 by 8, an edge 4 by 2 and the other pieces 4 by 4.
engine::Vector2 TrackPiece::DeckSize() const {
    bool platform = model == "TrackPlatform";
    // A platform given one side becomes square: a length of 6 alone makes it 6 by 6. The width
    // must be settled first, because the length falls back on it.
    float w = width > 0 ? width : (platform ? (length > 0 ? length : 8) : 4);
    float l = length > 0 ? length : (platform ? w : model == "TrackEdge" ? 2 : 4);
    return {w, l};
}

// Takes the text directly, so a level can be checked without a file on disk; path only labels the
// errors and the result.
engine::Result<LevelFile> ParseLevelFile(const std::string& path, const std::string& text,
                                         const std::vector<std::string>& screenNames) {
    auto parsed = JsonValue::Parse(text);
    if (!parsed) return engine::Result<LevelFile>::Error(path + ": " + parsed.error());
    try {
        LevelFile level;
        LevelFileReader(*parsed, level).Read(screenNames);
        // A fresh reader for each remaining part, so its path starts again at the root.
        LevelReader diamonds;
        ReadLevelDiamonds(diamonds, *parsed, level.diamonds);
        LevelReader onboarding;
        ReadLevelOnboarding(onboarding, *parsed, level.onboarding);
        level.path = path;
        return level;
    } catch (const LevelReader::Bad& bad) {
        return engine::Result<LevelFile>::Error(path + ": " + bad.field + ": " + bad.problem);
    }
}

engine::Result<LevelFile> LoadLevelFile(const std::string& path, const std::vector<std::string>& screenNames) {
    // The size cap is handed to the read itself, before any parsing. A failed read passes on its
    // own error unchanged.
    auto text = engine::Files::ReadAllText(path, kMaxLevelFileBytes);
    if (!text) return engine::Result<LevelFile>::Error(text.error());
    return ParseLevelFile(path, *text, screenNames);
}

}  // namespace game
