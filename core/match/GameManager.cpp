/*
 * Runs the game across levels: picks the scene to load from a saved level record, drives the match
 * state machine while a level is present and moves the record on after a win. Awake builds the
 * pools and the state machine and checks the record, Start loads a scene, and
 * OnLevelFinishedLoading takes over the level and opens the lobby. The build list is read as
 * bonus, tutorial and normal tracks in that order; a negative start index switches the bonus or
 * tutorial track off.
 */
#include "core/match/GameManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "characters/CameraConfig.h"
#include "characters/CameraController.h"
#include "characters/Character.h"
#include "characters/FloatingJoyStick.h"
#include "characters/RoleData.h"
#include "characters/SkinChanger.h"
#include "core/data/DataTextureSkin.h"
#include "core/data/PlayerDataManager.h"
#include "core/fsm/CurrentGameState.h"
#include "core/helpers/DisplayedLevel.h"
#include "core/helpers/Helper.h"
#include "core/hub/EventBroker.h"
#include "core/match/CharactersContainer.h"
#include "core/match/DataLevelText.h"
#include "core/match/LevelManager.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "interface/UiController.h"
#include "services/Analytics.h"
#include "world/Collectible.h"
#include "world/CollectibleContainer.h"
#include "world/SideQuestManager.h"

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

ILevel* GameManager::ActiveLevel() const {
    return CurrentLevelManager();
}

GameState GameManager::GetGameState() const {
    return GameStateController ? GameStateController->CurrentGameState : GameState::LOBBY;
}

// Null before Awake has built the state machine. The switch has no default, so a value outside the
// enum reaches the last return.
Common::FSM::FSMState* GameManager::MatchState(GameState state) const {
    const GameFSM* fsm = GameStateController.get();
    if (!fsm) return nullptr;
    switch (state) {
        case GameState::LOBBY:
            return fsm->lobbyGameState;
        case GameState::PRE_START_GAME:
            return fsm->prepareStartGameState;
        case GameState::REVIVE:
            return fsm->reviveGameState;
        case GameState::IN_GAME:
            return fsm->inGameState;
        case GameState::END_GAME:
            return fsm->endGameState;
        case GameState::SHOW_ROLE:
            return fsm->showRoleState;
        case GameState::CHOOSE_ROLE:
            return fsm->chooseRoleState;
    }
    return nullptr;
}

IScreens* GameManager::Screens() const {
    return uiController.get();
}

// Equipment other than a hat, skin or pet is ignored. The id is used for a pet only; a hat or skin
// runs the look's Init again without it. Throws when the player character or its SkinChanger is
// missing.
void GameManager::RefreshPlayerLook(TypeEquipment type, int id) {
    if (type != TypeEquipment::HAT && type != TypeEquipment::SKIN && type != TypeEquipment::PET) return;
    Character* player = characterPool ? characterPool->GetCharacter(true) : nullptr;
    if (!player) throw std::runtime_error("no player character yet");
    if (type == TypeEquipment::PET) {
        player->InitPet(id);
        return;
    }
    SkinChanger* look = player->GetComponent<SkinChanger>();
    if (!look) throw std::runtime_error("the player character has no look");
    look->Init(true);
}

Character* GameManager::TakePooledCharacter() {
    return characterPool ? characterPool->GetCharacter(false) : nullptr;
}

void GameManager::ReturnPooledCharacter(Character* character) {
    if (characterPool) characterPool->ReturnCharacter(character);
}

LevelManager* GameManager::CurrentLevelManager() const {
    return currentLevelManager.get();
}

::PlayerDataManager* GameManager::PlayerDataManager() const {
    return ::PlayerDataManager::Instance();
}

int GameManager::TotalTutorialLevels() const {
    return tutorialStartIndex < 0 ? 0 : levelStartIndex - tutorialStartIndex + 1;
}

// The normal track runs to the end of the build list: 50 scenes with levelStartIndex 10 give 40
// levels, build indices 10 to 49. The result is negative when the start lies past the end, which
// TrackLevelCount turns into 0.
int GameManager::NormalLevelCount() const {
    return engine::SceneManager::sceneCountInBuildSettings() - levelStartIndex;
}

