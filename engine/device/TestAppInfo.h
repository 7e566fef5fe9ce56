#pragma once
// The application identity in tests: whatever the test puts in `identity`.
#include "engine/device/AppInfo.h"

namespace engine::device {

class TestAppInfo : public IAppInfo {
  public:
    const AppIdentity& Identity() const override { return identity; }
    AppIdentity identity;
};

}  // namespace engine::device
