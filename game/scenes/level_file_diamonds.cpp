/*
 * Turns the diamond runs, diamond fields and links of a parsed level file into plain specs,
 * checking values on the way. The entry function walks the three lists and hands each item to its
 * own reader, so an item is appended once it has passed whole. The level reader is passed through
 * all of them and Scope marks the member being read, which lets a refusal name its place. The code
 * after a Fail relies on it not returning.
 */
#include "game/scenes/level_file_diamonds.h"

#include "game/scenes/level_reader.h"
#include "platform/sdk/web_links.h"
#include "platform/storage/json_value.h"

namespace game {

namespace {

using engine::JsonValue;
namespace R = LevelRanges;
using Scope = LevelReader::Scope;

// A [low, high] pair of whole-number bounds with 0 ≤ low ≤ high, kept as reals
// as the generator holds them.
engine::Vector2 Bounds(LevelReader& r, const JsonValue& obj, const std::string& key, engine::Vector2 fallback) {
    const JsonValue* v = obj.Find(key);
    if (!v) return fallback;
    Scope s(r, key);
    if (!v->isArray() || v->items().size() != 2) r.Fail("expected [low, high]");
    float b[2];
    for (size_t i = 0; i < 2; ++i) {
        Scope at(r, i);
        // Negatives are let through here so that the check on the pair refuses them with its own
        // message.
        b[i] = r.Number(v->items()[i], {-static_cast<float>(R::kMaxCount), static_cast<float>(R::kMaxCount)});
    }
    if (b[0] < 0 || b[1] < b[0]) r.Fail("expected 0 <= low <= high");
    return {b[0], b[1]};
}

// The high end is exclusive unless both ends are equal: [3, 5] gives 4, while [0, 1] and [0, 0]
// both give 0.
int LargestDraw(engine::Vector2 b) {
    int low = static_cast<int>(b.x), high = static_cast<int>(b.y);
    return high > low ? high - 1 : low;
}

DiamondRunSpec Run(LevelReader& r, const JsonValue& obj) {
    r.Object(obj);
    DiamondRunSpec run;
    run.name = r.Text(obj, "name");
    run.position = r.Point(obj, "position");
    run.rotationY = r.Number(obj, "rotationY", R::Rotation, run.rotationY);
    {
        // Each point of the path is an object in the scene.
        const JsonValue* count = obj.Find("count");
        Scope s(r, "count");
        int32_t n = 0;
        // The null test must come first, and ToInt32 must fill n before its bounds are compared.
        if (!count || count->kind() != JsonValue::Kind::Integer || !count->ToInt32(n) || n < 1 || n > R::kMaxCount)
            r.Fail("expected a whole number between 1 and " + std::to_string(R::kMaxCount));
        run.count = n;
    }
    if (const JsonValue* sp = obj.Find("spacing")) {
        Scope s(r, "spacing");
        if (sp->isNumber() && sp->realValue() < 0) r.Fail("must be 0 or more");
        run.spacing = r.Number(*sp, R::Size);
    }
    // An absent pair keeps its default, and the check below judges the result: [0, 1] for the gap
    // alone passes, since the default count draws up to 4, but [0, 1] for both is refused.
    run.rangeBetween = Bounds(r, obj, "rangeBetween", run.rangeBetween);
    run.rangeCount = Bounds(r, obj, "rangeCount", run.rangeCount);
    // Gap and count both held at 0 would leave the generator nothing to lay.
    if (LargestDraw(run.rangeBetween) == 0 && LargestDraw(run.rangeCount) == 0)
        r.Fail("rangeBetween and rangeCount cannot both be 0");
    return run;
}

DiamondFieldSpec Field(LevelReader& r, const JsonValue& obj) {
    r.Object(obj);
    DiamondFieldSpec field;
    field.name = r.Text(obj, "name");
    if (r.List(obj, "groups").empty()) r.FailAt("groups", "needs at least one group");
    r.ForEach(obj, "groups", [&](const JsonValue& group) {
        if (!group.isArray()) r.Fail("expected a list of points");
        // Checked before the points are read, so an oversized group is refused without building
        // it.
        if (group.items().size() > static_cast<size_t>(R::kMaxCount))
            r.Fail("at most " + std::to_string(R::kMaxCount) + " diamonds in a group");
        std::vector<engine::Vector3> points;
        for (size_t i = 0; i < group.items().size(); ++i) {
            Scope at(r, i);
            points.push_back(r.Point(group.items()[i]));
        }
        field.groups.push_back(std::move(points));
    });
    return field;
}

WebLinkSpec Link(LevelReader& r, const JsonValue& obj) {
    r.Object(obj);
    // Braces evaluate left to right, so a bad label is reported before a bad url.
    WebLinkSpec link{r.Text(obj, "label"), r.Text(obj, "url")};
    if (!engine::WebLinks::IsOpenable(link.url)) r.FailAt("url", "expected an http or https address");
    return link;
}

}  // namespace

void ReadLevelDiamonds(LevelReader& r, const JsonValue& root, LevelDiamonds& out) {
    r.ForEach(root, "diamondRuns", [&](const JsonValue& item) { out.runs.push_back(Run(r, item)); });
    r.ForEach(root, "diamondFields", [&](const JsonValue& item) { out.fields.push_back(Field(r, item)); });
    r.ForEach(root, "links", [&](const JsonValue& item) { out.links.push_back(Link(r, item)); });
}

}  // namespace game
