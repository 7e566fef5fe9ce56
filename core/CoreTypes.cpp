/*
 * Registers the engine's types and then the core classes under text names, so that they can be
 * found by name at run time. It is one flat list that runs from top to bottom and holds no state
 * of its own. Registration goes through a template over the class, so a new type needs its header
 * included above as well as a line in the list. There is no guard against a second call: each
 * registration simply runs again and has to accept a name it already knows.
 */
#include "core/CoreTypes.h"

#include "core/data/DataLuckyWheel.h"
#include "core/data/DataMaterial.h"
#include "core/data/DataNotification.h"
#include "core/data/DataRewardEndGame.h"
#include "core/data/DataRewardLeaderBoard.h"
#include "core/data/DataShopSkin.h"
#include "core/data/DataTexture.h"
#include "core/data/DataTextureSkin.h"
#include "core/data/NextBotData.h"
#include "core/data/PlayerDataManager.h"
#include "core/data/SaveSystem.h"
#include "core/data/ShopEventData.h"
#include "core/hub/AutoDestructorFX.h"
#include "core/hub/EventBroker.h"
#include "core/hub/PrefabStorage.h"
#include "core/hub/SimplePool.h"
#include "core/rules/LevelDifficulty.h"
#include "core/rules/RulesBattleRoyale.h"
#include "core/rules/RulesCS.h"
#include "core/rules/RulesDaddyBaby.h"
#include "core/rules/RulesDoom.h"
#include "core/rules/RulesManager.h"
#include "core/scene/AutoDestructor.h"
#include "core/scene/AutoRandomValue.h"
#include "core/scene/AutoScrollUV.h"
#include "core/scene/ChairOscillation.h"
#include "core/scene/LookAtCamera.h"
#include "core/scene/MaterialModifier.h"
#include "core/scene/MaterialValueModifier.h"
#include "core/scene/QuaternionIdentity.h"
#include "core/scene/RandomGrassBG.h"
#include "core/scene/Spinner.h"
#include "core/scene/SwipeManager.h"
#include "core/scene/TestCompression.h"
#include "core/scene/TweenFillAmount.h"
#include "core/sound/SoundData.h"
#include "core/sound/SoundManager.h"
#include "core/ui/PopupDialogCanvas.h"
#include "core/ui/PopupGDPR.h"
#include "core/ui/UICanvas.h"
#include "core/ui/UICanvasPopup.h"
#include "core/ui/UIImageFill.h"
#include "core/ui/WaitingCanvas.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/audio/AudioTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiTypes.h"

void RegisterCoreTypes() {
    // The engine libraries register their own types through one call each, ahead of the game's
    // classes.
    engine::RegisterSceneTypes();
    engine::RegisterInputTypes();
    engine::RegisterUiTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    // From here on each name is written out by hand, separately from the class. Renaming a class
    // therefore leaves its registered name as it was, and changing the string affects whatever
    // looks the type up by it. The first group is the types of core/data, which include the
    // managers that live there as well as the data assets.
    engine::TypeRegistry::Register<DataLuckyWheel>("DataLuckyWheel");
    engine::TypeRegistry::Register<DataMaterial>("DataMaterial");
    engine::TypeRegistry::Register<DataNotification>("DataNotification");
    engine::TypeRegistry::Register<DataRewardEndGame>("DataRewardEndGame");
    engine::TypeRegistry::Register<DataRewardLeaderBoard>("DataRewardLeaderBoard");
    engine::TypeRegistry::Register<DataShopSkin>("DataShopSkin");
    engine::TypeRegistry::Register<DataTexture>("DataTexture");
    engine::TypeRegistry::Register<DataTextureSkin>("DataTextureSkin");
    engine::TypeRegistry::Register<NextBotData>("NextBotData");
    engine::TypeRegistry::Register<PlayerDataManager>("PlayerDataManager");
    engine::TypeRegistry::Register<SaveSystem>("SaveSystem");
    engine::TypeRegistry::Register<ShopEventData>("ShopEventData");
    engine::TypeRegistry::Register<EventBroker>("EventBroker");
    engine::TypeRegistry::Register<PrefabStorage>("PrefabStorage");
    // PoolMember is nested in SimplePool, but its registered name leaves the outer class out, so
    // the short name has to stay unique among all registered types.
    engine::TypeRegistry::Register<SimplePool::PoolMember>("PoolMember");
    // The rules: each mode's class is registered beside RulesManager, and a new mode needs a line
    // of its own.
    engine::TypeRegistry::Register<LevelDifficulty>("LevelDifficulty");
    engine::TypeRegistry::Register<RulesBattleRoyale>("RulesBattleRoyale");
    engine::TypeRegistry::Register<RulesCS>("RulesCS");
    engine::TypeRegistry::Register<RulesDaddyBaby>("RulesDaddyBaby");
    engine::TypeRegistry::Register<RulesDoom>("RulesDoom");
    engine::TypeRegistry::Register<RulesManager>("RulesManager");
    engine::TypeRegistry::Register<SoundData>("SoundData");
    // This is the SoundManager of core/sound, not the class of the same name in
    // core/SoundManager.h whose operations do nothing. The two cannot be included in the same
    // source file.
    engine::TypeRegistry::Register<SoundManager>("SoundManager");
    engine::TypeRegistry::Register<PopupDialogCanvas>("PopupDialogCanvas");
    engine::TypeRegistry::Register<PopupGDPR>("PopupGDPR");
    engine::TypeRegistry::Register<UICanvas>("UICanvas");
    engine::TypeRegistry::Register<UICanvasPopup>("UICanvasPopup");
    engine::TypeRegistry::Register<UIImageFill>("UIImageFill");
    engine::TypeRegistry::Register<WaitingCanvas>("WaitingCanvas");
    // AutoDestructorFX comes from core/hub and AutoDestructor from core/scene; they are separate
    // types, and their names differ only by the ending.
    engine::TypeRegistry::Register<AutoDestructorFX>("AutoDestructorFX");
    engine::TypeRegistry::Register<AutoDestructor>("AutoDestructor");
    engine::TypeRegistry::Register<AutoScrollUV>("AutoScrollUV");
    engine::TypeRegistry::Register<ChairOscillation>("ChairOscillation");
    engine::TypeRegistry::Register<LookAtCamera>("LookAtCamera");
    engine::TypeRegistry::Register<MaterialModifier>("MaterialModifier");
    engine::TypeRegistry::Register<MaterialValueModifier>("MaterialValueModifier");
    engine::TypeRegistry::Register<QuaternionIdentity>("QuaternionIdentity");
    engine::TypeRegistry::Register<RandomGrassBG>("RandomGrassBG");
    engine::TypeRegistry::Register<Spinner>("Spinner");
    engine::TypeRegistry::Register<SwipeManager>("SwipeManager");
    engine::TypeRegistry::Register<TestCompression>("TestCompression");
    engine::TypeRegistry::Register<TweenFillAmount>("TweenFillAmount");
    // AutoRandomValue is registered through StateMachineBehaviour, not through TypeRegistry like
    // the classes above it, so a new behaviour of that kind belongs here and not in the list
    // above.
    engine::StateMachineBehaviour::Register<AutoRandomValue>("AutoRandomValue");
}
