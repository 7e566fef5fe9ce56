/*
 * Fires instant shots: a single ray decides what is hit, and arrows fly afterwards to show it.
 * OnUpdate runs Draw, which refills the target lists and hitPoint, then Fire, which starts the
 * attack and spends a bullet. OnAttackFrame later acts on whatever the most recent Draw left in
 * the lists. A victim loses health at that moment, while blood, kill and ragdoll wait for the
 * arrow to land. Arrow and reload callbacks can outlive the gun and its targets, so they hold weak
 * or engine references and test them before use.
 */
#include "weapons/RaycastWeapon.h"
#include "weapons/AimArea.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/CameraController.h"
#include "characters/Character.h"
#include "characters/Health.h"
#include "characters/IBreakable.h"
#include "characters/ICollector.h"
#include "characters/InputManager.h"
#include "characters/PerspectiveCamera.h"
#include "characters/PlayerController.h"
#include "characters/RagdollController.h"
#include "characters/SkinChanger.h"
#include "characters/TouchButton.h"
#include "core/helpers/DisplayedLevel.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/hub/PrefabStorage.h"
#include "core/hub/SimplePool.h"
#include "core/hub/Yielders.h"
#include "core/rules/RulesManager.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/HitSteps.h"
#include "weapons/PresetPositioner.h"
#include "weapons/WeaponData.h"
#include "weapons/WeaponUser.h"

