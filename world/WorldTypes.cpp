/*
 * Registers the world's component and data types by name, after those of the animation, core,
 * services and characters modules. One call to RegisterWorldTypes therefore covers all of these
 * modules. It also installs the collector factory, which affects only characters made afterwards,
 * so the call has to come before any character is created.
 */
#include "world/WorldTypes.h"

#include "characters/CharactersTypes.h"
#include "core/CoreTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "services/ServicesTypes.h"
#include "world/Ambusher.h"
#include "world/BabyFindQuest.h"
#include "world/BigRadarButton.h"
#include "world/BreakableObject.h"
#include "world/Chest.h"
#include "world/CircleOutlineSpawner.h"
#include "world/CircleSpawner.h"
#include "world/Collectible.h"
#include "world/CollectibleParameter.h"
#include "world/CollectibleSpawnerManager.h"
#include "world/Collector.h"
#include "world/CombatMark.h"
#include "world/Compass.h"
#include "world/CraddleQuest.h"
#include "world/CribController.h"
#include "world/DestroyPCQuest.h"
#include "world/DestroyPlantQuest.h"
#include "world/DestroyToiletQuest.h"
#include "world/DirectSpawner.h"
#include "world/DoorAnimationHandler.h"
#include "world/DoorController.h"
#include "world/ElevatorController.h"
#include "world/FindQuest.h"
#include "world/Fire.h"
#include "world/HidingSpotController.h"
#include "world/InvisibleButton.h"
#include "world/KillQuest.h"
#include "world/LetterData.h"
#include "world/LetterQuest.h"
#include "world/LineSpawner.h"
#include "world/MinimapIconManager.h"
#include "world/MinimapItem.h"
#include "world/Observe.h"
#include "world/PanicCollectible.h"
#include "world/PortalOpener.h"
#include "world/Puddle.h"
#include "world/QuestTarget.h"
#include "world/QuestTimeButton.h"
#include "world/RadarController.h"
#include "world/RectangleSpawner.h"
#include "world/SaveBabyQuest.h"
#include "world/SideQuest.h"
#include "world/SideQuestManager.h"
#include "world/SpeedButton.h"
#include "world/StealthBox.h"
#include "world/Teaser.h"
#include "world/TeleportationHole.h"
#include "world/TerroistQuest.h"
#include "world/ToiletFlush.h"
#include "world/Tracker.h"
#include "world/Trap.h"
#include "world/VisionButton.h"
#include "world/WindowJumpScare.h"
#include "world/WorldAPI.h"

