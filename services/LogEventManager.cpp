/*
 * Gathers game events and passes them to the analytics sink, holding them back until the remote
 * configuration is settled. SendEvent either queues in `held_` or, once `released_` is set, sends
 * directly; Update decides when to switch, and Release empties the queue in order. SendNow skips
 * the queue. Appended events are flushed by callbacks that Awake registers with the engine and
 * Unhook removes again.
 */
#include "services/LogEventManager.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "services/AnalyticsRevenueAds.h"
#include "services/RemoteConfigManager.h"

void LogEventManager::Awake() {
    instance_ = this;
    // The log goes out with the store's commit at the end of every frame, and at quit.
    if (engine::Engine* e = engine::Engine::Current()) {
        // The serial is kept so that Unhook can look up this very engine later and do nothing if
        // it is gone.
        engineSerial_ = e->serial();
        hook_ = e->AddHook(engine::FramePhase::StoreCommit, [this] { Flush(); });
        quitToken_ = e->application().quitting.Add([this] { Flush(); });
    }
}

void LogEventManager::Start() { engine::Debug::SetEnabled(isShowDebug); }

void LogEventManager::Unhook() {
    if (!hook_) return;
    if (engine::Engine* e = engine::Engine::WithSerial(engineSerial_)) {
        e->RemoveHook(hook_);
        e->application().quitting.Remove(quitToken_);
    }
    hook_ = 0;
}

void LogEventManager::OnDestroy() {
    // Unhooked first, since both callbacks capture `this`; the flush after it stands in for the
    // ones that will no longer come.
    Unhook();
    Flush();
    // Another instance may have taken the slot in its Awake; it must not be cleared from here.
    if (instance_.get() == this) instance_ = nullptr;
}

void LogEventManager::Flush() {
    if (sink) sink->Flush();
}

void LogEventManager::SendEvent(const std::string& eventName) {
    Held e;
    e.name = eventName;
    // Stamped when raised, so an event that waits keeps its own time instead of the time of
    // release.
    e.raised = engine::WallClock::Now();
    if (released_) {
        Send(e);
        return;
    }
    held_.push_back(std::move(e));
    if (held_.size() > kMaxHeld) {
        // The old count is compared, so the warning appears on the first drop only: the 1025th
        // waiting event triggers it and later drops stay silent.
        if (droppedHeld_++ == 0)
            engine::Debug::LogWarning("Analytics: more than " + std::to_string(kMaxHeld) +
                                      " events wait for the remote configuration; the oldest are dropped");
        held_.pop_front();
    }
}

void LogEventManager::SendEvent(const ImpressionData& data, AdFormat type) {
    Held e;
    e.name = "SendAdsEvent";
    e.raised = engine::WallClock::Now();
    e.isAd = true;
    e.data = data;
    e.type = type;
    if (released_) Send(e);
    else held_.push_back(std::move(e));
}

void LogEventManager::SendNow(const std::string& sender, const std::string& name,
                              const engine::EventLog::Params& params) {
    if (sink) sink->Append(sender, name, params, engine::WallClock::Now());
}

void LogEventManager::Send(const Held& e) {
    if (e.isAd) {
        engine::Debug::Log("SendAdsEvent");
        AnalyticsRevenueAds::SendEvent(e.data, e.type);
        return;
    }
    engine::Debug::Log("SendEvent " + e.name);
    if (sink) sink->Append("LogEventManager", e.name, {}, e.raised);
}

void LogEventManager::Update() {
    if (released_) return;
    const RemoteConfigManager* config = RemoteConfigManager::Ins();
    // With a remote configuration present there is no time limit, only its success or final
    // failure; the 30 seconds apply when there is none.
    const bool over = config ? (config->IsFetchComplete || config->IsFetchFailed())
                             : engine::Time::realtimeSinceStartup() >= kMaxHoldSeconds;
    if (over) Release();
}

void LogEventManager::Release() {
    // Set before the loop, so an event raised while the queue drains is sent at once and not added
    // to it.
    released_ = true;
    while (!held_.empty()) {
        Held e = std::move(held_.front());
        held_.pop_front();
        Send(e);
    }
}
