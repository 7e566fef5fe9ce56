/*
 * Carries one level scene from loading to its removal. Awake publishes the instance, StartBase
 * places the pick-ups and reports to the GameManager, and StartLevel settles role, clock and
 * difficulty before it makes the player's character. During play, deaths and elevator events lead
 * to EndGame, which accepts one result until Revive opens the match again. DestroyBase finally
 * hands characters and pick-ups back to the GameManager's pools. Result is the shared guard:
 * anything but NotDecided means that the match is over.
 */
#include "core/match/LevelManager.h"

#include <cstdio>
#include <exception>
#include <string>

#include "characters/CameraController.h"
#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "core/helpers/CrashSink.h"
#include "core/helpers/DisplayedLevel.h"
#include "core/helpers/EnumUti.h"
#include "core/helpers/Logger.h"
#include "core/hub/EventBroker.h"
#include "core/hub/PrefabStorage.h"
#include "core/hub/Yielders.h"
#include "core/match/CharactersContainer.h"
#include "core/match/GameManager.h"
#include "core/match/Spawner.h"
#include "core/rules/RulesManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "interface/UiController.h"
#include "services/InterIngame.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/WeaponPickerManager.h"
#include "world/Collectible.h"
#include "world/CollectibleContainer.h"
#include "world/CollectibleParameter.h"
#include "world/CollectibleSpawnerManager.h"
#include "world/SideQuestManager.h"
#include "world/WorldAPI.h"

namespace {
std::string VectorText(const engine::Vec3& v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}
}  // namespace

LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

// The clamp makes 0 an exact value, which Revive relies on when it compares gameTime with 0.
void LevelManager::SetGameTime(float time) {
    gameTime = time < 0 ? 0 : time;
}

// Needs at least two entries to choose from. StartLevel sets isForcePlayerRole when it draws a
// role, so the choice is closed once the level has started.
bool LevelManager::IsPlayerRoleChoosable() const {
    return characterProperty.size() >= 2 && !isForcePlayerRole;
}

// Uses the type noted in Awake, so a later change of the GameManager's record does not alter what
// this scene is.
bool LevelManager::IsSpecialLevel() const {
    return loadedLevelType_ == LevelType::Bonus;
}

void LevelManager::AddCollectible(Collectible* collectible) {
    collectibles.emplace_back(collectible);
}

Character* LevelManager::Player() const {
    return player.get();
}

void LevelManager::Awake() {
    instance_ = this;
    SetInstance(this);
    if (auto* gm = GameManager::Instance()) loadedLevelType_ = gm->DataLevel.levelType;
    if (mapCamera) mapCamera->gameObject()->SetActive(false);
}

void LevelManager::Start() {
    StartBase();
}

void LevelManager::StartBase() {
    // The sky: the second map environment from displayed level 2 on.
    if (auto* storage = PrefabStorage::Instance()) {
        const auto& environments = storage->MapEnvironments;
        size_t index = DisplayedLevel::Get() >= 2 ? 1 : 0;
        // With a single stored environment, displayed level 2 asks for index 1 and the current sky
        // stays as it is.
        if (index < environments.size())
            engine::RenderSettings::setSkybox(
                dynamic_cast<engine::Material*>(environments[index].skybox.get()));
    }
    // OnDie is static and outlives the level, so DestroyBase has to remove this listener before
    // the object is gone.
    Character::OnDie.AddListener(
        this, [this](Character* victim, Character* killer) { OnCharacterDie(victim, killer); });
    // Done before the GameManager is told, so it receives a level with an open Result and its
    // pick-ups already in place.
    SetUpLevelEnvironment();
    if (auto* gm = GameManager::Instance()) gm->OnLevelFinishedLoading(this);
    if (auto* broker = EventBroker::Instance()) {
        broker->OnOpenBigRadar.AddListener(this, [this] { OpenBigRadar(); });
        broker->OnCloseBigRadar.AddListener(this, [this] { HideBigRadar(); });
        broker->OnReachExitElevator.AddListener(this, [this] { OnreachExitElevator(); });
        broker->OnReachEntryElevator.AddListener(this, [this] { OnReachEntryElevator(); });
    }
}

