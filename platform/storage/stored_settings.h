// The stored settings: a persistent key-value store of integers and texts
// under text keys (`prefs.sqlite3` in the data folder). Every write is on disk
// before the call returns, or, inside a batch, when the batch ends: the
// writes of one batch reach the file together or not at all. A store that
// cannot be read or written keeps working in memory for the rest of the run
// and never deletes the file.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/core/status.h"

namespace engine {

class StoredSettings {
public:
    // Opens (or creates) the store file. Never fails: an unusable file
    // leaves a store that lives in memory only, with one line in the log;
    // openError() says whether SQLite could not open the file at all.
    explicit StoredSettings(const std::string& file);
    // A store that lives in memory only, with no log line (tests, tools).
    StoredSettings();
    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    // Reading a key that holds the other kind gives the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteAll();

    // Whether writes still reach the file.
    bool persistent() const { return db_ != nullptr; }
    // Empty unless the file could not be opened or created at all (a path
    // SQLite cannot use); a file that opens but is unusable is not this.
    const std::string& openError() const { return openError_; }

    // The writes made while a Batch lives are one transaction: a kill or a
    // power cut keeps all of them or none. Batches nest; the outermost one
    // commits when it ends. Reads see each write at once, as outside a batch.
    class Batch {
    public:
        explicit Batch(StoredSettings& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        StoredSettings& store_;
    };

    // The game's store, shared by every scene. In memory until OpenShared
    // is called with the data folder's file; an error when SQLite cannot
    // open that file (the store then works in memory, and the game refuses
    // to run on it).
    static StoredSettings& Shared();
    static Status OpenShared(const std::string& file);

    static constexpr const char* kFileName = "prefs.sqlite3";

private:
    struct Database;
    // A value the file holds that is neither an integer nor a text (a real,
    // a blob): the key exists, but reads of both kinds give the default.
    struct Other {};
    using Value = std::variant<int64_t, std::string, Other>;

    void LoadAll();
    void Store(const std::string& key, const Value& value);
    void Fallback(const std::string& why);
    bool Execute(const char* sql);
    void BeginBatch();
    void EndBatch();

    std::map<std::string, Value> values_;  // the truth for reads
    std::string file_;
    std::string openError_;
    std::unique_ptr<Database> db_;
    int batchDepth_ = 0;  // open batches; a transaction is open while above 0 and db_ is set
};

}  // namespace engine
