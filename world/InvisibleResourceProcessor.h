#pragma once
// Invisibility: while it lasts the character's renderers show the invisible material (the
// player, who still sees its own body) or are switched off (bots), weapon models made meanwhile
// too, and the character is immune. Several invisibilities of one stack share the record of the
// original materials; only the newest restores the look.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/time/Timers.h"
#include "world/CollectibleResourceProcessor.h"

class SkinChanger;
class WeaponUser;
namespace engine {
class Material;
class Renderer;
}  // namespace engine

class InvisibleResourceProcessor : public CollectibleResourceProcessor {
  public:
    // One renderer and its material list as it was before the effect.
    struct OriginalLook {
        engine::Ref<engine::Renderer> renderer;
        std::vector<engine::Ref<engine::Material>> materials;
    };
    using Looks = std::vector<OriginalLook>;

    InvisibleResourceProcessor(const CollectibleResource& resource, ::Collector* collector);
    ~InvisibleResourceProcessor() override;

    void TurnInvisible();
    void TurnVisible();
    // Ends the effect that many seconds of game time from now; below 0 or infinite: never.
    void DelayedTurnVisible(float seconds);
    void WeaponChanged(SkinChanger* skinChanger, WeaponUser* weaponModel);
    void SetMaterialInvisible(engine::Renderer* renderer, engine::Material* material);
    void Clear() override;

    bool CanTurnVisible = true;
    bool IsVisible() const { return isVisible; }
    // Shared between the processors of one stack.
    const std::shared_ptr<Looks>& OriginalMaterials() const { return originalMaterials; }

  private:
    void Record(engine::Renderer* renderer);
    void StopDelayedTurnVisible();
    void Unsubscribe();
    static engine::Material* InvisibleMaterial();

    bool isVisible = true;
    std::shared_ptr<Looks> originalMaterials;
    // The end timer runs on the game manager.
    // The game manager, which runs the timer and outlives the level.
    engine::Ref<engine::Component> timerOwner;
    engine::TimerHandle delayedTurnVisible;
    engine::Ref<SkinChanger> subscribedSkin;
    engine::ListenerId weaponChangedListener;
};
