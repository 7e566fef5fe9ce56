/*
 * Binds the match components to the names under which the type registry holds them, after having
 * the interface types register themselves.
 */
#include "core/match/MatchTypes.h"

#include "core/match/CharacterSpawnPoint.h"
#include "core/match/CharacterSpawner.h"
#include "core/match/FallBackPlane.h"
#include "core/match/GameManager.h"
#include "core/match/IngameOnly.h"
#include "core/match/LevelCounterStrikeManager.h"
#include "core/match/LevelManager.h"
#include "core/match/LevelTutorialManager.h"
#include "core/match/LoadingStartManager.h"
#include "engine/scene/TypeRegistry.h"
#include "interface/InterfaceTypes.h"

void RegisterMatchTypes() {
    RegisterInterfaceTypes();
    // The names are plain strings, independent of the C++ identifiers: renaming a class leaves its
    // registered name as it was, while editing the string changes the name the type is registered
    // under.
    engine::TypeRegistry::Register<BotSpawnPoint>("BotSpawnPoint");
    engine::TypeRegistry::Register<InstanceBotSpawnPoint>("InstanceBotSpawnPoint");
    engine::TypeRegistry::Register<SpawnAtStartLevel>("SpawnAtStartLevel");
    engine::TypeRegistry::Register<CharacterSpawner>("CharacterSpawner");
    engine::TypeRegistry::Register<FallBackPlane>("FallBackPlane");
    engine::TypeRegistry::Register<GameManager>("GameManager");
    engine::TypeRegistry::Register<IngameOnly>("IngameOnly");
    engine::TypeRegistry::Register<LevelCounterStrikeManager>("LevelCounterStrikeManager");
    engine::TypeRegistry::Register<LevelManager>("LevelManager");
    engine::TypeRegistry::Register<LevelTutorialManager>("LevelTutorialManager");
    // The one name here that carries its namespace, joined with a dot rather than a double colon.
    engine::TypeRegistry::Register<Brismel::LoadingStartManager>("Brismel.LoadingStartManager");
}
