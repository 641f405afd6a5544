#include "platform/storage/json_value.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

// The parser's messages start with a bracketed exception id that means
// nothing to whoever reads the log.
std::string Readable(const char* what) {
    std::string message = what;
    if (!message.empty() && message[0] == '[') {
        auto close = message.find("] ");
        if (close != std::string::npos) message.erase(0, close + 2);
    }
    return "malformed JSON: " + message;
}

}  // namespace

// Builds our document straight from the parser's events, with no parser
// tree in between: nlohmann's own parse loop keeps its stack on the heap,
// so nesting is bounded here, as the containers open, before anything
// deep is built (a parser tree would be copied and destroyed recursively).
// Each open object keeps an index of its keys, so a member named twice
// replaces the first in place (as before) without a scan per member.

class JsonBuilder : public nlohmann::json_sax<Json> {
public:
    JsonValue root;
    std::string error;

    bool null() override { return Add(JsonValue()); }
    bool boolean(bool b) override { return Add(JsonValue(b)); }
    bool number_integer(number_integer_t i) override { return Add(JsonValue(static_cast<int64_t>(i))); }
    bool number_unsigned(number_unsigned_t u) override {
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return Add(JsonValue(static_cast<int64_t>(u)));
        return Add(JsonValue(static_cast<double>(u)));
    }
    bool number_float(number_float_t d, const string_t&) override { return Add(JsonValue(static_cast<double>(d))); }
    bool string(string_t& s) override { return Add(JsonValue(std::move(s))); }
    bool binary(binary_t&) override { return Fail("malformed JSON: binary values are not JSON text"); }
    bool start_object(std::size_t) override { return Open(JsonValue::Object()); }
    bool key(string_t& k) override {
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonValue::Array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        return Fail(Readable(e.what()));
    }

private:
    struct Open_ {
        JsonValue value;
        std::string key;                                   // of the member being read
        std::unordered_map<std::string, size_t> members;  // key → position
    };

    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }
    bool Open(JsonValue container) {
        // The new container sits at depth open_.size(); the root is depth 0.
        if (static_cast<int>(open_.size()) > JsonValue::kMaxDepth)
            return Fail("malformed JSON: nested deeper than " + std::to_string(JsonValue::kMaxDepth) + " levels");
        open_.push_back({std::move(container), {}, {}});
        return true;
    }
    bool Close() {
        JsonValue done = std::move(open_.back().value);
        open_.pop_back();
        return Add(std::move(done));
    }
    bool Add(JsonValue v) {
        if (open_.empty()) {
            root = std::move(v);
            return true;
        }
        Open_& top = open_.back();
        if (top.value.isArray()) {
            top.value.Append(std::move(v));
            return true;
        }
        auto [at, fresh] = top.members.try_emplace(top.key, top.value.members().size());
        if (fresh)
            top.value.AppendMember(std::move(top.key), std::move(v));
        else
            top.value.ReplaceMember(at->second, std::move(v));
        return true;
    }

    std::vector<Open_> open_;
};

namespace {

Json ConvertTo(const JsonValue& in) {
    switch (in.kind()) {
        case JsonValue::Kind::Null:
            return nullptr;
        case JsonValue::Kind::Bool:
            return in.boolValue();
        case JsonValue::Kind::Integer:
            return in.intValue();
        case JsonValue::Kind::Real:
            return in.realValue();
        case JsonValue::Kind::String:
            return in.stringValue();
        case JsonValue::Kind::Array: {
            Json a = Json::array();
            for (const JsonValue& item : in.items()) a.push_back(ConvertTo(item));
            return a;
        }
        case JsonValue::Kind::Object: {
            Json o = Json::object();
            for (const JsonMember& m : in.members()) o[m.key] = ConvertTo(m.value);
            return o;
        }
    }
    return nullptr;
}

template <class T>
bool ParseNumberText(const std::string& s, T& out) {
    if (s.empty()) return false;
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = value;
    return true;
}

#if !defined(__cpp_lib_to_chars)
// Standard libraries without floating-point <charconv> (the browser build's
// libc++) read reals with strtod, held to from_chars' grammar: no leading
// blanks or plus sign, no hexadecimal, the whole text.
template <>
bool ParseNumberText<double>(const std::string& s, double& out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])) || s[0] == '+') return false;
    if (s.find_first_of("xX") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || errno == ERANGE) return false;
    out = value;
    return true;
}
#endif

}  // namespace

std::string ShortestText(float value) {
    char buffer[64];
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
#else
    // The fewest significant digits that read back as the same float; nine
    // always do.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
#endif
}

JsonValue::JsonValue(float f) : kind_(Kind::Real) {
    if (!std::isfinite(f)) {
        real_ = static_cast<double>(f);
        return;
    }
    // The nearest double to the float's shortest text prints as that same
    // text, and narrows back to the very same float.
    std::string text = ShortestText(f);
    real_ = std::strtod(text.c_str(), nullptr);
}

