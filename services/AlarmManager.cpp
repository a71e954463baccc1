/*
 * Rebuilds the reminders at each start and hands the pending ones over at quit. Awake claims the
 * single instance and subscribes HandOver to the quitting event; Start then clears the registry
 * and fills it through Alarm, which reaches this object's services again through Ins(). Update
 * polls those services while the game runs.
 */
#include "services/AlarmManager.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "services/Alarm.h"
#include "services/ServiceClockTarnwick.h"

void AlarmManager::Awake() {
    if (instance_.get() && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
    if (engine::Engine* e = engine::Engine::Current()) {
        engineSerial_ = e->serial();
        quitToken_ = e->application().quitting.Add([this] { HandOver(); });
    }
}

void AlarmManager::OnDestroy() {
    // A duplicate being destroyed must not clear the instance or the subscription of the real
    // manager.
    if (instance_.get() != this) return;
    // The handler captures this, so it has to be removed before the object goes. The serial kept
    // by Awake picks the engine it was added to.
    if (engine::Engine* e = engine::Engine::WithSerial(engineSerial_)) e->application().quitting.Remove(quitToken_);
    instance_ = nullptr;
}

void AlarmManager::Start() {
    if (instance_.get() != this) return;
    RegisterAlarm();
}

void AlarmManager::Update() {
    if (notifications) notifications->Poll();
    if (timers) timers->Poll();
}

void AlarmManager::RegisterAlarm() {
    // Clearing comes first, because it would also wipe whatever had been registered before it.
    AllUnRegister();
    RegisterDailyAlarm();
    // The clearing above took a pending free-spin reminder with it.
    if (secondsToFreeSpin) {
        const int s = secondsToFreeSpin();
        if (s > 0) RegisterSpinAlarm(s);
    }
}

void AlarmManager::AllUnRegister() { Alarm::AllUnregister(); }

std::string AlarmManager::Message(int i, const std::string& text) {
    return i % 2 == 0 ? "\u2b50 " + text + " \u2b50" : "\u23f0 " + text + " \u23f0";
}

void AlarmManager::RegisterDailyAlarm() {
    const auto& list = NotificationSettings.settings;
    for (int d = 0; d < kDays; ++d)
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            const NotificationSetting& s = list[static_cast<std::size_t>(i)];
            // Day, hour and minute form the key, so two settings with the same time share it and
            // the later one replaces the earlier.
            const std::string key = "DailyAlarm_" + std::to_string(d) + "_" + std::to_string(s.Hour) + "_" +
                                    std::to_string(s.Minute);
            // Register skips times already past: at 15:00 a 9:00 setting gets nothing for day 0
            // and 30 reminders for days 1 to 30.
            Alarm::Register(key, productName, Message(i, s.NotificationString), GetFireTickAfterDays(d, s.Hour, s.Minute),
                            false);
        }
}

void AlarmManager::RegisterSpinAlarm(double seconds) {
    // The interval overload takes hours, so 5400 seconds becomes 1.5. It replaces a spin reminder
    // still registered under the same key.
    Alarm::Register(kSpinKey, kSpinTitle, kSpinMessage, seconds / 3600.0, false);
}

std::chrono::system_clock::time_point AlarmManager::GetFireTickAfterDays(int days, int hour, int minute) {
    return ServiceClockTarnwick::LocalTimeOnDay(engine::WallClock::Now(), days, hour, minute);
}

void AlarmManager::HandOver() {
    // The flag makes a second call do nothing, so reminders are not scheduled twice.
    if (handedOver_ || !timers) return;
    handedOver_ = true;
    const auto now = engine::WallClock::Now();
    for (const auto& e : Alarm::entrys())
        if (e.date > now) timers->Schedule(e.index, e.title, e.msg, e.date);
    timers->Finish(5.0);
}
