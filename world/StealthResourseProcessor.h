#pragma once
// Stealth: a box sits over the character; while the character stands still the box closes
// round it (it sits, the box blocks the bots' paths, the bots hardly notice it: a detection
// reduction of 10001 renewed every still frame) and the character is immune; moving opens the
// box again. Only one stealth effect works at a time: a second one while the first lives is
// inert. Death, the end of the level and the end of the effect take the box off; a renewal or
// revival of the character removes every stealth resource it holds, so that a later one can
// start afresh.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "world/CollectibleResource.h"
#include "world/CollectibleResourceProcessor.h"

class CharacterFSM;
class StealthBox;
enum class LevelResult;
enum class Role;

class StealthResourseProcessor : public CollectibleResourceProcessor {
  public:
    StealthResourseProcessor(const CollectibleResource& resource, ::Collector* collector);
    ~StealthResourseProcessor() override;

    // The detection reduction while the character sits in the box.
    static constexpr float HiddenDetectReduction = 10001;

    void EnterStealthMode(::Character* character);
    void DisableStealthMode(::Character* character);
    bool CanEnterStealthMode() const { return IsAvailable(); }
    void UnequipStealth();
    void OnRenew();
    void CharacterOnRoleChanged(::Character* character, Role role);
    void OnCollectorDie(::Character* character, ::Character* killer);
    void OnLevelEnd(LevelResult levelResult);
    void Clear() override;

    // The box, equipped again when the one held was despawned or switched off.
    ::StealthBox* StealthBox();
    // The box held now, without re-equipping.
    ::StealthBox* HeldBox() const { return stealthBox.get(); }
    bool IsInert() const { return inert; }
    bool IsInStealthMode() const { return isInStealthMode; }
    const CollectibleResource& InvisibleResource() const { return invisibleResource; }

  private:
    void SubscribeMoves();
    void UnsubscribeMoves();
    engine::Routine Cooldown();

    CollectibleResource invisibleResource;
    engine::Ref<::StealthBox> stealthBox;
    float availableUseTime = 0;  // nothing reads it
    bool isInStealthMode = false;
    // Another stealth effect was live when this one came: no box, no listeners.
    bool inert = false;

    // The expiry watcher runs on the game manager.
    // The game manager, which runs the timer and outlives the level.
    engine::Ref<engine::Component> routineOwner;
    engine::Coroutine processingCoroutine;
    // The behaviour machine the still and moving listeners are on (the character's current one:
    // a role change moves them to the new machine).
    ::CharacterFSM* subscribedFsm = nullptr;
    engine::ListenerId standingStillListener, movingListener;
    engine::ListenerId roleChangedListener, dieListener, levelEndListener;
    // Kept while the processor is on its stack, box or no box.
    engine::ListenerId renewListener, reviveListener;
};
