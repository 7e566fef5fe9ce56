/*
 * Picks a random title and text for a reminder and hands it to the device's local notifications.
 * Start restores the saved identifiers, registers the channels and sets the open-app reminder; the
 * lucky-wheel reminder comes later through its own call. Both go through Send, where the device's
 * status for the saved identifier decides what happens.
 */
#include "services/NotificationManager.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/device/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/WallClock.h"

using engine::device::INotifications;
using engine::device::NotificationStatus;

// The order matters: Send asks the device about the identifier, so the saved ones must be read
// first, and the channels are created before a reminder names one.
void NotificationManager::Start() {
    // Registers this one as the instance, which its attribute keeps across scene changes: the
    // lucky wheel reaches it from the master scene after the start-up scene has gone.
    Instance();
    identifierOpenApp = engine::PlayerPrefs::GetInt(kIdOpenAppKey, 0);
    identifierSpin = engine::PlayerPrefs::GetInt(kIdSpinKey, 0);
    InitNotiChanel();
    SendNotiOpenApp();
}

void NotificationManager::InitNotiChanel() {
    INotifications& notifications = engine::device::Registry::Get<INotifications>();
    notifications.CreateChannel(luckyChanel);
    notifications.CreateChannel(openAppChanel);
}

void NotificationManager::SendNotiLuckyWheel() {
    identifierSpin = Send(TypeNoti::Spin, CHANNEL_LUCKY, identifierSpin, kIdSpinKey);
}

void NotificationManager::SendNotiOpenApp() {
    identifierOpenApp = Send(TypeNoti::Open_App, CHANNEL_OPEN_APP, identifierOpenApp, kIdOpenAppKey);
}

int NotificationManager::Send(TypeNoti type, const char* channel, int identifier, const char* key) {
    const DataNoti* texts = data ? data->Get(type) : nullptr;
    // Both lists must hold something before an index is drawn from them. The identifier goes back
    // unchanged, so a reminder already pending stays as it was.
    if (!texts || texts->ListTitles.empty() || texts->ListContents.empty()) {
        engine::Log::Warning("NotificationManager: no reminder texts for ", channel, "; nothing is sent");
        return identifier;
    }
    engine::device::Notification reminder;
    reminder.channel = channel;
    // Title and text are drawn separately, so any title can meet any text of the same type.
    reminder.title = texts->ListTitles[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(texts->ListTitles.size())))];
    reminder.text = texts->ListContents[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(texts->ListContents.size())))];
    reminder.smallIcon = "icon_small";
    reminder.largeIcon = "icon_large";
    reminder.fireTime = engine::WallClock::NowLocalSeconds() + kDelaySeconds;

    INotifications& notifications = engine::device::Registry::Get<INotifications>();
    const NotificationStatus status = notifications.Status(identifier);
    switch (status) {
        case NotificationStatus::Scheduled:
            // The pending reminder keeps its identifier and only its time and texts change: set
            // Monday 18:00 and again Tuesday 10:00, it fires Wednesday 10:00.
            reminder.id = identifier;
            notifications.Reschedule(reminder);
            return identifier;
        case NotificationStatus::Delivered:
            notifications.Cancel(identifier);
            return identifier;
        case NotificationStatus::Unknown: {
            const int id = notifications.Schedule(reminder);
            // Saved at once under the caller's key, so the next run's Start can find this reminder
            // again.
            engine::PlayerPrefs::SetInt(key, id);
            return id;
        }
        default:
            return identifier;
    }
}

void NotificationManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("data", data);
}
