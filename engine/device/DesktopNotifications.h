#pragma once
// The desktop stand-in of local notifications. Channels and notifications live as one JSON
// text in the preference store under kPrefsKey, written after every change, so they outlast
// the run as a phone keeps them:
//   {"nextId":3,"channels":{"channel_lucky":{"name":"Spin Channel",...}},
//    "items":[{"id":1,"channel":"channel_lucky","title":"...","text":"...","smallIcon":"...",
//              "largeIcon":"...","fireTime":1772452800,"delivered":false}]}
// A notification turns delivered once the wall clock has passed its fire time: checked every
// frame (a log line stands for the notification on the screen) and on every call. A stored
// text that does not parse is kept under kPrefsKey + ".bad" with a log line, and the service
// starts empty.
#include <memory>
#include <string>

#include "engine/base/Reflect.h"
#include "engine/device/FrameHook.h"
#include "engine/device/Notifications.h"

namespace engine::device {

class DesktopNotifications : public INotifications {
  public:
    static constexpr const char* kPrefsKey = "device.notifications";

    DesktopNotifications();
    ~DesktopNotifications() override;

    bool CreateChannel(const NotificationChannel& channel) override;
    int Schedule(const Notification& notification) override;
    NotificationStatus Status(int id) override;
    bool Cancel(int id) override;
    bool Reschedule(const Notification& notification) override;
    std::vector<Notification> List() override;

    // Marks what is due as delivered. Runs every frame.
    void Deliver();

  private:
    // The stored state, read again when the store's text changed since the last read.
    Json& Load();
    void Save();
    Json* FindItem(int id);

    Json state_;
    std::string loadedText_;
    bool loaded_ = false;
    std::unique_ptr<FrameHook> hook_;
};

}  // namespace engine::device
