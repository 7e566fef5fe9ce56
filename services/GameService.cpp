/*
 * Brings up analytics and remote configuration once the device reports them available. Start leads
 * to InitData, which starts the check and then a routine that polls it. The routine ends either in
 * InitializeServices or in an error that leaves ServiceInitialized false. That flag is what
 * Analytics::Ready reads, so it decides whether events are sent or dropped.
 */
#include "services/GameService.h"

#include <exception>
#include <string>

#include "core/data/PlayerDataManager.h"
#include "core/helpers/Logger.h"
#include "engine/base/Log.h"
#include "engine/device/Analytics.h"
#include "engine/device/Registry.h"
#include "engine/time/WallClock.h"
#include "services/Analytics.h"
#include "services/TovaskConfig.h"
#include "services/TovaskRemoteConfig.h"

namespace {
constexpr double kSessionTimeoutSeconds = 30 * 60;

// The saved level record's level; 1 (the first start's) when no player data is loaded.
int CurrentLevel() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (data == nullptr) {
        engine::Log::Warning("GameService: no player data loaded; the current level is reported as 1");
        return 1;
    }
    return data->GetDataLevel().level;
}
}  // namespace

void GameService::Start() {
    InitData();
}

void GameService::InitData() {
    try {
        engine::device::Registry::Get<engine::device::IAnalytics>().StartCheck();
    } catch (const std::exception& e) {
        // No routine is started on this path, so the status stays at Error and analytics stays
        // off.
        dependencyStatus = VerifyService::Error;
        engine::Log::Error("GameService: the services' availability check did not start: ", e.what());
        Logger::LogError(e);
        return;
    }
    StartCoroutine(InitServices());
}

engine::Routine GameService::InitServices() {
    auto& analytics = engine::device::Registry::Get<engine::device::IAnalytics>();
    for (;;) {
        // The check's thread only writes the service's atomic status; it becomes ours here.
        switch (analytics.Status()) {
            case engine::device::ServiceStatus::Checking:
                dependencyStatus = VerifyService::Verifying;
                break;
            case engine::device::ServiceStatus::Available:
                dependencyStatus = VerifyService::Done;
                break;
            case engine::device::ServiceStatus::Unavailable:
                dependencyStatus = VerifyService::Error;
                break;
        }
        if (dependencyStatus == VerifyService::Done) {
            InitializeServices();
            co_return;
        }
        if (dependencyStatus == VerifyService::Error) {
            engine::Log::Error(
                "GameService: could not resolve all service dependencies; analytics and remote "
                "configuration stay off for this run");
            co_return;
        }
        // Gives the frame back between polls; without it the loop would hold the main thread until
        // the check ended.
        co_await engine::NextFrame;
    }
}

void GameService::InitializeServices() {
    // Raised before the rest because Analytics::SetUserProperty tests it; raised at the end, the
    // three properties below would be dropped.
    ServiceInitialized = true;
    try {
        TovaskRemoteConfig::RemoteConfigInit();
        // The fetch may complete after this object is gone, so the callback holds a Ref and tests
        // it instead of using a bare this.
        engine::Ref<GameService> self = this;
        TovaskRemoteConfig::FetchData([self] {
            if (self) self->IsLoadRemoteConfigSucces = true;
        });

        engine::device::Registry::Get<engine::device::IAnalytics>().SetCollectionEnabled(true);
        // The day's number within the year, without the year itself.
        Analytics::SetUserProperty("last_login", std::to_string(engine::WallClock::Now().dayOfYear));
        Analytics::SetUserProperty("app_version", std::to_string(TovaskConfig::versionCode));
        Analytics::SetUserProperty("current_level", std::to_string(CurrentLevel()));
        engine::device::Registry::Get<engine::device::IAnalytics>().SetSessionTimeout(kSessionTimeoutSeconds);
    } catch (const std::exception& e) {
        engine::Log::Error("GameService: setting up the services failed: ", e.what());
        Logger::LogError(e);
        // A throw from any step above closes the gate again, so later Analytics calls are dropped.
        // Steps that had already run are not undone, and dependencyStatus stays Done. The
        // remote-config flag is raised so that it does not stay pending after a failure.
        ServiceInitialized = false;
        IsLoadRemoteConfigSucces = true;
    }
}
