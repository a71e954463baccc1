/*
 * Keeps the key-value table in a SQLite file and finds a way to play on when that file cannot be
 * used. OpenOrRecover takes the lock and calls Open, which connects, checks the file and loads
 * every row of a known type into memory; Classify turns an SQLite error into the fault that picks
 * the next step. Damage moves the file aside and starts a fresh one, a fault of the system leads
 * to reading only, and the last resort is a store in memory. Later Write puts each commit into one
 * transaction, first reopening the file if it was opened for reading only.
 */
#include "engine/storage/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/WallClock.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {
namespace {
// Stored in the `type` column; values keep their type across restarts.
enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

// SQLite leaves the handle null when it could not allocate one.
std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

std::string SystemWords(int err) { return err ? std::string(std::strerror(err)) : std::string(); }

// The system's error behind SQLite's last failure. SQLite reads errno only
// after it has unwound (when it may be gone), so the files' own records of
// their last error are asked too: the WAL's first, where commits write.
int LastSystemError(sqlite3* db) {
    if (!db) return 0;
    int err = sqlite3_system_errno(db);
    sqlite3_file* journal = nullptr;
    // pMethods is null while the journal file is not open, so it must be tested before the call
    // through it.
    if (!err && sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK && journal &&
        journal->pMethods)
        journal->pMethods->xFileControl(journal, SQLITE_FCNTL_LAST_ERRNO, &err);
    if (!err) sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &err);
    return err;
}

// Sorts a failed SQLite call into a fault, with words for the player. Only
// SQLite's own verdict on the file (corrupt, not a database) counts as damage.
StoreFault Classify(sqlite3* db, int rc, std::string* words) {
    // The low byte of an extended code is its primary code: 1544 (read-only directory) & 0xff is
    // 8, SQLITE_READONLY. With a handle its own last error is used and rc is ignored, so no other
    // call on the connection may come between the failure and this one.
    const int primary = (db ? sqlite3_extended_errcode(db) : rc) & 0xff;
    const int err = LastSystemError(db);
    const std::string sqliteWords = Message(db);
    const std::string sys = SystemWords(err);
    const std::string detail = sys.empty() ? sqliteWords : sqliteWords + ": " + sys;
    if (primary == SQLITE_CORRUPT) {
        *words = "the file is damaged (" + sqliteWords + ")";
        return StoreFault::Damaged;
    }
    if (primary == SQLITE_NOTADB) {
        *words = "the file is not a database";
        return StoreFault::Damaged;
    }
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        *words = "another process holds the store (" + sqliteWords + ")";
        return StoreFault::Locked;
    }
    if (primary == SQLITE_FULL || err == ENOSPC || err == EFBIG || err == EDQUOT) {
        *words = "the disk is full (" + detail + ")";
        return StoreFault::DiskFull;
    }
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || err == EROFS || err == EACCES || err == EPERM) {
        *words = "the data folder or the store file cannot be written (" + detail + ")";
        return StoreFault::ReadOnly;
    }
    *words = "the store cannot be used (" + detail + ")";
    return StoreFault::Unavailable;
}

// "file:" URI of a path, for the immutable reading.
std::string FileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        // '?' and '#' would end the path and '%' would start an escape. A '%' becomes "%25" and
        // the two UTF-8 bytes of an accented e become "%C3%A9". The loop variable is unsigned so
        // that c >> 4 stays within the table.
        if (c == '?' || c == '#' || c == '%' || c < 0x20 || c >= 0x7f) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

std::uintmax_t FileSize(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A missing file counts as empty; CheckSize relies on that for an absent WAL.
    return ec ? 0 : size;
}

std::string DatedAsideName(const std::string& path) {
    // Local time: the stamp is for a person reading the folder.
    std::time_t now = std::chrono::system_clock::to_time_t(engine::WallClock::Now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    std::error_code ec;
    // Two moves within one second get the same stamp, so a number is added: "-1", then "-2". An
    // error from exists reads as false and ends the loop.
    for (int n = 1; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Moves the file and its WAL companions aside; returns the new name of the main file.
std::string MoveAside(const std::string& path) {
    const std::string aside = DatedAsideName(path);
    std::error_code ec;
    // The main file goes first: if it cannot be moved, nothing has changed and the empty name says
    // so. The companions follow it, so that the fresh store does not meet the old WAL under its
    // own name. The failed connection must be closed by now.
    std::filesystem::rename(path, aside, ec);
    if (ec) return "";
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path + suffix, ignored))
            std::filesystem::rename(path + suffix, aside + suffix, ignored);
    }
    return aside;
}

