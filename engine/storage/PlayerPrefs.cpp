/*
 * Forwards each call to the store current at that moment and holds no state of its own. The
 * getters share Read and the setters share Write, with the stored type chosen by the template
 * argument.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/storage/KeyValueStore.h"

namespace engine {
namespace {
template <class T>
T Read(const std::string& key, const T& defaultValue) {
    const KeyValueStore* store = KeyValueStore::Current();
    const KeyValueStore::Value* v = store ? store->Find(key) : nullptr;
    // get_if gives null for another type and nothing is converted: an int 3 read through GetFloat
    // yields the default.
    const T* typed = v ? std::get_if<T>(v) : nullptr;
    return typed ? *typed : defaultValue;
}
template <class T>
void Write(const std::string& key, T value) {
    if (KeyValueStore* store = KeyValueStore::Current()) store->Set(key, std::move(value));
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Read(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Write(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Read(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Write(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Write(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) {
    const KeyValueStore* store = KeyValueStore::Current();
    return store && store->Has(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (KeyValueStore* store = KeyValueStore::Current()) store->Delete(key);
}

void PlayerPrefs::DeleteAll() {
    if (KeyValueStore* store = KeyValueStore::Current()) store->DeleteAll();
}

void PlayerPrefs::Save() {
    // The result of Commit is dropped here; after a failure the changes stay pending in the store.
    if (KeyValueStore* store = KeyValueStore::Current()) store->Commit();
}

}  // namespace engine
