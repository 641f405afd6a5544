/*
 * Reads typed, checked values out of a parsed level document. A read by key looks the member up,
 * opens a Scope for it and passes the value to the overload that checks its kind and range. A
 * failed check throws from inside the open scopes, so the path still holds the way down to the bad
 * value.
 */
#include "game/scenes/level_reader.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace game {

using engine::JsonValue;

namespace {

// Stream output drops trailing zeros, so a bound reads 0.01 in the message where std::to_string
// would give 0.010000.
std::string Show(float f) {
    std::ostringstream out;
    out << f;
    return out.str();
}

}  // namespace

// The old length is kept before the step is added, so the destructor knows where to cut. A step
// carries its own dot: "brides", "[1]" and ".speed" join to "brides[1].speed".
LevelReader::Scope::Scope(LevelReader& r, const std::string& key) : r_(r), size_(r.path_.size()) {
    std::string step;
    if (!r_.path_.empty()) step += '.';
    step += key;
    r_.path_.push_back(std::move(step));
}
LevelReader::Scope::Scope(LevelReader& r, size_t index) : r_(r), size_(r.path_.size()) {
    std::string step = "[";
    step += std::to_string(index);
    step += ']';
    r_.path_.push_back(std::move(step));
}
// Cuts back to the remembered length, also while a refusal unwinds. Scopes must therefore end in
// the reverse order of their opening, as local variables do.
LevelReader::Scope::~Scope() { r_.path_.resize(size_); }

std::string LevelReader::Path() const {
    std::string out;
    for (const std::string& step : path_) out += step;
    return out.empty() ? "(top level)" : out;
}

// Path() is copied into the exception before unwinding closes the scopes.
void LevelReader::Fail(const std::string& problem) const { throw Bad{Path(), problem}; }

void LevelReader::FailAt(const std::string& key, const std::string& problem) {
    Scope s(*this, key);
    Fail(problem);
}

const JsonValue* LevelReader::Optional(const JsonValue& obj, const std::string& key) const { return obj.Find(key); }

const JsonValue& LevelReader::Required(const JsonValue& obj, const std::string& key) {
    const JsonValue* v = obj.Find(key);
    // FailAt does not return, so the dereference below is reached only with a member found.
    if (!v) FailAt(key, "missing");
    return *v;
}

const JsonValue& LevelReader::Object(const JsonValue& v) const {
    if (!v.isObject()) Fail("expected an object");
    return v;
}

const std::vector<JsonValue>& LevelReader::List(const JsonValue& v) const {
    if (!v.isArray()) Fail("expected a list");
    return v.items();
}

const std::vector<JsonValue>& LevelReader::ListOrNone(const JsonValue* v) const {
    // Static, so the returned reference outlives the call. Only an absent member counts as empty;
    // a present one of another kind is refused.
    static const std::vector<JsonValue> none;
    return v ? List(*v) : none;
}

// Numbers are held as 32-bit floats: past a float's range the conversion is
// undefined (in practice an infinity that breaks every bound built from it).
float LevelReader::Number(const JsonValue& v, NumberRange range) const {
    // NaN has to be stopped here: both range comparisons below are false for it, so it would pass.
    if (!v.isNumber() || !std::isfinite(v.realValue())) Fail("expected a number");
    if (std::fabs(v.realValue()) > std::numeric_limits<float>::max()) Fail("number out of range");
    float f = static_cast<float>(v.realValue());
    // The bounds themselves are allowed, and the check is on the rounded float: 360.00001 becomes
    // 360 and passes a limit of 360.
    if (f < range.low || f > range.high) Fail("must be between " + Show(range.low) + " and " + Show(range.high));
    return f;
}

int LevelReader::Integer(const JsonValue& v, int low, int high) const {
    int32_t out = 0;
    // A number held as a real is refused even if its value is whole, as is one that does not fit
    // 32 bits.
    if (v.kind() != JsonValue::Kind::Integer || !v.ToInt32(out)) Fail("expected a whole number");
    if (out < low || out > high)
        Fail("must be a whole number between " + std::to_string(low) + " and " + std::to_string(high));
    return out;
}

bool LevelReader::Flag(const JsonValue& v) const {
    if (v.kind() != JsonValue::Kind::Bool) Fail("expected true or false");
    return v.boolValue();
}

std::string LevelReader::Text(const JsonValue& v) const {
    if (v.kind() != JsonValue::Kind::String) Fail("expected a text");
    return v.stringValue();
}

engine::Vector3 LevelReader::Point(const JsonValue& v) {
    if (!v.isArray() || v.items().size() != 3) Fail("expected [x, y, z]");
    float xyz[3];
    for (size_t i = 0; i < 3; ++i) {
        // Adds the axis to the path, so a bad y is reported at "[1]".
        Scope s(*this, i);
        xyz[i] = Number(v.items()[i], LevelRanges::Coordinate);
    }
    return {xyz[0], xyz[1], xyz[2]};
}

float LevelReader::Number(const JsonValue& obj, const std::string& key, NumberRange range, float fallback) {
    const JsonValue* v = obj.Find(key);
    // The fallback is returned as given, without a range check.
    if (!v) return fallback;
    Scope s(*this, key);
    return Number(*v, range);
}

int LevelReader::Integer(const JsonValue& obj, const std::string& key, int low, int high, int fallback) {
    const JsonValue* v = obj.Find(key);
    if (!v) return fallback;
    Scope s(*this, key);
    return Integer(*v, low, high);
}

bool LevelReader::Flag(const JsonValue& obj, const std::string& key, bool fallback) {
    const JsonValue* v = obj.Find(key);
    if (!v) return fallback;
    Scope s(*this, key);
    return Flag(*v);
}

std::string LevelReader::Text(const JsonValue& obj, const std::string& key) {
    // Looked up before the scope opens: FailAt adds the key itself, and would otherwise name it
    // twice.
    const JsonValue& v = Required(obj, key);
    Scope s(*this, key);
    return Text(v);
}

engine::Vector3 LevelReader::Point(const JsonValue& obj, const std::string& key) {
    const JsonValue& v = Required(obj, key);
    Scope s(*this, key);
    return Point(v);
}

const std::vector<JsonValue>& LevelReader::List(const JsonValue& obj, const std::string& key) {
    // This scope ends on return, so a caller looping over the items must open its own scopes, as
    // ForEach does.
    Scope s(*this, key);
    return ListOrNone(obj.Find(key));
}

}  // namespace game
