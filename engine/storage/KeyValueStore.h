#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// The persistent key-value store: 32-bit integers, floats and strings in one
// namespace. Reads and writes go to an in-memory table; the changes since the
// last commit are written by Commit in one transaction, so a crash loses at
// most the uncommitted ones. One store is current (Install); PlayerPrefs uses it.
class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    virtual ~KeyValueStore() = default;

    // Null when the key is absent.
    const Value* Find(const std::string& key) const;
    void Set(const std::string& key, Value value);
    bool Has(const std::string& key) const { return values_.count(key) != 0; }
    void Delete(const std::string& key);
    void DeleteAll();
    std::size_t size() const { return values_.size(); }
    // Every value, by key (a recording keeps the store it started from).
    const std::map<std::string, Value>& values() const { return values_; }

    // Writes every change since the last successful commit in one transaction.
    // On failure the changes stay pending (retried by the next commit) and one
    // error line, with the reason, is logged until a commit succeeds again.
    bool Commit();
    bool HasPendingChanges() const { return clearAll_ || !pending_.empty(); }

    // The current store (null when none is installed). The store is owned here
    // until it is replaced or uninstalled; a test world reset uninstalls it.
    static KeyValueStore* Current();
    static KeyValueStore* Install(std::unique_ptr<KeyValueStore> store);
    static std::unique_ptr<KeyValueStore> Uninstall();

protected:
    KeyValueStore() = default;
    // A value as loaded from the backing file, not a change.
    void Preload(const std::string& key, Value value) { values_[key] = std::move(value); }

    // key -> new value, or nullopt for a deletion.
    using Changes = std::map<std::string, std::optional<Value>>;
    // Persists the changes atomically; clearAll first removes every stored key.
    virtual bool Write(bool clearAll, const Changes& changes) = 0;
    // Why the last Write failed, in words (empty: no reason known).
    virtual std::string WriteFailure() const { return {}; }
    // The reason progress is not saved has been said already (at open): the
    // next failing commit stays quiet, a succeeding one says saving is back.
    void MarkFailureReported() { lastCommitFailed_ = true; }

private:
    std::map<std::string, Value> values_;
    Changes pending_;
    bool clearAll_ = false;
    bool lastCommitFailed_ = false;
};

}  // namespace engine