// The order matters: the instance is set first because the providers look it up, and the state
// machine is built before the phase provider that reads it.
void GameManager::Awake() {
    instance_ = this;
    SetInstance(this, this);
    characterPool =
        std::make_unique<CharactersContainer>(characterPrefabs.empty() ? nullptr : characterPrefabs[0].get());
    collectiblePool = std::make_unique<CollectibleContainer>();
    GameStateController = std::make_unique<GameFSM>(this);
    Profile = std::make_unique<::Profile>();
    // Engine logging off in play; errors and what --log asked for still show.
    engine::Log::SetEnabled(false);
    // The screens and the other subsystems read the phase and the displayed level from here.
    CurrentGameState::SetProvider([] {
        auto* gm = GameManager::Instance();
        return gm ? gm->GameStateController->CurrentGameState : GameState::LOBBY;
    });
    DisplayedLevel::SetProvider([] {
        auto* gm = GameManager::Instance();
        return gm ? gm->DataLevel.displayLevel : 1;
    });
    // The footsteps sound by the player's role while a level has a player.
    SoundManager::PlayerRole() = []() -> std::optional<Role> {
        LevelManager* level = LevelManager::Instance();
        Character* player = level ? level->Player() : nullptr;
        if (!player) return std::nullopt;
        return player->GetRole();
    };
    if (auto* data = PlayerDataManager()) {
        Stats = data->GetStats();
        DataLevel = UpdateDataLevel(data->GetDataLevel());
    } else {
        engine::Log::Error("GameManager: no player-data manager; the level record is a new one");
        DataLevel = UpdateDataLevel(::DataLevel{});
    }
}

void GameManager::Start() {
    LoadLevel();
    if (uiController) uiController->Init();
}

// Clears the shared hooks only if this object is still the registered instance. When a second
// manager's Awake has taken over, destroying the first must not remove providers that by then
// serve the second.
void GameManager::OnDestroy() {
    if (instance_.get() == this) {
        CurrentGameState::SetProvider(nullptr);
        DisplayedLevel::SetProvider(nullptr);
        SoundManager::PlayerRole() = nullptr;
        engine::Log::SetEnabled(true);
    }
}

// LoadLevel clears currentLevelManager, so the match phases stand still from the start of a load
// until OnLevelFinishedLoading sets it again; LateUpdate and FixedUpdate follow the same rule.
void GameManager::Update() {
    if (currentLevelManager) GameStateController->Update();
}

void GameManager::LateUpdate() {
    if (currentLevelManager) GameStateController->LateUpdate();
}

void GameManager::FixedUpdate() {
    if (currentLevelManager) GameStateController->FixedUpdate();
}

void GameManager::SaveDataLevel() {
    if (auto* data = PlayerDataManager()) data->SetDataLevel(DataLevel);
}

// ---- level flow ----

void GameManager::LoadLevel() {
    IsLevelLoading = true;
    if (auto* sound = SoundManager::Instance()) sound->StopSound(SoundManager::GameSound::BGM);
    // Level scenes are loaded additively, so the scene at position 1 is taken as the previous
    // level; with a single scene loaded there is nothing to unload.
    if (DataLevel.level != 0 && engine::SceneManager::sceneCount() > 1) {
        engine::Log::Info("Unload old scene!!!");
        engine::SceneManager::UnloadSceneAsync(engine::SceneManager::GetSceneAt(1));
    }
    currentLevelManager = nullptr;
    LoadLevelScene(GetCurrentLevelBuildIndex(DataLevel));
    if (uiController) uiController->OpenLoading(true);
    // The event goes out first, while listeners are still subscribed; after the removal they have
    // to subscribe again to hear anything.
    if (auto* broker = EventBroker::Instance()) {
        broker->EmitLoadNewLevelEvent();
        broker->RemoveAllListeners();
    }
}

