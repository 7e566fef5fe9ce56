#pragma once
// What the characters, the weapons, the world and the screens ask of the game: the level
// being played, the match state, the shared settings and data, and the few commands the
// screens give. The game manager implements it; nothing below the match names the game
// manager itself.
#include <string_view>
#include <vector>

#include "core/data/DataLevel.h"
#include "core/data/LevelResult.h"
#include "core/data/Stats.h"
#include "core/data/TypeEquipment.h"
#include "core/fsm/GameState.h"
#include "core/hub/BrokerEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class CameraConfig;
class Character;
class CameraController;
class Collectible;
class CollectibleContainer;
class DataTextureSkin;
class ILevel;
class IScreens;
class Profile;
class RoleData;
namespace Common::FSM {
class FSMState;
}

class IGame {
  public:
    virtual ~IGame() = default;

    // The game manager of the master scene; null before it wakes and after it is gone.
    static IGame* Instance() { return instance_ ? current_ : nullptr; }

    // The player's upgrade values.
    static inline ::Stats Stats;

    // ---- the match ----
    // The level the game manager is playing (null between levels).
    virtual ILevel* ActiveLevel() const = 0;
    // The match state; LOBBY while there is no state machine.
    virtual GameState GetGameState() const = 0;
    // The state machine's state for a match state (null when there is none).
    virtual Common::FSM::FSMState* MatchState(GameState state) const = 0;
    // Raised with the result at every end of a match and when a level is quit.
    virtual BrokerEvent<LevelResult>& LevelEnded() = 0;
    virtual const ::DataLevel& CurrentDataLevel() const = 0;
    // The level number within its track, from the record.
    virtual int CurrentLevel() const = 0;
    // A level scene is being loaded.
    virtual bool IsLoadingLevel() const = 0;

    // ---- shared settings and data ----
    // Per-role data, indexed by the role's value.
    virtual const std::vector<engine::Ref<RoleData>>& RoleDatas() const = 0;
    virtual CameraController* MainCamera() const = 0;
    virtual ::CameraConfig* GetCameraConfig() const = 0;
    virtual ::DataTextureSkin* TextureSkin() const = 0;
    virtual const std::vector<engine::Ref<Collectible>>& CollectiblePrefabs() const = 0;
    // The pick-up pool.
    virtual CollectibleContainer* CollectiblePool() const = 0;
    virtual float AIDetectToChaseRange() const = 0;
    virtual ::Profile* GetProfile() const = 0;
    // The stat upgrades' price: the first level's, and what each level adds.
    virtual int CoinInitial() const = 0;
    virtual int CoinIncrease() const = 0;
    virtual IScreens* Screens() const = 0;
    // A spare bot character from the character pool, for a monster of a level to drive (shown,
    // not yet renewed), and giving it back.
    virtual Character* TakePooledCharacter() = 0;
    virtual void ReturnPooledCharacter(Character* character) = 0;
    // A component that lives as long as the game, to run routines that outlive a level.
    virtual engine::Component* Host() = 0;

    // ---- commands ----
    virtual void LoadLevel() = 0;
    virtual void StartCurrentLevel() = 0;
    virtual void Revive() = 0;
    virtual void Resume() = 0;
    virtual void QuitLevel() = 0;
    // The match state machine goes to that state.
    virtual void ChangeGameState(GameState state) = 0;
    // Play is held while set: the in-game action stops the clock, the characters and the
    // break timer.
    virtual bool IsPaused() const = 0;
    virtual void SetPaused(bool paused) = 0;
    // Time scale 0, the controls hidden.
    virtual void Pause() = 0;
    // The end-game advertisement point (shows nothing).
    virtual bool ShowInterAdsEndGame(std::string_view placement) = 0;
    virtual void ToggleMusic(bool isOn) = 0;
    virtual void ToggleSound(bool isOn) = 0;
    // Shows a newly equipped hat, skin or pet on the player; throws when there is no player.
    virtual void RefreshPlayerLook(TypeEquipment type, int id) = 0;

  protected:
    // Called by the implementation when it wakes.
    static void SetInstance(IGame* game, engine::Component* host) {
        current_ = game;
        instance_ = host;
    }

  private:
    static inline IGame* current_ = nullptr;
    static inline engine::Ref<engine::Component> instance_;
};
