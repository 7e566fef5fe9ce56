#pragma once
// Whether another app is installed on the device, as the promotion panel asks it.
#include <string_view>

class PackageUtils {
  public:
    // True when the device has the app; false on any failure.
    static bool CheckInstalled(std::string_view package);
};
