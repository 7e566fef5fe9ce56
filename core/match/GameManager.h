#pragma once
// The master scene's manager: owns the match state machine, the character container, the
// pick-up pool, the Profile and the current level record; loads level scenes additively,
// forwards the frame ticks to the state machine while a level manager is live, and offers
// pause, resume, quit, revive and the start and end of a level. It also holds the level
// progression over the three tracks of level scenes (tutorial, normal, bonus).
#include <memory>
#include <vector>

#include "core/data/DataLevel.h"
#include "core/data/LevelResult.h"
#include "core/data/Profile.h"
#include "core/data/Stats.h"
#include "core/hub/BrokerEvent.h"
#include "core/hub/IGame.h"
#include "core/match/GameFSM.h"
#include "core/rules/LevelDifficulty.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"

class CameraConfig;
class CameraController;
class CharactersContainer;
class Collectible;
class CollectibleContainer;
class DataTextureSkin;
class LevelManager;
class RoleData;
class PlayerDataManager;
class UiController;
namespace engine {
class Transform;
}

// What GameMode names; nothing reads it.
enum class GameMode { NONE = 0, HIDE = 1, SEEK = 2 };

class GameManager : public engine::Component, public IGame {
  public:
    GameManager();
    ~GameManager() override;

    static GameManager* Instance() { return instance_.get(); }
    using IGame::Stats;

    // ---- editor values ----
    engine::Ref<::UiController> uiController;
    engine::Ref<CameraController> mainCamera;
    // The look settings (sensitivity, pitch limits, scope flag).
    engine::Ref<::CameraConfig> CameraConfig;
    engine::Ref<LevelDifficulty> humanLevelDifficulty;
    engine::Ref<LevelDifficulty> zombieLevelDifficulty;
    // Per-role data, indexed by the Role's value.
    std::vector<engine::Ref<RoleData>> roleDatas;
    // The 22 character templates the character container makes characters from.
    std::vector<engine::Ref<engine::GameObject>> characterPrefabs;
    int coinInitial = 50;
    int coinIncrease = 50;
    // Values copied into the record's levelCountToBonus.
    std::vector<int> bonusStepInterstitial{5};
    // Build index of bonus level 1; negative: no bonus track.
    int bonusStartIndex = 1;
    // Build index of tutorial level 1; negative: no tutorial track.
    int tutorialStartIndex = 3;
    // Build index of normal level 1.
    int levelStartIndex = 4;
    // Lowest normal level drawn once every normal level has been reached.
    int loopLevelMin = 5;
    int randomScaleLevelMin = 20;
    std::vector<int> loopExceptionLevels;  // nothing reads it
    float aiChaseChance = 0.25f;           // nothing reads it
    float aiChaseTime = 0.5f;              // nothing reads it
    float aiDetectToChaseRange = 10;
    float playerChanceToBeZombie = 0.4f;
    // The win effect: a template, and an optional kept instance that is moved instead.
    engine::Ref<engine::GameObject> fxWinPrefab;
    engine::Ref<engine::GameObject> objFxWin;
    // The skin textures of the look.
    engine::Ref<::DataTextureSkin> dataTextureSkin;
    // The pick-up templates the pick-up pool makes new pick-ups from, matched by definition.
    std::vector<engine::Ref<Collectible>> collectiblePrefabs;

    // ---- run-time state ----
    engine::Ref<LevelManager> currentLevelManager;
    std::unique_ptr<CharactersContainer> characterPool;
    std::unique_ptr<CollectibleContainer> collectiblePool;
    std::unique_ptr<GameFSM> GameStateController;
    std::unique_ptr<::Profile> Profile;
    ::DataLevel DataLevel;
    // Raised with the result at every end of a match and when a level is quit.
    BrokerEvent<LevelResult> OnLevelEnd;
    bool IsPause = false;
    bool IsLevelLoading = false;
    // The bag of normal levels for the random loop; kept in memory only.
    std::vector<int> listLevelRandom;

