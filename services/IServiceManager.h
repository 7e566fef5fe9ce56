#pragma once
// Registers and unregisters SDK services by kind.
#include "services/IWzService.h"
#include "services/ServiceType.h"

namespace TovaskTeam::Sdk::Services::Interfaces {

class IServiceManager {
  public:
    virtual ~IServiceManager() = default;
    virtual void RegisterService(Manager::ServiceType serviceType, IWzService* service) = 0;
    virtual void UnregisterService(Manager::ServiceType serviceType, IWzService* service) = 0;
};

}  // namespace TovaskTeam::Sdk::Services::Interfaces
