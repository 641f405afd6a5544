#include "game/scenes/level_file_onboarding.h"

#include "game/scenes/level_reader.h"
#include "platform/storage/json_value.h"

namespace game {

namespace {

using engine::JsonValue;
namespace R = LevelRanges;
using Scope = LevelReader::Scope;

// A scripted bride's fall: 0 would leave her floating off every edge.
constexpr NumberRange kGravity{0.01f, 100};
// Longer texts would overflow the panel (and a hint is a line or two).
constexpr size_t kMaxHintBytes = 200;

std::string HintText(LevelReader& r, const JsonValue& obj, const std::string& key) {
    std::string text = r.Text(obj, key);
    if (text.empty()) r.FailAt(key, "must not be empty");
    if (text.size() > kMaxHintBytes) r.FailAt(key, "at most " + std::to_string(kMaxHintBytes) + " bytes");
    return text;
}

ScriptedBrideSpec Bride(LevelReader& r, const JsonValue& obj) {
    r.Object(obj);
    ScriptedBrideSpec b;
    b.position = r.Point(obj, "position");
    b.rotationY = r.Number(obj, "rotationY", R::Rotation, b.rotationY);
    b.speed = r.Number(obj, "speed", R::Speed, b.speed);
    b.gravity = r.Number(obj, "gravity", kGravity, b.gravity);
    return b;
}

ShortcutOnboardingSpec Shortcut(LevelReader& r, const JsonValue& obj) {
    r.Object(obj);
    ShortcutOnboardingSpec s;
    s.position = r.Point(obj, "position");
    if (obj.Find("size")) {
        s.size = r.Point(obj, "size");
        Scope at(r, "size");
        // A trigger of no depth is never entered.
        for (float side : {s.size.x, s.size.y, s.size.z})
            if (side <= 0 || side > R::Size.high) r.Fail("each side must be above 0 and at most 10000");
    }
    // The demonstration releases two brides; with fewer it would show half of it.
    r.Required(obj, "brides");
    if (r.List(obj, "brides").size() < 2) r.FailAt("brides", "needs at least two scripted brides");
    r.ForEach(obj, "brides", [&](const JsonValue& item) { s.brides.push_back(Bride(r, item)); });
    if (obj.Find("jumpTutorial")) s.jumpTutorial = HintText(r, obj, "jumpTutorial");
    return s;
}

CopterOnboardingSpec Copter(LevelReader& r, const JsonValue& obj) {
    r.Object(obj);
    return {r.Point(obj, "position"), HintText(r, obj, "text")};
}

}  // namespace

void ReadLevelOnboarding(LevelReader& r, const JsonValue& root, LevelOnboarding& out) {
    if (const JsonValue* v = r.Optional(root, "shortcutOnboarding")) {
        Scope s(r, "shortcutOnboarding");
        out.shortcut = Shortcut(r, *v);
    }
    if (const JsonValue* v = r.Optional(root, "copterOnboarding")) {
        Scope s(r, "copterOnboarding");
        out.copter = Copter(r, *v);
    }
}

}  // namespace game
