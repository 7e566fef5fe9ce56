#pragma once
// The two local reminders that bring the player back, each 24 h after it was last set: the
// open-app reminder, set at every start, and the lucky-wheel reminder, set after each free
// spin. It registers both channels and schedules, moves or clears the reminders through the
// device's local notifications.
//
// The identifier of each reminder is saved ("NotificationIdOpenApp", "NotificationIdSpin"),
// so a start moves the reminder the previous run left pending instead of adding one more.
#include <string>

#include "core/data/DataNotification.h"
#include "core/hub/Singleton.h"
#include "core/hub/SingletonAttribute.h"
#include "engine/device/Notifications.h"
#include "engine/scene/Object.h"

class NotificationManager : public Singleton<NotificationManager> {
  public:
    static constexpr SingletonAttribute singletonAttribute{"NotificationManager", true};
    static constexpr const char* CHANNEL_LUCKY = "channel_lucky";
    static constexpr const char* CHANNEL_OPEN_APP = "channel_open_app";
    // Where the identifiers are saved.
    static constexpr const char* kIdOpenAppKey = "NotificationIdOpenApp";
    static constexpr const char* kIdSpinKey = "NotificationIdSpin";
    // A reminder fires this long after it was set.
    static constexpr int64_t kDelaySeconds = 24 * 60 * 60;

    int identifierSpin = 0;
    int identifierOpenApp = 0;
    engine::device::NotificationChannel luckyChanel{CHANNEL_LUCKY, "Spin Channel", "Spin notifications", 3};
    engine::device::NotificationChannel openAppChanel{CHANNEL_OPEN_APP, "Open App Channel",
                                                      "Open App notifications", 3};
    engine::Ref<DataNotification> data;

    void Start() override;
    void Reflect(engine::Reflector& r) override;

    void InitNotiChanel();
    // After a free spin of the lucky wheel.
    void SendNotiLuckyWheel();
    void SendNotiOpenApp();

  private:
    // Builds the reminder from `type`'s texts and sends, moves or clears it by the status of
    // the saved identifier; answers the identifier to keep.
    int Send(TypeNoti type, const char* channel, int identifier, const char* key);
};
