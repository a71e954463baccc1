/*
 * Passes registry changes on to the services owned by the current AlarmManager, and does nothing
 * where the manager or service is null.
 */
#include "services/AlarmAndroid.h"

#include "services/AlarmManager.h"

// The sound flag is ignored here. The registry's identifier goes along, so Cancel can later name
// the same reminder.
void AlarmAndroid::Register(int index, const std::string& title, const std::string& message, Alarm::TimePoint date,
                            bool) {
    AlarmManager* m = AlarmManager::Ins();
    if (m && m->notifications) m->notifications->Schedule({index, title, message, date});
}

void AlarmAndroid::Unregister(const std::vector<Alarm::Entry>&, int index) {
    AlarmManager* m = AlarmManager::Ins();
    if (m && m->notifications) m->notifications->Cancel(index);
}

void AlarmAndroid::AllUnregister(const std::vector<Alarm::Entry>&) {
    AlarmManager* m = AlarmManager::Ins();
    if (!m) return;
    if (m->notifications) m->notifications->CancelAll();
    // Timers left from the last run would show their reminders beside the new ones.
    if (m->timers) m->timers->CancelAll();
}