JsonValue JsonValue::Array() {
    JsonValue v;
    v.kind_ = Kind::Array;
    return v;
}

JsonValue JsonValue::Object() {
    JsonValue v;
    v.kind_ = Kind::Object;
    return v;
}

double JsonValue::realValue() const {
    if (kind_ == Kind::Real) return real_;
    if (kind_ == Kind::Integer) return static_cast<double>(int_);
    return 0;
}

const std::string& JsonValue::stringValue() const { return kind_ == Kind::String ? string_ : EmptyString(); }

void JsonValue::Append(JsonValue value) {
    if (kind_ != Kind::Array) *this = Array();
    items_.push_back(std::move(value));
}

void JsonValue::Set(std::string key, JsonValue value) {
    if (kind_ != Kind::Object) *this = Object();
    for (JsonMember& m : members_) {
        if (m.key == key) {
            m.value = std::move(value);
            return;
        }
    }
    members_.push_back({std::move(key), std::move(value)});
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const JsonMember& m : members_)
        if (m.key == key) return &m.value;
    return nullptr;
}

bool JsonValue::ToInt64(int64_t& out) const {
    switch (kind_) {
        case Kind::Integer:
            out = int_;
            return true;
        case Kind::Bool:
            out = bool_ ? 1 : 0;
            return true;
        case Kind::Real:
            // Only whole numbers inside the range stand for an integer; the
            // bounds are exact powers of two, so the comparison is exact.
            if (!std::isfinite(real_) || real_ != std::trunc(real_) || real_ < -9223372036854775808.0 ||
                real_ >= 9223372036854775808.0)
                return false;
            out = static_cast<int64_t>(real_);
            return true;
        case Kind::String:
            return ParseNumberText(string_, out);
        default:
            return false;
    }
}

bool JsonValue::ToInt32(int32_t& out) const {
    int64_t wide = 0;
    if (!ToInt64(wide)) return false;
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(wide);
    return true;
}

bool JsonValue::ToDouble(double& out) const {
    switch (kind_) {
        case Kind::Integer:
            out = static_cast<double>(int_);
            return true;
        case Kind::Real:
            if (!std::isfinite(real_)) return false;
            out = real_;
            return true;
        case Kind::String: {
            double d = 0;
            if (!ParseNumberText(string_, d) || !std::isfinite(d)) return false;
            out = d;
            return true;
        }
        default:
            return false;
    }
}

bool JsonValue::ToFloat(float& out) const {
    double d = 0;
    if (!ToDouble(d)) return false;
    // Anything below the midpoint between the largest float and 2^128 rounds
    // to a finite float (the largest float's own shortest text lies above it).
    static const double kFloatLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (std::fabs(d) >= kFloatLimit) return false;
    out = static_cast<float>(d);
    return true;
}

bool JsonValue::ToBool(bool& out) const {
    switch (kind_) {
        case Kind::Bool:
            out = bool_;
            return true;
        case Kind::Integer:
            out = int_ != 0;
            return true;
        case Kind::String:
            if (string_ == "true" || string_ == "True") {
                out = true;
                return true;
            }
            if (string_ == "false" || string_ == "False") {
                out = false;
                return true;
            }
            return false;
        default:
            return false;
    }
}

bool JsonValue::ToText(std::string& out) const {
    switch (kind_) {
        case Kind::String:
            out = string_;
            return true;
        case Kind::Integer:
        case Kind::Real:
        case Kind::Bool:
            out = Dump();
            return true;
        default:
            return false;
    }
}

std::string JsonValue::Dump() const { return ConvertTo(*this).dump(-1, ' ', false, Json::error_handler_t::replace); }

Result<JsonValue> JsonValue::Parse(std::string_view text) {
    JsonBuilder builder;
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& e) {  // the parser reports through parse_error; this is a safety net
        return Result<JsonValue>::Error(Readable(e.what()));
    }
    if (!ok) return Result<JsonValue>::Error(builder.error.empty() ? "malformed JSON" : builder.error);
    return std::move(builder.root);
}

void JsonValue::AppendMember(std::string key, JsonValue value) {
    members_.push_back({std::move(key), std::move(value)});
}

void JsonValue::ReplaceMember(size_t index, JsonValue value) { members_[index].value = std::move(value); }

bool JsonValue::operator==(const JsonValue& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case Kind::Null:
            return true;
        case Kind::Bool:
            return bool_ == other.bool_;
        case Kind::Integer:
            return int_ == other.int_;
        case Kind::Real:
            return real_ == other.real_;
        case Kind::String:
            return string_ == other.string_;
        case Kind::Array:
            return items_ == other.items_;
        case Kind::Object:
            return members_ == other.members_;
    }
    return false;
}

}  // namespace engine