// Loads a scene on top of those already loaded and watches for failure. A failed load calls this
// method again with levelStartIndex; if that scene fails too, standIn equals buildIndex and the
// retries end, so there are at most two attempts.
void GameManager::LoadLevelScene(int buildIndex) {
    std::shared_ptr<engine::AsyncOperation> load =
        engine::SceneManager::LoadSceneAsync(buildIndex, engine::LoadSceneMode::Additive);
    if (!load) return;
    // A level file that does not load (a damaged or dropped file after a content update) must
    // not leave the player without a lobby: the normal track's first level stands in for it,
    // and the saved record stays as it was.
    engine::Ref<GameManager> self = this;
    load->OnCompleted([self, buildIndex](engine::AsyncOperation& done) {
        if (!self || done.scene()) return;
        const std::string& failed = engine::SceneManager::ScenePathByBuildIndex(buildIndex);
        const int standIn = self->levelStartIndex;
        if (standIn == buildIndex || standIn < 0 ||
            standIn >= engine::SceneManager::sceneCountInBuildSettings()) {
            engine::Log::Error("GameManager: the level ", failed,
                               " did not load, and no other level stands in");
            return;
        }
        engine::Log::Error("GameManager: the level ", failed, " did not load; playing ",
                           engine::SceneManager::ScenePathByBuildIndex(standIn), " in its place");
        self->LoadLevelScene(standIn);
    });
}

// The level is stored before the lobby state is entered, so that the lobby's actions can reach it,
// and the loading screen closes after that. Storing it also lets the update methods drive the
// state machine again.
void GameManager::OnLevelFinishedLoading(LevelManager* levelManager) {
    currentLevelManager = levelManager;
    GameStateController->CurrentGameState = GameState::LOBBY;
    GameStateController->ChangeToState(GameStateController->lobbyGameState);
    if (uiController) uiController->OpenLoading(false);
    IsLevelLoading = false;
    engine::Log::Info("Finish loading!!!");
}

void GameManager::StartCurrentLevel() {
    Analytics::LogTapToPlay();
    LevelManager* level = CurrentLevelManager();
    bool choosable = level && level->IsPlayerRoleChoosable();
    GameStateController->ChangeState(choosable ? GameState::CHOOSE_ROLE : GameState::SHOW_ROLE);
}

// The END_GAME state is entered and OnLevelEnd is raised before IncreaseLevel, so that both still
// see the record of the level just played. A loss leaves the record alone, and an undecided result
// changes nothing at all.
void GameManager::EndCurrentLevel() {
    LevelManager* level = CurrentLevelManager();
    LevelResult result = level ? level->Result : LevelResult::NotDecided;
    if (result == LevelResult::NotDecided) {
        engine::Log::Warning("GameManager: no decided match to end; ignored");
        return;
    }
    GameStateController->CurrentGameState = GameState::END_GAME;
    GameStateController->ChangeToState(GameStateController->endGameState);
    OnLevelEnd.Invoke(result);
    if (result == LevelResult::Win) IncreaseLevel();
}

void GameManager::Revive() {
    GameStateController->CurrentGameState = GameState::REVIVE;
    GameStateController->ChangeToState(GameStateController->reviveGameState);
    if (auto* broker = EventBroker::Instance()) broker->EmitReviveLevel();
}

// A time scale of 0 does not release a held joystick or silence the footsteps, so both are dealt
// with separately.
void GameManager::Pause() {
    engine::Time::setTimeScale(0);
    if (uiController && uiController->CanvasController) uiController->CanvasController->SetActive(false);
    if (FloatingJoyStick* joystick = FloatingJoyStick::Instance.get()) joystick->Reset();
    if (auto* sound = SoundManager::Instance()) sound->StopFootStep();
}

// Time runs again in every phase, but in LOBBY and END_GAME the canvas that Pause hid stays
// hidden.
void GameManager::Resume() {
    engine::Time::setTimeScale(1);
    GameState state = GameStateController->CurrentGameState;
    if (state == GameState::LOBBY || state == GameState::END_GAME) return;
    if (uiController && uiController->CanvasController) uiController->CanvasController->SetActive(true);
}

// Leaves a match as a loss without entering END_GAME or calling IncreaseLevel. The time scale is
// reset first because a pause may have left it at 0, which would carry over into the next level.
void GameManager::QuitLevel() {
    engine::Time::setTimeScale(1);
    if (auto* quests = SideQuestManager::Instance()) quests->Hide();
    OnLevelEnd.Invoke(LevelResult::Lose);
    LoadLevel();
}

void GameManager::ChangeGameState(GameState state) {
    if (GameStateController) GameStateController->ChangeState(state);
}

void GameManager::ToggleMusic(bool isOn) {
    if (auto* data = PlayerDataManager()) data->SetMusicSetting(isOn);
}

void GameManager::ToggleSound(bool isOn) {
    if (auto* data = PlayerDataManager()) data->SetSoundSetting(isOn);
}

