#include "world/WorldTypes.h"

#include "core/CoreTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "services/ServicesTypes.h"
#include "world/Collectible.h"
#include "world/CollectibleParameter.h"
#include "world/DoorAnimationHandler.h"
#include "world/DoorController.h"
#include "world/ElevatorController.h"
#include "world/HidingSpotController.h"
#include "world/SideQuest.h"
#include "world/SideQuestManager.h"
#include "world/Tracker.h"
#include "world/WorldAPI.h"

void RegisterWorldTypes() {
    engine::RegisterAnimTypes();
    RegisterCoreTypes();
    RegisterServicesTypes();
    engine::TypeRegistry::Register<Collectible>("Collectible");
    engine::TypeRegistry::Register<CollectibleParameter>("CollectibleParameter");
    engine::TypeRegistry::Register<DoorAnimationHandler>("DoorAnimationHandler");
    engine::TypeRegistry::Register<DoubleDoorAnimationHandler>("DoubleDoorAnimationHandler");
    engine::TypeRegistry::Register<SingleDoorAnimationHandler>("SingleDoorAnimationHandler");
    engine::TypeRegistry::Register<SlideDoorAnimationHandler>("SlideDoorAnimationHandler");
    engine::TypeRegistry::Register<DoorController>("DoorController");
    engine::TypeRegistry::Register<ElevatorController>("ElevatorController");
    engine::TypeRegistry::Register<ClosetController>("ClosetController");
    engine::TypeRegistry::Register<ToyBoxController>("ToyBoxController");
    engine::TypeRegistry::Register<NoQuest>("NoQuest");
    engine::TypeRegistry::Register<SideQuest>("SideQuest");
    engine::TypeRegistry::Register<SideQuestManager>("SideQuestManager");
    engine::TypeRegistry::Register<Tracker>("Tracker");
    engine::TypeRegistry::Register<Dorvek::WorldAPI::GraphData>("GraphData");
    engine::TypeRegistry::Register<Dorvek::WorldAPI::WorldAPI>("WorldAPI");
}
