// Reading and writing the save files in the data folder. A write replaces
// the whole file atomically (the storage layer's temporary file, flush and
// rename), so a crash leaves the old or the new file, never a torn one. A
// file that is there but cannot be read as its record is kept aside as
// NAME.bad, said once in the debug log, and treated as missing, so the game
// still starts and the player's data stays on disk for recovery.
#pragma once

#include <string>

#include "platform/storage/json_record.h"

namespace game {

enum class SaveRead { Loaded, Missing, Unreadable };

// The text of a save file that exists, or a reason it cannot be read.
SaveRead ReadSaveText(const std::string& path, std::string& text);
// The file is kept aside and the reason logged: one line naming the file.
void SetAside(const std::string& path, const std::string& text, const std::string& reason);
// Whole-file write; a failure is logged with the file's name and returned.
engine::Status WriteSaveText(const std::string& path, const std::string& text);

// `Fill` parses the text into the record and says why it cannot.
template <class Record, class Fill>
SaveRead ReadSave(const std::string& path, Record& record, Fill fill) {
    std::string text;
    SaveRead r = ReadSaveText(path, text);
    if (r != SaveRead::Loaded) return r;
    Record parsed;
    engine::Status s = fill(text, parsed);
    if (!s) {
        SetAside(path, text, s.error());
        return SaveRead::Unreadable;
    }
    record = std::move(parsed);
    return SaveRead::Loaded;
}

// A record whose one member is a list: the document must be an object and
// the list, when present, an array; anything else is not this file.
engine::Status ReadListRecord(const std::string& text, const char* listMember, engine::JsonValue& document);

}  // namespace game
