/*
 * Takes one pick-up through being shown, taken and shown again. GetCollected hides it and may
 * schedule Respawn; DelayedSpawn hides it and leads to the same Respawn through a routine. The
 * handles respawnCall and delayedSpawn tell what is still pending, and each is cleared when its
 * wait ends or is cancelled. Events and sound are for the player only, while the effect and
 * OnDisappear follow for any collector.
 */
#include "world/Collectible.h"

#include "characters/Character.h"
#include "core/data/PlayerDataManager.h"
#include "core/fsm/CurrentGameState.h"
#include "core/hub/EventBroker.h"
#include "core/hub/SimplePool.h"
#include "core/hub/Yielders.h"
#include "engine/input/Vibration.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "world/CollectibleParameter.h"
#include "world/Collector.h"

bool Collectible::IsAlive() const {
    return model && model->activeSelf() && isAlive;
}

void Collectible::Awake() {
    if (!collider) collider = GetComponent<engine::Collider>();
    sceneUnloadedListener = engine::SceneManager::sceneUnloaded.AddListener(
        [this](engine::Scene* scene) { OnSceneUnloaded(scene); });
}

void Collectible::OnDestroy() {
    // The scene event is static and outlives this object, and its listener captures this, so it
    // must be removed here.
    engine::SceneManager::sceneUnloaded.RemoveListener(sceneUnloadedListener);
}

void Collectible::OnSceneUnloaded(engine::Scene*) {
    // Any unload stops the running routines: a pending first appearance never shows.
    StopAllCoroutines();
    delayedSpawn = {};
}

void Collectible::OnDisable() {
    // Deactivating (returning to the pool, unloading) drops the pending comeback.
    if (respawnCall) CancelInvoke(respawnCall);
    respawnCall = {};
    delayedSpawn = {};
    OnDisappear.Invoke(this);
}

void Collectible::CancelDelayedSpawn() {
    if (delayedSpawn) StopCoroutine(delayedSpawn);
    delayedSpawn = {};
}

// Does not test isCollectable itself; the caller has to ask first.
void Collectible::GetCollected(Collector* collector) {
    // Taking it (also with no collector, as for a key saved as collected) ends a pending
    // first appearance, so it does not come back by itself.
    CancelDelayedSpawn();
    // Hiding the model is what makes IsAlive() false here; the isAlive flag keeps its value.
    if (model) model->SetActive(false);
    if (collider) collider->setEnabled(false);
    CollectibleParameter* p = parameter.get();
    if (p && p->CanRespawn()) {
        // Taken again before its comeback, the pick-up drops the older call, so the wait starts
        // over and one Respawn comes.
        if (respawnCall) CancelInvoke(respawnCall);
        respawnCall = Invoke(
            [this] {
                respawnCall = {};
                Respawn();
            },
            p->RespawnTime());
    }
    // A removal without a collector ends here, with its comeback already scheduled but OnDisappear
    // not raised.
    if (!collector) return;
    Character* character = collector->Character();
    if (character && character->IsPlayer()) {
        auto* broker = EventBroker::Instance();
        if (p && p->IsKeyCollectible() && broker) broker->EmitCollectKeyEvent(gameObject());
        if (p && p->IsLetterCollectible() && broker) broker->EmitLetterCollectedEvent(gameObject());
        if (collectSFX != TypeSoundIngame::NONE) {
            auto* data = PlayerDataManager::Instance();
            if (data && data->GetVibrateSetting()) engine::Vibration::Vibrate(VibrateMilliseconds);
            if (auto* sound = SoundManager::Instance())
                sound->PlaySoundCollectible(static_cast<int>(collectSFX));
        }
    }
    if (collectFX)
        SimplePool::Spawn(collectFX.get(), transform()->position() + engine::Vec3(0, EffectHeight, 0),
                          transform()->rotation(), true);
    OnDisappear.Invoke(this);
}

void Collectible::Respawn() {
    isAlive = true;
    isCollectable = true;
    if (model) model->SetActive(true);
    if (collider) collider->setEnabled(true);
}

void Collectible::DelayedSpawn(float seconds) {
    if (model) model->SetActive(false);
    CancelDelayedSpawn();
    // An inactive object starts no routine, so its model stays hidden until something calls
    // Respawn.
    if (!isActiveAndEnabled()) return;
    delayedSpawn = StartCoroutine(DelayedSpawnRoutine(seconds));
}

engine::Routine Collectible::DelayedSpawnRoutine(float seconds) {
    // The wait counts from the start of play: with 5 seconds asked and play starting 3 seconds
    // after the call, the pick-up shows after about 8.
    while (CurrentGameState::Get() != GameState::IN_GAME)
        co_await engine::NextFrame;
    co_await Yielders::Get(seconds);
    // Cleared before Respawn, so IsWaitingToSpawn is already false there and a cancel made from an
    // override cannot stop the routine that is running it.
    delayedSpawn = {};
    Respawn();
}

void Collectible::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("parameter", parameter);
    r.Field("collectSFX", collectSFX);
    r.Field("collectFX", collectFX);
    r.Field("model", model);
    r.Field("collider", collider);
    r.Field("isAlive", isAlive);
}
