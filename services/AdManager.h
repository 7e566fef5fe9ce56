#pragma once
// The advertisement facade.
// For now its start, which does nothing; the advertisement feature replaces it.
namespace TovaskTeam::Sdk::Services::Ads {
class AdManager {
  public:
    static AdManager* Instance() {
        static AdManager instance;
        return &instance;
    }
    void Init() { ++initCount; }
    int initCount = 0;
};
}  // namespace TovaskTeam::Sdk::Services::Ads
