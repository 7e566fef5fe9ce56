#pragma once
// A pick-up lying in the level (on the "Collectibles" layer, beside its collider). A collector
// takes it with GetCollected: the model hides, the collider goes off, and a pick-up that can
// come back shows again after its respawn time. A delayed first appearance keeps the model
// hidden until that long after play starts; until then it cannot be taken.
#include "core/hub/BrokerEvent.h"
#include "core/sound/SoundManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "world/CollectibleParameter.h"

class Collector;
namespace engine {
class Collider;
class Scene;
}  // namespace engine

class Collectible : public engine::Component {
  public:
    engine::Ref<CollectibleParameter> parameter;
    TypeSoundIngame collectSFX = TypeSoundIngame::NONE;
    engine::Ref<engine::GameObject> collectFX;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::Collider> collider;
    bool isAlive = true;
    // False while the pick-up is still flying to where it lands (thrown by a killed monster):
    // no collector takes it. Respawning makes it collectable again.
    bool isCollectable = true;
    // Raised with this pick-up when it is taken or its object is deactivated.
    BrokerEvent<Collectible*> OnDisappear;

    CollectibleParameter* Parameters() const { return parameter.get(); }
    void SetParameters(CollectibleParameter* value) { parameter = value; }
    engine::GameObject* Model() const { return model.get(); }
    // The model shows and the pick-up is marked alive.
    bool IsAlive() const;
    void SetIsAlive(bool value) { isAlive = value; }
    bool IsCollectable() const { return isCollectable; }
    void SetCollectable(bool value) { isCollectable = value; }
    // Hidden for its delayed first appearance, which has not come yet.
    bool IsWaitingToSpawn() const { return static_cast<bool>(delayedSpawn); }

    // Taken by a collector, or removed without one (no events, no sound, no effect).
    virtual void GetCollected(Collector* collector);
    virtual void Respawn();
    // Once per frame from the match's actions while it is alive; nothing in the base.
    virtual void OnUpdate() {}
    // Hides the model now and shows it that many seconds after play starts.
    void DelayedSpawn(float seconds);

    // How high above the pick-up its effect appears.
    static constexpr float EffectHeight = 2;
    static constexpr int VibrateMilliseconds = 75;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Routine DelayedSpawnRoutine(float seconds);
    void CancelDelayedSpawn();
    void OnSceneUnloaded(engine::Scene* scene);

    engine::Coroutine delayedSpawn;
    engine::TimerHandle respawnCall;
    engine::ListenerId sceneUnloadedListener;
};