std::size_t FullPathBytes(const std::string& path) {
    std::error_code ec;
    const auto full = std::filesystem::absolute(path, ec);
    return ec ? path.size() : full.string().size();
}

std::unique_ptr<KeyValueStore> InMemory() { return std::make_unique<MemoryKeyValueStore>(); }
}  // namespace

SqliteKeyValueStore::~SqliteKeyValueStore() { Close(); }

void SqliteKeyValueStore::Close() {
    // Statements go before their connection, which close_v2 would otherwise keep alive until they
    // are finalized. Finalizing null does nothing, and the members are set to null, so a second
    // Close is harmless.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteKeyValueStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool SqliteKeyValueStore::Prepare() {
    // Needs the prefs table to exist. Write depends on the parameter order: 1 key, 2 type, 3
    // value.
    return sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
                              SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_,
                              nullptr) == SQLITE_OK;
}

bool SqliteKeyValueStore::CheckIntegrity(std::string* error, StoreFault* fault) {
    // The full check: a store of the game's size takes well under a millisecond
    // (bench_storage), and quick_check misses damage inside the values' pages.
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr);
    std::vector<std::string> problems;
    bool ok = false;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const std::string row = t ? t : "";
            if (row == "ok") {
                ok = true;
                continue;
            }
            // A row may hold several lines, each one problem; "*** in database main ***" is a heading.
            std::size_t start = 0;
            while (start <= row.size()) {
                const std::size_t end = row.find('\n', start);
                const std::string line = row.substr(start, end == std::string::npos ? end : end - start);
                if (!line.empty() && line.rfind("*** in database ", 0) != 0) problems.push_back(line);
                if (end == std::string::npos) break;
                start = end + 1;
            }
        }
    }
    // SQLITE_DONE is the only regular end of the loop. Anything else is an error of the check
    // itself, which Classify may find to be a lock or a system fault rather than damage.
    if (rc != SQLITE_DONE) {
        *fault = Classify(db_, rc, error);
        sqlite3_finalize(st);
        return false;
    }
    sqlite3_finalize(st);
    if (ok && problems.empty()) return true;
    *fault = StoreFault::Damaged;
    *error = "integrity check failed: " + (problems.empty() ? std::string("no verdict") : problems.front());
    // Three problems read as the first one "(and 2 more problems)".
    if (problems.size() > 1) *error += " (and " + std::to_string(problems.size() - 1) + " more problems)";
    return false;
}

bool SqliteKeyValueStore::CheckSize(std::string* error, StoreFault* fault) {
    // Compare the main file only once the WAL is in it; a WAL that cannot be
    // folded in now (full disk, a reader elsewhere) leaves the size unjudged.
    if (access_ == Access::ReadWrite) {
        sqlite3_stmt* st = nullptr;
        bool folded = false;
        if (sqlite3_prepare_v2(db_, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            folded = sqlite3_column_int(st, 0) == 0;
        sqlite3_finalize(st);
        if (!folded) return true;
    } else if (FileSize(path_ + "-wal") != 0) {
        return true;
    }
    auto pragmaInt = [&](const char* sql, long long* out) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        // rc ends as SQLITE_ROW only when both the prepare and the step worked.
        if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) *out = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return rc == SQLITE_ROW;
    };
    long long pages = 0, pageSize = 0;
    if (!pragmaInt("PRAGMA page_count", &pages) || !pragmaInt("PRAGMA page_size", &pageSize)) {
        *fault = Classify(db_, sqlite3_errcode(db_), error);
        return false;
    }
    const auto size = static_cast<long long>(FileSize(path_));
    // With 5 pages of 4096 bytes the file must be exactly 20480 bytes; 20000 counts as damage.
    if (size == pages * pageSize) return true;
    *fault = StoreFault::Damaged;
    *error = "the file is " + std::to_string(size) + " bytes long, not " + std::to_string(pages) + " pages of " +
             std::to_string(pageSize) + " bytes (" + std::to_string(pages * pageSize) + "): it was cut short or grown";
    return false;
}