namespace {

// One entry per object: a second hit moves its point.
void SetHitPoint(RaycastWeapon::HitObjects& list, engine::GameObject* object, const engine::Vec3& point) {
    // The search is linear and a repeated object keeps its place, so entries stay in the order of
    // their first hit.
    for (auto& entry : list)
        if (entry.first == object) {
            entry.second = point;
            return;
        }
    list.emplace_back(object, point);
}

// Characters sit on this layer for the ray (besides the wielder's own layer), by the kind of
// the wielder's role.
constexpr int HumanTargetLayer = 2;
// CheckCharacter uses this one for a wielder whose role is not human.
constexpr int MonsterTargetLayer = 13;

// Draw sets hitPoint to infinity until a ray lands, and this test tells such a placeholder from a
// real point.
bool Finite(const engine::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

engine::TrailRenderer* TrailOf(engine::GameObject* arrow) {
    // The argument true includes inactive children in the search.
    return arrow ? arrow->GetComponentInChildren<engine::TrailRenderer>(true) : nullptr;
}

void StopTrail(engine::GameObject* arrow) {
    // Turning emission off adds no new trail but leaves the part already drawn to fade by itself.
    if (engine::TrailRenderer* trail = TrailOf(arrow)) trail->emitting = false;
}

// Faces back along the flight, so that blood sprays towards where the shot came from: a flight of
// (0, 0, 5) looks along (0, 0, -1). A flight of no length has no direction and gives the identity.
engine::Quat Against(const engine::Vec3& flight) {
    const engine::Vec3 direction = engine::math::Normalized(flight);
    if (direction == engine::Vec3(0)) return engine::math::kIdentity;
    return engine::math::LookRotation(-direction);
}

float EffectsVolume() {
    SoundManager* sound = SoundManager::Instance();
    engine::AudioSource* fx = sound ? sound->fxSound.get() : nullptr;
    return fx ? fx->volume : 1.f;
}

// Waits the reload time on the wielder, then refills the gun it was started for, when that
// gun still exists.
engine::Routine Refill(std::weak_ptr<RaycastWeapon*> gun, float bonus) {
    co_await Yielders::Get(RaycastWeapon::ReloadTime);
    // Played before the gun is looked up, so a reload is heard even when the wielder has changed
    // weapon during the wait.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayGunReloadSound();
    std::shared_ptr<RaycastWeapon*> alive = gun.lock();
    if (!alive) co_return;
    RaycastWeapon* weapon = *alive;
    const int max = weapon->MaxBulletCount;
    // The count is set and not added to, so bullets left over do not pile up. The bonus applies to
    // at most 10 bullets: a magazine of 30 with a bonus of 0.5 gives 30 + 5 = 35, a magazine of 6
    // gives 6 + 3 = 9.
    weapon->CurrentBulletCount =
        max + static_cast<int>(std::floor(bonus * static_cast<float>(std::min(max, 10))));
}

}  // namespace

// The shared pointer self holds this object's address and serves as a sign of life: callbacks take
// weak copies of it and lock them before they touch the gun.
RaycastWeapon::RaycastWeapon(Character* wielder)
    : Weapon(wielder), self(std::make_shared<RaycastWeapon*>(this)) {
    Init();
}

// Destroying the gun releases self, which makes the weak copies held by a waiting reload or a
// flying arrow expire.
RaycastWeapon::~RaycastWeapon() = default;

bool RaycastWeapon::CanAttack() {
    return character && !character->IsAttacking();
}

bool RaycastWeapon::IsInRange(const engine::Vec3& position, float size) {
    return character &&
           AimArea::Touches(*character, vertices[4], GunData ? GunData->range : 0.f, position, size);
}

bool RaycastWeapon::HasTargetInRange() {
    return !characters.empty() || !breakableObjects.empty() || !jumpscares.empty();
}

void RaycastWeapon::Renew() {
    CleanUp();
    Init();
}

void RaycastWeapon::CleanUp() {
    if (!character) return;
    if (engine::MeshFilter* filter = character->fovMeshFilter.get()) filter->mesh()->Clear();
    // Reset also changes the main camera's field of view and the look's scope flag, which a bot's
    // gun must leave alone.
    if (!character->IsPlayer()) return;
    // A player whose skin shows no model (a Human player switching weapon) has no pose to reset.
    SkinChanger* skin = character->skinChanger();
    WeaponUser* model = skin ? skin->Weapon() : nullptr;
    if (model && model->presetPositioner) model->presetPositioner->Reset();
}

AttackType RaycastWeapon::ShouldAIAttack() {
    return ShouldAttackAnyone(false, true, false);
}

void RaycastWeapon::Init() {
    CleanUp();
    // The member has the same name as its class, so the type needs the leading :: here.
    GunData = RequireData<::GunData>("GunData");
    if (!GunData) {
        // A character without role data (already logged) holds a gun that finds nothing.
        CurrentBulletCount = MaxBulletCount = 0;
        gunDamage = 0;
        return;
    }
    CurrentBulletCount = MaxBulletCount = GunData->magazine;
    ::CharacterWeaponManager* weapons = character ? character->CharacterWeaponManager() : nullptr;
    // The multiplier is baked in at this point; a later change of DamageMultiple reaches this gun
    // at its next Init.
    gunDamage = GunData->damage * (weapons ? weapons->DamageMultiple : 1.f);
    ILevel* level = ILevel::Instance();
    if (level && !EnumUti::IsGunner(level->PlayerRole())) {
        // Guns are weaker on early levels while the player holds no gun.
        const float g = gunDamage;
        const float n = static_cast<float>(DisplayedLevel::Get());
        // Damage drops in steps of a fifth. Level 1 gives floor(20 × 0.2) = 4 steps and leaves 0.2
        // g, level 11 gives 2 steps and leaves 0.6 g, and levels 17 to 21 give none. The max keeps
        // at least a fifth.
        gunDamage = std::max(g - std::floor((21.f - n) * 0.2f) * g * 0.2f, g * 0.2f);
    }
}

// Drops both the wielder's multiplier and the early-level cut that Init applied.
void RaycastWeapon::SetOriginalDamageBareme() {
    if (GunData) gunDamage = GunData->damage;
}

void RaycastWeapon::OnUpdate() {
    if (!character) return;
    // Only the player's own gun answers the player's reload button.
    if (character->IsPlayer() && InputManager::GetReloadInputDown()) ReloadMagazine(0);
    // The reload button is read before this test, so the player can reload even while unable to
    // attack.
    if (character->CanNotAttack()) return;
    Draw();
    if (!HasTargetInRange()) return;
    Fire();
    // The count is read after Fire has spent its bullet, so the shot that empties the magazine
    // causes no recoil.
    if (character->IsPlayer() && CurrentBulletCount > 0) {
        // x lies between -0.05 and 0.05. With an accuracy of 0.8 the recoil is 0.8 / 0.8 = 1, give
        // or take 0.05; a lower accuracy kicks harder. An accuracy of 0 is read as 1 to avoid
        // dividing by zero.
        const float x = (engine::Random::Range(0.f, 1.f) - 0.5f) * 0.1f;
        const float accuracy = GunData && GunData->accuracy != 0 ? GunData->accuracy : 1.f;
        const float m = x + 0.8f / accuracy;
        IGame* gm = IGame::Instance();
        if (CameraController* camera = gm ? gm->MainCamera() : nullptr) camera->Recoil(m, false);
        if (PlayerController* controls = PlayerController::Instance.get()) controls->RecoilCrosshair(m);
    }
}

void RaycastWeapon::Fire() {
    // An empty gun ignores the call; the reload was already started by the shot that emptied it.
    if (!character || CurrentBulletCount <= 0) return;
    // If the previous shot's attack frame has not come yet, it is settled now, so a bullet already
    // spent still has its effect. It uses the lists as they stand at this moment. This must
    // precede the next line, because OnAttackFrame clears the flag.
    if (shotPending_) OnAttackFrame();
    shotPending_ = true;
    character->Attack();
    --CurrentBulletCount;
    if (CurrentBulletCount > 0) return;
    if (character->IsPlayer()) {
        PlayerController* controls = PlayerController::Instance.get();
        // Runs the listeners of the reload button, so an automatic reload sets off the same
        // reactions as a press.
        if (TouchButton* reload = controls ? controls->ReloadButton.get() : nullptr) reload->onClick.Invoke();
    }
    ReloadMagazine(0);
}

void RaycastWeapon::ReloadMagazine(float bonus) {
    // A coroutine needs an active component to run on. It runs on the character and not on the
    // gun, so the wait goes on if the gun is replaced.
    if (!character || !character->isActiveAndEnabled()) return;
    // Reloads may overlap. They do not stack, since each one sets the count, but the later one
    // fills the magazine again.
    character->StartCoroutine(Refill(self, bonus));
}

bool RaycastWeapon::Aim(engine::Vec3& origin, engine::Vec3& direction) const {
    if (!character) return false;
    if (character->IsPlayer()) return PlayerViewAim(origin, direction);
    PerspectiveCamera* eye = character->perspectiveCamera.get();
    SkinChanger* skin = character->skinChanger();
    WeaponUser* model = skin ? skin->Weapon() : nullptr;
    if (!eye || !model) return false;
    // A bot's ray starts at the shown weapon but follows the eye's direction, so both must exist
    // for it to aim.
    origin = model->transform()->position();
    direction = eye->transform()->forward();
    return true;
}

void RaycastWeapon::Draw() {
    // Everything is reset before the tests that may return, so a missing aim or a miss leaves no
    // old targets, and the next attack frame fires an empty shot.
    breakableObjects.clear();
    jumpscares.clear();
    checkedGameObjects.clear();
    characters.clear();
    hitPoint = engine::Vec3(engine::math::kInfinity);
    engine::Vec3 origin, direction;
    if (!GunData || !Aim(origin, direction)) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, direction, hit, GunData->range, character->FOVBlockLayer(),
                                  engine::QueryTriggerInteraction::Ignore))
        return;
    // Recorded for anything the ray meets, before it is known whether the object is a target.
    hitPoint = hit.point;
    if (engine::GameObject* obstruct = hit.gameObject()) HandleObstructed(obstruct, hit.point);
}

