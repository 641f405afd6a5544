// Maps the game's plain records to JSON objects by field name, in the order
// the record declares its fields. A record lists its stored fields once:
//
//     struct Version {
//         float versionNumber = 0;
//         bool clearAllSettings = false;
//         template <class V> void Visit(V& v) {
//             v("versionNumber", versionNumber);
//             v("clearAllSettings", clearAllSettings);
//         }
//     };
//
// Fields may be bool, integers, float, double, std::string, enumerations
// (written as their integer values), nested records, std::optional of any of
// these (a null reference) and std::vector of any of these. Reading ignores
// unknown members and leaves absent members as they are; a member whose value
// cannot stand for its field's type leaves that field as it is too.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/storage/json_value.h"
#include "platform/core/status.h"

namespace engine {

struct JsonWriteOptions {
    // Leave out members holding their type's default: 0, 0.0, false, an empty
    // text, an empty optional, enumeration value 0. Lists and nested records
    // are always written.
    bool omitDefaults = false;
};

namespace json_record_detail {

struct FieldProbe {
    template <class F>
    void operator()(const char*, F&) {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& t, FieldProbe& p) {
    t.Visit(p);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
bool IsDefault(const T& v) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return v == T{};
    else if constexpr (std::is_same_v<T, std::string>)
        return v.empty();
    else if constexpr (IsOptional<T>::value)
        return !v.has_value();
    else
        return false;
}

template <class T>
JsonValue ToJson(const T& v, const JsonWriteOptions& options);

struct Writer {
    JsonValue& out;
    const JsonWriteOptions& options;
    template <class F>
    void operator()(const char* name, F& field) {
        if (options.omitDefaults && IsDefault(field)) return;
        out.Set(name, ToJson(field, options));
    }
};

template <class T>
JsonValue ToJson(const T& v, const JsonWriteOptions& options) {
    if constexpr (std::is_same_v<T, bool>) {
        return JsonValue(v);
    } else if constexpr (std::is_enum_v<T>) {
        return JsonValue(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(v)));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t)) {
            if (v > static_cast<T>(std::numeric_limits<int64_t>::max())) return JsonValue(static_cast<double>(v));
        }
        return JsonValue(static_cast<int64_t>(v));
    } else if constexpr (std::is_same_v<T, float>) {
        return JsonValue(v);
    } else if constexpr (std::is_same_v<T, double>) {
        return JsonValue(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return JsonValue(v);
    } else if constexpr (IsOptional<T>::value) {
        return v ? ToJson(*v, options) : JsonValue();
    } else if constexpr (IsVector<T>::value) {
        JsonValue array = JsonValue::Array();
        for (const auto& item : v) array.Append(ToJson(item, options));
        return array;
    } else {
        static_assert(Record<T>, "a stored field must be a value, a list, an optional or a record with Visit");
        JsonValue object = JsonValue::Object();
        Writer writer{object, options};
        // Visit is written once for reading and writing; the writer only reads.
        const_cast<T&>(v).Visit(writer);
        return object;
    }
}

template <class I>
bool NarrowInteger(const JsonValue& j, I& out) {
    int64_t wide = 0;
    if (!j.ToInt64(wide)) return false;
    if constexpr (std::is_signed_v<I>) {
        if (wide < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            wide > static_cast<int64_t>(std::numeric_limits<I>::max()))
            return false;
    } else {
        if (wide < 0) return false;
        if constexpr (sizeof(I) < sizeof(int64_t)) {
            if (wide > static_cast<int64_t>(std::numeric_limits<I>::max())) return false;
        }
    }
    out = static_cast<I>(wide);
    return true;
}

template <class T>
void FromJson(const JsonValue& j, T& v);

struct Reader {
    const JsonValue& object;
    template <class F>
    void operator()(const char* name, F& field) {
        if (const JsonValue* member = object.Find(name)) FromJson(*member, field);
    }
};

template <class T>
void FromJson(const JsonValue& j, T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        j.ToBool(v);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (NarrowInteger(j, raw)) v = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        NarrowInteger(j, v);
    } else if constexpr (std::is_same_v<T, float>) {
        j.ToFloat(v);
    } else if constexpr (std::is_same_v<T, double>) {
        j.ToDouble(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        j.ToText(v);
    } else if constexpr (IsOptional<T>::value) {
        if (j.isNull()) {
            v.reset();
            return;
        }
        typename T::value_type inner = v ? *v : typename T::value_type{};
        FromJson(j, inner);
        v = std::move(inner);
    } else if constexpr (IsVector<T>::value) {
        if (!j.isArray()) return;
        T list;
        list.reserve(j.items().size());
        for (const JsonValue& item : j.items()) {
            typename T::value_type element{};
            FromJson(item, element);
            list.push_back(std::move(element));
        }
        v = std::move(list);
    } else {
        static_assert(Record<T>, "a stored field must be a value, a list, an optional or a record with Visit");
        if (!j.isObject()) return;
        Reader reader{j};
        v.Visit(reader);
    }
}

}  // namespace json_record_detail

// The record as a JSON object.
template <class T>
JsonValue RecordToJson(const T& record, const JsonWriteOptions& options = {}) {
    return json_record_detail::ToJson(record, options);
}

// The record as compact JSON text.
template <class T>
std::string WriteRecord(const T& record, const JsonWriteOptions& options = {}) {
    return RecordToJson(record, options).Dump();
}

// Stores into the record every field whose name is a member of `object`,
// converted to the field's type. Anything but an object is an error and
// changes nothing.
template <class T>
Status FillRecord(const JsonValue& object, T& record) {
    if (!object.isObject()) return Status::Error("expected a JSON object");
    json_record_detail::FromJson(object, record);
    return Status::Ok();
}

// Parses the whole text first: malformed text is an error and changes nothing.
template <class T>
Status ReadRecord(std::string_view text, T& record) {
    Result<JsonValue> parsed = JsonValue::Parse(text);
    if (!parsed) return Status::Error(parsed.error());
    return FillRecord(*parsed, record);
}

}  // namespace engine
