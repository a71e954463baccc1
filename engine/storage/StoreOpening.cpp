/*
 * Maps each store fault to a short fixed text.
 */
#include "engine/storage/StoreOpening.h"

namespace engine {

const char* ToString(StoreFault fault) {
    switch (fault) {
        case StoreFault::None: return "none";
        case StoreFault::Damaged: return "damaged";
        case StoreFault::Locked: return "locked";
        case StoreFault::DiskFull: return "disk full";
        case StoreFault::ReadOnly: return "read-only";
        case StoreFault::PathTooLong: return "path too long";
        case StoreFault::Unavailable: return "unavailable";
    }
    // Reached only by a value outside the enum, since every named fault returns above.
    return "unknown";
}

}  // namespace engine
