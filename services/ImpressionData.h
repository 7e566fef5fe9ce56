#pragma once
// One paid impression as the revenue reports take it.
#include <string>

struct ImpressionData {
    std::string CountryCode;
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0;  // USD
    std::string AdFormat;
};
