#pragma once
// Starts the analytics and remote-configuration services. Found in a scene or made from the
// resource template "GameService" by the first analytics call, and kept across scene loads.
//
// When it starts it asks the analytics service for its availability check, which finishes
// off the main thread; a routine polls the check's atomic status once per frame and, once the
// services are available, sets them up on the main thread. Until then every Analytics call is
// dropped and every remote value is its caller's default.
#include "core/hub/Singleton.h"
#include "core/hub/SingletonAttribute.h"
#include "engine/time/Routine.h"

enum class VerifyService { Verifying = 0, Done = 1, Error = 2 };

class GameService : public Singleton<GameService> {
  public:
    static constexpr SingletonAttribute singletonAttribute{"GameService", true};

    // Written from the availability check's status; Verifying until it finishes.
    VerifyService dependencyStatus = VerifyService::Verifying;
    // The gate of every Analytics call.
    bool ServiceInitialized = false;
    // A remote fetch completed (whatever its outcome), or start-up failed. Nothing reads it.
    bool IsLoadRemoteConfigSucces = false;

    void Start() override;

    void InitData();
    // Main thread: marks the services started, sets up remote configuration and analytics.
    void InitializeServices();

  private:
    engine::Routine InitServices();
};