void RaycastWeapon::HandleObstructed(engine::GameObject* obstruct, const engine::Vec3& hitPosition) {
    if (!obstruct ||
        std::find(checkedGameObjects.begin(), checkedGameObjects.end(), obstruct) != checkedGameObjects.end())
        return;
    checkedGameObjects.push_back(obstruct);
    // The first match wins: character, then breakable, then jumpscare. For a breakable the tagged
    // prop is stored, which may be a parent of the object that was hit.
    if (CheckCharacter(obstruct)) {
        AddTarget(obstruct);
    } else if (engine::GameObject* prop = BreakableOf(obstruct); prop && CheckBreakableObject(prop)) {
        AddBreakableObject(prop, hitPosition);
    } else if (CheckJumpscare(obstruct)) {
        AddJumpscare(obstruct, hitPosition);
    }
}

bool RaycastWeapon::CheckCharacter(engine::GameObject* obstruct) {
    if (!obstruct || !character) return false;
    const int layer = Character::OwnerObject(obstruct)->layer();
    const int targetLayer = EnumUti::IsHuman(character->GetRole()) ? HumanTargetLayer : MonsterTargetLayer;
    // Characters on the wielder's own layer pass as well; AddTarget then sorts out the wielder
    // itself and its allies.
    return layer == character->gameObject()->layer() || layer == targetLayer;
}

