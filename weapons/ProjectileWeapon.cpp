/*
 * Looks along the wielder's aim for something to attack and builds the projectiles that carry the
 * damage away. OnUpdate runs Draw, which empties and refills the target lists, and starts the
 * wielder's attack when they hold anything. Launching is a separate step, offered to subclasses
 * through Launch, which also decide through their overrides which props and characters count.
 * After Launch the projectile is on its own: its handler holds the damage and the emitter, and no
 * list here follows it.
 */
#include "weapons/ProjectileWeapon.h"
#include "weapons/AimArea.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/Character.h"
#include "characters/ICollector.h"
#include "characters/PerspectiveCamera.h"
#include "characters/SkinChanger.h"
#include "core/hub/ILevel.h"
#include "core/rules/RulesManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "weapons/BulletCollisionHandler.h"
#include "weapons/HitSteps.h"
#include "weapons/PresetPositioner.h"
#include "weapons/WeaponData.h"
#include "weapons/WeaponUser.h"

namespace {

// Characters sit on this layer for the probe (besides the wielder's own layer), by the kind of
// the wielder's role.
constexpr int TargetLayer = 2;
// Used when the wielder itself has the NextBot role; other wielders look for TargetLayer.
constexpr int NextBotTargetLayer = 13;

}  // namespace

// Init calls the virtual CleanUp, and during construction that resolves to this class's version,
// so a subclass's override does not run here.
ProjectileWeapon::ProjectileWeapon(Character* wielder) : Weapon(wielder) {
    Init();
}

bool ProjectileWeapon::CanAttack() {
    return character && !character->IsAttacking();
}

bool ProjectileWeapon::IsInRange(const engine::Vec3& position, float size) {
    return character && AimArea::Touches(*character, vertices[4], data ? data->range : 0.f, position, size);
}

bool ProjectileWeapon::HasTargetInRange() {
    return !characters.empty() || !breakableObjects.empty();
}

void ProjectileWeapon::Renew() {
    Init();
}

void ProjectileWeapon::CleanUp() {
    if (!character) return;
    if (engine::MeshFilter* filter = character->fovMeshFilter.get()) filter->mesh()->Clear();
    // Only the player's model has a camera pose to put back; a bot's clean-up leaves the
    // player's camera alone.
    if (!character->IsPlayer()) return;
    SkinChanger* skin = character->skinChanger();
    WeaponUser* model = skin ? skin->Weapon() : nullptr;
    if (model && model->presetPositioner) model->presetPositioner->Reset();
}

AttackType ProjectileWeapon::ShouldAIAttack() {
    // Only NextBot-role characters count, whatever the alliance rules say.
    return ShouldAttackAnyone(true, false, false);
}

void ProjectileWeapon::Init() {
    CleanUp();
    data = RequireData<ZombieRangeData>("ZombieRangeData");
}

void ProjectileWeapon::Fire() {
    if (character) character->Attack();
}

void ProjectileWeapon::OnUpdate() {
    // The probe is skipped along with the attack, so HasTargetInRange keeps answering from the
    // last probe while the wielder cannot attack.
    if (!character || character->CanNotAttack()) return;
    Draw();
    if (HasTargetInRange()) character->Attack();
}

bool ProjectileWeapon::ProbeAim(engine::Vec3& origin, engine::Vec3& direction) const {
    if (!character) return false;
    if (character->IsPlayer()) return PlayerViewAim(origin, direction);
    PerspectiveCamera* eye = character->perspectiveCamera.get();
    if (!eye) return false;
    origin = eye->transform()->position();
    // Only x and z come from the eye. With the feet at y = 2 and a ProbeHeight of 1 the ray starts
    // at y = 3 however high the eye is, while its direction still follows the eye.
    origin.y = character->transform()->position().y + ProbeHeight();
    direction = eye->transform()->forward();
    return true;
}

void ProjectileWeapon::Draw() {
    breakableObjects.clear();
    checkedGameObjects.clear();
    characters.clear();
    engine::Vec3 origin, direction;
    if (!data || !ProbeAim(origin, direction)) return;
    // The side offset is the character's own right and the vertical one the world's y axis;
    // neither is taken from the aim, which for the player belongs to the camera.
    const engine::Vec3 right = character->transform()->right() * RaySpacing;
    const engine::Vec3 up(0, RaySpacing, 0);
    const std::array<engine::Vec3, 5> starts = {origin, origin + right, origin - right, origin - up,
                                                origin + up};
    // The order sets the priority: middle, right, left, lower, upper. The loop ends at the first
    // ray that hits, even when the object is no target, so a wall before the middle ray hides a
    // character that a side ray would have reached.
    for (const engine::Vec3& start : starts) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(start, direction, hit, data->range, character->FOVBlockLayer(),
                                      engine::QueryTriggerInteraction::Ignore))
            continue;
        if (engine::GameObject* obstruct = hit.gameObject()) HandleObstructed(obstruct, hit.point);
        return;
    }
}

