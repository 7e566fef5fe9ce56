/*
 * Turns the player's progress, items and settings into preference entries and back. Getters supply
 * a default when a key is absent, and setters write straight through to PlayerPrefs. The level
 * record is also cached in memory, so it should be changed through SetDataLevel, which updates
 * cache and store together. Skin indices and bot names are dealt from bags that live only in this
 * object and refill when empty. Instance finds the live manager, with Awake and OnDestroy
 * maintaining the shared reference.
 */
#include "core/data/PlayerDataManager.h"

#include <stdexcept>

#include "core/helpers/Helper.h"
#include "core/hub/IGame.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"

namespace {
using engine::PlayerPrefs;

// Keys of this manager that Helper does not name.
constexpr std::string_view kNumberWatchDailyVideo = "NumberWatchDailyVideo";
// These strings name values already in players' stores; after a renaming, the old value is no
// longer found and the getter's default applies.
constexpr std::string_view kFreeSpin = "FreeSpin";
constexpr std::string_view kNumberWatchVideoSpin = "NumberWatchVideoSpin";
constexpr std::string_view kTimeSpinFreeWheel = "TimeSpinFreeWheel";
constexpr std::string_view kTimeLoginSpinVideo = "TimeLoginSpinVideo";
constexpr std::string_view kVibrateSetting = "VibrateSetting";
constexpr std::string_view kCustomSprite = "CustomSprite";
constexpr std::string_view kEquipNextbot = "EquipNextbot";
constexpr std::string_view kNextbot = "Nextbot";
constexpr std::string_view kOldQuest = "OldQuest";
constexpr std::string_view kBonus = "bonus_";
constexpr std::string_view kNumberPlay = "NumberPlay";
constexpr std::string_view kLastLevelRoles = "LastLevelRoles";

// Key for a value kept once per kind, such as the equipped id.
std::string ItemKey(std::string_view prefix, TypeEquipment type) {
    return std::string(prefix) + ToString(type);
}
// Key for a value kept per item, such as its unlock mark or video count.
std::string ItemKey(std::string_view prefix, TypeEquipment type, int id) {
    return ItemKey(prefix, type) + std::to_string(id);
}
// With prefix "Nextbot" and id 4 the key is "Nextbot4".
std::string IdKey(std::string_view prefix, int id) {
    return std::string(prefix) + std::to_string(id);
}

// An empty text counts as blank too, since the search then finds no character and returns npos.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}
}  // namespace

// Returns the remembered manager while it lives; otherwise searches the scene objects and
// remembers the first usable one. Null when there is none, so callers must check.
PlayerDataManager* PlayerDataManager::Instance() {
    if (PlayerDataManager* live = instance_.get()) return live;
    // The first manager is gone: another live one (a duplicate) takes over.
    for (PlayerDataManager* other : engine::FindObjectsOfType<PlayerDataManager>(true)) {
        // A manager whose OnDestroy has run may still turn up in the search; taking it would bring
        // back an instance that is going away.
        if (other->leaving_) continue;
        instance_ = other;
        return other;
    }
    return nullptr;
}

void PlayerDataManager::Awake() {
    // A later duplicate does not displace the manager already in use.
    if (!instance_.get()) instance_ = this;
}

void PlayerDataManager::OnDestroy() {
    // Set for duplicates as well as for the current instance, so neither can be picked by a later
    // search.
    leaving_ = true;
    // Only the current instance clears the reference; a duplicate being destroyed leaves it alone.
    // The next Instance call then looks for a successor.
    if (instance_.get() == this) instance_ = nullptr;
}

void PlayerDataManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    // Only the asset references are reflected; player values live in PlayerPrefs and are not part
    // of the component's data.
    r.Field("DataTexture", DataTexture);
    r.Field("DataRewardEndGame", DataRewardEndGame);
    r.Field("DataLuckyWheel", DataLuckyWheel);
    r.Field("DataRewardLeaderBoard", DataRewardLeaderBoard);
}

// ---- currencies ----

int PlayerDataManager::GetGold() const {
    return PlayerPrefs::GetInt(Helper::GOLD, 0);
}
void PlayerDataManager::SetGold(int gold) {
    // Stored as given, with no range check, and actionUITop is not called; a caller that wants the
    // display refreshed has to do that itself.
    PlayerPrefs::SetInt(Helper::GOLD, gold);
}
int PlayerDataManager::GetKey() const {
    return PlayerPrefs::GetInt(Helper::KEY, 0);
}
void PlayerDataManager::SetKey(int key) {
    PlayerPrefs::SetInt(Helper::KEY, key);
}

