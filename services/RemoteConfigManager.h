#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/StaticSlot.h"
#include "engine/services/RemoteConfigSource.h"

// The five tuning values of the interstitial ads. The fields hold the scene
// defaults until the fetch is over; readers use Ins() and the fields directly.
// Survives scene loads; a second manager destroys its own object tree.
class RemoteConfigManager : public engine::Behaviour {
public:
    // Null before the first manager exists (callers skip what needs it).
    static RemoteConfigManager* Ins() { return instance_; }

    bool IsFetchComplete = false;
    // Scene data: the service keys and the defaults.
    std::string FullCappingTimeKey = "full_capping_time";
    float fullCappingTime = 30.0f;           // seconds of game clock between counted interstitials, 1..3600
    std::string FullGameplayCappingTimeKey = "full_gameplay_capping_time";
    float fullGameplayCappingTime = 90.0f;   // seconds of play before a "gameplay" interstitial, 10..3600
    std::string FullShowItemKey = "full_show_item";
    bool fullShowItem = false;
    std::string FullShowBackKey = "full_show_back";
    bool fullShowBack = true;
    std::string FullShowHomeButtonKey = "full_show_home_button";
    bool fullShowHomeButton = true;
    // The defaults handed to the service, in the order they were set.
    std::map<std::string, engine::RemoteConfigSource::Value> defaults;

    // The closed ranges a fetched time must lie in, seconds.
    static constexpr double kMinCappingTime = 1.0, kMaxCappingTime = 3600.0;
    static constexpr double kMinGameplayCappingTime = 10.0, kMaxGameplayCappingTime = 3600.0;
    // Real seconds from the start to the service's start.
    static constexpr float kStartDelay = 6.0f;

    // Scene data: the service (owned). Null: the service is not available.
    std::unique_ptr<engine::RemoteConfigSource> service;

    // Adds one default; a key given twice keeps the first value and says so.
    void SetDefault(const std::string& key, engine::RemoteConfigSource::Value value);

    // True once the start has stopped for good without values (the service
    // was not available): analytics then stops waiting for it.
    bool IsFetchFailed() const { return failed_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::StaticSlot<RemoteConfigManager*> instance_;
    bool failed_ = false;
    std::vector<std::string> order_;
    engine::Coroutine Run();
    void ReadValues();
};
