// The reminders of NotificationManager on the test notifications, with the real reminder texts
// and a fixed wall clock: starts move the one open-app reminder, free spins move, clear and
// renew the wheel reminder, an unavailable facility is only asked, and empty texts send nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "core/data/DataNotification.h"
#include "engine/device/Registry.h"
#include "engine/device/TestNotifications.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "services/NotificationManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RandomSources.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::device::TestNotifications;
constexpr int64_t kDay = 24 * 60 * 60;

// The device double and the preference store outlive a single start, while the world is made anew.
// That lets one test play several runs of the app against the same pending reminders and saved
// ids.
class NotificationManagerTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        folder_ = tmp_.path();
        ASSERT_TRUE(engine::PlayerPrefs::Open(folder_.string()));
        auto device = std::make_unique<TestNotifications>();
        // The pointer is taken before the move; the registry owns the double from then on, so it
        // is valid only until the registry is reset.
        notes = device.get();
        engine::device::Registry::Set<engine::device::INotifications>(std::move(device));
    }
    void TearDown() override {
        // The world goes first, while the notifications and the store its objects use still exist.
        // The folder is removed last, after the store is closed.
        WorldTest::TearDown();
        engine::device::Registry::Reset();
        engine::WallClock::UseSystem();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(folder_);
    }
    // Turns a written local time into the seconds that fireTime uses, so the expected times can be
    // read as dates.
    static int64_t At(const char* when) {
        engine::DateTime t;
        EXPECT_TRUE(engine::DateTime::Parse(when, t));
        return t.ToLocalSeconds();
    }
    static void Now(const char* when) {
        engine::DateTime t;
        ASSERT_TRUE(engine::DateTime::Parse(when, t));
        engine::WallClock::StartAt(t);
    }
    // One start of the app: a manager in a fresh world (which drops loaded assets), started
    // with the game's reminder texts, or with `texts`.
    NotificationManager* StartApp(DataNotification* texts = nullptr) {
        engine::World::Get().Reset();
        // Loaded again at every start, since the reset dropped the asset that data pointed to.
        data = engine::Assets::Load<DataNotification>("Data/DataNotification");
        EXPECT_NE(data, nullptr);
        if (!texts) texts = data;
        auto* go = engine::GameObject::Create("NotificationManager");
        auto* manager = go->AddComponent<NotificationManager>();
        // Set before the Step, because the manager already sends the open-app reminder when it
        // starts.
        manager->data = texts;
        Step();
        return manager;
    }
    // The list also holds delivered reminders, so only those still in the Scheduled state are
    // counted.
    int Pending() const {
        int n = 0;
        for (const auto& item : notes->List())
            n += notes->Status(item.id) == engine::device::NotificationStatus::Scheduled ? 1 : 0;
        return n;
    }

    std::filesystem::path folder_;

    testsupport::TempFolder tmp_{"botchase-notifications"};
    TestNotifications* notes = nullptr;
    DataNotification* data = nullptr;
};

TEST_F(NotificationManagerTest, EachStartMovesTheOneOpenAppReminderToADayLater) {
    Now("2027-01-03T09:00:00");
    StartApp();
    ASSERT_EQ(notes->channels.size(), 2u);
    EXPECT_EQ(notes->channels[0].id, "channel_lucky");
    EXPECT_EQ(notes->channels[0].name, "Spin Channel");
    EXPECT_EQ(notes->channels[1].id, "channel_open_app");
    EXPECT_EQ(notes->channels[1].description, "Open App notifications");
    ASSERT_EQ(notes->List().size(), 1u);
    // A copy, because the second start changes the listed reminder and its id is compared
    // afterwards.
    const engine::device::Notification first = notes->List().front();
    EXPECT_EQ(first.channel, "channel_open_app");
    EXPECT_EQ(first.fireTime, At("2027-01-04T09:00:00"));
    EXPECT_EQ(first.smallIcon, "icon_small");
    EXPECT_EQ(first.largeIcon, "icon_large");
    // The title is one of several, so the test checks membership and not a fixed text.
    const DataNoti* open = data->Get(TypeNoti::Open_App);
    ASSERT_NE(open, nullptr);
    EXPECT_NE(std::find(open->ListTitles.begin(), open->ListTitles.end(), first.title),
              open->ListTitles.end())
        << "the open-app texts";
    // The saved id is how the next start finds the reminder to move.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NotificationIdOpenApp", 0), first.id);

    // The next start, an hour later: the same reminder, moved.
    Now("2027-01-03T10:00:00");
    StartApp();
    ASSERT_EQ(notes->List().size(), 1u);
    EXPECT_EQ(notes->List().front().id, first.id);
    EXPECT_EQ(notes->List().front().fireTime, At("2027-01-04T10:00:00"));
    // Still one: the second start rescheduled the existing reminder instead of adding another.
    EXPECT_EQ(notes->scheduled.size(), 1u);
}

