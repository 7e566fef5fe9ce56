#pragma once
// The advertisement layer as the start-up scene holds it: the facade with the mediation
// wrapper on its first child, set up, with the services started so events are logged.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "services/AdManager.h"
#include "services/MediationController.h"
#include "tests/services/ServicesTestSupport.h"

namespace servicestest {

class AdsTest : public ServicesTest {
  protected:
    using AdManager = TovaskTeam::Sdk::Services::Ads::AdManager;
    using RewardAdStatus = TovaskTeam::Sdk::Services::Ads::RewardAdStatus;
    using ShowType = TovaskTeam::Sdk::Services::Ads::AdEnums::ShowType;
    using AdUnit = engine::device::AdUnit;

    void SetUp() override {
        ServicesTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("AdManager");
        facade = root->AddComponent<AdManager>();
        engine::GameObject* child = engine::GameObject::Create("Mediation", root->transform());
        mediation = child->AddComponent<MediationController>();
        facade->Init();
    }

    // A reward callback that records each amount it is paid, with the events logged by then.
    struct Payments {
        std::vector<int> amounts;
        std::vector<size_t> eventsAtPay;
    };
    AdManager::RewardCallback Recorder(Payments& into) {
        return [this, &into](int amount) {
            into.amounts.push_back(amount);
            into.eventsAtPay.push_back(analytics->events.size());
        };
    }

    AdManager* facade = nullptr;
    MediationController* mediation = nullptr;
};

}  // namespace servicestest