// ---- level record and stats ----

::DataLevel PlayerDataManager::GetDataLevel() {
    // After the first successful read or any SetDataLevel, the store is not consulted again, so a
    // direct write to this key would go unnoticed here.
    if (dataLevel) return *dataLevel;
    std::string text = PlayerPrefs::GetString(Helper::DataLevel, "");
    ::DataLevel record;
    // An empty text skips parsing and leaves the default record, which is cached below without a
    // warning.
    if (!text.empty() && !engine::FromJsonText(text, record)) {
        engine::Log::Warning("PlayerDataManager: the saved level record is not readable (\"", text,
                             "\"); playing from a new record until one is saved");
        // Returns a fresh record instead of the one the failed parse was given, which may be
        // partly filled. Since nothing is cached, each further call parses and logs again until
        // SetDataLevel replaces the text.
        return ::DataLevel{};
    }
    dataLevel = record;
    return record;
}

void PlayerDataManager::SetDataLevel(const ::DataLevel& data) {
    // The cache is updated along with the store, so the next GetDataLevel returns this record
    // without parsing.
    dataLevel = data;
    PlayerPrefs::SetString(Helper::DataLevel, engine::ToJsonText(data));
    // Bonus and tutorial levels are left out, so their numbers cannot raise the normal track's
    // maximum.
    if (data.levelType == LevelType::NormalLevel) SetMaxLevelReached(data.level);
}

int PlayerDataManager::GetMaxLevelReached() const {
    // Level 1 counts as reached from the start, so the default is 1 instead of 0.
    return PlayerPrefs::GetInt(Helper::DataMaxLevelReached, 1);
}

void PlayerDataManager::SetMaxLevelReached(int level) {
    // With 5 stored, 7 is written, while replaying level 3 changes nothing. Because an absent
    // value reads as 1, passing 1 writes nothing.
    if (level > GetMaxLevelReached()) PlayerPrefs::SetInt(Helper::DataMaxLevelReached, level);
}

Stats PlayerDataManager::GetStats() const {
    std::string text = PlayerPrefs::GetString(Helper::Stats, "");
    Stats stats;
    // Whitespace alone is treated like a missing record and gives default stats with no warning.
    if (IsBlank(text)) return stats;
    if (!engine::FromJsonText(text, stats)) {
        engine::Log::Warning("PlayerDataManager: the saved stats are not readable (\"", text,
                             "\"); using new stats until they are saved");
        // As with the level record, a fresh object is returned so that no half-read values get
        // out. The stored text stays until SetStats overwrites it.
        return Stats{};
    }
    return stats;
}

void PlayerDataManager::SetStats(const Stats& stats) {
    PlayerPrefs::SetString(Helper::Stats, engine::ToJsonText(stats));
}

// ---- items ----

bool PlayerDataManager::GetUnlockSkin(TypeEquipment type, int id) const {
    // These two cases need no stored mark, so a new player owns the starting skin at once. Item 0
    // of the other kinds has no such exception and needs its mark.
    if (type == TypeEquipment::COIN) return true;
    if (type == TypeEquipment::SKIN && id == 0) return true;
    return PlayerPrefs::GetInt(ItemKey(Helper::DataTypeSkin, type, id), 0) != 0;
}

void PlayerDataManager::SetUnlockSkin(TypeEquipment type, int id) {
    // Unlocking again writes the same 1, so repeated calls are harmless; this class has no call
    // that locks an item again.
    PlayerPrefs::SetInt(ItemKey(Helper::DataTypeSkin, type, id), 1);
}

int PlayerDataManager::GetIdEquipSkin(TypeEquipment type) const {
    return PlayerPrefs::GetInt(ItemKey(Helper::DataEquipSkin, type), 0);
}

void PlayerDataManager::SetIdEquipSkin(TypeEquipment type, int id) {
    // The store is written before the refresh, so the choice is kept even if the refresh throws.
    PlayerPrefs::SetInt(ItemKey(Helper::DataEquipSkin, type), id);
    try {
        RefreshPlayerLook(type, id);
    } catch (const std::exception& e) {
        // Equipping in the shop before a level has a player: the look follows at the next spawn.
        engine::Log::Debug("PlayerDataManager: player look not refreshed: ", e.what());
    }
}

