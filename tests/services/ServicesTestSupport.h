#pragma once
// Fixture of the services tests: a fresh world and device registry on a stepped clock, a
// temporary data folder with its preference store, the game's content, and the device test
// doubles (analytics, remote configuration, ad network, reachability) in the registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ui/PopupDialogCanvas.h"
#include "engine/device/Registry.h"
#include "engine/device/TestAdNetwork.h"
#include "engine/device/TestAnalytics.h"
#include "engine/device/TestReachability.h"
#include "engine/device/TestRemoteConfig.h"
#include "engine/scene/Content.h"
#include "engine/time/WallClock.h"
#include "services/GameService.h"
#include "services/TovaskRemoteConfig.h"
#include "tests/support/WorldTest.h"

namespace servicestest {

class ServicesTest : public testsupport::WorldTest {
  protected:
    ServicesTest() { seed = 7; }
    void SetUp() override {
        WorldTest::SetUp();
        UseDevices();
        TovaskRemoteConfig::Reset();
        AtTearDown([] { TovaskRemoteConfig::Reset(); });
        engine::WallClock::StartAt(engine::DateTime::FromLocalSeconds(kStart));
        OpenStore();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);

        analytics = Install<engine::device::IAnalytics>(std::make_unique<engine::device::TestAnalytics>());
        remote = Install<engine::device::IRemoteConfig>(std::make_unique<engine::device::TestRemoteConfig>());
        ads = Install<engine::device::IAdNetwork>(std::make_unique<engine::device::TestAdNetwork>());
        reachability =
            Install<engine::device::IReachability>(std::make_unique<engine::device::TestReachability>(true));
    }

    // Makes the service starter from its template, lets its availability check finish and
    // runs the remote configuration's set-up callbacks. Answers the starter.
    GameService* StartServices(bool available = true) {
        GameService* service = GameService::Instance();
        EXPECT_NE(service, nullptr);
        Step();
        analytics->FinishCheck(available);
        Step();
        // (Unless a test put another kind of remote configuration in.)
        if (engine::device::Registry::Find<engine::device::IRemoteConfig>() == remote) remote->RunPending();
        return service;
    }

    // The text of the one-line dialog while it is shown; empty otherwise.
    static std::string Dialog() {
        if (!PopupDialogCanvas::Instantiated()) return "";
        PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
        return dialog && dialog->isShow && dialog->text ? dialog->text->text() : "";
    }

    // 2026-03-01 12:00:00 local time, day 60 of the year.
    static constexpr int64_t kStart = 1772366400;
    engine::device::TestAnalytics* analytics = nullptr;
    engine::device::TestRemoteConfig* remote = nullptr;
    engine::device::TestAdNetwork* ads = nullptr;
    engine::device::TestReachability* reachability = nullptr;
};

}  // namespace servicestest
