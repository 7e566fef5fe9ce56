#pragma once
// The SDK's service registry: one slot per kind of service it knows. The first registration
// of a kind wins; an object that is not that kind's service leaves the slot empty. Slots only
// point: a service unregisters itself before it goes (AdManager does when destroyed).
#include <string>
#include <string_view>

#include "services/IAdsManager.h"
#include "services/IBubbleAdManager.h"
#include "services/IMoreGamesManager.h"
#include "services/IServiceManager.h"

namespace TovaskTeam::Sdk::Services::Manager {

class SdkManager : public Interfaces::IServiceManager {
  public:
    static SdkManager& Instance();

    Interfaces::IAdsManager* AdsManager = nullptr;
    Interfaces::IMoreGamesManager* MoreGamesManager = nullptr;
    Interfaces::IBubbleAdManager* BubbleAdManager = nullptr;

    void RegisterService(ServiceType serviceType, Interfaces::IWzService* service) override;
    void UnregisterService(ServiceType serviceType, Interfaces::IWzService* service) override;

    // The client key (kept when not empty) and the sandbox switch. Nothing in the game calls
    // these three.
    static void Init(std::string_view _clientKey, bool _isSandbox);
    static bool IsSandbox() { return isSandbox; }
    static std::string GetServerUrl();

    static std::string clientKey;
    static bool isSandbox;
};

}  // namespace TovaskTeam::Sdk::Services::Manager