void RaycastWeapon::AddTarget(engine::GameObject* obstruct) {
    Character* other = Character::Owning(obstruct);
    if (!other || other == character || targetedCharacters.count(other) || !other->IsAlive() ||
        !other->CanDie)
        return;
    ILevel* level = ILevel::Instance();
    RulesManager* rules = level ? level->GetRulesManager() : nullptr;
    // Without a level or its rules no one counts as an ally, so the remaining tests decide.
    if (rules && rules->IsAlly(character, other)) return;
    ICollector* collector = other->Collector();
    // Invisibility hides a character from an idle shooter, but not from one already in its attack.
    if (collector && collector->GetResource(CollectibleType::Invisible) > 0 && !character->IsAttacking())
        return;
    characters.push_back(other);
}

// Lets a hit on an untagged child count for its prop. The nearest tagged ancestor settles it: if
// its layer differs from that of the object hit, the search ends with null and does not climb
// further.
engine::GameObject* RaycastWeapon::BreakableOf(engine::GameObject* obstruct) {
    if (!obstruct) return nullptr;
    if (obstruct->CompareTag("Breakable")) return obstruct;
    for (engine::Transform* t = obstruct->transform()->parent(); t; t = t->parent()) {
        engine::GameObject* up = t->gameObject();
        if (!up->CompareTag("Breakable")) continue;
        return up->layer() == obstruct->layer() ? up : nullptr;
    }
    return nullptr;
}

bool RaycastWeapon::CheckBreakableObject(engine::GameObject* obstruct) {
    if (!obstruct->CompareTag("Breakable")) return false;
    // Static, so the layer's name is set up once and not at each hit.
    static const engine::NamedLayer defaultLayer("Default");
    // The player can break props on any layer, a bot just those on the default layer.
    return (character && character->IsPlayer()) || obstruct->layer() == defaultLayer;
}

void RaycastWeapon::AddBreakableObject(engine::GameObject* obstruct, const engine::Vec3& hitPosition) {
    SetHitPoint(breakableObjects, obstruct, hitPosition);
}

bool RaycastWeapon::CheckJumpscare(engine::GameObject* obstruct) {
    return obstruct->CompareTag("Jumpscare");
}

void RaycastWeapon::AddJumpscare(engine::GameObject* obstruct, const engine::Vec3& hitPosition) {
    SetHitPoint(jumpscares, obstruct, hitPosition);
}

void RaycastWeapon::OnAttackFrame() {
    Weapon::OnAttackFrame();
    // Cleared before the effects run, so a Fire reached from one of them does not settle the same
    // shot twice.
    shotPending_ = false;
    if (!characters.empty() || !breakableObjects.empty() || !jumpscares.empty()) {
        KillAllInRange();
        DestroyBreakableObjects();
        DestroyJumpscares();
    } else {
        ShootEmpty();
    }
}

void RaycastWeapon::KillAllInRange() {
    // A hit may kill and so change what the level holds: keep the victims by reference.
    std::vector<engine::Ref<Character>> victims(characters.begin(), characters.end());
    ILevel* level = ILevel::Instance();
    RulesManager* rules = level ? level->GetRulesManager() : nullptr;
    for (const engine::Ref<Character>& victim : victims) {
        // Time may have passed since Draw picked the victims, so their existence, CanDie and the
        // alliance are tested again.
        if (!victim || !victim->CanDie) continue;
        if (rules && rules->IsAlly(character, victim.get())) continue;
        Execute(victim.get());
    }
}