// An existing objFxWin is switched off, moved and switched on again, which restarts it at the new
// place. Otherwise each call makes a fresh copy of fxWinPrefab and does not keep it in objFxWin.
void GameManager::SpawnEffWin(engine::Transform* player) {
    if (!player) return;
    engine::Vec3 at = player->position() + WinEffectOffset;
    if (!objFxWin) {
        if (!fxWinPrefab) return;
        engine::Instantiate(fxWinPrefab.get(), at, engine::Quat(1, 0, 0, 0));
        return;
    }
    objFxWin->SetActive(false);
    objFxWin->transform()->setPosition(at);
    objFxWin->SetActive(true);
}

void GameManager::OnKeyCollected() {
    DataLevel.isKeyCollected = true;
    SaveDataLevel();
}

bool GameManager::ShowInterAds(std::string_view) {
    return false;
}

bool GameManager::ShowInterAdsEndGame(std::string_view) {
    return false;
}

// ---- progression ----

::DataLevel GameManager::UpdateDataLevel(::DataLevel dataLevel) {
    // A levelCountToBonus of 0 or more marks a record that is already set up: it is only repaired,
    // and saved only if the repair changed something.
    if (dataLevel.levelCountToBonus >= 0) {
        // A saved record that points at no scene would never load (a damaged store, or a build
        // that lost scenes): it is brought to the nearest state of its track that does.
        if (RepairDataLevel(dataLevel)) {
            if (auto* data = PlayerDataManager()) data->SetDataLevel(dataLevel);
        }
        return dataLevel;
    }
    // A negative count means the record still needs its first set-up. The track follows the
    // displayed level: with levelStartIndex 10, up to 8 gives the tutorial track and 9 or more the
    // normal one. The outer max below keeps level at 1 or above even when there are no normal
    // levels.
    dataLevel.bonusStepInterstitialIndex = 0;
    dataLevel.levelCountToBonus = bonusStepInterstitial.empty() ? 0 : bonusStepInterstitial.front();
    dataLevel.levelType =
        dataLevel.displayLevel < levelStartIndex - 1 ? LevelType::Tutorial : LevelType::NormalLevel;
    dataLevel.level = std::max(1, std::min(dataLevel.level, NormalLevelCount()));
    if (auto* data = PlayerDataManager()) data->SetDataLevel(dataLevel);
    return dataLevel;
}

// Counts a track's scenes from the start indices. With bonus at 1, tutorial at 6 and normal at 10,
// the bonus track has 5 levels and the tutorial 4; with the tutorial switched off, the bonus track
// reaches up to the normal one and has 9.
int GameManager::TrackLevelCount(LevelType type) const {
    switch (type) {
        case LevelType::NormalLevel:
            return std::max(0, NormalLevelCount());
        case LevelType::Tutorial:
            return tutorialStartIndex < 0 ? 0 : std::max(0, levelStartIndex - tutorialStartIndex);
        case LevelType::Bonus: {
            if (bonusStartIndex < 0) return 0;
            int end = tutorialStartIndex >= 0 ? tutorialStartIndex : levelStartIndex;
            return std::max(0, end - bonusStartIndex);
        }
    }
    return 0;
}

// Corrects the track, level and displayed level in place and returns whether any of them changed,
// by comparing with a copy taken at the start. With 40 normal levels, a saved level 45 becomes 40
// and a level 0 becomes 1.
bool GameManager::RepairDataLevel(::DataLevel& dataLevel) const {
    const ::DataLevel before = dataLevel;
    const int type = static_cast<int>(dataLevel.levelType);
    if (type < static_cast<int>(LevelType::Bonus) || type > static_cast<int>(LevelType::NormalLevel)) {
        engine::Log::Warning("DataLevel: unknown track ", type, "; starting the normal track again");
        dataLevel.levelType = LevelType::NormalLevel;
        dataLevel.level = 1;
    }
    const int count = TrackLevelCount(dataLevel.levelType);
    // A switched-off track is left to the level choice, which moves the record on.
    if (count >= 1) {
        if (dataLevel.level > count) {
            if (dataLevel.levelType == LevelType::NormalLevel)
                engine::Log::Warning("DataLevel: level " + std::to_string(dataLevel.level) +
                                     " is past the last normal level " + std::to_string(count) +
                                     "; loading the last one");
            else
                engine::Log::Warning("DataLevel: level ", dataLevel.level, " is past the last of its track (",
                                     count, "); loading the last one");
            dataLevel.level = count;
        } else if (dataLevel.level < 1) {
            engine::Log::Warning("DataLevel: level ", dataLevel.level, " is before the first of its track; ",
                                 "loading the first one");
            dataLevel.level = 1;
        }
    }
    if (dataLevel.displayLevel < 1) {
        engine::Log::Warning("DataLevel: displayed level ", dataLevel.displayLevel, " is below 1; showing 1");
        dataLevel.displayLevel = 1;
    }
    return dataLevel.level != before.level || dataLevel.levelType != before.levelType ||
           dataLevel.displayLevel != before.displayLevel;
}

