#include "engine/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {
namespace {
// Stored in the `type` column; values keep their type across restarts.
enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

std::string DatedAsideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Moves the file and its WAL companions aside; returns the new name of the main file.
std::string MoveAside(const std::string& path) {
    const std::string aside = DatedAsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) return "";
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path + suffix, ignored))
            std::filesystem::rename(path + suffix, aside + suffix, ignored);
    }
    return aside;
}
}  // namespace

SqliteKeyValueStore::~SqliteKeyValueStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    if (db_) sqlite3_close_v2(db_);
}

bool SqliteKeyValueStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool SqliteKeyValueStore::Prepare() {
    return sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
                              SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_,
                              nullptr) == SQLITE_OK;
}

bool SqliteKeyValueStore::LoadAll(std::string* error) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        *error = Message(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        switch (sqlite3_column_int(st, 1)) {
            case kInt: Preload(key, static_cast<int>(sqlite3_column_int64(st, 2))); break;
            case kFloat: Preload(key, static_cast<float>(sqlite3_column_double(st, 2))); break;
            case kString: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                Preload(key, std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2))));
                break;
            }
            default: Debug::Write(LogType::Warning, "[Storage] skipped a stored value of unknown type: " + key);
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        *error = Message(db_);
        return false;
    }
    return true;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    std::unique_ptr<SqliteKeyValueStore> s(new SqliteKeyValueStore());
    s->path_ = path;
    if (sqlite3_open_v2(path.c_str(), &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        *error = Message(s->db_);
        return nullptr;
    }
    sqlite3_busy_timeout(s->db_, 1000);
    // quick_check answers "ok" as its one row on a sound file; a damaged or
    // foreign file either fails the statement or answers something else.
    std::string check;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(s->db_, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        check = t ? t : "";
    } else {
        check = Message(s->db_);
    }
    sqlite3_finalize(st);
    if (check != "ok") {
        *error = "integrity check failed: " + check;
        return nullptr;
    }
    if (!s->Exec("PRAGMA journal_mode=WAL") || !s->Exec("PRAGMA synchronous=NORMAL") ||
        !s->Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                 "WITHOUT ROWID") ||
        !s->Prepare()) {
        *error = Message(s->db_);
        return nullptr;
    }
    if (!s->LoadAll(error)) return nullptr;
    return s;
}

std::unique_ptr<KeyValueStore> SqliteKeyValueStore::OpenOrRecover(const std::string& path) {
    std::string error;
    if (auto s = Open(path, &error)) return s;
    const std::string aside = MoveAside(path);
    if (aside.empty()) {
        Debug::Write(LogType::Error, "[Storage] cannot open " + path + " (" + error +
                                         ") and cannot move it aside: stored values are kept in memory only");
        return std::make_unique<MemoryKeyValueStore>();
    }
    Debug::Write(LogType::Error, "[Storage] cannot open " + path + " (" + error + "): moved it to " + aside +
                                     " and started a fresh store");
    if (auto s = Open(path, &error)) return s;
    Debug::Write(LogType::Error,
                 "[Storage] cannot create " + path + " (" + error + "): stored values are kept in memory only");
    return std::make_unique<MemoryKeyValueStore>();
}

bool SqliteKeyValueStore::Write(bool clearAll, const Changes& changes) {
    if (!Exec("BEGIN IMMEDIATE")) return false;
    bool ok = !clearAll || Exec("DELETE FROM prefs");
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* st = value ? upsert_ : remove_;
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const int* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int(st, 2, kInt);
                sqlite3_bind_int(st, 3, *i);
            } else if (const float* f = std::get_if<float>(&*value)) {
                sqlite3_bind_int(st, 2, kFloat);
                sqlite3_bind_double(st, 3, *f);
            } else {
                const std::string& s = std::get<std::string>(*value);
                sqlite3_bind_int(st, 2, kString);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    if (ok && Exec("COMMIT")) return true;
    Exec("ROLLBACK");
    return false;
}

}  // namespace engine
