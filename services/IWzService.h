#pragma once
// Marker of the SDK's services.
namespace TovaskTeam::Sdk::Services::Interfaces {

class IWzService {
  public:
    virtual ~IWzService() = default;
};

}  // namespace TovaskTeam::Sdk::Services::Interfaces
