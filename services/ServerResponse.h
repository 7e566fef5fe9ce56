#pragma once
// An SDK server answer with its payload.
#include "services/SdkReturnCode.h"

namespace TovaskTeam::Sdk::Services::Manager {

template <class T>
struct ServerResponse {
    int code = 0;
    T data{};
    bool IsSuccess() const { return code == SdkReturnCode::SUCCESS; }
};

}  // namespace TovaskTeam::Sdk::Services::Manager
