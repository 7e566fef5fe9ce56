/*
 * An abstract interface for loading, showing, hiding and querying a bubble ad, with its progress
 * reported through callbacks. Deriving from IWzService lets the service registry accept an
 * implementation as a base pointer and find this type by dynamic_cast.
 */
#pragma once
// The SDK's bubble-ad service. Nothing implements it.
#include <functional>
#include <string>

#include "services/IWzService.h"

namespace TovaskTeam::Sdk::Services::Interfaces {

class IBubbleAdManager : public IWzService {
  public:
    using Callback = std::function<void()>;
    virtual void RegisterListener(Callback onLoaded, std::function<void(const std::string&)> onFailedToLoad,
                                  Callback onOpening, Callback onClosed, Callback onLeavingApplication) = 0;
    virtual void LoadBubbleAd() = 0;
    virtual bool ShowBubbleAd() = 0;
    virtual bool HideBubbleAd() = 0;
    virtual bool IsBubbleAdShowing() = 0;
    virtual bool IsBubbleAdLoading() = 0;
    virtual bool OnBack() = 0;
};

}  // namespace TovaskTeam::Sdk::Services::Interfaces
