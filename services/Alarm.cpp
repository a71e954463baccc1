/*
 * Keeps the reminder list in memory and mirrors it to PlayerPrefs as a JSON array. Methods reach
 * the list through Loaded(), which parses the store on first use; a change then edits the list,
 * passes the matching call to AlarmAndroid and rewrites the array with Save(). A second record,
 * PREFIX + key, maps a caller's key to its identifier and has to be kept in step with the array.
 * Save() only sets the string, so the keyed methods call PlayerPrefs::Save() themselves once both
 * records are updated.
 */
#include "services/Alarm.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/WallClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/AlarmAndroid.h"
#include "services/ServiceClockTarnwick.h"

using engine::PlayerPrefs;

Alarm::State& Alarm::Loaded() {
    State& s = const_cast<State&>(state_.get());
    if (s.loaded) return s;
    // Set before parsing, so an empty or damaged store counts as loaded and is not parsed or
    // warned about again until Reload().
    s.loaded = true;
    s.entrys.clear();
    const std::string text = PlayerPrefs::GetString(kStoreKey, "");
    if (text.empty()) return s;
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // catches.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        engine::Debug::LogWarning("Alarm: the stored registry is damaged (not a JSON array); it reads as empty");
        return s;
    }
    std::set<int> seen;
    int bad = 0, duplicates = 0;
    for (const auto& item : doc) {
        // A missing text field reads as null through value() and fails is_string(), so absent and
        // wrongly typed fields are dropped alike.
        if (!item.is_object() || !item.contains("index") || !item["index"].is_number_integer() ||
            !item.value("title", nlohmann::json()).is_string() || !item.value("msg", nlohmann::json()).is_string() ||
            !item.value("date", nlohmann::json()).is_string()) {
            ++bad;
            continue;
        }
        const auto date = ServiceClockTarnwick::FromIsoUtc(item["date"].get<std::string>());
        const int index = item["index"].get<int>();
        if (!date || index < 0) {
            ++bad;
            continue;
        }
        // The first entry with an identifier wins. RegisterInternal's search for a free number
        // relies on identifiers being unique and not negative.
        if (!seen.insert(index).second) {
            ++duplicates;
            continue;
        }
        Entry e{index, item["title"].get<std::string>(), item["msg"].get<std::string>(), *date, ""};
        if (item.contains("key") && item["key"].is_string()) e.key = item["key"].get<std::string>();
        s.entrys.push_back(std::move(e));
    }
    if (bad) engine::Debug::LogWarning("Alarm: " + std::to_string(bad) + " damaged entries of the stored registry dropped");
    if (duplicates)
        engine::Debug::LogWarning("Alarm: " + std::to_string(duplicates) +
                                  " entries with an identifier already in use dropped");
    return s;
}

void Alarm::Save() {
    nlohmann::ordered_json doc = nlohmann::ordered_json::array();
    for (const auto& e : Loaded().entrys) {
        nlohmann::ordered_json item;
        item["index"] = e.index;
        item["title"] = e.title;
        item["msg"] = e.msg;
        item["date"] = ServiceClockTarnwick::ToIsoUtc(e.date);
        // Left out when empty; Loaded() then reads the entry back with an empty key.
        if (!e.key.empty()) item["key"] = e.key;
        doc.push_back(std::move(item));
    }
    PlayerPrefs::SetString(kStoreKey, doc.dump());
}

void Alarm::Register(const std::string& key, const std::string& title, const std::string& message,
                     TimePoint alarmTime, bool isSoundEnabled) {
    const auto ahead = alarmTime - engine::WallClock::Now();
    // A past time returns before Unregister, so a reminder already held under this key stays as it
    // was.
    if (ahead <= TimePoint::duration::zero()) return;
    Register(key, title, message, std::chrono::duration<double, std::ratio<3600>>(ahead).count(), isSoundEnabled);
}

void Alarm::Register(const std::string& key, const std::string& title, const std::string& message,
                     double intervalHours, bool isSoundEnabled) {
    // Removing the old reminder first frees its identifier for reuse: with 0, 1 and 2 taken and
    // this key on 1, the new reminder gets 1 again.
    Unregister(key);
    const auto at = engine::WallClock::Now() + std::chrono::duration_cast<TimePoint::duration>(
                                                    std::chrono::duration<double, std::ratio<3600>>(intervalHours));
    const int id = RegisterInternal(title, message, at, isSoundEnabled, key);
    PlayerPrefs::SetInt(PREFIX + key, id);
    PlayerPrefs::Save();
}

int Alarm::RegisterInternal(const std::string& title, const std::string& message, TimePoint date,
                            bool isSoundEnabled, const std::string& key) {
    auto& list = Loaded().entrys;
    // Once sorted, unique identifiers match their positions up to the first gap, so the loop stops
    // at the smallest free one: 0, 1, 3 gives 2, and an empty list gives 0. The new entry goes to
    // the end, which is why each call sorts again.
    std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });
    int id = 0;
    while (id < static_cast<int>(list.size()) && list[static_cast<std::size_t>(id)].index == id) ++id;
    list.push_back({id, title, message, date, key});
    AlarmAndroid::Register(id, title, message, date, isSoundEnabled);
    Save();
    return id;
}

void Alarm::Unregister(const std::string& key) {
    const std::string record = PREFIX + key;
    if (!PlayerPrefs::HasKey(record)) return;
    const int id = PlayerPrefs::GetInt(record, -1);
    const auto& list = Loaded().entrys;
    // Only the reminder still registered under this key is cancelled.
    const bool ours = std::any_of(list.begin(), list.end(), [&](const Entry& e) {
        // The identifier may have passed to another key since the record was written, so the
        // entry's own key is compared too. An entry without a key is accepted on its identifier
        // alone.
        return e.index == id && (e.key.empty() || e.key == key);
    });
    if (ours) UnregisterInternal(id);
    // The record goes even when no entry matched, which clears a stale one.
    PlayerPrefs::DeleteKey(record);
    PlayerPrefs::Save();
}

void Alarm::UnregisterInternal(int index) {
    auto& list = Loaded().entrys;
    AlarmAndroid::Unregister(list, index);
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.index == index; }), list.end());
    Save();
}

void Alarm::AllUnregister() {
    auto& list = Loaded().entrys;
    AlarmAndroid::AllUnregister(list);
    // Has to run before the list is cleared, since the keys to delete are read from its entries.
    for (const auto& e : list)
        if (!e.key.empty()) PlayerPrefs::DeleteKey(PREFIX + e.key);
    list.clear();
    Save();
    PlayerPrefs::Save();
}

int Alarm::AlarmCount() { return static_cast<int>(Loaded().entrys.size()); }
// This is the live list: registering or removing a reminder while iterating over it invalidates
// the iterators.
const std::vector<Alarm::Entry>& Alarm::entrys() { return Loaded().entrys; }
void Alarm::Reload() { state_ = State{}; }