float RaycastWeapon::GetDamage(Character* victim) {
    // gunDamage already contains the wielder's multiplier, so it goes in as the base and must not
    // be multiplied again.
    const float accuracy = GunData ? GunData->accuracy : 1.f;
    return HitSteps::GunDamage(character, victim, gunDamage, accuracy);
}

BowWeaponUser* RaycastWeapon::Model() {
    SkinChanger* skin = character ? character->skinChanger() : nullptr;
    WeaponUser* shown = skin ? skin->Weapon() : nullptr;
    auto* model = dynamic_cast<BowWeaponUser*>(shown);
    if (shown && (!model || !model->arrow) && !loggedWrongModel) {
        loggedWrongModel = true;
        engine::Log::Error("RaycastWeapon: the model of " + RoleName(character->GetRole()) +
                           " is not a gun model with an arrow; shots show no arrow");
    }
    // Returned even when it has no arrow, so the muzzle can still play; SpawnArrow tests for the
    // arrow itself.
    return model;
}

void RaycastWeapon::PlayMuzzle(BowWeaponUser* model) {
    engine::GameObject* muzzle = model ? model->Muzzle.get() : nullptr;
    if (auto* particles = muzzle ? muzzle->GetComponent<engine::ParticleSystem>() : nullptr)
        particles->Play();
}

void RaycastWeapon::FlyPropArrow(BowWeaponUser* model, const engine::Vec3& point,
                                 std::function<void(engine::GameObject*)> arrive) {
    // Without an arrow the arrival runs at once with null, so the hit still takes effect.
    // Otherwise the flight time grows with the distance, and the callback also gets null if the
    // arrow was destroyed on the way.
    engine::GameObject* arrow = SpawnArrow(model, 0, true);
    if (!arrow) {
        arrive(nullptr);
        return;
    }
    engine::Ref<engine::GameObject> arrowRef(arrow);
    engine::tween::Move(arrow->transform(), point, PropArrowSpeed)
        .SetSpeedBased(true)
        .OnComplete([arrive = std::move(arrive), arrowRef] { arrive(arrowRef.get()); });
}

engine::GameObject* RaycastWeapon::SpawnArrow(BowWeaponUser* model, float raise, bool withRotation) {
    engine::GameObject* prefab = model ? model->arrow.get() : nullptr;
    if (!prefab) return nullptr;
    // The arrow template is not placed on the model: shots leave from the muzzle (the model
    // itself without one).
    engine::Transform* from = model->Muzzle ? model->Muzzle->transform() : model->transform();
    // raise lifts the start along the world's y axis.
    const engine::Vec3 start = from->position() + engine::Vec3(0, raise, 0);
    const engine::Quat rotation = withRotation ? from->rotation() : engine::math::kIdentity;
    engine::GameObject* arrow = SimplePool::Spawn(prefab, start, rotation);
    if (!arrow) return nullptr;
    // An arrow that was stuck in a victim comes back still parented to it.
    PrefabStorage* storage = PrefabStorage::Instance();
    // Without a storage the home is null, which puts the arrow at the root of its scene.
    engine::Transform* home = storage ? storage->transform() : nullptr;
    if (arrow->transform()->parent() != home) arrow->transform()->SetParent(home, true);
    // The empty shot shrinks its arrow to nothing: every arrow starts at the template's size.
    arrow->transform()->setLocalScale(prefab->transform()->localScale());
    if (engine::TrailRenderer* trail = TrailOf(arrow)) {
        // A pooled arrow has just jumped to its new start. Clearing the trail after that removes
        // any streak from its old place, and emission has to be turned on again because StopTrail
        // ended it.
        trail->Clear();
        trail->emitting = true;
    }
    return arrow;
}

