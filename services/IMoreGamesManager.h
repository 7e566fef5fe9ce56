/*
 * An abstract interface for loading, showing, hiding and querying a list of games, with its
 * progress reported through callbacks. Deriving from IWzService lets the service registry accept
 * an implementation as a base pointer and find this type by dynamic_cast.
 */
#pragma once
// The SDK's more-games service. Nothing implements it.
#include <functional>
#include <string>

#include "services/IWzService.h"

namespace TovaskTeam::Sdk::Services::Interfaces {

class IMoreGamesManager : public IWzService {
  public:
    using Callback = std::function<void()>;
    virtual void RegisterListener(Callback onLoaded, std::function<void(const std::string&)> onFailedToLoad,
                                  Callback onOpening, Callback onClosed, Callback onLeavingApplication,
                                  Callback onReachedEnd) = 0;
    virtual void LoadMoreGames(int offset, int limit, bool isRefresh) = 0;
    virtual bool ShowMoreGames() = 0;
    virtual bool HideMoreGames() = 0;
    virtual bool IsMoreGamesShowing() = 0;
    virtual bool IsMoreGamesLoading() = 0;
    virtual bool OnBack() = 0;
};

}  // namespace TovaskTeam::Sdk::Services::Interfaces
