#include "platform/storage/stored_settings.h"

#include <sqlite3.h>

#include <unistd.h>

#include <limits>
#include <vector>

#include "platform/core/debug.h"
#include "platform/storage/storage_sync.h"

namespace engine {

struct StoredSettings::Database {
    sqlite3* handle = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* clear = nullptr;

    ~Database() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(clear);
        sqlite3_close(handle);
    }
    std::string Error() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }
};

namespace {

// Rollback journal with FULL sync: a write returns only after the journal
// and the database file have been fsynced and the journal removed, so the
// change is in prefs.sqlite3 itself and survives a kill or a power cut.
// (WAL would also be durable with FULL, but keeps recent writes in a side
// file that tools copying the store could miss.)
constexpr const char* kSetup =
    "PRAGMA journal_mode=DELETE;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);";

// This SQLite is built to read names that begin with "file:" as URIs, whose
// query can point the store elsewhere. An absolute path never begins so, and
// SQLite takes it as a plain file name whatever else it contains.
// ":memory:" is SQLite's own name for a store in memory (the tests use it):
// made absolute it would become a file in the working folder.
std::string AbsolutePath(const std::string& file) {
    if (file.empty() || file[0] == '/' || file == ":memory:") return file;
    std::vector<char> cwd(4096);
    if (!::getcwd(cwd.data(), cwd.size())) return "./" + file;
    return std::string(cwd.data()) + "/" + file;
}

}  // namespace

StoredSettings::StoredSettings() = default;

StoredSettings::StoredSettings(const std::string& file) : file_(file) {
    db_ = std::make_unique<Database>();
    int rc = sqlite3_open_v2(AbsolutePath(file).c_str(), &db_->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        openError_ = db_->Error();
        Fallback(openError_);
        return;
    }
    Database* db = db_.get();
    sqlite3_busy_timeout(db->handle, 2000);
    // Defensive mode refuses writes that could damage a database file whose
    // structure is broken, so an unreadable store is left as it was.
    sqlite3_db_config(db->handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    char* message = nullptr;
    if (sqlite3_exec(db->handle, kSetup, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string why = message ? message : db->Error();
        sqlite3_free(message);
        Fallback(why);
        return;
    }
    if (sqlite3_prepare_v2(db->handle, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &db->upsert,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db->handle, "DELETE FROM prefs", -1, &db->clear, nullptr) != SQLITE_OK) {
        Fallback(db->Error());
        return;
    }
    LoadAll();
}

// Closing the file with a batch open rolls its writes back: the file keeps
// what the last finished batch left.
StoredSettings::~StoredSettings() = default;

void StoredSettings::Fallback(const std::string& why) {
    db_.reset();  // rolls back an open batch: its writes reach the file all or none
    Debug::Log("Stored settings: cannot use " + file_ + " (" + why + "); keeping settings in memory for this run");
}

void StoredSettings::LoadAll() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_->handle, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK)
        return Fallback(db_->Error());
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select, 0);
        if (!key) continue;
        std::string k(reinterpret_cast<const char*>(key), static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER:
                values_[k] = static_cast<int64_t>(sqlite3_column_int64(select, 1));
                break;
            case SQLITE_TEXT: {
                const unsigned char* text = sqlite3_column_text(select, 1);
                values_[k] = std::string(reinterpret_cast<const char*>(text),
                                         static_cast<size_t>(sqlite3_column_bytes(select, 1)));
                break;
            }
            default:
                values_[k] = Other{};
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        values_.clear();
        Fallback(db_->Error());
    }
}

bool StoredSettings::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_->handle, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    std::string why = message ? message : db_->Error();
    sqlite3_free(message);
    Fallback(why);
    return false;
}

void StoredSettings::BeginBatch() {
    // IMMEDIATE takes the write lock now, so the batch never fails halfway
    // for want of it.
    if (batchDepth_++ == 0 && db_) Execute("BEGIN IMMEDIATE");
}

void StoredSettings::EndBatch() {
    if (--batchDepth_ == 0 && db_ && Execute("COMMIT")) SyncDataFolder();
}

StoredSettings::Batch::Batch(StoredSettings& store) : store_(store) { store_.BeginBatch(); }
StoredSettings::Batch::~Batch() { store_.EndBatch(); }

void StoredSettings::Store(const std::string& key, const Value& value) {
    values_[key] = value;
    if (!db_) return;
    sqlite3_stmt* s = db_->upsert;
    sqlite3_reset(s);
    // Keys come from content: bound as parameters, never part of the SQL text.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int64_t>(&value)) {
        sqlite3_bind_int64(s, 2, *i);
    } else if (auto* t = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(s, 2, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) return Fallback(db_->Error());
    // Committed (inside a batch: at its end): make it last in the browser too.
    if (batchDepth_ == 0) SyncDataFolder();
}

int StoredSettings::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* i = std::get_if<int64_t>(&it->second);
    if (!i) return defaultValue;
    // The game keeps 32-bit values; a wider one written by a tool is clamped.
    if (*i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (*i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(*i);
}

std::string StoredSettings::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* t = std::get_if<std::string>(&it->second);
    return t ? *t : defaultValue;
}

void StoredSettings::SetInt(const std::string& key, int value) { Store(key, static_cast<int64_t>(value)); }
void StoredSettings::SetString(const std::string& key, const std::string& value) { Store(key, value); }
bool StoredSettings::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void StoredSettings::DeleteAll() {
    values_.clear();
    if (!db_) return;
    sqlite3_reset(db_->clear);
    int rc = sqlite3_step(db_->clear);
    sqlite3_reset(db_->clear);
    if (rc != SQLITE_DONE) return Fallback(db_->Error());
    SyncDataFolder();
}

namespace {
std::unique_ptr<StoredSettings>& SharedStore() {
    static std::unique_ptr<StoredSettings> store = std::make_unique<StoredSettings>();
    return store;
}
}  // namespace

StoredSettings& StoredSettings::Shared() { return *SharedStore(); }
Status StoredSettings::OpenShared(const std::string& file) {
    SharedStore() = std::make_unique<StoredSettings>(file);
    const std::string& error = SharedStore()->openError();
    if (!error.empty()) return Status::Error("cannot open the stored settings " + file + ": " + error);
    return Status::Ok();
}

}  // namespace engine
