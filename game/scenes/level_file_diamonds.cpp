#include "game/scenes/level_file_diamonds.h"

#include <cmath>

#include "game/scenes/level_number.h"
#include "platform/sdk/web_links.h"
#include "platform/storage/json_value.h"

namespace game {

namespace {

using engine::JsonValue;

struct Bad {
    std::string field, problem;
};

const std::vector<JsonValue>& List(const JsonValue& root, const std::string& key) {
    static const std::vector<JsonValue> none;
    const JsonValue* v = root.Find(key);
    if (!v) return none;
    if (!v->isArray()) throw Bad{key, "expected a list"};
    return v->items();
}

float Number(const JsonValue& v, const std::string& field) {
    if (const char* problem = LevelNumberProblem(v)) throw Bad{field, problem};
    return static_cast<float>(v.realValue());
}

std::string Text(const JsonValue& obj, const std::string& key, const std::string& field) {
    const JsonValue* v = obj.Find(key);
    if (!v) throw Bad{field, "missing"};
    if (v->kind() != JsonValue::Kind::String) throw Bad{field, "expected a text"};
    return v->stringValue();
}

engine::Vector3 Point(const JsonValue& v, const std::string& field) {
    if (!v.isArray() || v.items().size() != 3) throw Bad{field, "expected [x, y, z]"};
    return {Number(v.items()[0], field + "[0]"), Number(v.items()[1], field + "[1]"),
            Number(v.items()[2], field + "[2]")};
}

// A [low, high] pair of whole-number bounds with 0 ≤ low ≤ high, kept as reals
// as the generator holds them.
engine::Vector2 Bounds(const JsonValue& obj, const std::string& key, const std::string& field,
                       engine::Vector2 fallback) {
    const JsonValue* v = obj.Find(key);
    if (!v) return fallback;
    if (!v->isArray() || v->items().size() != 2) throw Bad{field, "expected [low, high]"};
    engine::Vector2 b{Number(v->items()[0], field + "[0]"), Number(v->items()[1], field + "[1]")};
    if (b.x < 0 || b.y < b.x) throw Bad{field, "expected 0 <= low <= high"};
    return b;
}

int LargestDraw(engine::Vector2 b) {
    int low = static_cast<int>(b.x), high = static_cast<int>(b.y);
    return high > low ? high - 1 : low;
}

DiamondRunSpec Run(const JsonValue& obj, const std::string& f) {
    if (!obj.isObject()) throw Bad{f, "expected an object"};
    DiamondRunSpec run;
    run.name = Text(obj, "name", f + ".name");
    const JsonValue* position = obj.Find("position");
    if (!position) throw Bad{f + ".position", "missing"};
    run.position = Point(*position, f + ".position");
    if (const JsonValue* r = obj.Find("rotationY")) run.rotationY = Number(*r, f + ".rotationY");
    const JsonValue* count = obj.Find("count");
    int32_t n = 0;
    if (!count || count->kind() != JsonValue::Kind::Integer || !count->ToInt32(n) || n < 1)
        throw Bad{f + ".count", "expected a whole number of 1 or more"};
    run.count = n;
    if (const JsonValue* s = obj.Find("spacing")) run.spacing = Number(*s, f + ".spacing");
    if (run.spacing < 0) throw Bad{f + ".spacing", "must be 0 or more"};
    run.rangeBetween = Bounds(obj, "rangeBetween", f + ".rangeBetween", run.rangeBetween);
    run.rangeCount = Bounds(obj, "rangeCount", f + ".rangeCount", run.rangeCount);
    // Gap and count both held at 0 would leave the generator nothing to lay.
    if (LargestDraw(run.rangeBetween) == 0 && LargestDraw(run.rangeCount) == 0)
        throw Bad{f, "rangeBetween and rangeCount cannot both be 0"};
    return run;
}

DiamondFieldSpec Field(const JsonValue& obj, const std::string& f) {
    if (!obj.isObject()) throw Bad{f, "expected an object"};
    DiamondFieldSpec field;
    field.name = Text(obj, "name", f + ".name");
    const auto& groups = List(obj, "groups");
    if (groups.empty()) throw Bad{f + ".groups", "needs at least one group"};
    for (size_t g = 0; g < groups.size(); ++g) {
        std::string gf = f + ".groups[" + std::to_string(g) + "]";
        if (!groups[g].isArray()) throw Bad{gf, "expected a list of points"};
        std::vector<engine::Vector3> points;
        for (size_t i = 0; i < groups[g].items().size(); ++i)
            points.push_back(Point(groups[g].items()[i], gf + "[" + std::to_string(i) + "]"));
        field.groups.push_back(std::move(points));
    }
    return field;
}

WebLinkSpec Link(const JsonValue& obj, const std::string& f) {
    if (!obj.isObject()) throw Bad{f, "expected an object"};
    WebLinkSpec link{Text(obj, "label", f + ".label"), Text(obj, "url", f + ".url")};
    if (!engine::WebLinks::IsOpenable(link.url)) throw Bad{f + ".url", "expected an http or https address"};
    return link;
}

}  // namespace

std::optional<std::string> ReadLevelDiamonds(const JsonValue& root, LevelDiamonds& out) {
    try {
        const auto& runs = List(root, "diamondRuns");
        for (size_t i = 0; i < runs.size(); ++i)
            out.runs.push_back(Run(runs[i], "diamondRuns[" + std::to_string(i) + "]"));
        const auto& fields = List(root, "diamondFields");
        for (size_t i = 0; i < fields.size(); ++i)
            out.fields.push_back(Field(fields[i], "diamondFields[" + std::to_string(i) + "]"));
        const auto& links = List(root, "links");
        for (size_t i = 0; i < links.size(); ++i)
            out.links.push_back(Link(links[i], "links[" + std::to_string(i) + "]"));
    } catch (const Bad& bad) {
        return bad.field + ": " + bad.problem;
    }
    return std::nullopt;
}

}  // namespace game
