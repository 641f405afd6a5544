/*
 * Moves save text to and from disk and checks a list record's shape before a record is filled from
 * it. ReadSave chains the steps: ReadSaveText fetches the text, the caller's fill parses it, and a
 * failed fill ends in SetAside.
 */
#include "game/persistence/save_file.h"

#include "platform/core/debug.h"
#include "platform/storage/files.h"

namespace game {

SaveRead ReadSaveText(const std::string& path, std::string& text) {
    if (!engine::Files::Exists(path)) return SaveRead::Missing;
    engine::Result<std::string> read = engine::Files::ReadAllText(path);
    if (!read) {
        // Nothing to keep aside: the bytes cannot be had.
        engine::Debug::Log("Save file " + path + " cannot be read (" + read.error() + "); starting without it");
        return SaveRead::Unreadable;
    }
    text = std::move(read.value());
    return SaveRead::Loaded;
}

void SetAside(const std::string& path, const std::string& text, const std::string& reason) {
    const std::string aside = path + ".bad";
    // Writes the text already in memory and leaves the file at path alone. A failed copy changes
    // only the log line.
    engine::Status kept = engine::Files::WriteAllText(aside, text);
    engine::Debug::Log("Save file " + path + " cannot be parsed (" + reason + "); " +
                       (kept ? "kept as " + aside : "could not keep a copy: " + kept.error()) +
                       ", starting without it");
}

engine::Status WriteSaveText(const std::string& path, const std::string& text) {
    engine::Status s = engine::Files::WriteAllText(path, text);
    if (!s) engine::Debug::Log("Save file not written: " + s.error());
    return s;
}

// A document without the list passes, leaving the record's list to its default; a list such as
// [{}, 3] fails on its second entry.
engine::Status ReadListRecord(const std::string& text, const char* listMember, engine::JsonValue& document) {
    engine::Result<engine::JsonValue> parsed = engine::JsonValue::Parse(text);
    if (!parsed) return engine::Status::Error(parsed.error());
    if (!parsed->isObject()) return engine::Status::Error("expected a JSON object");
    const engine::JsonValue* list = parsed->Find(listMember);
    if (list && !list->isArray()) return engine::Status::Error(std::string("\"") + listMember + "\" is not a list");
    if (list)
        for (const engine::JsonValue& entry : list->items())
            if (!entry.isObject())
                return engine::Status::Error(std::string("an entry of \"") + listMember + "\" is not an object");
    // Moved last, since list points into parsed; on an error document stays untouched.
    document = std::move(parsed.value());
    return engine::Status::Ok();
}

}  // namespace game