void PlayerDataManager::RefreshPlayerLook(TypeEquipment type, int id) {
    // Other kinds return before the game is looked up, so equipping a skill neither needs a player
    // nor throws.
    if (type != TypeEquipment::HAT && type != TypeEquipment::SKIN && type != TypeEquipment::PET) return;
    IGame* game = IGame::Instance();
    // SetIdEquipSkin catches this and logs it at debug level; any new caller has to expect the
    // exception.
    if (!game) throw std::runtime_error("no player character yet");
    game->RefreshPlayerLook(type, id);
}

int PlayerDataManager::GetNumberWatchVideoSkin(TypeEquipment type, int id) const {
    // Counted separately for each item, so videos watched for one hat do not count towards
    // another.
    return PlayerPrefs::GetInt(ItemKey(Helper::DataNumberWatchVideo, type, id), 0);
}

void PlayerDataManager::SetNumberWatchVideoSkin(TypeEquipment type, int id, int number) {
    PlayerPrefs::SetInt(ItemKey(Helper::DataNumberWatchVideo, type, id), number);
}

// ---- end-of-match rewards ----

int PlayerDataManager::GetCurrentIndexRewardEndGame() const {
    // An absent entry reads as 0, the first position in the reward list. The index is not checked
    // against the list's length here.
    return PlayerPrefs::GetInt(Helper::CurrentRewardEndGame, 0);
}
void PlayerDataManager::SetCurrentIndexRewardEndGame(int index) {
    PlayerPrefs::SetInt(Helper::CurrentRewardEndGame, index);
}
int PlayerDataManager::GetProcessReceiveRewardEndGame() const {
    return PlayerPrefs::GetInt(Helper::ProcessReceiveEndGame, 0);
}
void PlayerDataManager::SetProcessReceiveRewardEndGame(int process) {
    PlayerPrefs::SetInt(Helper::ProcessReceiveEndGame, process);
}

// ---- lucky wheel ----

int PlayerDataManager::GetNumberWatchDailyVideo() const {
    // The leading :: is required: inside this class the plain name means the member reference, not
    // the asset type.
    const ::DataLuckyWheel* wheel = DataLuckyWheel.get();
    // The asset's number is only a fallback and is not written. With NumberSpinDaily at 5, this
    // gives 5 until a number is stored; a stored 0 then stays 0.
    return PlayerPrefs::GetInt(kNumberWatchDailyVideo, wheel ? wheel->NumberSpinDaily : 0);
}
void PlayerDataManager::SetNumberWatchDailyVideo(int number) {
    PlayerPrefs::SetInt(kNumberWatchDailyVideo, number);
}
bool PlayerDataManager::GetFreeSpin() const {
    return PlayerPrefs::GetInt(kFreeSpin, 1) > 0;
}
void PlayerDataManager::SetFreeSpin(bool isFree) {
    PlayerPrefs::SetInt(kFreeSpin, isFree ? 1 : 0);
}
int PlayerDataManager::GetNumberWatchVideoSpin() const {
    return PlayerPrefs::GetInt(kNumberWatchVideoSpin, 0);
}
void PlayerDataManager::SetNumberWatchVideoSpin(int number) {
    PlayerPrefs::SetInt(kNumberWatchVideoSpin, number);
}
std::string PlayerDataManager::GetTimeLoginSpinFreeWheel() const {
    // Empty when no time has been stored, so a caller must handle that before parsing. The text is
    // returned exactly as it was set.
    return PlayerPrefs::GetString(kTimeSpinFreeWheel, "");
}
void PlayerDataManager::SetTimeLoginSpinFreeWheel(std::string_view time) {
    PlayerPrefs::SetString(kTimeSpinFreeWheel, time);
}
std::string PlayerDataManager::GetTimeLoginSpinVideo() const {
    return PlayerPrefs::GetString(kTimeLoginSpinVideo, "");
}
void PlayerDataManager::SetTimeLoginSpinVideo(std::string_view time) {
    PlayerPrefs::SetString(kTimeLoginSpinVideo, time);
}

// ---- settings ----