// Level 1 stands on the track's start index, so level 3 with start 10 gives 3 + 10 - 1 = 12. The
// argument is copied into DataLevel and receives the final record, so a caller's own copy follows
// any move made here.
int GameManager::GetCurrentLevelBuildIndex(::DataLevel& dataLevel) {
    // A switched-off track advances the record, which is the game manager's own.
    if (&dataLevel != &DataLevel) DataLevel = dataLevel;
    // A switched-off bonus or tutorial track passes to the normal track through IncreaseLevel, and
    // the next round returns, given a levelStartIndex of 0 or more. Such a step also raises
    // displayLevel and saves the record.
    for (;;) {
        int start = 0;
        switch (DataLevel.levelType) {
            case LevelType::NormalLevel:
                start = levelStartIndex;
                break;
            case LevelType::Tutorial:
                start = tutorialStartIndex;
                break;
            case LevelType::Bonus:
                start = bonusStartIndex;
                break;
            default:
                throw std::out_of_range("levelType " + std::to_string(static_cast<int>(DataLevel.levelType)));
        }
        if (start >= 0) {
            dataLevel = DataLevel;
            return DataLevel.level + start - 1;
        }
        IncreaseLevel();
    }
}

// Moves the record to the level that follows, drops the collected key, raises the displayed number
// without overflow and saves. Besides a win, a switched-off track met during the level choice
// leads here.
void GameManager::IncreaseLevel() {
    switch (DataLevel.levelType) {
        case LevelType::NormalLevel:
            // A count of 0 or less makes a bonus level come next, and bonusLevelIndex remembers
            // the last one chosen. With bonus at 1 and tutorial at 6, bonusLevelIndex 5 gives
            // level 6, whose build index 6 is already the first tutorial scene, so it wraps to 1.
            if (DataLevel.levelCountToBonus <= 0 && levelStartIndex >= 1) {
                DataLevel.level = DataLevel.bonusLevelIndex + 1;
                DataLevel.levelType = LevelType::Bonus;
                // When the bonus scenes run out the bonus track starts again at its level 1.
                if (DataLevel.level + bonusStartIndex - 1 == tutorialStartIndex) DataLevel.level = 1;
                DataLevel.bonusLevelIndex = DataLevel.level;
            } else {
                DataLevel.level = GetNextNormalLevel();
            }
            break;
        case LevelType::Tutorial:
            if (tutorialStartIndex < 0) {
                DataLevel.level = 1;
                DataLevel.levelType = LevelType::NormalLevel;
            } else if (DataLevel.level + tutorialStartIndex - 1 + 1 == levelStartIndex) {
                // The last tutorial level is done: with tutorial at 6 and normal at 10, level 4
                // gives 4 + 6 = 10.
                DataLevel.level = 1;
                DataLevel.levelType = LevelType::NormalLevel;
            } else {
                DataLevel.level += 1;
            }
            break;
        case LevelType::Bonus: {
            int last = static_cast<int>(bonusStepInterstitial.size()) - 1;
            // The index stops at the last step, whose count then repeats: steps 3 and 5 give 3 at
            // first and 5 after each bonus. An empty list gives index -1 and a count of 0, hence
            // the check of last before the list is read.
            DataLevel.bonusStepInterstitialIndex = std::min(DataLevel.bonusStepInterstitialIndex + 1, last);
            DataLevel.levelCountToBonus =
                last >= 0 ? bonusStepInterstitial[static_cast<size_t>(DataLevel.bonusStepInterstitialIndex)]
                          : 0;
            DataLevel.level = GetNextNormalLevel();
            DataLevel.levelType = LevelType::NormalLevel;
            break;
        }
        default:
            throw std::out_of_range("levelType " + std::to_string(static_cast<int>(DataLevel.levelType)));
    }
    DataLevel.isKeyCollected = false;
    DataLevel.displayLevel = Helper::SaturatingAdd(DataLevel.displayLevel, 1);
    SaveDataLevel();
    engine::Log::Info(ToString(DataLevel));
}