    // ---- derived ----
    LevelManager* CurrentLevelManager() const;
    CharactersContainer* CharacterPool() const { return characterPool.get(); }
    CollectibleContainer* CollectiblePool() const override { return collectiblePool.get(); }
    const std::vector<engine::Ref<Collectible>>& CollectiblePrefabs() const override {
        return collectiblePrefabs;
    }
    int CurrentLevel() const override { return DataLevel.level; }
    bool IsRandomScaleLevel() const { return DataLevel.displayLevel >= randomScaleLevelMin; }
    ::PlayerDataManager* PlayerDataManager() const;
    ::UiController* UiController() const { return uiController.get(); }
    CameraController* MainCamera() const override { return mainCamera.get(); }
    int CoinInitial() const override { return coinInitial; }
    int CoinIncrease() const override { return coinIncrease; }
    float AIChaseChance() const { return aiChaseChance; }
    float AIChaseTime() const { return aiChaseTime; }
    float AIDetectToChaseRange() const override { return aiDetectToChaseRange; }
    int TotalTutorialLevels() const;
    GameMode CurrentGameMode = GameMode::NONE;

    // ---- the game as the lower libraries see it ----
    ILevel* ActiveLevel() const override;
    GameState GetGameState() const override;
    Common::FSM::FSMState* MatchState(GameState state) const override;
    BrokerEvent<LevelResult>& LevelEnded() override { return OnLevelEnd; }
    const ::DataLevel& CurrentDataLevel() const override { return DataLevel; }
    bool IsLoadingLevel() const override { return IsLevelLoading; }
    const std::vector<engine::Ref<RoleData>>& RoleDatas() const override { return roleDatas; }
    ::CameraConfig* GetCameraConfig() const override { return CameraConfig.get(); }
    ::DataTextureSkin* TextureSkin() const override { return dataTextureSkin.get(); }
    ::Profile* GetProfile() const override { return Profile.get(); }
    IScreens* Screens() const override;
    Character* TakePooledCharacter() override;
    void ReturnPooledCharacter(Character* character) override;
    engine::Component* Host() override { return this; }
    void RefreshPlayerLook(TypeEquipment type, int id) override;

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // ---- level flow ----
    // Loads a level scene additively; one that fails to load is replaced by the normal
    // track's first level.
    void LoadLevelScene(int buildIndex);
    void LoadLevel() override;
    void OnLevelFinishedLoading(LevelManager* levelManager);
    void StartCurrentLevel() override;
    void EndCurrentLevel();
    void Revive() override;
    void Pause() override;
    void Resume() override;
    void QuitLevel() override;
    void ChangeGameState(GameState state) override;
    bool IsPaused() const override { return IsPause; }
    void SetPaused(bool paused) override { IsPause = paused; }
    void ToggleMusic(bool isOn) override;
    void ToggleSound(bool isOn) override;
    void SpawnEffWin(engine::Transform* player);
    void OnKeyCollected();
    // The ad points: no ad is shown.
    bool ShowInterAds(std::string_view placement);
    bool ShowInterAdsEndGame(std::string_view placement) override;
    void LoadBannerAds() {}

    // ---- progression ----
    void IncreaseLevel();
    int GetNextNormalLevel();
    int GetCurrentLevelBuildIndex(::DataLevel& dataLevel);
    ::DataLevel UpdateDataLevel(::DataLevel dataLevel);
    // The number of normal levels: scenes in the build minus levelStartIndex.
    int NormalLevelCount() const;
    // How many levels a track holds in the build (0 when it is switched off).
    int TrackLevelCount(LevelType type) const;
    // Brings a saved record whose track or level points at no scene back to the nearest state
    // of its track that loads; true when it changed anything.
    bool RepairDataLevel(::DataLevel& dataLevel) const;

    // Where the win effect goes relative to the player.
    static inline const engine::Vec3 WinEffectOffset{0, 8, 8};

  private:
    void SaveDataLevel();
    static inline engine::Ref<GameManager> instance_;
};
