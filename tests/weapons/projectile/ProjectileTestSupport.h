#pragma once
// The gun's world with the ranged monsters' own templates: a floor under everyone, props,
// and the projectiles in flight.
#include <string>
#include <vector>

#include "core/hub/EventBroker.h"
#include "core/rules/RulesDoom.h"
#include "tests/weapons/GunTestSupport.h"
#include "weapons/BulletCollisionHandler.h"
#include "weapons/ThrowWeapon.h"
#include "weapons/ZombieRangeWeapon.h"

namespace projectiletest {

class ProjectileTest : public guntest::GunTest {
  protected:
    void SetUp() override {
        GunTest::SetUp();
        broker->OnDestroyBreakable.AddListener(broker, [this](engine::GameObject*) { ++propsBroken; });
    }
    // A character of the role's own template (humans share one), standing at `at` and facing
    // +z turned by `yaw` degrees, holding its role's model, started.
    Character* Make(Role role, const engine::Vec3& at, bool isPlayer, float yaw = 0) {
        std::string name = EnumUti::IsHuman(role) ? "Human" : Weapon::RoleName(role);
        auto* prefab = engine::Assets::Load<engine::GameObject>("Resources/Characters/" + name);
        EXPECT_NE(prefab, nullptr) << name;
        if (!prefab) return nullptr;
        engine::GameObject* g = engine::Instantiate(prefab);
        auto* c = g->GetComponent<Character>();
        c->isPlayer = isPlayer;
        g->transform()->SetPositionAndRotation(at, engine::Quat(glm::radians(engine::Vec3(0, yaw, 0))));
        if (SkinChanger* skin = c->skinChanger()) skin->ChangeWeapon(role);
        c->SetRole(role);
        c->Renew(true);
        Step();
        if (isPlayer) AimPlayer(c);
        engine::Physics::SyncTransforms();
        return c;
    }
    // Past the protection every character gets at its renewal.
    void Vulnerable(Character* c) {
        c->CanDie = true;
        c->CanKill = true;
    }
    engine::GameObject* Prop(const engine::Vec3& at, float size = 0.4f) {
        return Box(at, engine::Vec3(size), "BreakableObject", "Breakable");
    }
    static std::vector<BulletCollisionHandler*> Projectiles() {
        return engine::FindObjectsOfType<BulletCollisionHandler>(false);
    }
    template <class W>
    static W* WeaponOf(Character* c) {
        return dynamic_cast<W*>(c->CharacterWeaponManager()->Weapon());
    }
    void UseDoomRules() { level->rulesController = level->gameObject()->AddComponent<RulesDoom>(); }

    int propsBroken = 0;
};

}  // namespace projectiletest
