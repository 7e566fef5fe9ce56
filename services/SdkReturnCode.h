#pragma once
// The SDK server's answer codes.
namespace TovaskTeam::Sdk::Services::Manager {

struct SdkReturnCode {
    static constexpr int SUCCESS = 0;
};

}  // namespace TovaskTeam::Sdk::Services::Manager