bool PlayerDataManager::GetSoundSetting() const {
    // Only exactly 1 means on, unlike GetFreeSpin, which accepts any value above 0. The music and
    // vibration settings follow the same rule.
    return PlayerPrefs::GetInt(Helper::SoundSetting, 1) == 1;
}
void PlayerDataManager::SetSoundSetting(bool isOn) {
    PlayerPrefs::SetInt(Helper::SoundSetting, isOn ? 1 : 0);
}
bool PlayerDataManager::GetMusicSetting() const {
    return PlayerPrefs::GetInt(Helper::MusicSetting, 1) == 1;
}
void PlayerDataManager::SetMusicSetting(bool isOn) {
    PlayerPrefs::SetInt(Helper::MusicSetting, isOn ? 1 : 0);
}
bool PlayerDataManager::GetVibrateSetting() const {
    return PlayerPrefs::GetInt(kVibrateSetting, 1) == 1;
}
void PlayerDataManager::SetVibrateSetting(bool isOn) {
    PlayerPrefs::SetInt(kVibrateSetting, isOn ? 1 : 0);
}

// ---- the NextBot face ----

bool PlayerDataManager::GetUsingCustomImage() const {
    // This flag is separate from the face list: changing it neither adds nor removes a picture in
    // NextBotData.
    return PlayerPrefs::GetInt(kCustomSprite, 0) == 1;
}
void PlayerDataManager::SetUsingCustomImage() {
    PlayerPrefs::SetInt(kCustomSprite, 1);
}
void PlayerDataManager::UnsetUsingCustomImage() {
    PlayerPrefs::SetInt(kCustomSprite, 0);
}
int PlayerDataManager::GetEquipNextbot() const {
    // The default is -1 because 0 is a valid index, the first face.
    return PlayerPrefs::GetInt(kEquipNextbot, -1);
}
void PlayerDataManager::SetEquipNextbot(int index) {
    PlayerPrefs::SetInt(kEquipNextbot, index);
}
bool PlayerDataManager::CheckUnlockNextbot(int id) const {
    // Face 0 gets no exception here: every id reads as locked until SetUnlockNextbot stores its
    // mark.
    return PlayerPrefs::GetInt(IdKey(kNextbot, id), 0) > 0;
}
void PlayerDataManager::SetUnlockNextbot(int id) {
    PlayerPrefs::SetInt(IdKey(kNextbot, id), 1);
}

// ---- side quest and bonus buttons ----

int PlayerDataManager::GetLastQuest() const {
    return PlayerPrefs::GetInt(kOldQuest, -1);
}
void PlayerDataManager::SaveLastQuest(int quest) {
    PlayerPrefs::SetInt(kOldQuest, quest);
}
void PlayerDataManager::ClearLastQuest() {
    // Writes -1 instead of deleting the key; GetLastQuest gives the same answer either way.
    PlayerPrefs::SetInt(kOldQuest, -1);
}
bool PlayerDataManager::GetBonus(std::string_view bonusId) const {
    // Each bonusId has its own entry: "gold" would be kept under "bonus_gold". The views are
    // copied into strings because two string_views cannot be joined with +.
    return PlayerPrefs::GetInt(std::string(kBonus) + std::string(bonusId), 0) == 1;
}
void PlayerDataManager::SetBonus(std::string_view bonusId) {
    PlayerPrefs::SetInt(std::string(kBonus) + std::string(bonusId), 1);
}

// ---- bots ----

int PlayerDataManager::GetIdSkinOtherPlayer(const ::DataTextureSkin& data) {
    // The asset is consulted only when the bag is empty. Until then the indices come from the
    // asset that last filled it; ClearListIdSkin makes the next call refill from the asset passed
    // then.
    if (listIdSkin.empty()) {
        for (int i = 0; i < static_cast<int>(data.skinTextures.size()); ++i)
            listIdSkin.push_back(i);
    }
    // Still empty after the refill means the asset has no skins. Returning here keeps the draw
    // below from running on an empty range.
    if (listIdSkin.empty()) {
        engine::Log::Warning("PlayerDataManager: '", data.path(), "' has no skin textures; bots wear skin 0");
        return 0;
    }
    int at = engine::Random::Range(0, static_cast<int>(listIdSkin.size()));
    // The id is read before the erase, which shifts later entries down. With 0, 1, 2 in the bag
    // and slot 1 drawn, 1 is returned and 0, 2 remain.
    int id = listIdSkin[static_cast<size_t>(at)];
    listIdSkin.erase(listIdSkin.begin() + at);
    return id;
}

void PlayerDataManager::ClearListIdSkin() {
    listIdSkin.clear();
}

std::string PlayerDataManager::GetName() {
    // Copies the table, so drawing names out of the bag leaves the table complete for the next
    // refill. The table is not empty, so the draw below has at least one entry.
    if (listNamePlayer.empty()) listNamePlayer = DisplayNames();
    int at = engine::Random::Range(0, static_cast<int>(listNamePlayer.size()));
    // Copied out before the erase destroys or moves the string in that slot.
    std::string name = listNamePlayer[static_cast<size_t>(at)];
    listNamePlayer.erase(listNamePlayer.begin() + at);
    return name;
}

