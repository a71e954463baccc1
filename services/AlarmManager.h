#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/StaticSlot.h"
#include "engine/services/DesktopNotifications.h"
#include "engine/services/UserTimers.h"
#include "services/NotificationSetting.h"

// At every start: cancels every reminder and schedules the daily ones for the
// next 31 days, then the free-spin reminder again when a free spin is still
// waiting. Owns the desktop's notification service (shown while the game
// runs) and the user timers (handed what is still to come at quit). Survives
// scene loads; a second manager destroys its own object tree.
class AlarmManager : public engine::Behaviour {
public:
    static AlarmManager* Ins() { return instance_; }

    static constexpr int kDays = 31;
    static constexpr const char* kSpinKey = "SpinAlarm";
    static constexpr const char* kSpinTitle = "FREE DAILY SPIN IS READY!";
    static constexpr const char* kSpinMessage = "Comeback and get attractive rewards";

    // Scene data.
    ListNotificationSetting NotificationSettings;
    std::string productName = "Tarnwick";  // every daily reminder's title
    // Seconds until the next free spin (0 or less: none waiting); empty: no spin reminder at start.
    std::function<int()> secondsToFreeSpin;
    // The services (owned); null: reminders are only kept in the registry.
    std::unique_ptr<engine::DesktopNotifications> notifications;
    std::unique_ptr<engine::UserTimers> timers;

    void RegisterAlarm();
    void AllUnRegister();
    void RegisterDailyAlarm();
    // The lucky spin's reminder, `seconds` from now.
    static void RegisterSpinAlarm(double seconds);
    // The calendar date of now plus `days` days at `hour`:`minute`:00 local time, as an instant.
    static std::chrono::system_clock::time_point GetFireTickAfterDays(int days, int hour, int minute);
    // The message of setting `i`: stars around an even one, alarm clocks around an odd one.
    static std::string Message(int i, const std::string& text);
    // Hands every reminder still to come to the user timers (at quit).
    void HandOver();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::StaticSlot<AlarmManager*> instance_;
    std::uint32_t engineSerial_ = 0;
    engine::EventToken quitToken_ = 0;
    bool handedOver_ = false;
};
