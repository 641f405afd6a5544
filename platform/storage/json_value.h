// A small JSON document model of our own, so game code and the services can
// build, read and write JSON without seeing the parser library. Objects keep
// their members in insertion order; text is always written compact.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/status.h"

namespace engine {

struct JsonMember;

class JsonValue {
public:
    enum class Kind { Null, Bool, Integer, Real, String, Array, Object };

    JsonValue() = default;  // null
    JsonValue(std::nullptr_t);
    JsonValue(bool b);
    JsonValue(int i);
    JsonValue(int64_t i);
    JsonValue(double d);
    // A 32-bit real is kept as the double whose shortest text is the
    // float's shortest text, so 1.1f is written "1.1" and reads back as 1.1f.
    JsonValue(float f);
    JsonValue(std::string s);
    JsonValue(const char* s);
    JsonValue(std::string_view s);

    static JsonValue Array();
    static JsonValue Object();

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Real; }

    // Plain access; the wrong kind gives the type's empty value.
    bool boolValue() const { return kind_ == Kind::Bool && bool_; }
    int64_t intValue() const { return kind_ == Kind::Integer ? int_ : 0; }
    double realValue() const;  // integers too
    const std::string& stringValue() const;

    // Arrays.
    const std::vector<JsonValue>& items() const { return items_; }
    void Append(JsonValue value);
    // Objects. Set replaces a member of the same name in place, or appends.
    const std::vector<JsonMember>& members() const { return members_; }
    void Set(std::string key, JsonValue value);
    const JsonValue* Find(std::string_view key) const;

    // Conversions to a field's type. False (target untouched) when the value
    // cannot stand for that type: numbers out of range, texts that are not
    // numbers, objects and arrays. Texts holding numbers or true/false count,
    // as remote configuration values often arrive as texts.
    bool ToInt32(int32_t& out) const;
    bool ToInt64(int64_t& out) const;
    bool ToDouble(double& out) const;
    bool ToFloat(float& out) const;
    bool ToBool(bool& out) const;
    bool ToText(std::string& out) const;

    // Compact text: no spaces, no line breaks. Invalid UTF-8 in texts is
    // replaced by U+FFFD rather than failing the whole write.
    std::string Dump() const;
    // The whole text must be one JSON document. Nesting deeper than
    // kMaxDepth is refused while parsing, before it is built, so no input
    // can exhaust the stack; the work is linear in the text, however many
    // members an object has.
    static Result<JsonValue> Parse(std::string_view text);

    static constexpr int kMaxDepth = 200;

    bool operator==(const JsonValue& other) const;

private:
    friend class JsonBuilder;
    // For the parser, which keeps its own index of an object's keys.
    void AppendMember(std::string key, JsonValue value);
    void ReplaceMember(size_t index, JsonValue value);

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    int64_t int_ = 0;
    double real_ = 0;
    std::string string_;
    std::vector<JsonValue> items_;
    std::vector<JsonMember> members_;
};

struct JsonMember {
    std::string key;
    JsonValue value;
    bool operator==(const JsonMember& other) const = default;
};

// Defined here, where a member is a complete type, because a constructor
// also has to know how to destroy the member list.
inline JsonValue::JsonValue(std::nullptr_t) {}
inline JsonValue::JsonValue(bool b) : kind_(Kind::Bool), bool_(b) {}
inline JsonValue::JsonValue(int i) : kind_(Kind::Integer), int_(i) {}
inline JsonValue::JsonValue(int64_t i) : kind_(Kind::Integer), int_(i) {}
inline JsonValue::JsonValue(double d) : kind_(Kind::Real), real_(d) {}
inline JsonValue::JsonValue(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
inline JsonValue::JsonValue(const char* s) : kind_(Kind::String), string_(s) {}
inline JsonValue::JsonValue(std::string_view s) : kind_(Kind::String), string_(s) {}

// The shortest decimal text that reads back as exactly this float.
std::string ShortestText(float value);

}  // namespace engine
