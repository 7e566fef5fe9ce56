#pragma once
// The SDK's server addresses (settings: nothing in the game talks to them, so they stay empty
// unless the program sets them) and the header names of its web requests.
#include <string>

namespace TovaskTeam::Sdk::Services::Manager {

struct SdkManagerConstants {
    static inline std::string SandboxServerUrl;
    static inline std::string ProductionServerUrl;

    static constexpr const char* HeaderClientKey = "X-Client-Key";
    static constexpr const char* HeaderSecretKey = "X-Secret-Key";
    static constexpr const char* HeaderDeviceId = "X-Device-Id";
    static constexpr const char* HeaderDeviceOs = "X-Device-Os";
    static constexpr const char* HeaderAuthToken = "X-Auth-Token";
    static constexpr const char* HeaderContentType = "Content-Type";
    static constexpr const char* ContentTypeJson = "application/json";
};

}  // namespace TovaskTeam::Sdk::Services::Manager
