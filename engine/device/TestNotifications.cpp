/*
 * Keeps notifications in a map by id, with no clock of its own. Schedule needs a channel
 * registered earlier through CreateChannel, and the id it returns is what Status, Cancel,
 * Reschedule and Deliver look up. An entry starts undelivered, Deliver flips it, and Cancel
 * removes it in either state.
 */
#include "engine/device/TestNotifications.h"

#include <algorithm>

namespace engine::device {

bool TestNotifications::CreateChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) return false;
    auto it =
        std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels.end())
        *it = channel;
    else
        channels.push_back(channel);
    return true;
}

int TestNotifications::Schedule(const Notification& notification) {
    // Recorded before the checks, so a refused call shows up too, with its id as asked.
    scheduled.push_back(notification);
    bool known = std::any_of(channels.begin(), channels.end(),
                             [&](const auto& c) { return c.id == notification.channel; });
    if (!available || !known) return 0;
    Notification n = notification;
    // Id 0 asks for a free one: with 1 and 2 taken by explicit ids and nextId_ at 1, the loop
    // stops at 3 and nextId_ becomes 4. An explicit id replaces its old entry, which counts as
    // undelivered again.
    if (n.id == 0) {
        while (entries_.count(nextId_))
            ++nextId_;
        n.id = nextId_++;
    }
    entries_[n.id] = {n, false};
    return n.id;
}

NotificationStatus TestNotifications::Status(int id) {
    if (!available) return NotificationStatus::Unavailable;
    auto it = entries_.find(id);
    if (it == entries_.end()) return NotificationStatus::Unknown;
    return it->second.delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

bool TestNotifications::Cancel(int id) {
    cancelled.push_back(id);
    return entries_.erase(id) > 0;
}

bool TestNotifications::Reschedule(const Notification& notification) {
    auto it = entries_.find(notification.id);
    if (!available || it == entries_.end() || it->second.delivered) return false;
    it->second.notification = notification;
    rescheduled.push_back(notification);
    return true;
}

std::vector<Notification> TestNotifications::List() {
    std::vector<Notification> out;
    // In id order, delivered entries included.
    for (const auto& [id, e] : entries_)
        out.push_back(e.notification);
    return out;
}

void TestNotifications::Deliver(int id) {
    if (auto it = entries_.find(id); it != entries_.end()) it->second.delivered = true;
}

const Notification* TestNotifications::Find(int id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second.notification;
}

}  // namespace engine::device
