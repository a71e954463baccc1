#pragma once
#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/StaticSlot.h"
#include "engine/services/EventLog.h"
#include "services/AdFormat.h"
#include "services/ImpressionData.h"

// Sends the game's named events to the analytics sink once the remote
// configuration is over. Events raised before are held, in order, and sent in
// the first frame after its fetch completes, or after it has failed for good,
// or (no remote configuration at all) after kMaxHoldSeconds of real time; at
// most kMaxHeld wait, the oldest dropped first.
class LogEventManager : public engine::Behaviour {
public:
    // Null when there is none (callers skip their events).
    static LogEventManager* Ins() { return instance_; }

    bool isShowDebug = true;  // scene data: the whole app's debug log is on exactly when set
    // The analytics service (owned); null: events are counted as sent and go nowhere.
    std::unique_ptr<engine::EventLog> sink;

    static constexpr std::size_t kMaxHeld = 1024;
    static constexpr float kMaxHoldSeconds = 30.0f;

    void SendEvent(const std::string& eventName);
    void SendEvent(const ImpressionData& data, AdFormat type);
    // Straight to the sink, without the wait (the revenue events).
    void SendNow(const std::string& sender, const std::string& name, const engine::EventLog::Params& params);

    std::size_t held() const { return held_.size(); }
    bool released() const { return released_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Held {
        std::string name;
        engine::EventLog::TimePoint raised;
        bool isAd = false;
        ImpressionData data;
        AdFormat type = AdFormat::interstitial;
    };
    static inline engine::StaticSlot<LogEventManager*> instance_;
    std::deque<Held> held_;
    bool released_ = false;
    std::size_t droppedHeld_ = 0;
    int hook_ = 0;
    std::uint32_t engineSerial_ = 0;
    std::uint64_t quitToken_ = 0;
    void Release();
    void Send(const Held& e);
    void Flush();
    void Unhook();
};