void LevelManager::SetUpLevelEnvironment() {
    Result = LevelResult::NotDecided;
    SpawnCollectibles();
}

void LevelManager::SpawnCollectibles() {
    if (!collectibleSpawnerManager) return;
    // Entries added earlier through AddCollectible are dropped here, so additions belong after
    // this call.
    collectibles.clear();
    // Points of the spawners that did not snap leave empty slots: they are not kept.
    for (auto& ref : collectibleSpawnerManager->GetCollectibles())
        if (ref) collectibles.push_back(ref);
    auto* gm = GameManager::Instance();
    const bool keyTaken = gm && gm->DataLevel.isKeyCollected;
    for (size_t i = 0; i < collectibles.size(); ++i) {
        Collectible* collectible = collectibles[i].get();
        if (!collectible) continue;
        CollectibleParameter* parameter = collectible->Parameters();
        if (parameter && parameter->DelayFirstSpawnTime() > 0)
            collectible->DelayedSpawn(parameter->DelayFirstSpawnTime());
        else
            collectible->Respawn();
        // A key the record already holds is collected at once, with null for the collector, so it
        // cannot be picked up a second time.
        if (parameter && parameter->IsKeyCollectible() && keyTaken) collectible->GetCollected(nullptr);
    }
}

// The order matters: the role decides clock and difficulty, and the difficulty gives the delay of
// the weapon spawn.
void LevelManager::StartLevel() {
    EnumUti::ResetKillerRole();
    if (!isForcePlayerRole) {
        float r = engine::Random::Value();
        // The drawn role is kept from here on: another StartLevel on this level skips the draw.
        isForcePlayerRole = true;
        auto* gm = GameManager::Instance();
        float chance = gm ? gm->playerChanceToBeZombie : 0.4f;
        // With a chance of 0.4, a draw of 0.3 gives a killer role and 0.7 a human one. A quarter
        // of the human draws, 0.6 x 0.25 = 15 % of all, go straight to M16.
        if (r < chance) {
            playerRole = EnumUti::RandomKillerRole();
            // An index of 0 or more makes SpawnCharacters ask for that model instead of the role's
            // own draw.
            playerWeaponIndex = 0;
        } else {
            float r2 = engine::Random::Value();
            playerRole = r2 < 0.25f ? Role::M16 : EnumUti::RandomHumanRole();
        }
    }
    bool human = EnumUti::IsHuman(playerRole);
    // A killer gets half as much time again: a levelTime of 120 becomes 180.
    SetGameTime(human ? levelTime : levelTime * 1.5f);
    auto* gm = GameManager::Instance();
    if (overrideLevelDifficulty)
        LevelDifficulty = overrideLevelDifficulty;
    else if (gm)
        LevelDifficulty = human ? gm->humanLevelDifficulty : gm->zombieLevelDifficulty;
    SpawnCharacters(playerRole);
    if (rulesController) rulesController->Init();
    // Without a difficulty the delay is 0. EndGame stops all coroutines, so a match that ends
    // during the delay spawns no weapons.
    StartCoroutine(WeaponSpawnRoutine(LevelDifficulty ? LevelDifficulty->WeaponSpawnTime() : 0.f));
    if (DisplayedLevel::Get() > 1)
        if (auto* quests = SideQuestManager::Instance()) quests->DelayInit();
    timeShowAd = 0;
    turnShowAd = 0;
    if (auto* broker = EventBroker::Instance()) broker->EmitStartLevelEvent();
}

engine::Routine LevelManager::WeaponSpawnRoutine(float delay) {
    co_await Yielders::Get(delay);
    if (weaponPickerManager) weaponPickerManager->Spawn();
}

// Makes the player's character alone. Without a GameManager, a pool or a character it returns
// early and leaves the list empty.
void LevelManager::SpawnCharacters(Role role) {
    characters.clear();
    auto* gm = GameManager::Instance();
    if (!gm || !gm->CharacterPool()) return;
    Character* character = gm->CharacterPool()->GetCharacter(role, true);
    if (!character) return;
    player = character;
    if (!characterPositions.empty()) {
        // Humans start at the first position and killers at the last; with a single position both
        // use the same one.
        const auto& start = EnumUti::IsHuman(role) ? characterPositions.front() : characterPositions.back();
        SetUpCharacter(character, start.position, start.yaw);
    }
    if (auto* skin = character->skinChanger()) {
        // -1: no model forced, the role's own draw.
        if (playerWeaponIndex < 0)
            skin->ChangeWeapon(role);
        else
            skin->ChangeWeapon(playerWeaponIndex, role);
    }
    character->SetRole(role);
    characters.push_back(character);
}

