#pragma once
// Local notifications for tests: kept in memory, every call recorded. Nothing turns delivered
// by itself: the test calls Deliver(id), or switches the facility off with `available`.
#include <map>
#include <string>
#include <vector>

#include "engine/device/Notifications.h"

namespace engine::device {

class TestNotifications : public INotifications {
  public:
    bool CreateChannel(const NotificationChannel& channel) override;
    int Schedule(const Notification& notification) override;
    NotificationStatus Status(int id) override;
    bool Cancel(int id) override;
    bool Reschedule(const Notification& notification) override;
    std::vector<Notification> List() override;

    // The notification with that id turns delivered.
    void Deliver(int id);
    const Notification* Find(int id) const;

    bool available = true;
    std::vector<NotificationChannel> channels;  // in registration order
    std::vector<Notification> scheduled;        // every Schedule call, as asked
    std::vector<Notification> rescheduled;      // every Reschedule call that was taken
    std::vector<int> cancelled;

  private:
    struct Entry {
        Notification notification;
        bool delivered = false;
    };
    std::map<int, Entry> entries_;
    int nextId_ = 1;
};

}  // namespace engine::device