void RaycastWeapon::Execute(Character* victim) {
    if (!victim) return;
    const float d = GetDamage(victim);
    // The health is taken now, before the arrow flies. A window of 0 means that immunity cannot
    // absorb the shot, so the result needs no test.
    HitSteps::Damage(character, victim, d, 0);

    BowWeaponUser* model = Model();
    PlayMuzzle(model);
    // Where the arrow and the blood will appear: the ray's point, or the victim's body when Draw
    // has no point to offer.
    engine::Vec3 aim = Finite(hitPoint) ? hitPoint : HitSteps::FirstRagdollBodyPosition(victim);
    if (!character->IsPlayer()) {
        PerspectiveCamera* mine = character->perspectiveCamera.get();
        PerspectiveCamera* theirs = victim->perspectiveCamera.get();
        if (mine && theirs) {
            // The height of the victim's eye above the shooter's. At 0.4 the aim rises by 0 to
            // 0.7; a victim standing lower is left as it is. This moves just the arrow and the
            // blood, since the damage has been dealt.
            const float b = theirs->transform()->position().y - mine->transform()->position().y;
            if (b >= 0) aim.y += engine::Random::Range(0.f, b + 0.3f);
        }
    }

    engine::GameObject* arrow = SpawnArrow(model, model ? model->CameraHeight : 0.f, false);
    // Without an arrow the start equals the aim, and Against then turns the blood to the identity.
    const engine::Vec3 start = arrow ? arrow->transform()->position() : aim;
    engine::Ref<Character> shooter(character);
    engine::Ref<Character> target(victim);
    engine::Ref<engine::GameObject> arrowRef(arrow);
    // Shooter, victim, arrow and gun may each disappear during the flight, so the callback holds
    // them by references it can test.
    std::weak_ptr<RaycastWeapon*> gun = self;
    auto arrive = [gun, shooter, target, arrowRef, aim, start] {
        if (arrowRef) StopTrail(arrowRef.get());
        if (!target) {
            // The victim is gone: nothing to stick to or to kill.
            if (arrowRef) SimplePool::Despawn(arrowRef.get());
            return;
        }
        Character* v = target.get();
        HitSteps::Blood(aim, Against(aim - start));
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlayWeaponSound(v->GetRole(), true, v->audioSource.get());
        if (arrowRef) {
            engine::Transform* t = arrowRef->transform();
            // The arrow is put exactly on the point before it gets its new parent, so it sticks
            // there and follows the body from then on.
            t->setPosition(aim);
            ::RagdollController* ragdoll = v->RagdollController();
            if (ragdoll && !ragdoll->ragdollRigidbodies.empty() && ragdoll->ragdollRigidbodies[0])
                t->SetParent(ragdoll->ragdollRigidbodies[0]->transform(), true);
            // Written after the change of parent, because a local scale is relative to the parent.
            // SpawnArrow restores the template's scale on the next use.
            t->setLocalScale(engine::Vec3(1));
            // The arrow may be destroyed along with the victim during the wait; the reference then
            // reads null and nothing is despawned.
            engine::Ref<engine::GameObject> stuck = arrowRef;
            engine::tween::DelayedCall(
                StuckArrowTime,
                [stuck] {
                    if (stuck) SimplePool::Despawn(stuck.get());
                },
                true);
        }
        ::Health* health = v->Health();
        // Health is read on arrival, so damage from other hits during the flight counts too.
        if (health && health->CurrentHealth() <= 0) {
            // Remembering the victim keeps AddTarget from choosing it again. This is skipped if
            // the gun is gone, while the kill below depends on the shooter alone.
            if (std::shared_ptr<RaycastWeapon*> alive = gun.lock()) (*alive)->TargetedCharacters().insert(v);
            if (shooter) shooter->Kill(v);
            HitSteps::RagdollWhenDead(v);
        }
    };
    if (!arrow) {
        // The same consequences, just without a flight to wait for.
        arrive();
        return;
    }
    engine::tween::Move(arrow->transform(), aim, HitArrowSpeed).SetSpeedBased(true).OnComplete(arrive);
}