bool SqliteKeyValueStore::Connect(Access access, std::string* error, StoreFault* fault) {
    access_ = access;
    int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    std::string name = path_;
    if (access == Access::Immutable) {
        flags |= SQLITE_OPEN_URI;
        name = FileUri(path_);
    }
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    // SQLite usually hands out a handle even when opening fails. It stays in db_ so that Classify
    // can read the error and the destructor can close it.
    if (rc != SQLITE_OK) {
        *fault = Classify(db_, rc, error);
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite quietly falls back to reading when the file cannot be opened for writing.
    if (access == Access::ReadWrite && sqlite3_db_readonly(db_, "main") == 1) {
        // Ask the system why, without changing the file.
        const int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
        const int err = fd < 0 ? errno : 0;
        if (fd >= 0) ::close(fd);
        *fault = StoreFault::ReadOnly;
        *error = "the data folder or the store file cannot be written" +
                 (err ? " (" + SystemWords(err) + ")" : std::string());
        return false;
    }
    // The content is checked before the journal mode is changed, so a file found damaged here is
    // refused before the statements below can alter it. The size check comes after the switch
    // because it folds the WAL in.
    if (!CheckIntegrity(error, fault)) return false;
    if (access == Access::ReadWrite && !Exec("PRAGMA journal_mode=WAL")) {
        *fault = Classify(db_, sqlite3_errcode(db_), error);
        return false;
    }
    if (!CheckSize(error, fault)) return false;
    // A reading connection stops here: creating the table and preparing the write statements are
    // for a writer only.
    if (access != Access::ReadWrite) return true;
    // In WAL mode NORMAL does not sync on each commit: a power cut can undo the latest ones but
    // leaves the file consistent. The value column has no declared type, so integers, floats and
    // text are stored as bound.
    if (!Exec("PRAGMA synchronous=NORMAL") ||
        !Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
              "WITHOUT ROWID") ||
        !Prepare()) {
        *fault = Classify(db_, sqlite3_errcode(db_), error);
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::LoadAll(std::string* error, StoreFault* fault) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        // A file that reads only and was never given the table holds no values.
        if (access_ != Access::ReadWrite && std::string(Message(db_)).rfind("no such table", 0) == 0) return true;
        *fault = Classify(db_, rc, error);
        return false;
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The byte count is asked after the text, when it refers to the UTF-8 form, and it keeps
        // keys with embedded zero bytes whole.
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        switch (sqlite3_column_int(st, 1)) {
            case kInt: Preload(key, static_cast<int>(sqlite3_column_int64(st, 2))); break;
            // SQLite holds a double; every finite float fits one exactly, so the cast back returns
            // the value that was saved.
            case kFloat: Preload(key, static_cast<float>(sqlite3_column_double(st, 2))); break;
            case kString: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                Preload(key, std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2))));
                break;
            }
            default: Debug::Write(LogType::Warning, "[Storage] skipped a stored value of unknown type: " + key);
        }
    }
    if (rc != SQLITE_DONE) *fault = Classify(db_, rc, error);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path, std::string* error,
                                                               StoreFault* fault, Access access) {
    std::string ignoredError;
    StoreFault ignoredFault = StoreFault::None;
    if (!error) error = &ignoredError;
    if (!fault) fault = &ignoredFault;
    std::unique_ptr<SqliteKeyValueStore> s(new SqliteKeyValueStore());
    s->path_ = path;
    // Dropping s on failure closes its connection, which lets OpenOrRecover rename the file or
    // open it again.
    if (!s->Connect(access, error, fault) || !s->LoadAll(error, fault)) return nullptr;
    return s;
}

