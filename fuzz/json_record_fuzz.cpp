// Feeds arbitrary bytes to the JSON reader: it must answer with a value or
// an error, never crash, and what it accepts must survive a write and a
// second read unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/json_record.h"

namespace {

// Checks the JSON reader in two ways: the input is parsed as a free value, then read into a record
// with typed fields, and both must survive being written and read again. A broken rule ends in
// abort, which the fuzzer reports as a crash.
enum class Kind { A = 0, B = 1, C = 2 };

struct Entry {
    std::string itemName;
    int price = 0;
    bool isBought = false;
    Kind type = Kind::A;
    float percentage = 0;
    // Names each field once for whatever visitor is passed; the fields go by reference, so a
    // visitor can fill them as well as read them.
    template <class V>
    void Visit(V& v) {
        v("itemName", itemName);
        v("price", price);
        v("isBought", isBought);
        v("type", type);
        v("percentage", percentage);
    }
};

struct Record {
    float versionNumber = 0;
    double ratio = 0;
    int64_t big = 0;
    uint16_t small = 0;
    std::string name;
    std::optional<Entry> selected;
    std::vector<Entry> entries;
    std::vector<int> levels;
    template <class V>
    void Visit(V& v) {
        v("versionNumber", versionNumber);
        v("ratio", ratio);
        v("big", big);
        v("small", small);
        v("name", name);
        v("selected", selected);
        v("entries", entries);
        v("levels", levels);
    }
};

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    auto parsed = engine::JsonValue::Parse(text);
    if (parsed) {
        auto again = engine::JsonValue::Parse(parsed->Dump());
        // Must come before the comparison, which dereferences the second result.
        Require(again.ok());
        Require(*again == *parsed);
    } else {
        Require(!parsed.error().empty());
    }

    Record record;
    engine::Status read = engine::ReadRecord(text, record);
    // Reading succeeds exactly when the text parses to an object: [1] must fail, while {} and even
    // {"small":"x"} must succeed.
    Require(read.ok() == (parsed.ok() && parsed->isObject()));
    for (bool omit : {false, true}) {
        std::string written = engine::WriteRecord(record, {.omitDefaults = omit});
        // A fresh record each pass, so fields left out as defaults come back from the initialisers
        // and not from an earlier read.
        Record back;
        Require(engine::ReadRecord(written, back).ok());
        Require(engine::WriteRecord(back, {.omitDefaults = omit}) == written);
    }
    return 0;
}
