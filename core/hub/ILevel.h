#pragma once
// What the characters, the weapons, the world and the screens ask of the level being played.
// The level manager implements it; nothing below the match names the level manager itself.
#include <optional>
#include <vector>

#include "core/data/LevelResult.h"
#include "core/data/Role.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Character;
class Collectible;
class LevelDifficulty;
class RulesManager;
class WeaponPickerManager;
namespace engine {
class Transform;
}

class ILevel {
  public:
    virtual ~ILevel() = default;

    // The level last created; null once its scene is gone.
    static ILevel* Instance() { return instance_ ? current_ : nullptr; }

    virtual RulesManager* GetRulesManager() const = 0;
    virtual Character* Player() const = 0;
    virtual Role PlayerRole() const = 0;
    // The player first, then the bots the spawners made.
    virtual const std::vector<engine::Ref<Character>>& Characters() const = 0;
    virtual ::LevelDifficulty* Difficulty() const = 0;
    virtual bool CanAIAttack() const = 0;
    virtual ::WeaponPickerManager* WeaponPickerManager() const = 0;
    // The first result reported this match (NotDecided until then).
    virtual LevelResult CurrentResult() const = 0;
    virtual engine::Transform* MapCamera() const = 0;
    virtual float GameTime() const = 0;
    // The side of the square the level's map covers, in metres.
    virtual float MapSize() const = 0;
    virtual bool IsSpecialLevel() const = 0;
    virtual bool RequestKeySpawn() = 0;
    // A random point of the level's navigation mesh within its map square; nothing when the
    // mesh offers none.
    virtual std::optional<engine::Vec3> RandomMapPoint() = 0;
    // Counts a pick-up that appeared during play among the level's.
    virtual void AddCollectible(Collectible* collectible) = 0;
    virtual void EndGame(LevelResult levelResult) = 0;
    virtual void ResetTimeShowAd() = 0;
    // The component that is the level, for holding it across frames.
    virtual engine::Component* LevelComponent() = 0;

  protected:
    // Called by the implementation when it is created.
    static void SetInstance(ILevel* level) {
        current_ = level;
        instance_ = level ? level->LevelComponent() : nullptr;
    }

  private:
    static inline ILevel* current_ = nullptr;
    static inline engine::Ref<engine::Component> instance_;
};

// A level held across frames: reads null once the level's scene is gone.
class LevelRef {
  public:
    LevelRef() = default;
    LevelRef(ILevel* level) : level_(level), ref_(level ? level->LevelComponent() : nullptr) {}
    ILevel* get() const { return ref_ ? level_ : nullptr; }
    ILevel* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    ILevel* level_ = nullptr;
    engine::Ref<engine::Component> ref_;
};
