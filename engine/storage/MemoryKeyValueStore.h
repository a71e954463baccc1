#pragma once
#include <cstddef>

#include "engine/storage/KeyValueStore.h"

namespace engine {

// A store that lives only in memory (tests, and the last resort when no file
// can be used). Commits always succeed.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    std::size_t commits() const { return commits_; }

protected:
    bool Write(bool clearAll, const Changes& changes) override;

private:
    std::size_t commits_ = 0;
};

}  // namespace engine
