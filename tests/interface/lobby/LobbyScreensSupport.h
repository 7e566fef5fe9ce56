#pragma once
// The game's own master scene with Office1 in the lobby, the advertisement layer as the
// start-up scene holds it (on the test ad network) and the notification manager on test
// notifications: the lobby's screens are opened and used by finger taps on their paths.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ui/PopupDialogCanvas.h"
#include "engine/device/Registry.h"
#include "engine/device/TestAdNetwork.h"
#include "engine/device/TestNotifications.h"
#include "engine/device/TestReachability.h"
#include "engine/input/Input.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiPath.h"
#include "interface/UiController.h"
#include "services/AdManager.h"
#include "services/MediationController.h"
#include "services/NotificationManager.h"
#include "tests/scenarios/OfficeMatchSupport.h"

namespace lobbytest {

class LobbyScreensTest : public coretest::OfficeMatchTestBase {
  protected:
    using AdUnit = engine::device::AdUnit;

    // Opens Office1's lobby with `online` network and ads set up as at start-up.
    void OpenLobby(bool online = true) {
        reach = new engine::device::TestReachability(online);
        engine::device::Registry::Set<engine::device::IReachability>(
            std::unique_ptr<engine::device::IReachability>(reach));
        notifications = new engine::device::TestNotifications();
        engine::device::Registry::Set<engine::device::INotifications>(
            std::unique_ptr<engine::device::INotifications>(notifications));
        network = static_cast<engine::device::TestAdNetwork*>(
            &engine::device::Registry::Get<engine::device::IAdNetwork>());
        OpenOffice();
        if (HasFatalFailure()) return;
        StepSeconds(1.5);  // the lobby shows once the camera has arrived
        engine::GameObject* root = engine::GameObject::Create("AdManager");
        auto* facade = root->AddComponent<TovaskTeam::Sdk::Services::Ads::AdManager>();
        engine::GameObject::Create("Mediation", root->transform())->AddComponent<MediationController>();
        facade->Init();
        auto* noti = engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
        noti->data = engine::Assets::Load<DataNotification>("Data/DataNotification");
        Step();
        ui = gm->UiController();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->UiMainLobby && ui->UiMainLobby->IsShow());
    }
    // A finger down and up at the element's centre, then a few frames; fails the test when a
    // finger there would not press it.
    void Tap(const std::string& path) {
        engine::Vec2 at;
        std::string problem;
        ASSERT_TRUE(engine::ui::CheckPointerTap(path, at, problem)) << path << ": " << problem;
        const int finger = engine::Input::AcquireFingerId();
        engine::Input::InjectTouchDown(finger, at);
        engine::Input::InjectTouchUp(finger, at);
        Step(3);
    }
    static bool Shown(const std::string& path) { return engine::ui::FindPath(path) != nullptr; }
    // The text of the one-line dialog while it is shown; empty otherwise.
    static std::string Dialog() {
        if (!PopupDialogCanvas::Instantiated()) return "";
        PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
        return dialog && dialog->isShow && dialog->text ? dialog->text->text() : "";
    }
    // Watches the ad a video request has shown (a rewarded unit made ready before it) to the
    // end.
    void WatchVideo() {
        Step(2);
        network->FinishShow(true);
        Step(2);
    }
    int LuckyReminders() const {
        int n = 0;
        for (const auto& s : notifications->scheduled)
            n += s.channel == NotificationManager::CHANNEL_LUCKY;
        for (const auto& s : notifications->rescheduled)
            n += s.channel == NotificationManager::CHANNEL_LUCKY;
        return n;
    }

    UiController* ui = nullptr;
    engine::device::TestAdNetwork* network = nullptr;
    engine::device::TestReachability* reach = nullptr;
    engine::device::TestNotifications* notifications = nullptr;
};

}  // namespace lobbytest
