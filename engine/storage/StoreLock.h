#pragma once
#include <string>

namespace engine {

// An exclusive lock on a lock file beside the store, so that two running
// copies of the game never share one store. The lock is the kernel's (flock):
// it goes when the holder closes it or dies, so a crashed copy never blocks
// the next start. The lock file itself stays; it holds no data.
class StoreLock {
public:
    enum class Result {
        Held,           // this process holds the lock
        HeldElsewhere,  // another process (or another StoreLock in this one) holds it
        NoLockFile,     // the lock file cannot be made or opened (read-only or full folder): nothing is held
    };

    StoreLock() = default;
    ~StoreLock();
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Tries once, without waiting. `why` (optional, out) gets the system's words
    // when the result is not Held.
    Result Acquire(const std::string& lockPath, std::string* why = nullptr);
    bool held() const { return fd_ >= 0; }
    void Release();

private:
    int fd_ = -1;
};

}  // namespace engine
