/*
 * Checks the registry that holds one service for each supported kind, and its static start-up
 * settings. A slot is filled by the first fitting object and emptied only by that same object, so
 * the tests register two fakes and compare addresses. The registry is one shared instance, which
 * is why the fixture clears its slots after each test.
 */
#include <gtest/gtest.h>

#include "services/IBubbleAdManager.h"
#include "services/SdkManager.h"

namespace {

using namespace TovaskTeam::Sdk::Services;
using Manager::SdkManager;
using Manager::ServiceType;

// A bubble-ad service that is no advertisement service.
class FakeBubble : public Interfaces::IBubbleAdManager {
  public:
    void RegisterListener(Callback, std::function<void(const std::string&)>, Callback, Callback,
                          Callback) override {}
    void LoadBubbleAd() override {}
    bool ShowBubbleAd() override { return false; }
    bool HideBubbleAd() override { return false; }
    bool IsBubbleAdShowing() override { return false; }
    bool IsBubbleAdLoading() override { return false; }
    bool OnBack() override { return false; }
};

class SdkManagerTest : public ::testing::Test {
  protected:
    // The slots hold plain pointers to fakes living on a test's stack. A test that stops early
    // would otherwise leave a dangling pointer for the next one.
    void TearDown() override {
        registry.AdsManager = nullptr;
        registry.BubbleAdManager = nullptr;
        registry.MoreGamesManager = nullptr;
    }
    SdkManager& registry = SdkManager::Instance();
};

TEST_F(SdkManagerTest, FirstRegistrationOfItsOwnKindWinsAndOnlyThatObjectUnregisters) {
    FakeBubble first, second;
    // Registering null is accepted as a call but fills nothing.
    registry.RegisterService(ServiceType::BUBBLE_ADVERTISEMENT, nullptr);
    EXPECT_EQ(registry.BubbleAdManager, nullptr);
    // Not an advertisement service: the slot stays empty. Other kinds are ignored.
    registry.RegisterService(ServiceType::ADVERTISEMENT, &first);
    registry.RegisterService(ServiceType::PAYMENT, &first);
    EXPECT_EQ(registry.AdsManager, nullptr);

    registry.RegisterService(ServiceType::BUBBLE_ADVERTISEMENT, &first);
    registry.RegisterService(ServiceType::BUBBLE_ADVERTISEMENT, &second);
    EXPECT_EQ(registry.BubbleAdManager, &first);
    // The second object never got the slot, so its unregistering must not remove the first.
    registry.UnregisterService(ServiceType::BUBBLE_ADVERTISEMENT, &second);
    EXPECT_EQ(registry.BubbleAdManager, &first);
    registry.UnregisterService(ServiceType::BUBBLE_ADVERTISEMENT, &first);
    EXPECT_EQ(registry.BubbleAdManager, nullptr);
}

TEST_F(SdkManagerTest, ClientKeyIsKeptOnlyWhenGiven) {
    SdkManager::Init("client-1", true);
    // The second call keeps the earlier key but still replaces the sandbox flag.
    SdkManager::Init("", false);
    EXPECT_EQ(SdkManager::clientKey, "client-1");
    EXPECT_FALSE(SdkManager::IsSandbox());
}

}  // namespace
