/*
 * Keeps the SDK's service slots and its client settings. Services arrive as base pointers with a
 * kind; the kind picks the slot and dynamic_cast checks that the object fits it. The slots belong
 * to the single instance, while the key and the sandbox switch are static and can be set without
 * it.
 */
#include "services/SdkManager.h"

#include "services/SdkManagerConstants.h"

namespace TovaskTeam::Sdk::Services::Manager {

std::string SdkManager::clientKey;
bool SdkManager::isSandbox = false;

SdkManager& SdkManager::Instance() {
    static SdkManager instance;
    return instance;
}

void SdkManager::RegisterService(ServiceType serviceType, Interfaces::IWzService* service) {
    if (service == nullptr) return;
    switch (serviceType) {
        case ServiceType::ADVERTISEMENT:
            // A failed cast gives null, so a wrong object leaves the slot free for a later
            // registration.
            if (AdsManager == nullptr) AdsManager = dynamic_cast<Interfaces::IAdsManager*>(service);
            break;
        case ServiceType::MORE_GAME:
            if (MoreGamesManager == nullptr)
                MoreGamesManager = dynamic_cast<Interfaces::IMoreGamesManager*>(service);
            break;
        case ServiceType::BUBBLE_ADVERTISEMENT:
            if (BubbleAdManager == nullptr)
                BubbleAdManager = dynamic_cast<Interfaces::IBubbleAdManager*>(service);
            break;
        default:
            break;
    }
}

void SdkManager::UnregisterService(ServiceType serviceType, Interfaces::IWzService* service) {
    if (service == nullptr) return;
    switch (serviceType) {
        case ServiceType::ADVERTISEMENT:
            // Only the service that holds the slot can empty it. If A is registered and B was
            // turned away, unregistering B leaves A in place.
            if (AdsManager != nullptr && dynamic_cast<Interfaces::IWzService*>(AdsManager) == service)
                AdsManager = nullptr;
            break;
        case ServiceType::MORE_GAME:
            if (MoreGamesManager != nullptr &&
                dynamic_cast<Interfaces::IWzService*>(MoreGamesManager) == service)
                MoreGamesManager = nullptr;
            break;
        case ServiceType::BUBBLE_ADVERTISEMENT:
            if (BubbleAdManager != nullptr &&
                dynamic_cast<Interfaces::IWzService*>(BubbleAdManager) == service)
                BubbleAdManager = nullptr;
            break;
        default:
            break;
    }
}

void SdkManager::Init(std::string_view _clientKey, bool _isSandbox) {
    // An empty key keeps the old one, but the switch is overwritten each time: Init("abc", true)
    // followed by Init("", false) leaves "abc" with the sandbox off.
    if (!_clientKey.empty()) clientKey = std::string(_clientKey);
    isSandbox = _isSandbox;
}

std::string SdkManager::GetServerUrl() {
    return isSandbox ? SdkManagerConstants::SandboxServerUrl : SdkManagerConstants::ProductionServerUrl;
}

}  // namespace TovaskTeam::Sdk::Services::Manager
