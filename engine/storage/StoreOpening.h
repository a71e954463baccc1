#pragma once
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace engine {

// Why a store file is not in full use. Only Damaged ever moves a file: every
// other fault leaves the file exactly as it was.
enum class StoreFault {
    None,         // opened for reading and writing
    Damaged,      // SQLite found the file damaged or not a database, its integrity check failed, or its
                  // size is not its page count times its page size: set aside, a fresh store started
    Locked,       // another process holds the store: nothing was read, the caller should not play on
    DiskFull,     // no room to write: the stored values were read, changes are kept in memory and retried
    ReadOnly,     // the folder or the file cannot be written: as DiskFull
    PathTooLong,  // longer than SQLite accepts: nothing could be read, the store lives in memory
    Unavailable,  // any other failure of the system: values read when possible, changes kept in memory
};

const char* ToString(StoreFault fault);

// What opening the game's store gave.
struct StoreOpening {
    std::unique_ptr<KeyValueStore> store;  // never null
    StoreFault fault = StoreFault::None;
    std::string reason;        // one line in words; empty for None
    std::string setAsidePath;  // where a damaged file went; empty unless Damaged
};

}  // namespace engine
