#pragma once
// The manager of one level scene. It sets the level up when the scene starts and reports to
// the game manager; when the role display starts a match it chooses the player's role, the
// clock and the difficulty, places the player, arms the weapon pick-up timer and starts the
// side quest. EndGame takes the first result reported and ignores the rest until a revive.
// It also keeps the mid-match break timer, the one key drop per level and the revive point.
#include <vector>

#include "core/data/CharacterProperty.h"
#include "core/data/LevelResult.h"
#include "core/data/LevelType.h"
#include "core/data/Role.h"
#include "core/hub/ILevel.h"
#include "core/rules/LevelDifficulty.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Character;
class Collectible;
class RulesManager;
class WeaponPickerManager;
namespace CollectibleSpawner {
class CollectibleSpawnerManager;
}
namespace Dorvek::WorldAPI {
class WorldAPI;
}

// A player start point, and the way the player faces there (degrees about the up axis).
struct CharacterPosition {
    engine::Vec3 position{0.f};
    float yaw = 180;
    const engine::Vec3& Position() const { return position; }
    void Reflect(engine::Reflector& r) {
        r.Field("position", position);
        r.Field("yaw", yaw);
    }
};

class LevelManager : public engine::Component, public ILevel {
  public:
    LevelManager();
    ~LevelManager() override;

    // The level manager last created; reads null once its scene is gone.
    static LevelManager* Instance() { return instance_.get(); }

    // ---- editor values ----
    engine::Vec3 mapCenter{0.f};
    float mapSize = 48.62f;
    engine::Ref<engine::Transform> mapCamera;
    engine::Ref<engine::GameObject> radarCamera;
    float levelTime = 60;
    bool adsInMiddle = false;
    engine::Ref<::LevelDifficulty> overrideLevelDifficulty;
    float aiDelayAttackTime = 0.2f;  // nothing reads it
    bool canAIAttack = true;
    std::vector<CharacterProperty> characterProperty;
    bool isForcePlayerRole = false;
    Role playerRole = Role::Human;
    int playerWeaponIndex = -1;
    std::vector<CharacterPosition> characterPositions;
    engine::Ref<::WeaponPickerManager> weaponPickerManager;
    // The source of the level's pick-ups.
    engine::Ref<CollectibleSpawner::CollectibleSpawnerManager> collectibleSpawnerManager;
    engine::Ref<RulesManager> rulesController;
    // The level's rooms and spawn points.
    engine::Ref<Dorvek::WorldAPI::WorldAPI> worldAPI;

    // ---- run-time state ----
    engine::Ref<Character> player;
    // The player first; spawners append the bots.
    std::vector<engine::Ref<Character>> characters;
    std::vector<engine::Ref<Collectible>> collectibles;
    float timeShowAd = 0;
    float turnShowAd = 0;
    bool isRevived = false;
    bool isKeyRequestAccepted = false;
    engine::Ref<Character> lastKiller;
    engine::Ref<Character> lastVictim;
    engine::Ref<::LevelDifficulty> LevelDifficulty;
    LevelResult Result = LevelResult::NotDecided;
    engine::Vec3 PlayerDiePose{0.f};

    // ---- derived ----
    float GameTime() const override { return gameTime; }
    // Never below 0.
    void SetGameTime(float time);
    bool IsPlayerRoleChoosable() const;
    // The level was loaded from the bonus track (read from the record as it stood at the load,
    // so it still holds after a win has moved the record on).
    bool IsSpecialLevel() const override;
    bool CanRevive() const { return !isRevived; }
    Character* Player() const override;
    const std::vector<engine::Ref<Character>>& Characters() const override { return characters; }
    const std::vector<engine::Ref<Collectible>>& Collectibles() const { return collectibles; }
    RulesManager* GetRulesManager() const override { return rulesController.get(); }
    ::WeaponPickerManager* WeaponPickerManager() const override { return weaponPickerManager.get(); }
    engine::Transform* MapCamera() const override { return mapCamera.get(); }
    float AIDelayAttackTime() const { return aiDelayAttackTime; }
    Role PlayerRole() const override { return playerRole; }
    ::LevelDifficulty* Difficulty() const override { return LevelDifficulty.get(); }
    bool CanAIAttack() const override { return canAIAttack; }
    LevelResult CurrentResult() const override { return Result; }
    engine::Component* LevelComponent() override { return this; }
    float MapSize() const override { return mapSize; }
    void AddCollectible(Collectible* collectible) override;

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

    virtual void SetUpLevelEnvironment();
    virtual void StartLevel();
    virtual void SpawnCharacters(Role playerRole);
    void EndGame(LevelResult levelResult) override;

    void Revive();
    void CheckTimeShowAdInter();
    void ResetTimeShowAd() override;
    bool RequestKeySpawn() override;
    std::optional<engine::Vec3> RandomMapPoint() override;
    void OpenBigRadar();
    void HideBigRadar();
    void OnreachExitElevator();
    void OnReachEntryElevator();
    void OnCharacterDie(Character* victim, Character* killer);
    // Places a character at the navigation-mesh point nearest `point`, facing `yaw` degrees.
    void SetUpCharacter(Character* character, const engine::Vec3& point, float yaw = 180);

    // How far from its start point a character may be placed on the navigation mesh.
    static constexpr float MaxStartPointDistance = 30;
    // After this much play the break timer asks for a break.
    static constexpr float TimeBetweenBreaks = 40;

  protected:
    // The start handler's steps, for the variants.
    void StartBase();
    void DestroyBase();
    void SpawnCollectibles();

  private:
    engine::Routine WeaponSpawnRoutine(float delay);
    float gameTime = 0;
    LevelType loadedLevelType_ = LevelType::Tutorial;
    static inline engine::Ref<LevelManager> instance_;
};
