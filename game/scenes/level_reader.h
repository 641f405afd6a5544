// The one reader of level files: it walks the parsed document keeping the
// path of the member it is in ("track[2].model"), so every refusal names the
// field without each caller spelling it out, and every number is checked
// against its range as it is read. A refusal is thrown as LevelReader::Bad
// and turned into the file's one-line message at the top.
#pragma once

#include <string>
#include <vector>

#include "platform/core/vector.h"
#include "platform/storage/json_value.h"

namespace game {

// A closed range a number must lie in; the message says which.
struct NumberRange {
    float low, high;
};

// The ranges of the level file (docs/levels.md lists them).
namespace LevelRanges {
inline constexpr float kCoordinate = 10000;  // metres from the origin, each axis
inline constexpr NumberRange Coordinate{-kCoordinate, kCoordinate};
inline constexpr NumberRange Rotation{-360, 360};  // degrees
inline constexpr NumberRange Size{0, kCoordinate}; // lengths, widths, spacings, trigger sizes
inline constexpr NumberRange WaterSize{0.01f, 2 * kCoordinate};
inline constexpr NumberRange Speed{0.01f, 100};    // metres per second
inline constexpr NumberRange Delay{0, 3600};       // seconds
inline constexpr int kMaxCount = 1000;             // generated things of one generator or run
inline constexpr int kMaxOffset = 100;             // a rival's sideways offset
}  // namespace LevelRanges

class LevelReader {
public:
    struct Bad {
        std::string field, problem;
    };

    // The path of the member being read; a Scope adds one step for its life.
    class Scope {
    public:
        Scope(LevelReader& r, const std::string& key);  // ".key" (or "key" at the top)
        Scope(LevelReader& r, size_t index);            // "[index]"
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LevelReader& r_;
        size_t size_;
    };

    [[noreturn]] void Fail(const std::string& problem) const;
    // A refusal of a member of the current object, named by its key.
    [[noreturn]] void FailAt(const std::string& key, const std::string& problem);
    std::string Path() const;

    // Members of an object; Required refuses a missing one.
    const engine::JsonValue* Optional(const engine::JsonValue& obj, const std::string& key) const;
    const engine::JsonValue& Required(const engine::JsonValue& obj, const std::string& key);

    // The current value as a kind; each refuses the wrong one.
    const engine::JsonValue& Object(const engine::JsonValue& v) const;
    const std::vector<engine::JsonValue>& List(const engine::JsonValue& v) const;
    float Number(const engine::JsonValue& v, NumberRange range) const;
    int Integer(const engine::JsonValue& v, int low, int high) const;
    bool Flag(const engine::JsonValue& v) const;
    std::string Text(const engine::JsonValue& v) const;
    engine::Vector3 Point(const engine::JsonValue& v);  // [x, y, z], each a coordinate

    // A member read in its own scope, or the fallback when it is absent.
    float Number(const engine::JsonValue& obj, const std::string& key, NumberRange range, float fallback);
    int Integer(const engine::JsonValue& obj, const std::string& key, int low, int high, int fallback);
    bool Flag(const engine::JsonValue& obj, const std::string& key, bool fallback);
    std::string Text(const engine::JsonValue& obj, const std::string& key);  // required
    engine::Vector3 Point(const engine::JsonValue& obj, const std::string& key);  // required
    const std::vector<engine::JsonValue>& List(const engine::JsonValue& obj, const std::string& key);  // absent: none

    // Runs `each(item)` for every item of the optional list `key`, each in its scope.
    template <class F>
    void ForEach(const engine::JsonValue& obj, const std::string& key, F each) {
        Scope s(*this, key);
        const auto& items = ListOrNone(obj.Find(key));
        for (size_t i = 0; i < items.size(); ++i) {
            Scope at(*this, i);
            each(items[i]);
        }
    }

private:
    const std::vector<engine::JsonValue>& ListOrNone(const engine::JsonValue* v) const;

    std::vector<std::string> path_;
};

}  // namespace game
