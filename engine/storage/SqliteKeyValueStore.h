#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoreLock.h"
#include "engine/storage/StoreOpening.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store in one SQLite file (WAL journal, synchronous=NORMAL: a committed
// frame survives a crash of the process; a power cut may lose the last ones).
// Every value is loaded at open; commits write only what changed.
//
// Opening runs SQLite's full integrity check and compares the file's size with
// its page count times its page size (after a checkpoint, so the WAL is
// accounted for). Only a file that fails one of these, or that SQLite reports
// as damaged or not a database, is ever set aside; a fault of the system (a
// lock, a full disk, a read-only folder, a WAL that cannot be opened) leaves
// the file untouched.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    // How the file is reached. Immutable reads the main file with no locks and
    // no WAL: the last way to read a folder in which nothing can be made.
    enum class Access { ReadWrite, ReadOnly, Immutable };

    // Longest full path SQLite opens, in bytes: its unix file layer takes 512
    // and keeps 8 of them for the "-journal" suffix.
    static constexpr std::size_t kMaxPathBytes = 504;
    // A reader or writer elsewhere may hold the file this long before a statement gives up.
    static constexpr int kBusyTimeoutMs = 1000;
    // A store that cannot write tries to reopen its file for writing at most this often.
    static constexpr std::chrono::milliseconds kReopenInterval{1000};

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    // Opens (or, for ReadWrite, creates) the file, checks it and loads every
    // value. Null when the file cannot be used that way; then *error (optional,
    // out) says why in one line and *fault (optional, out) says what kind of
    // fault it is (never None). Takes no process lock.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path, std::string* error = nullptr,
                                                     StoreFault* fault = nullptr, Access access = Access::ReadWrite);

    // The game's way in; never gives a null store. Takes the process lock
    // "<path>.lock" first (held by the store): Locked when another process
    // holds it or the file, and then nothing is read. A damaged file is moved
    // aside as "<path>.corrupt-YYYYMMDD-HHMMSS" (with its WAL companions) and a
    // fresh one made. On a full disk, a read-only folder or another fault of
    // the system the file is left alone: the values are read (read-only, or as
    // an unchanging file) when possible, changes are kept in memory and
    // retried, and one error line says why progress is not being saved. Every
    // fault but Locked is logged once.
    static StoreOpening OpenOrRecover(const std::string& path);

    const std::string& path() const { return path_; }
    Access access() const { return access_; }

protected:
    bool Write(bool clearAll, const Changes& changes) override;
    std::string WriteFailure() const override { return writeFailure_; }

private:
    SqliteKeyValueStore() = default;
    // Opens path_ with `access` and checks it; on failure fills error and fault.
    bool Connect(Access access, std::string* error, StoreFault* fault);
    bool Exec(const char* sql);
    bool Prepare();
    bool LoadAll(std::string* error, StoreFault* fault);
    bool CheckIntegrity(std::string* error, StoreFault* fault);
    bool CheckSize(std::string* error, StoreFault* fault);
    // A store that reads only: reconnects for writing when the interval has passed.
    bool ReopenForWriting();
    void Close();

    std::string path_;
    Access access_ = Access::ReadWrite;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    StoreLock lock_;
    std::string writeFailure_;
    std::chrono::steady_clock::time_point nextReopen_{};
};

}  // namespace engine