void ProjectileWeapon::HandleObstructed(engine::GameObject* obstruct, const engine::Vec3& hitPosition) {
    // Draw passes on at most one object per probe, so this guard matters when the step is called
    // more than once between two probes.
    if (!obstruct || checkedGameObjects.count(obstruct)) return;
    checkedGameObjects.insert(obstruct);
    // An object gets one classification: what passes as a character is not tried as a prop, even
    // if AddTarget then refuses it.
    if (CheckCharacter(obstruct)) {
        AddTarget(obstruct);
    } else if (CheckBreakableObject(obstruct)) {
        AddBreakableObject(obstruct, hitPosition);
    }
}

bool ProjectileWeapon::CheckCharacter(engine::GameObject* obstruct) const {
    if (!obstruct || !character) return false;
    // The ray may hit a part of a character, so the layer is read from the owner object and not
    // from the part.
    const int layer = Character::OwnerObject(obstruct)->layer();
    const int targetLayer = character->GetRole() == Role::NextBot ? NextBotTargetLayer : TargetLayer;
    return layer == character->gameObject()->layer() || layer == targetLayer;
}

void ProjectileWeapon::AddTarget(engine::GameObject* obstruct) {
    Character* other = Character::Owning(obstruct);
    if (!other || targetedCharacters.count(other) || !other->IsAlive() || !other->CanDie) return;
    ICollector* collector = other->Collector();
    // An invisible character cannot be picked while the wielder is idle, but it can be once an
    // attack is already under way.
    if (collector && collector->GetResource(CollectibleType::Invisible) > 0 && !character->IsAttacking())
        return;
    // Asked last, so an override can count on a character that exists, lives and can die.
    if (RefusesTarget(other)) return;
    characters.push_back(other);
}

void ProjectileWeapon::AddBreakableObject(engine::GameObject* obstruct, const engine::Vec3& hitPosition) {
    // A prop that is already listed keeps its single entry and takes the newer hit point.
    breakableObjects[obstruct] = hitPosition;
}

BowWeaponUser* ProjectileWeapon::Model() {
    SkinChanger* skin = character ? character->skinChanger() : nullptr;
    WeaponUser* shown = skin ? skin->Weapon() : nullptr;
    auto* model = dynamic_cast<BowWeaponUser*>(shown);
    // Showing no model at all is not logged and just returns null. The flag limits the message to
    // one per weapon, since Launch asks for the model each time.
    if (shown && (!model || !model->arrow) && !loggedWrongModel) {
        loggedWrongModel = true;
        engine::Log::Error("ProjectileWeapon: the model of " + RoleName(character->GetRole()) +
                           " is not a projectile model with an arrow; nothing is launched");
    }
    return model && model->arrow ? model : nullptr;
}

// The argument is a point in the world, not a direction. An eye at (0, 1.6, 0) facing +z places
// the projectile at (0, 1.6, 2), and it is then turned towards that point.
BulletCollisionHandler* ProjectileWeapon::Launch(const engine::Vec3& aim) {
    BowWeaponUser* model = Model();
    PerspectiveCamera* eye = character ? character->perspectiveCamera.get() : nullptr;
    if (!model || !eye) return nullptr;
    engine::Transform* from = eye->transform();
    const engine::Vec3 start = from->position() + from->forward() * LaunchDistance;
    // The template keeps its own scale: it is authored at the size it shows.
    engine::GameObject* projectile = engine::Instantiate(model->arrow.get(), start, engine::math::kIdentity);
    if (!projectile) return nullptr;
    // The projectile belongs to the level: it goes when the level goes.
    if (ILevel* level = ILevel::Instance())
        if (engine::Scene* scene = level->LevelComponent()->gameObject()->scene())
            engine::SceneManager::MoveGameObjectToScene(projectile, scene);
    // LookAt needs two different points to form a direction; when they coincide the projectile
    // keeps the identity rotation.
    if (projectile->transform()->position() != aim) projectile->transform()->LookAt(aim);
    auto* handler = projectile->GetComponent<BulletCollisionHandler>();
    if (!handler) {
        engine::Log::Error("ProjectileWeapon: the arrow template of " + RoleName(character->GetRole()) +
                           " has no BulletCollisionHandler; one without a hit effect is added");
        // The added handler lets the projectile receive its damage and emitter below like any
        // other.
        handler = projectile->AddComponent<BulletCollisionHandler>();
    }
    handler->Damage = HitSteps::ProjectileLaunchDamage(character, data ? data->damage : 0.f);
    handler->emitter = character->gameObject();
    if (auto* particles = projectile->GetComponentInChildren<engine::ParticleSystem>()) particles->Play(true);
    engine::GameObject* muzzle = model->Muzzle.get();
    // The flash is optional: without a muzzle or its particles the projectile is launched all the
    // same.
    if (auto* flash = muzzle ? muzzle->GetComponent<engine::ParticleSystem>() : nullptr) flash->Play();
    return handler;
}
