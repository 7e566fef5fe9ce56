#pragma once
// The one place that knows the game core's preference keys: gold, keys, the level record, the
// stats, unlocked and equipped items, video counters, lucky-wheel times, settings, the custom
// face and the side quest in progress. Every operation reads or writes the store at once;
// nothing is cached but the level record (and the two bags bots are dealt from).
//
// Keys of items are the prefix, the kind's value name and the id, with no separator: skin 3
// is unlocked under "DataTypeSkinSKIN3", the equipped pet is "DataEquipSkinPET".
//
// Bad saved texts never stop the game: a "DataLevel" or "Stats" text that is not the record
// gives a new record and a log line, and reading never rewrites the store.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DataLevel.h"
#include "core/data/DataLuckyWheel.h"
#include "core/data/DataRewardEndGame.h"
#include "core/data/DataRewardLeaderBoard.h"
#include "core/data/DataTexture.h"
#include "core/data/DataTextureSkin.h"
#include "core/data/Role.h"
#include "core/data/Stats.h"
#include "core/data/TypeEquipment.h"
#include "core/data/TypeItem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class PlayerDataManager : public engine::Component {
  public:
    // The live manager: the first one created, or after it is gone another live one.
    static PlayerDataManager* Instance();

    // Set by the top bar to refresh its gold or key display.
    std::function<void(TypeItem)> actionUITop;

    engine::Ref<::DataTexture> DataTexture;
    engine::Ref<::DataRewardEndGame> DataRewardEndGame;
    engine::Ref<::DataLuckyWheel> DataLuckyWheel;
    engine::Ref<::DataRewardLeaderBoard> DataRewardLeaderBoard;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

    // ---- currencies ----
    int GetGold() const;
    void SetGold(int gold);
    int GetKey() const;
    void SetKey(int key);

    // ---- level record and stats ----
    // The cached record; else the stored one (an empty text gives a new record); the result
    // is cached. A stored text that is not the record gives a new record, not cached.
    ::DataLevel GetDataLevel();
    // Caches and stores the record; a normal-track record raises the highest level reached.
    void SetDataLevel(const ::DataLevel& data);
    int GetMaxLevelReached() const;
    // Raises the highest normal-track level reached to `level`; never lowers it.
    void SetMaxLevelReached(int level);
    // The stored stats; a blank or unreadable text gives a new record (all levels 0).
    Stats GetStats() const;
    void SetStats(const Stats& stats);

    // ---- items ----
    // Always true for COIN and for skin 0 (the starting skin), without reading the store.
    bool GetUnlockSkin(TypeEquipment type, int id) const;
    void SetUnlockSkin(TypeEquipment type, int id);
    // The equipped id of that kind (0 when never set; -1 for no hat or no pet).
    int GetIdEquipSkin(TypeEquipment type) const;
    // Stores the id, then re-dresses the player (hat, skin) or gives it the pet; a failure of
    // that refresh (no player yet) is ignored and the stored value stays.
    void SetIdEquipSkin(TypeEquipment type, int id);
    int GetNumberWatchVideoSkin(TypeEquipment type, int id) const;
    void SetNumberWatchVideoSkin(TypeEquipment type, int id, int number);

    // ---- end-of-match rewards ----
    int GetCurrentIndexRewardEndGame() const;
    void SetCurrentIndexRewardEndGame(int index);
    int GetProcessReceiveRewardEndGame() const;
    void SetProcessReceiveRewardEndGame(int process);

    // ---- lucky wheel ----
    // Absent: the wheel asset's NumberSpinDaily (0 without an asset).
    int GetNumberWatchDailyVideo() const;
    void SetNumberWatchDailyVideo(int number);
    // True when the stored value is above 0 (absent: 1, the first free spin is ready).
    bool GetFreeSpin() const;
    void SetFreeSpin(bool isFree);
    int GetNumberWatchVideoSpin() const;
    void SetNumberWatchVideoSpin(int number);
    std::string GetTimeLoginSpinFreeWheel() const;
    void SetTimeLoginSpinFreeWheel(std::string_view time);
    std::string GetTimeLoginSpinVideo() const;
    void SetTimeLoginSpinVideo(std::string_view time);

    // ---- settings (on when 1; absent: on) ----
    bool GetSoundSetting() const;
    void SetSoundSetting(bool isOn);
    bool GetMusicSetting() const;
    void SetMusicSetting(bool isOn);
    bool GetVibrateSetting() const;
    void SetVibrateSetting(bool isOn);

    // ---- the NextBot face ----
    bool GetUsingCustomImage() const;
    void SetUsingCustomImage();
    void UnsetUsingCustomImage();
    // Index of the chosen face in the face list; -1 (absent) a random face.
    int GetEquipNextbot() const;
    void SetEquipNextbot(int index);
    bool CheckUnlockNextbot(int id) const;
    void SetUnlockNextbot(int id);

    // ---- side quest and bonus buttons ----
    // The side quest in progress; -1 none.
    int GetLastQuest() const;
    void SaveLastQuest(int quest);
    void ClearLastQuest();
    // True once the bonus button's free use is spent.
    bool GetBonus(std::string_view bonusId) const;
    void SetBonus(std::string_view bonusId);

    // ---- bots ----
    // Deals a skin-texture index from the bag, refilled with 0 .. count-1 of the asset's
    // skinTextures when empty. 0 (logged) when the asset has no textures.
    int GetIdSkinOtherPlayer(const ::DataTextureSkin& data);
    void ClearListIdSkin();
    // Deals a bot display name from the bag, refilled from the fixed name table when empty.
    std::string GetName();

    // ---- kept for completeness; nothing in the game calls them ----
    void SetNumberPlay(int number);
    int GetNumberPlay() const;
    void SetLastLevelRoles(const std::vector<Role>& roles);
    // Always empty.
    std::vector<Role> GetLastLevelRoles() const;

    // The bot display names the name bag is filled from.
    static const std::vector<std::string>& DisplayNames();

  private:
    // Re-dresses the player after an equip; throws when there is no player to re-dress.
    void RefreshPlayerLook(TypeEquipment type, int id);

    std::optional<::DataLevel> dataLevel;
    std::vector<int> listIdSkin;
    std::vector<std::string> listNamePlayer;
    // OnDestroy ran: no longer a candidate for Instance.
    bool leaving_ = false;

    static inline engine::Ref<PlayerDataManager> instance_;
};