void LevelManager::SetUpCharacter(Character* character, const engine::Vec3& point, float yaw) {
    character->BeginReTransform();
    engine::NavMeshHit hit;
    engine::Vec3 position = point;
    if (engine::NavMesh::SamplePosition(point, hit, MaxStartPointDistance)) {
        position = hit.position;
    } else {
        // The start point lies too far from the mesh: it is reported, and the character stands
        // at the start point itself (a failed sample has no position to use).
        CrashSink::Log(VectorText(hit.position) + " " + VectorText(point) + " " + character->name());
    }
    // The yaw is in degrees while the quaternion takes radians: 90 becomes about 1.571, a turn
    // about the vertical axis.
    character->transform()->SetPositionAndRotation(position,
                                                   engine::Quat(glm::radians(engine::Vec3(0, yaw, 0))));
    character->EndReTransform();
    // Switched on after the move, so a character that was inactive does not appear at its old
    // place first.
    character->gameObject()->SetActive(true);
    character->Renew(true);
}

void LevelManager::EndGame(LevelResult levelResult) {
    // The first result counts. When the player dies and an elevator is reached in the same frame,
    // the later call ends here.
    if (Result != LevelResult::NotDecided) return;
    auto* gm = GameManager::Instance();
    // A level that is loading (or one being left) is not the match being played: ending it
    // would end a match that has no level.
    if (gm && gm->CurrentLevelManager() != this) {
        engine::Log::Warning("LevelManager: EndGame on a level that is not being played; ignored");
        return;
    }
    if (auto* p = Player()) {
        PlayerDiePose = p->transform()->position();
        engine::NavMeshHit hit;
        // The infinite radius accepts the nearest mesh point at any distance, so Revive can put
        // the player back on walkable ground; if there is no mesh, the raw position stays.
        if (engine::NavMesh::SamplePosition(PlayerDiePose, hit, engine::math::kInfinity))
            PlayerDiePose = hit.position;
    }
    // Set before EndCurrentLevel, so an EndGame raised from inside that call returns at the first
    // check.
    Result = levelResult;
    StopAllCoroutines();
    if (gm && gm->mainCamera) gm->mainCamera->isTweening = true;
    if (gm) gm->EndCurrentLevel();
}

void LevelManager::Revive() {
    if (auto* p = Player()) p->transform()->setPosition(PlayerDiePose);
    playerWeaponIndex = -1;
    // Opens the match again: until this is reset, EndGame would ignore every later result.
    Result = LevelResult::NotDecided;
    // A killer whose clock had run out gets 15 s; one with time left keeps it, and so does a
    // human.
    if (!EnumUti::IsHuman(playerRole) && gameTime == 0) SetGameTime(15);
    isRevived = false;
}

void LevelManager::CheckTimeShowAdInter() {
    if (!adsInMiddle) return;
    timeShowAd += engine::Time::deltaTime();
    // Once the time is exceeded this branch runs on every call until ResetTimeShowAd sets the
    // timer back to 0.
    if (timeShowAd > TimeBetweenBreaks) {
        // Turns alternate: turn 0 shows the ad, turn 1 the role popup, turn 2 the ad again. On
        // displayed level 1 the odd turns show the ad too.
        if (static_cast<int>(turnShowAd) % 2 == 1 && DisplayedLevel::Get() >= 2)
            InterIngame::ShowPopupChangeRole();
        else
            InterIngame::ShowInter();
    }
}

void LevelManager::ResetTimeShowAd() {
    timeShowAd = 0;
    turnShowAd += 1;
    InterIngame::CancelShowInter();
}

