// dynamic_cast from a component to a kind of component (or an interface it
// implements), remembered per class. The runtime's cast walks the class
// hierarchy and compares type names on every call, and every GetComponent
// makes one per component it passes: a search of a scene made thousands a
// frame. What such a cast gives depends only on the object's most derived
// class (the same adjustment of the pointer, or none), so each pair of that
// class and the kind asked for is cast once and looked up after.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "platform/scene/component.h"

namespace engine {

namespace cast_detail {

// How to get from a Component* to the kind: an offset in bytes, or no way.
inline constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;

// The kind asked for is told apart by the address of a per-kind tag.
template <class T>
struct Kind {
    static constexpr char tag = 0;
};

// The remembered offset of (most derived class, kind); `found` false when
// the pair has not been cast yet.
struct Entry {
    std::ptrdiff_t offset = kNoCast;
    bool found = false;
};
Entry Look(const std::type_info* type, const void* kind);
void Remember(const std::type_info* type, const void* kind, std::ptrdiff_t offset);

}  // namespace cast_detail

template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    const void* kind = &cast_detail::Kind<T>::tag;
    cast_detail::Entry e = cast_detail::Look(type, kind);
    if (!e.found) {
        T* t = dynamic_cast<T*>(c);
        e.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : cast_detail::kNoCast;
        cast_detail::Remember(type, kind, e.offset);
        return t;
    }
    return e.offset == cast_detail::kNoCast ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
}

}  // namespace engine
