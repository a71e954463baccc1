#pragma once
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store in one SQLite file (WAL journal, synchronous=NORMAL: a committed
// frame survives a crash of the process; a power cut may lose the last ones).
// Every value is loaded at open; commits write only what changed.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    // Opens (or creates) the file and checks its integrity. Null, with *error
    // set, when the file cannot be used as it is.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path, std::string* error = nullptr);

    // Never fails: a file that cannot be opened or fails its check is moved
    // aside as "<path>.corrupt-YYYYMMDD-HHMMSS" (with an error line) and a fresh
    // one is made; when even that is impossible the store lives in memory.
    static std::unique_ptr<KeyValueStore> OpenOrRecover(const std::string& path);

    const std::string& path() const { return path_; }

protected:
    bool Write(bool clearAll, const Changes& changes) override;

private:
    SqliteKeyValueStore() = default;
    bool Exec(const char* sql);
    bool Prepare();
    bool LoadAll(std::string* error);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

}  // namespace engine