// Normal levels come in order first: a highest level reached of 12 out of 40 gives 13. After the
// last one, values are drawn at random from listLevelRandom, which is refilled with loopLevelMin
// up to the last level when empty. A drawn value is removed, so it does not come up twice between
// refills.
int GameManager::GetNextNormalLevel() {
    int count = NormalLevelCount();
    auto* data = PlayerDataManager();
    int m = (data ? data->GetMaxLevelReached() : 1) + 1;
    if (m <= count) return m;
    if (listLevelRandom.empty()) {
        for (int v = loopLevelMin; v <= count; ++v)
            listLevelRandom.push_back(v);
    }
    if (listLevelRandom.empty()) {
        // The loop minimum lies past the last normal level: there is nothing to draw from.
        engine::Log::Error("GameManager: loopLevelMin " + std::to_string(loopLevelMin) +
                           " is past the last normal level " + std::to_string(count));
        return std::max(1, count);
    }
    if (listLevelRandom.size() > 1) {
        auto it = std::find(listLevelRandom.begin(), listLevelRandom.end(), DataLevel.level);
        if (it != listLevelRandom.end()) listLevelRandom.erase(it);
    }
    int index = engine::Random::Range(0, static_cast<int>(listLevelRandom.size()));
    int v = listLevelRandom[static_cast<size_t>(index)];
    listLevelRandom.erase(listLevelRandom.begin() + index);
    // The drawn value is shifted up by one and the last one wraps to the loop minimum: with
    // loopLevelMin 5 and 40 levels, 12 gives 13 and 40 gives 5, so the result stays within 5 to
    // 40.
    return v + 1 > count ? loopLevelMin : v + 1;
}

// The start indices, bonus steps and loop minimum registered here steer the level choice. A
// changed key no longer matches data stored under the old name.
void GameManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("uiController", uiController);
    r.Field("mainCamera", mainCamera);
    r.Field("CameraConfig", CameraConfig);
    r.Field("humanLevelDifficulty", humanLevelDifficulty);
    r.Field("roleDatas", roleDatas);
    r.Field("characterPrefabs", characterPrefabs);
    r.Field("zombieLevelDifficulty", zombieLevelDifficulty);
    r.Field("coinInitial", coinInitial);
    r.Field("coinIncrease", coinIncrease);
    r.Field("bonusStepInterstitial", bonusStepInterstitial);
    r.Field("bonusStartIndex", bonusStartIndex);
    r.Field("tutorialStartIndex", tutorialStartIndex);
    r.Field("levelStartIndex", levelStartIndex);
    r.Field("loopLevelMin", loopLevelMin);
    r.Field("randomScaleLevelMin", randomScaleLevelMin);
    r.Field("loopExceptionLevels", loopExceptionLevels);
    r.Field("aiChaseChance", aiChaseChance);
    r.Field("aiChaseTime", aiChaseTime);
    r.Field("aiDetectToChaseRange", aiDetectToChaseRange);
    r.Field("playerChanceToBeZombie", playerChanceToBeZombie);
    r.Field("fxWinPrefab", fxWinPrefab);
    r.Field("objFxWin", objFxWin);
    r.Field("dataTextureSkin", dataTextureSkin);
    r.Field("collectiblePrefabs", collectiblePrefabs);
}

// These methods can be found by name, so renaming a string here breaks callers that use it even
// though the code still compiles.
void GameManager::RegisterMethods(engine::MethodTable& t) {
    t.Add("StartCurrentLevel", &GameManager::StartCurrentLevel);
    t.Add("LoadLevel", &GameManager::LoadLevel);
    t.Add("Revive", &GameManager::Revive);
    t.Add("QuitLevel", &GameManager::QuitLevel);
    t.Add("Pause", &GameManager::Pause);
    t.Add("Resume", &GameManager::Resume);
}
