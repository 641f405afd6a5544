// The stored settings: a persistent key-value store of integers and texts
// under text keys (`prefs.sqlite3` in the data folder). Every write is on disk
// before the call returns. A store that cannot be opened or written keeps
// working in memory for the rest of the run and never deletes the file.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class StoredSettings {
public:
    // Opens (or creates) the store file. Never fails: an unusable file
    // leaves a store that lives in memory only, with one line in the log.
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

    // The game's store, shared by every scene. In memory until Open is
    // called with the data folder's file.
    static StoredSettings& Shared();
    static void OpenShared(const std::string& file);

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

    std::map<std::string, Value> values_;  // the truth for reads
    std::string file_;
    Database* db_ = nullptr;
};

}  // namespace engine