// Each Register call pairs a class with a string key. The key is a separate literal, so renaming a
// class does not change the name it is registered under. Each key in this list appears once. A new
// type needs its header included above as well as its line here.
void RegisterWorldTypes() {
    engine::RegisterAnimTypes();
    RegisterCoreTypes();
    RegisterServicesTypes();
    RegisterCharactersTypes();
    // Every character made from now on gets a pick-up collector.
    Collector::InstallFactory();
    engine::TypeRegistry::Register<Collectible>("Collectible");
    engine::TypeRegistry::Register<BigRadarButton>("BigRadarButton");
    engine::TypeRegistry::Register<CombatMark>("CombatMark");
    engine::TypeRegistry::Register<Compass>("Compass");
    engine::TypeRegistry::Register<MinimapIconManager>("MinimapIconManager");
    engine::TypeRegistry::Register<MinimapItem>("MinimapItem");
    engine::TypeRegistry::Register<Observe>("Observe");
    engine::TypeRegistry::Register<RadarController>("RadarController");
    engine::TypeRegistry::Register<CollectibleParameter>("CollectibleParameter");
    engine::TypeRegistry::Register<DoorAnimationHandler>("DoorAnimationHandler");
    // The three specific door handlers have no header of their own name above; they are declared
    // through another include, as are ClosetController, ToyBoxController and NoQuest.
    engine::TypeRegistry::Register<DoubleDoorAnimationHandler>("DoubleDoorAnimationHandler");
    engine::TypeRegistry::Register<SingleDoorAnimationHandler>("SingleDoorAnimationHandler");
    engine::TypeRegistry::Register<SlideDoorAnimationHandler>("SlideDoorAnimationHandler");
    engine::TypeRegistry::Register<DoorController>("DoorController");
    engine::TypeRegistry::Register<ElevatorController>("ElevatorController");
    engine::TypeRegistry::Register<ClosetController>("ClosetController");
    engine::TypeRegistry::Register<ToyBoxController>("ToyBoxController");
    engine::TypeRegistry::Register<NoQuest>("NoQuest");
    engine::TypeRegistry::Register<DestroyPCQuest>("DestroyPCQuest");
    engine::TypeRegistry::Register<KillQuest>("KillQuest");
    engine::TypeRegistry::Register<DestroyPlantQuest>("DestroyPlantQuest");
    engine::TypeRegistry::Register<DestroyToiletQuest>("DestroyToiletQuest");
    engine::TypeRegistry::Register<FindQuest>("FindQuest");
    // The key repeats the class's spelling exactly, so a lookup by name has to use the same
    // letters. This class derives from SideQuest, which is registered further down: the list does
    // not put bases before derived types.
    engine::TypeRegistry::Register<TerroistQuest>("TerroistQuest");
    engine::TypeRegistry::Register<CraddleQuest>("CraddleQuest");
    engine::TypeRegistry::Register<BabyFindQuest>("BabyFindQuest");
    engine::TypeRegistry::Register<CribController>("CribController");
    engine::TypeRegistry::Register<SaveBabyQuest>("SaveBabyQuest");
    engine::TypeRegistry::Register<LetterQuest>("LetterQuest");
    engine::TypeRegistry::Register<LetterData>("LetterData");
    engine::TypeRegistry::Register<QuestTarget>("QuestTarget");
    engine::TypeRegistry::Register<SideQuest>("SideQuest");
    engine::TypeRegistry::Register<SideQuestManager>("SideQuestManager");
    // Its camera and rectangles are reflected fields, while the centre object and the target are
    // not and have to be set by code through the two setters.
    engine::TypeRegistry::Register<Tracker>("Tracker");
    engine::TypeRegistry::Register<InvisibleButton>("InvisibleButton");
    engine::TypeRegistry::Register<SpeedButton>("SpeedButton");
    engine::TypeRegistry::Register<QuestTimeButton>("QuestTimeButton");
    // Besides Reflect, this class has a static RegisterMethods that enters Apply in a method table
    // by name, because the button's click is bound to it.
    engine::TypeRegistry::Register<VisionButton>("VisionButton");
    // A DataAsset, unlike WorldAPI on the next line, which is a Component; both kinds go through
    // the same registry.
    engine::TypeRegistry::Register<Dorvek::WorldAPI::GraphData>("GraphData");
    // The namespace and the class share a name, hence the doubled qualifier; the key is the plain
    // class name. The list of opened rooms is not reflected, as it is state that Start clears.
    engine::TypeRegistry::Register<Dorvek::WorldAPI::WorldAPI>("WorldAPI");
    engine::TypeRegistry::Register<PortalOpener>("PortalOpener");
    engine::TypeRegistry::Register<Ambusher>("Ambusher");
    engine::TypeRegistry::Register<Teaser>("Teaser");
    engine::TypeRegistry::Register<WindowJumpScare>("WindowJumpScare");
    engine::TypeRegistry::Register<Puddle>("Puddle");
    engine::TypeRegistry::Register<Chest>("Chest");
    // The owner is not a reflected field, so a trap built from content has none until SetOwner is
    // called.
    engine::TypeRegistry::Register<Trap>("Trap");
    // The spawner classes are qualified with CollectibleSpawner, but their keys leave the
    // qualifier out.
    engine::TypeRegistry::Register<CollectibleSpawner::RectangleSpawner>("RectangleSpawner");
    engine::TypeRegistry::Register<CollectibleSpawner::CircleOutlineSpawner>("CircleOutlineSpawner");
    engine::TypeRegistry::Register<CollectibleSpawner::CircleSpawner>("CircleSpawner");
    engine::TypeRegistry::Register<Fire>("Fire");
    engine::TypeRegistry::Register<PanicCollectible>("PanicCollectible");
    // Holes work in pairs, yet one type serves both ends: each hole refers to its partner through
    // connectedHole.
    engine::TypeRegistry::Register<TeleportationHole>("TeleportationHole");
    engine::TypeRegistry::Register<CollectibleSpawner::CollectibleSpawnerManager>(
        "CollectibleSpawnerManager");
    engine::TypeRegistry::Register<CollectibleSpawner::DirectSpawner>("DirectSpawner");
    engine::TypeRegistry::Register<StealthBox>("StealthBox");
    engine::TypeRegistry::Register<BreakableObject>("BreakableObject");
    // Only the audio source is reflected; the range of the waits is fixed by constants in the
    // class, so changing it means changing code.
    engine::TypeRegistry::Register<ToiletFlush>("ToiletFlush");
    engine::TypeRegistry::Register<CollectibleSpawner::LineSpawner>("LineSpawner");
}