const std::vector<std::string>& PlayerDataManager::DisplayNames() {
    // Built once on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The table must keep at least one name, because GetName draws without checking
    // for an empty bag.
    static const std::vector<std::string> names = {
        "MaxStar",    "MiaZero",   "Owen99",    "WesGamer",  "Owen",      "HugoFox",   "TheoKing",
        "Max",        "QuinnFox",  "DanNinja",  "SaraFox",   "HugoRush",  "TheoZero",  "XenaNinja",
        "GiaRush",    "NoraNinja", "Jack_x",    "VicGamer",  "Theo99",    "Pia99",     "ChloeBolt",
        "LeoPro",     "LeoNinja",  "SaraGamer", "EvaStar",   "SaraRush",  "GiaZero",   "BenRush",
        "Yuki99",     "BenKing",   "Eva",       "MaxPro",    "UmaWolf",   "VicRush",   "BenZero",
        "NoraGamer",  "PiaRush",   "UmaDash",   "FinnGamer", "Jack",      "DanRush",   "VicNinja",
        "Luna99",     "YukiKing",  "MiaFox",    "Alex_x",    "NoraDash",  "ZoeWolf",   "Nora99",
        "LunaWolf",   "DanZero",   "Ivy",       "HugoZero",  "GiaPro",    "Gia_x",     "ChloeStar",
        "VicKing",    "NoraBolt",  "Uma99",     "MiaRush",   "Yuki_x",    "Nora_x",    "EvaZero",
        "YukiFox",    "Mia",       "XenaZero",  "PiaZero",   "MaxBolt",   "BenStar",   "KaiStar",
        "RexDash",    "Chloe",     "OwenNinja", "Sara_x",    "AlexFox",   "VicZero",   "Leo99",
        "XenaWolf",   "ChloeDash", "AlexDash",  "XenaStar",  "Gia99",     "Theo_x",    "OwenZero",
        "YukiDash",   "Quinn",     "DanDash",   "VicWolf",   "RexGamer",  "AlexKing",  "ZoeDash",
        "WesPro",     "SaraStar",  "BenWolf",   "MaxKing",   "KaiDash",   "MiaPro",    "Wes",
        "KaiBolt",    "MiaNinja",  "UmaStar",   "AlexBolt",  "WesWolf",   "GiaDash",   "OwenBolt",
        "GiaKing",    "Wes99",     "RexRush",   "Leo_x",     "IvyNinja",  "NoraZero",  "Mia_x",
        "EvaNinja",   "MiaBolt",   "PiaDash",   "Wes_x",     "DanGamer",  "ZoeBolt",   "HugoDash",
        "DanStar",    "PiaPro",    "MiaStar",   "BenFox",    "ZoeRush",   "FinnBolt",  "JackNinja",
        "Kai",        "ZoeZero",   "Finn99",    "ChloeZero", "QuinnStar", "LunaDash",  "PiaKing",
        "IvyGamer",   "Pia_x",     "JackKing",  "Hugo",      "LunaKing",  "TheoNinja", "GiaNinja",
        "XenaPro",    "Chloe_x",   "PiaBolt",   "Finn_x",    "ChloeRush", "VicDash",   "LeoWolf",
        "QuinnGamer", "KaiWolf",   "FinnRush",  "Ben_x",     "Hugo99",    "OwenPro",   "OwenStar"};
    return names;
}

// ---- kept for completeness ----

void PlayerDataManager::SetNumberPlay(int number) {
    PlayerPrefs::SetInt(kNumberPlay, number);
}
int PlayerDataManager::GetNumberPlay() const {
    return PlayerPrefs::GetInt(kNumberPlay, 0);
}
void PlayerDataManager::SetLastLevelRoles(const std::vector<Role>& roles) {
    std::string text;
    for (size_t i = 0; i < roles.size(); ++i) {
        // The comma goes before each entry but the first, so there is none at the end: roles with
        // values 2 and 0 give "2,0", and an empty list stores an empty text.
        if (i > 0) text += ",";
        text += std::to_string(static_cast<int>(roles[i]));
    }
    PlayerPrefs::SetString(kLastLevelRoles, text);
}
std::vector<Role> PlayerDataManager::GetLastLevelRoles() const {
    return {};
}
