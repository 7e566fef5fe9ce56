/*
 * Checks that scheduled notifications are kept in the stored preferences, turn from scheduled to
 * delivered as the wall clock passes them, and can be moved or cancelled by id. Tests move time
 * with WallClock::Jump, which lets them look one second before a due time and right at it. Reopen
 * plays the next run of the game: a new service has to read back what the old one stored.
 */
#include <gtest/gtest.h>

#include "engine/device/DesktopNotifications.h"
#include "engine/device/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "tests/engine/device/DeviceTest.h"
#include "tests/support/LogCapture.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;

namespace engine::device {
namespace {

using testing::DeviceTest;
constexpr int64_t kDay = 24 * 3600;

class NotificationsTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        OpenStore();
    }
    // The next run: the store closed and opened again, a new service.
    INotifications& Reopen() {
        // The service goes before its store is closed, and the Get below hands out a new one.
        // References taken before this call must not be used after it.
        Registry::Reset();
        ReopenStore();
        return Registry::Get<INotifications>();
    }
    // Schedule refuses a notification whose channel it does not know, so tests call this first.
    static void AddChannels(INotifications& n) {
        EXPECT_TRUE(n.CreateChannel({"channel_lucky", "Spin Channel", "Spin notifications", 3}));
        EXPECT_TRUE(n.CreateChannel({"channel_open_app", "Open App Channel", "Open App notifications", 3}));
    }
    static Notification Reminder(std::string channel, std::string title, int64_t fireTime) {
        Notification n;
        n.channel = std::move(channel);
        n.title = std::move(title);
        n.text = "come back";
        n.smallIcon = "icon_small";
        n.largeIcon = "icon_large";
        n.fireTime = fireTime;
        return n;
    }
};

TEST_F(NotificationsTest, NotificationsOutlastTheStoreAndTurnDeliveredWhenTheClockPassesThem) {
    INotifications& first = Registry::Get<INotifications>();
    AddChannels(first);
    int soon = first.Schedule(Reminder("channel_lucky", "Free spin!", start + 3600));
    int later = first.Schedule(Reminder("channel_open_app", "We miss you", start + kDay));
    // Schedule returns 0 when it refuses, so 0 is not a usable id.
    ASSERT_NE(soon, 0);
    ASSERT_NE(later, 0);
    EXPECT_NE(soon, later);
    EXPECT_EQ(first.Status(soon), NotificationStatus::Scheduled);

    INotifications& second = Reopen();
    EXPECT_EQ(second.Status(soon), NotificationStatus::Scheduled);
    EXPECT_EQ(second.Status(later), NotificationStatus::Scheduled);
    std::vector<Notification> list = second.List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].title, "Free spin!");
    EXPECT_EQ(list[0].largeIcon, "icon_large");
    EXPECT_EQ(list[1].fireTime, start + kDay);
    // Ids stay unique across runs.
    int third = second.Schedule(Reminder("channel_open_app", "Third", start + 2 * kDay));
    EXPECT_NE(third, soon);
    EXPECT_NE(third, later);

    LogCapture log;
    // The free spin is due after 3600 s: this stops one second short, and the jump by 1 below
    // reaches it.
    WallClock::Jump(3599);
    Step();
    EXPECT_THAT(log.lines(), Not(Contains(LoggedAtLeast(LogLevel::Info, HasSubstr("delivered")))));
    WallClock::Jump(1);
    Step();  // the frame hook delivers without anyone asking
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Info, HasSubstr("Free spin!"))));
    EXPECT_EQ(Reopen().Status(soon), NotificationStatus::Delivered);
    EXPECT_EQ(Registry::Get<INotifications>().Status(later), NotificationStatus::Scheduled);

    WallClock::Jump(kDay);
    // The clock is now 3600 s past this one's due time. No frame was stepped since the jump, so
    // Status has to bring the list up to date itself.
    EXPECT_EQ(Registry::Get<INotifications>().Status(later), NotificationStatus::Delivered);
}

TEST_F(NotificationsTest, RescheduleMovesAPendingOneInPlaceAndCancelForgetsIt) {
    INotifications& n = Registry::Get<INotifications>();
    AddChannels(n);
    int id = n.Schedule(Reminder("channel_lucky", "Spin", start + kDay));
    WallClock::Jump(3 * 3600);  // a second free spin three hours later
    Notification moved = Reminder("channel_lucky", "Spin again", WallClock::NowLocalSeconds() + kDay);
    // The id picks the pending entry to replace, which is why the list still holds one item
    // afterwards.
    moved.id = id;
    EXPECT_TRUE(n.Reschedule(moved));
    ASSERT_EQ(n.List().size(), 1u);
    EXPECT_EQ(n.List()[0].title, "Spin again");
    EXPECT_EQ(n.List()[0].fireTime, start + 3 * 3600 + kDay);

    // The clock goes from start + 10800 to start + 97199: past the first due time of start +
    // 86400, one second before the new one at start + 97200. A fire time equal to the clock
    // already counts as delivered.
    WallClock::Jump(kDay - 1);
    EXPECT_EQ(n.Status(id), NotificationStatus::Scheduled);  // moved, so not yet due
    WallClock::Jump(1);
    EXPECT_EQ(n.Status(id), NotificationStatus::Delivered);
    EXPECT_FALSE(n.Reschedule(moved));  // delivered ones are not moved
    EXPECT_EQ(n.Status(id), NotificationStatus::Delivered);
    // Delivered ones can be cancelled as well. That removes the record, so the id becomes Unknown
    // and a second Cancel returns false.
    EXPECT_TRUE(n.Cancel(id));
    EXPECT_EQ(n.Status(id), NotificationStatus::Unknown);
    EXPECT_FALSE(n.Cancel(id));
    Notification unknown = moved;
    unknown.id = 99;
    // An id that is not in the list is refused and not added as a new entry.
    EXPECT_FALSE(n.Reschedule(unknown));
    EXPECT_TRUE(n.List().empty());
}

TEST_F(NotificationsTest, RefusesUnknownChannelsAndSurvivesABrokenStoredText) {
    LogCapture log;
    INotifications& n = Registry::Get<INotifications>();
    EXPECT_EQ(n.Schedule(Reminder("channel_lucky", "Spin", start + kDay)), 0);
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("no channel"))));
    EXPECT_FALSE(n.CreateChannel({"", "nameless", "", 3}));

    // This is valid JSON, but the item's id is a text where ids are ints, so the failure lies in
    // the shape and not in the syntax.
    const std::string broken = R"({"nextId": 4, "channels": {}, "items": [{"id": "x"}]})";
    // The running service is dropped before the text is planted, so the next Get has to load the
    // broken one.
    Registry::Reset();
    PlayerPrefs::SetString(DesktopNotifications::kPrefsKey, broken);
    INotifications& fresh = Registry::Get<INotifications>();
    EXPECT_TRUE(fresh.List().empty());
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("do not parse"))));
    // The unreadable text is kept under a second key, so storing new notifications does not
    // destroy it.
    EXPECT_EQ(PlayerPrefs::GetString(std::string(DesktopNotifications::kPrefsKey) + ".bad"), broken);
    AddChannels(fresh);
    EXPECT_NE(fresh.Schedule(Reminder("channel_lucky", "Spin", start + kDay)), 0);
    EXPECT_EQ(Reopen().List().size(), 1u);
}

}  // namespace
}  // namespace engine::device
