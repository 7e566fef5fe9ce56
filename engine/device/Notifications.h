#pragma once
// Local notifications: channels, and reminders scheduled for a local wall-clock time
// (engine::WallClock seconds) that the device shows once the time has come, also while the
// game is not running. The desktop stand-in keeps them in the preference store
// (DesktopNotifications); tests use TestNotifications. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::device {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 3: the default importance
};

struct Notification {
    int id = 0;  // 0 when scheduling: the service picks one
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    int64_t fireTime = 0;  // local wall-clock seconds (DateTime::ToLocalSeconds)
};

// Unavailable: the facility cannot be asked (no permission, no service).
enum class NotificationStatus { Unknown, Scheduled, Delivered, Unavailable };
const char* NotificationStatusName(NotificationStatus status);

class INotifications {
  public:
    virtual ~INotifications() = default;

    // Registers a channel (again: updates its texts). False for an empty id.
    virtual bool CreateChannel(const NotificationChannel& channel) = 0;
    // Schedules a notification on a registered channel; one with the id of a known one
    // replaces it. Answers its id, or 0 when refused (unknown channel).
    virtual int Schedule(const Notification& notification) = 0;
    virtual NotificationStatus Status(int id) = 0;
    // Removes a scheduled or delivered notification. False when the id is unknown.
    virtual bool Cancel(int id) = 0;
    // Updates a scheduled notification in place (same id; new texts, channel, fire time).
    // False, changing nothing, unless that id is scheduled.
    virtual bool Reschedule(const Notification& notification) = 0;
    // Every notification the service knows, by id.
    virtual std::vector<Notification> List() = 0;

    // The desktop stand-in on the preference store.
    static std::unique_ptr<INotifications> CreateDefault();
};

}  // namespace engine::device
