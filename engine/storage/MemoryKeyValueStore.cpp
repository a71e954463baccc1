/*
 * Counts commits and drops the changes, as values_ already has them.
 */
#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {

bool MemoryKeyValueStore::Write(bool, const Changes&) {
    ++commits_;
    return true;
}

}  // namespace engine