// Each request succeeds with a chance of 30 in 100 until one is accepted; after that all are
// refused until DestroyBase clears the flag.
bool LevelManager::RequestKeySpawn() {
    if (isKeyRequestAccepted) return false;
    float x = engine::Random::Range(0.f, 100.f);
    if (x < 30) {
        isKeyRequestAccepted = true;
        return true;
    }
    return false;
}

// An empty optional means that the spawner found no point, so callers must check before using it.
std::optional<engine::Vec3> LevelManager::RandomMapPoint() {
    std::vector<engine::Vec3> found = Spawner::GetRandomSpawnPosition(1);
    if (found.empty()) return std::nullopt;
    return found.front();
}

void LevelManager::OpenBigRadar() {
    if (radarCamera) radarCamera->SetActive(true);
}

void LevelManager::HideBigRadar() {
    if (radarCamera) radarCamera->SetActive(false);
}

// Each side has its own goal: humans win at the exit elevator, killers at the entry one. Reaching
// the other side's elevator does nothing.
void LevelManager::OnreachExitElevator() {
    if (EnumUti::IsHuman(playerRole)) EndGame(LevelResult::Win);
}

void LevelManager::OnReachEntryElevator() {
    if (!EnumUti::IsHuman(playerRole)) EndGame(LevelResult::Win);
}

void LevelManager::OnCharacterDie(Character* victim, Character* killer) {
    lastKiller = killer;
    lastVictim = victim;
    // Asks the player's own state instead of comparing with the victim, so IsAlive must already be
    // false when OnDie is raised.
    if (auto* p = Player(); p && !p->IsAlive()) EndGame(LevelResult::Lose);
}

void LevelManager::OnDestroy() {
    DestroyBase();
}

void LevelManager::DestroyBase() {
    // Comes first, so that a death raised while the characters are being cleaned up cannot reach
    // EndGame on a level that is going away.
    Character::OnDie.RemoveListeners(this);
    auto* gm = GameManager::Instance();
    for (size_t i = 0; i < characters.size(); ++i) {
        Character* character = characters[i].get();
        if (!character) continue;
        // A weapon that fails to clean up must not keep the character from going back.
        try {
            // The weapon is cleaned up while the level still holds the character, before the pool
            // can hand it out again.
            if (::CharacterWeaponManager* weapons = character->CharacterWeaponManager())
                weapons->CleanUpCurrentWeapon();
        } catch (const std::exception& e) {
            engine::Log::Debug("LevelManager: a weapon's clean-up failed: ", e.what());
        }
        if (gm && gm->CharacterPool())
            gm->CharacterPool()->ReturnCharacter(character);
        else
            engine::Object::Destroy(character->gameObject());
    }
    for (size_t i = 0; i < collectibles.size(); ++i) {
        Collectible* collectible = collectibles[i].get();
        if (!collectible) continue;
        // Without a GameManager or its pool there is nobody to take the pick-up back, so its
        // object is destroyed.
        if (gm && gm->CollectiblePool())
            gm->CollectiblePool()->ReturnCollectible(collectible);
        else
            engine::Object::Destroy(collectible->gameObject());
    }
    isKeyRequestAccepted = false;
}

// Covers the values set per level; the running clock, the Result and the ad counters are left out
// because StartBase and StartLevel set them.
void LevelManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("mapCenter", mapCenter);
    r.Field("mapSize", mapSize);
    r.Field("mapCamera", mapCamera);
    r.Field("radarCamera", radarCamera);
    r.Field("levelTime", levelTime);
    r.Field("adsInMiddle", adsInMiddle);
    r.Field("overrideLevelDifficulty", overrideLevelDifficulty);
    r.Field("aiDelayAttackTime", aiDelayAttackTime);
    r.Field("canAIAttack", canAIAttack);
    r.Field("characterProperty", characterProperty);
    r.Field("isForcePlayerRole", isForcePlayerRole);
    r.Field("playerRole", playerRole);
    r.Field("playerWeaponIndex", playerWeaponIndex);
    r.Field("characterPositions", characterPositions);
    r.Field("weaponPickerManager", weaponPickerManager);
    r.Field("collectibleSpawnerManager", collectibleSpawnerManager);
    r.Field("rulesController", rulesController);
    r.Field("worldAPI", worldAPI);
}