TEST_F(NotificationManagerTest, FreeSpinsMoveClearAndRenewTheWheelReminder) {
    Now("2027-01-03T09:00:00");
    NotificationManager* manager = StartApp();
    manager->SendNotiLuckyWheel();
    // One hour on, from 09:00 to 10:00. The second spin moves the reminder to a day after itself,
    // so it fires at 10:00 the next day and not at 09:00.
    engine::WallClock::Jump(3600);
    manager->SendNotiLuckyWheel();
    std::vector<engine::device::Notification> wheel;
    for (const auto& item : notes->List())
        if (item.channel == "channel_lucky") wheel.push_back(item);
    ASSERT_EQ(wheel.size(), 1u) << "two spins, one reminder";
    EXPECT_EQ(wheel[0].fireTime, At("2027-01-04T10:00:00"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NotificationIdSpin", 0), wheel[0].id);

    // Delivered: the next spin clears it and schedules nothing; the one after schedules anew.
    notes->Deliver(wheel[0].id);
    // Remembered here so the checks below count only what the later spins schedule.
    const size_t sent = notes->scheduled.size();
    manager->SendNotiLuckyWheel();
    // The delivered reminder is cancelled by its old id, which takes it off the list.
    EXPECT_EQ(notes->cancelled, std::vector<int>{wheel[0].id});
    EXPECT_EQ(notes->scheduled.size(), sent);
    EXPECT_EQ(Pending(), 1) << "only the open-app reminder";
    // With the old reminder cleared there is nothing left to move, so this spin sends a new one:
    // open-app plus wheel makes two pending.
    manager->SendNotiLuckyWheel();
    EXPECT_EQ(notes->scheduled.size(), sent + 1);
    EXPECT_EQ(notes->scheduled.back().channel, "channel_lucky");
    EXPECT_EQ(Pending(), 2);

    // A new run moves the saved wheel reminder too.
    const int id = engine::PlayerPrefs::GetInt("NotificationIdSpin", 0);
    // The new manager has no memory of the earlier spin; it finds the reminder through the id in
    // the preference store.
    NotificationManager* again = StartApp();
    again->SendNotiLuckyWheel();
    EXPECT_EQ(Pending(), 2);
    // The start moves the open-app reminder first and the spin moves the wheel reminder after it,
    // so the last entry is the wheel's.
    EXPECT_EQ(notes->rescheduled.back().id, id);
}

TEST_F(NotificationManagerTest, AnUnavailableFacilityIsOnlyAskedAndEmptyTextsSendNothing) {
    Now("2027-01-03T09:00:00");
    // Set before the start, so that the open-app reminder is held back as well as the wheel
    // reminder.
    notes->available = false;
    NotificationManager* manager = StartApp();
    manager->SendNotiLuckyWheel();
    EXPECT_TRUE(notes->scheduled.empty());
    EXPECT_TRUE(notes->rescheduled.empty());
    EXPECT_TRUE(notes->cancelled.empty());

    notes->available = true;
    DataNotification empty;
    // Created after the first run, so it counts only the lines of the run with empty texts.
    testsupport::LogCapture log;
    NotificationManager* bare = StartApp(&empty);
    bare->SendNotiLuckyWheel();
    EXPECT_TRUE(notes->scheduled.empty());
    // One line from the open-app reminder at the start and one from the spin.
    EXPECT_EQ(log.Count("no reminder texts"), 2);
}

}  // namespace
