/*
 * Brings the interstitial tuning values in from the remote service. Start launches the coroutine
 * Run, which waits, checks the service, registers the fields' current values as defaults, fetches,
 * and lets ReadValues write the results over those same fields. Until then readers see the scene's
 * defaults. Only the manager that claimed the static slot in Awake gets as far as the fetch.
 */
#include "services/RemoteConfigManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

using Value = engine::RemoteConfigSource::Value;

void RemoteConfigManager::Awake() {
    if (instance_.get() && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void RemoteConfigManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the slot of the
    // first manager.
    if (instance_.get() == this) instance_ = nullptr;
}

void RemoteConfigManager::Start() {
    if (instance_.get() != this) return;
    StartCoroutine(Run());
}

void RemoteConfigManager::SetDefault(const std::string& key, Value value) {
    if (defaults.count(key)) {
        engine::Debug::LogWarning("Remote config: the key \"" + key + "\" is given twice; the first value is kept");
        return;
    }
    defaults[key] = value;
    // The map sorts by key, so this list is what keeps the order of insertion for Run.
    order_.push_back(key);
}

engine::Coroutine RemoteConfigManager::Run() {
    co_await engine::WaitForSecondsRealtime{kStartDelay};
    const std::string status = service ? service->CheckDependencies() : "no remote configuration service";
    if (status != "Available") {
        engine::Debug::LogError("Remote config: the service is not available: " + status);
        failed_ = true;
        co_return;
    }
    engine::Debug::Log("Remote config: the service has started");
    SetDefault(FullCappingTimeKey, Value::Number(fullCappingTime));
    SetDefault(FullGameplayCappingTimeKey, Value::Number(fullGameplayCappingTime));
    SetDefault(FullShowItemKey, Value::Bool(fullShowItem));
    SetDefault(FullShowBackKey, Value::Bool(fullShowBack));
    SetDefault(FullShowHomeButtonKey, Value::Bool(fullShowHomeButton));
    std::vector<engine::RemoteConfigSource::Setting> settings;
    for (const auto& key : order_) {
        engine::RemoteConfigSource::Setting s{key, defaults[key]};
        if (key == FullCappingTimeKey) s.min = kMinCappingTime, s.max = kMaxCappingTime;
        if (key == FullGameplayCappingTimeKey) s.min = kMinGameplayCappingTime, s.max = kMaxGameplayCappingTime;
        settings.push_back(s);
    }
    service->SetDefaults(settings);
    service->Fetch();
    engine::RemoteConfigSource* source = service.get();
    // Polling once first avoids a suspension when the fetch is already over. The lambda holds a
    // raw pointer, so service must not be replaced during the wait.
    if (!source->Poll()) co_await engine::WaitUntil{[source] { return source->Poll(); }};
    engine::Debug::Log("Remote config: fetch complete");
    if (service->LastFetchStatus() == engine::RemoteConfigSource::FetchStatus::Success) service->Activate();
    // Set after a failed fetch too: it means the fetch is over, not that it succeeded.
    IsFetchComplete = true;
    ReadValues();
}

void RemoteConfigManager::ReadValues() {
    fullCappingTime = static_cast<float>(service->GetDouble(FullCappingTimeKey));
    fullGameplayCappingTime = static_cast<float>(service->GetDouble(FullGameplayCappingTimeKey));
    fullShowItem = service->GetBool(FullShowItemKey);
    fullShowBack = service->GetBool(FullShowBackKey);
    fullShowHomeButton = service->GetBool(FullShowHomeButtonKey);
}
