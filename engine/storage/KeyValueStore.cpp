/*
 * Keeps the live values in values_ and, beside them, the net change per key since the last commit
 * in pending_. Set and Delete update both, Commit hands pending_ and clearAll_ to the subclass's
 * Write, and only a success clears them. The installed store sits in one static slot.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"

namespace engine {
namespace {
std::unique_ptr<KeyValueStore>& slot() {
    static std::unique_ptr<KeyValueStore> current;
    // A static initialiser runs once, so the reset callback is registered a single time, on first
    // use.
    static const int resetId = Statics::Register([] { current.reset(); });
    (void)resetId;
    return current;
}
}  // namespace

const KeyValueStore::Value* KeyValueStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void KeyValueStore::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    // Variants of different types are unequal, so int 1 over float 1.0 still counts as a change.
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    pending_[key] = std::move(value);
}

void KeyValueStore::Delete(const std::string& key) {
    if (values_.erase(key) == 0) return;
    // After a DeleteAll the key is not in the file any more.
    if (clearAll_)
        pending_.erase(key);
    else
        pending_[key] = std::nullopt;
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    // Sets made after this collect in pending_ and are written after the clearing.
    clearAll_ = true;
}

bool KeyValueStore::Commit() {
    if (!HasPendingChanges()) return true;
    if (!Write(clearAll_, pending_)) {
        if (!lastCommitFailed_) {
            const std::string why = WriteFailure();
            Debug::Write(LogType::Error, "[Storage] commit failed" + (why.empty() ? "" : " (" + why + ")") +
                                             ": progress is not being saved; the changes are kept and retried");
        }
        lastCommitFailed_ = true;
        return false;
    }
    if (lastCommitFailed_) Debug::Write(LogType::Log, "[Storage] commit succeeded again: progress is being saved");
    lastCommitFailed_ = false;
    pending_.clear();
    clearAll_ = false;
    return true;
}

KeyValueStore* KeyValueStore::Current() { return slot().get(); }

KeyValueStore* KeyValueStore::Install(std::unique_ptr<KeyValueStore> store) {
    slot() = std::move(store);
    return slot().get();
}

std::unique_ptr<KeyValueStore> KeyValueStore::Uninstall() { return std::move(slot()); }

}  // namespace engine
