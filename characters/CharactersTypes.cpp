/*
 * Fills the engine's type registry with the components and data types of the characters and
 * weapons, each under a string name. One function does it all: it first runs the registrations of
 * animation, core and services, then adds its own entries one by one. It keeps no state of its
 * own; the registry is what the calls share.
 */
#include "characters/CharactersTypes.h"

#include "characters/BloodController.h"
#include "characters/BuffMagazineButton.h"
#include "characters/CameraConfig.h"
#include "characters/CameraController.h"
#include "characters/Character.h"
#include "characters/CharacterInteractor.h"
#include "characters/CooldownSprite.h"
#include "characters/FloatingJoyStick.h"
#include "characters/FollowPlayer.h"
#include "characters/Health.h"
#include "characters/Indicator.h"
#include "characters/NextBotController.h"
#include "characters/NextBotFPP.h"
#include "characters/PerspectiveCamera.h"
#include "characters/PetController.h"
#include "characters/PlayerController.h"
#include "characters/PlayerWithHealth.h"
#include "characters/RagdollController.h"
#include "characters/RoleData.h"
#include "characters/RotationJoystick.h"
#include "characters/SkillAnimTrigger.h"
#include "characters/SkinChanger.h"
#include "characters/TouchButton.h"
#include "characters/WorldspaceHealthBar.h"
#include "characters/ZombieDisabler.h"
#include "core/CoreTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "services/ServicesTypes.h"
#include "weapons/BulletCollisionHandler.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/PresetPositioner.h"
#include "weapons/WeaponData.h"
#include "weapons/WeaponPicker.h"
#include "weapons/WeaponPickerCircleSpawner.h"
#include "weapons/WeaponPickerDirectSpawner.h"
#include "weapons/WeaponPickerManager.h"
#include "weapons/WeaponPickerRectangleSpawner.h"
#include "weapons/WeaponUser.h"

// There is no guard flag here: a second call runs every line again. That stays harmless only while
// the three functions called first and Register itself accept a repeat, so anything added here
// must be repeatable too.
void RegisterCharactersTypes() {
    // These three bring in what lies outside characters and weapons, so a caller of this function
    // needs no separate call for them.
    engine::RegisterAnimTypes();
    RegisterCoreTypes();
    RegisterServicesTypes();
    // The class and its name are separate arguments, and the compiler does not compare them. In
    // this list each string equals its class name; after renaming a class, a lookup by name still
    // depends on the string given here.
    engine::TypeRegistry::Register<BloodController>("BloodController");
    engine::TypeRegistry::Register<CameraConfig>("CameraConfig");
    engine::TypeRegistry::Register<CameraController>("CameraController");
    engine::TypeRegistry::Register<Character>("Character");
    // Works together with the Character entry: its Start looks for a Character on the same object
    // and does nothing without one.
    engine::TypeRegistry::Register<CharacterInteractor>("CharacterInteractor");
    engine::TypeRegistry::Register<CooldownSprite>("CooldownSprite");
    engine::TypeRegistry::Register<FloatingJoyStick>("FloatingJoyStick");
    engine::TypeRegistry::Register<FollowPlayer>("FollowPlayer");
    engine::TypeRegistry::Register<Health>("Health");
    engine::TypeRegistry::Register<PerspectiveCamera>("PerspectiveCamera");
    engine::TypeRegistry::Register<PetController>("PetController");
    engine::TypeRegistry::Register<PlayerController>("PlayerController");
    engine::TypeRegistry::Register<PlayerWithHealth>("PlayerWithHealth");
    engine::TypeRegistry::Register<RagdollController>("RagdollController");
    engine::TypeRegistry::Register<RoleData>("RoleData");
    engine::TypeRegistry::Register<RotationJoystick>("RotationJoystick");
    engine::TypeRegistry::Register<SkillAnimTrigger>("SkillAnimTrigger");
    // The list is not in alphabetical order, so search the whole of it before adding a type.
    engine::TypeRegistry::Register<BuffMagazineButton>("BuffMagazineButton");
    engine::TypeRegistry::Register<SkinChanger>("SkinChanger");
    engine::TypeRegistry::Register<TouchButton>("TouchButton");
    engine::TypeRegistry::Register<WorldspaceHealthBar>("WorldspaceHealthBar");
    engine::TypeRegistry::Register<NextBotController>("NextBotController");
    engine::TypeRegistry::Register<NextBotFPP>("NextBotFPP");
    engine::TypeRegistry::Register<Indicator>("Indicator");
    engine::TypeRegistry::Register<ZombieDisabler>("ZombieDisabler");
    engine::TypeRegistry::Register<CharacterWeaponManager>("CharacterWeaponManager");
    engine::TypeRegistry::Register<PresetPositioner>("PresetPositioner");
    // These four data types have no header named after them in the include list, unlike the
    // components above.
    engine::TypeRegistry::Register<ConeFOVData>("ConeFOVData");
    engine::TypeRegistry::Register<EmptyData>("EmptyData");
    engine::TypeRegistry::Register<GunData>("GunData");
    engine::TypeRegistry::Register<ZombieRangeData>("ZombieRangeData");
    // Each kind of weapon user has an entry of its own, so a new kind needs its own line as well.
    engine::TypeRegistry::Register<BowWeaponUser>("BowWeaponUser");
    engine::TypeRegistry::Register<HammerWeaponUser>("HammerWeaponUser");
    engine::TypeRegistry::Register<WeaponUser>("WeaponUser");
    engine::TypeRegistry::Register<BulletCollisionHandler>("BulletCollisionHandler");
    engine::TypeRegistry::Register<WeaponPickerDirectSpawner>("WeaponPickerDirectSpawner");
    engine::TypeRegistry::Register<WeaponPickerManager>("WeaponPickerManager");
    engine::TypeRegistry::Register<WeaponPickerCircleSpawner>("WeaponPickerCircleSpawner");
    engine::TypeRegistry::Register<WeaponPickerRectangleSpawner>("WeaponPickerRectangleSpawner");
    engine::TypeRegistry::Register<WeaponPicker>("WeaponPicker");
}