// Each path out of here sets a store, so the caller can play on and learns from fault and reason
// what went wrong.
StoreOpening SqliteKeyValueStore::OpenOrRecover(const std::string& path) {
    StoreOpening out;
    auto inMemory = [&](StoreFault fault, const std::string& reason) {
        Debug::Write(LogType::Error, "[Storage] progress is not being saved: " + reason +
                                         "; stored values are kept in memory only");
        out.store = InMemory();
        out.fault = fault;
        out.reason = reason;
        return std::move(out);
    };
    const std::size_t bytes = FullPathBytes(path);
    if (bytes > kMaxPathBytes)
        return inMemory(StoreFault::PathTooLong, "the store path " + path + " is " + std::to_string(bytes) +
                                                     " bytes long in full; SQLite accepts at most " +
                                                     std::to_string(kMaxPathBytes));

    StoreLock lock;
    std::string why;
    // Taken before the file is opened, because the recovery below may rename it. Only a lock held
    // elsewhere stops the opening; after any other result it goes on.
    if (lock.Acquire(path + ".lock", &why) == StoreLock::Result::HeldElsewhere) {
        out.store = InMemory();
        out.fault = StoreFault::Locked;
        out.reason = "another running copy holds " + path + ".lock";
        return out;
    }

    std::string error;
    StoreFault fault = StoreFault::None;
    auto s = Open(path, &error, &fault);
    if (!s && fault == StoreFault::Damaged) {
        const std::string aside = MoveAside(path);
        if (aside.empty()) return inMemory(StoreFault::Damaged, error + ", and it cannot be moved aside");
        Debug::Write(LogType::Error, "[Storage] " + path + ": " + error + ": moved it to " + aside +
                                         " and started a fresh store");
        out.setAsidePath = aside;
        // The second Open may overwrite error, while the caller is to hear of the first damage
        // even though the fresh store works.
        const std::string damage = error;
        s = Open(path, &error, &fault);
        if (s) {
            s->lock_ = std::move(lock);
            out.store = std::move(s);
            out.fault = StoreFault::Damaged;
            out.reason = damage;
            return out;
        }
        return inMemory(fault, "a fresh store cannot be made: " + error);
    }
    if (s) {
        s->lock_ = std::move(lock);
        out.store = std::move(s);
        return out;
    }
    // A busy file is neither moved nor read: the store in memory goes out without a log line, and
    // the caller has the fault and the reason.
    if (fault == StoreFault::Locked) {
        out.store = InMemory();
        out.fault = fault;
        out.reason = path + ": " + error;
        return out;
    }
    // A fault of the system: read what is there without changing it, and play on.
    for (Access reading : {Access::ReadOnly, Access::Immutable}) {
        std::string readError;
        StoreFault readFault = StoreFault::None;
        s = Open(path, &readError, &readFault, reading);
        if (!s) continue;
        s->lock_ = std::move(lock);
        // The reason kept is why writing failed, not readError, since Commit logs it through
        // WriteFailure.
        s->writeFailure_ = error;
        s->nextReopen_ = std::chrono::steady_clock::now() + kReopenInterval;
        s->MarkFailureReported();
        Debug::Write(LogType::Error, "[Storage] progress is not being saved: " + error +
                                         "; playing on with the stored values, changes are kept in memory and "
                                         "retried");
        out.store = std::move(s);
        out.fault = fault;
        out.reason = error;
        return out;
    }
    return inMemory(fault, error);
}

bool SqliteKeyValueStore::ReopenForWriting() {
    const auto now = std::chrono::steady_clock::now();
    if (now < nextReopen_) return false;
    // Set before the attempt, so failures are spaced out too; otherwise each commit with pending
    // changes would open and check the file again.
    nextReopen_ = now + kReopenInterval;
    std::unique_ptr<SqliteKeyValueStore> fresh(new SqliteKeyValueStore());
    fresh->path_ = path_;
    StoreFault fault = StoreFault::None;
    std::string error;
    if (!fresh->Connect(Access::ReadWrite, &error, &fault)) {
        writeFailure_ = error;
        return false;
    }
    // The old connection is given up only once the new one is complete. Close leaves null members,
    // so the swaps hand nulls to fresh and its destructor closes nothing. The values in memory are
    // not reloaded: they are newer than the file, and the caller writes the pending changes next.
    Close();
    std::swap(db_, fresh->db_);
    std::swap(upsert_, fresh->upsert_);
    std::swap(remove_, fresh->remove_);
    access_ = Access::ReadWrite;
    return true;
}

bool SqliteKeyValueStore::Write(bool clearAll, const Changes& changes) {
    if (access_ != Access::ReadWrite && !ReopenForWriting()) return false;
    // IMMEDIATE takes the write lock at the start, so a busy file shows up here, before any row is
    // touched.
    if (!Exec("BEGIN IMMEDIATE")) {
        Classify(db_, sqlite3_errcode(db_), &writeFailure_);
        return false;
    }
    // Clearing comes first because changes holds what was set after DeleteAll: with a = 1 set
    // afterwards, only a is left in the table.
    bool ok = !clearAll || Exec("DELETE FROM prefs");
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* st = value ? upsert_ : remove_;
        // SQLITE_STATIC makes no copy of the bytes. They belong to changes, which outlives the
        // step, and the bindings are cleared before the statement is used again.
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
    // Read before the rollback, whose own result would replace the error. Only the words are
    // needed, so the returned fault is dropped.
    Classify(db_, sqlite3_errcode(db_), &writeFailure_);
    // A failed commit can leave the transaction open, and the next BEGIN would then fail. If
    // SQLite has already rolled back, this fails without effect.
    Exec("ROLLBACK");
    return false;
}

}  // namespace engine