void RaycastWeapon::DestroyBreakableObjects() {
    BowWeaponUser* model = Model();
    // Iterates over a copy: without an arrow the prop breaks inside this loop, and the event that
    // sends may reach code that changes the member list.
    const auto props = breakableObjects;
    for (const auto& [object, point] : props) {
        engine::Ref<engine::GameObject> prop(object);
        auto arrive = [prop, point, muzzle = engine::Ref<BowWeaponUser>(model)](engine::GameObject* arrow) {
            // The arrow goes back to the pool before the prop is tested, so it is returned even
            // when the prop is gone.
            if (arrow) SimplePool::Despawn(arrow);
            if (!prop) return;  // broken or removed while the arrow flew
            PlayMuzzle(muzzle.get());
            // The hit point serves as the place the pieces fall away from.
            HitSteps::BreakProp(prop.get(), point);
        };
        FlyPropArrow(model, point, arrive);
    }
}

void RaycastWeapon::DestroyJumpscares() {
    BowWeaponUser* model = Model();
    // Copied for the same reason as the props: an arrival can run while the loop is still going.
    const auto scares = jumpscares;
    for (const auto& [object, point] : scares) {
        engine::Log::Info("Kill jumpscare");
        engine::Ref<engine::GameObject> scare(object);
        auto arrive = [scare, point, muzzle = engine::Ref<BowWeaponUser>(model)](engine::GameObject* arrow) {
            // The direction is read before the arrow returns to the pool, where its transform may
            // be reused. The effect here is blood and a sound at most; the object itself is not
            // removed.
            const engine::Quat turn =
                arrow ? Against(arrow->transform()->forward()) : engine::math::kIdentity;
            if (arrow) SimplePool::Despawn(arrow);
            if (!scare) return;  // gone while the arrow flew
            PlayMuzzle(muzzle.get());
            HitSteps::Blood(point, turn);
            SoundManager* sound = SoundManager::Instance();
            if (sound && sound->soundData && !sound->soundData->AudiosHumanDie.empty() &&
                sound->soundData->AudiosHumanDie[0])
                engine::AudioSource::PlayClipAtPoint(sound->soundData->AudiosHumanDie[0].get(),
                                                     scare->transform()->position(), EffectsVolume());
        };
        FlyPropArrow(model, point, arrive);
    }
}

void RaycastWeapon::ShootEmpty() {
    BowWeaponUser* model = Model();
    engine::GameObject* arrow = SpawnArrow(model, 0, true);
    // The muzzle plays before the arrow is tested, so a shot without one still flashes.
    PlayMuzzle(model);
    if (!arrow || !GunData) {
        // Without gun data there is no range to fly, so the arrow just spawned has to be handed
        // back.
        if (arrow) SimplePool::Despawn(arrow);
        return;
    }
    // The end point is measured from the camera or eye and not from the muzzle, so the arrow ends
    // on the line of sight. A camera at (0, 1.6, 0) facing +z with a range of 50 gives (0, 1.6,
    // 50).
    engine::Vec3 origin = arrow->transform()->position();
    engine::Vec3 forward = arrow->transform()->forward();
    if (character->IsPlayer()) {
        if (engine::Camera* camera = engine::Camera::main()) {
            origin = camera->transform()->position();
            forward = camera->transform()->forward();
        }
    } else if (PerspectiveCamera* eye = character->perspectiveCamera.get()) {
        origin = eye->transform()->position();
        forward = eye->transform()->forward();
    }
    engine::Ref<engine::GameObject> arrowRef(arrow);
    // Two tweens of equal length share the arrow: this one moves it and ends the trail.
    engine::tween::Move(arrow->transform(), origin + forward * (GunData ? GunData->range : 0.f),
                        EmptyShotTime)
        .OnComplete([arrowRef] {
            if (arrowRef) StopTrail(arrowRef.get());
        });
    // The other tween shrinks the arrow to nothing and is the one that returns it to the pool;
    // without its callback missed shots would pile up in the scene.
    engine::tween::Scale(arrow->transform(), 0.f, EmptyShotTime)
        .SetEase(engine::tween::Ease::OutQuad)
        .OnComplete([arrowRef] {
            if (arrowRef) SimplePool::Despawn(arrowRef.get());
        });
}
