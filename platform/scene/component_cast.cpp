/*
 * Keeps one hash table per thread from a class and a kind, both known by address, to the pointer
 * offset of the cast. ComponentCast asks Look first and calls Remember only on a miss, so Put adds
 * without checking for a duplicate. Failed casts are stored too, as kNoCast.
 */
#include "platform/scene/component_cast.h"

#include <functional>
#include <vector>

namespace engine::cast_detail {

namespace {

// Open addressing keyed by the two addresses; grown at half full, so a
// probe is short. One table per thread: nothing is shared or locked.
struct Slot {
    const std::type_info* type = nullptr;
    const void* kind = nullptr;
    std::ptrdiff_t offset = kNoCast;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1024);
    size_t used = 0;

    size_t Start(const std::type_info* type, const void* kind) const {
        size_t h = std::hash<const void*>{}(type)*31 + std::hash<const void*>{}(kind);
        h ^= h >> 17;
        // The mask stands in for a modulo only while the size is a power of two: 1024, then
        // doubled.
        return (h * 0x9E3779B97F4A7C15ull) & (slots.size() - 1);
    }

    void Put(const Slot& s) {
        for (size_t i = Start(s.type, s.kind);; i = (i + 1) & (slots.size() - 1)) {
            if (!slots[i].type) {
                slots[i] = s;
                ++used;
                return;
            }
        }
    }
};

Table& TheTable() {
    thread_local Table table;
    return table;
}

}  // namespace

Entry Look(const std::type_info* type, const void* kind) {
    const Table& t = TheTable();
    // This ends because at least half the slots stay empty.
    for (size_t i = t.Start(type, kind);; i = (i + 1) & (t.slots.size() - 1)) {
        const Slot& s = t.slots[i];
        if (!s.type) return {};
        if (s.type == type && s.kind == kind) return {s.offset, true};
    }
}

void Remember(const std::type_info* type, const void* kind, std::ptrdiff_t offset) {
    Table& t = TheTable();
    // With 1024 slots, 512 entries fit; the 513th doubles the table first.
    if ((t.used + 1) * 2 > t.slots.size()) {
        std::vector<Slot> old = std::move(t.slots);
        t.slots = std::vector<Slot>(old.size() * 2);
        t.used = 0;
        for (const Slot& s : old)
            if (s.type) t.Put(s);
    }
    t.Put({type, kind, offset});
}

}  // namespace engine::cast_detail
