// Health and its heal lock, the stat values, the ragdoll switch and freeze, the pooled blood
// splash and the health bar over a bot.
#include <gtest/gtest.h>

#include <stdexcept>

#include "characters/BloodController.h"
#include "characters/CameraController.h"
#include "characters/RagdollController.h"
#include "characters/WorldspaceHealthBar.h"
#include "core/hub/SimplePool.h"
#include "core/rules/RulesDaddyBaby.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/characters/CharacterWorld.h"

namespace {

using chartest::CharacterWorld;

class HealthTest : public CharacterWorld {
  protected:
    Health* Pool(float max) {
        auto* health = engine::GameObject::Create("Body")->AddComponent<Health>();
        health->MaxHealth = max;
        Step();  // it starts full
        health->OnDamaged.AddListener(health, [this](float amount, engine::GameObject*) {
            events.push_back("damaged " + std::to_string(static_cast<int>(amount)));
        });
        health->OnHealed.AddListener(health, [this](float amount) {
            events.push_back("healed " + std::to_string(static_cast<int>(amount)));
        });
        health->OnDie.AddListener(health, [this](engine::GameObject*) { events.push_back("die"); });
        return health;
    }
    std::vector<std::string> events;
};

TEST_F(HealthTest, DamageReportsWhatWasLostAndEveryHitAtZero) {
    Health* health = Pool(10);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 10);
    health->TakeDamage(4, nullptr);
    health->TakeDamage(25, nullptr);
    health->TakeDamage(0, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"damaged 4", "damaged 6", "die", "die"}));
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 0);

    events.clear();
    health->SetInvincible(true);
    health->SetCurrentHealth(5);
    health->TakeDamage(50, nullptr);
    EXPECT_TRUE(events.empty()) << "an invincible pool takes nothing";
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 5);
}

TEST_F(HealthTest, HealWaitsTwoSecondsAfterTheLastHit) {
    Health* health = Pool(10);
    // The game clock starts at 0, as the time of the last damage does.
    health->SetCurrentHealth(5);
    health->Heal(1);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 5) << "within 2 s of the start";
    StepSeconds(2);
    health->TakeDamage(1, nullptr);
    StepSeconds(1.9);
    health->Heal(3);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 4);
    StepSeconds(0.1);
    health->Heal(3);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 7);
    health->Heal(30);
    health->Heal(30);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 10);
    EXPECT_EQ(events, (std::vector<std::string>{"damaged 1", "healed 3", "healed 3"}))
        << "a heal of a full pool reports nothing";
    // Coming back is a full heal at once, also right after a hit.
    health->TakeDamage(9, nullptr);
    health->HealFull();
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 10);
}

TEST_F(HealthTest, StatValuesUpgradesAndBadTypes) {
    Stats stats;
    stats.speed = 10;
    stats.hp = 7;
    stats.atkSpeed = 4;
    stats.damage = 5;
    stats.armor = 2;
    EXPECT_FLOAT_EQ(stats.GetValue(Stats::Type::Speed), 0.75f);
    EXPECT_FLOAT_EQ(stats.GetValue(Stats::Type::HP), 7);
    EXPECT_FLOAT_EQ(stats.GetValue(Stats::Type::AtkSpeed), 0.01f);
    EXPECT_FLOAT_EQ(stats.GetValue(Stats::Type::Damage), 0.3f);
    EXPECT_FLOAT_EQ(stats.GetValue(Stats::Type::Armor), 0.06f);
    stats.Upgrade(Stats::Type::Armor);
    EXPECT_EQ(stats.GetStat(Stats::Type::Armor), 3);
    auto bad = static_cast<Stats::Type>(5);
    for (auto call :
         {+[](Stats&s, Stats::Type t) { s.GetStat(t); }, +[](Stats&s, Stats::Type t) { s.GetValue(t); },
          +[](Stats&s, Stats::Type t) { s.Upgrade(t); }}) {
        try {
            call(stats, bad);
            ADD_FAILURE() << "no error for a bad type";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "type");
        }
    }
}

class RagdollTest : public CharacterWorld {
  protected:
    void SetUp() override {
        CharacterWorld::SetUp();
        auto* model = engine::GameObject::Create("Model");
        model->SetActive(false);
        ragdoll = model->AddComponent<RagdollController>();
        for (int i = 0; i < 2; ++i) {
            auto* boneObject = engine::GameObject::Create("Bone", model->transform());
            boneObject->transform()->setLocalPosition(engine::Vec3(0, static_cast<float>(i + 1), 0));
            boneObject->AddComponent<engine::BoxCollider>();
            ragdoll->ragdollRigidbodies.push_back(boneObject->AddComponent<engine::Rigidbody>());
        }
        model->SetActive(true);
    }
    engine::Rigidbody* Bone(int i) { return ragdoll->ragdollRigidbodies[static_cast<size_t>(i)].get(); }
    RagdollController* ragdoll = nullptr;
};

TEST_F(RagdollTest, OnAndOffWithinThreeSecondsRestoresThePoseAndNeverFreezes) {
    EXPECT_TRUE(Bone(0)->isKinematic()) << "off at creation";
    ragdoll->SetRagdollActive(true);
    EXPECT_FALSE(Bone(0)->isKinematic());
    EXPECT_EQ(Bone(0)->gameObject()->layer(), RagdollController::RagdollLayer);
    Bone(1)->transform()->setLocalPosition(engine::Vec3(5, 0, 5));  // the body fell
    StepSeconds(2);
    ragdoll->SetRagdollActive(false);
    EXPECT_EQ(Bone(1)->transform()->localPosition(), engine::Vec3(0, 2, 0));
    EXPECT_TRUE(Bone(1)->isKinematic());
    StepSeconds(2);
    EXPECT_TRUE(Bone(1)->detectCollisions()) << "the freeze was cancelled";
    EXPECT_EQ(Bone(1)->gameObject()->layer(), RagdollController::RagdollLayer);
}

TEST_F(RagdollTest, ThreeSecondsAfterGoingOnTheBonesFreezeOutOfTheRays) {
    ragdoll->SetRagdollActive(true);
    StepSeconds(2.9);
    EXPECT_FALSE(Bone(0)->isKinematic());
    StepSeconds(0.2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Bone(i)->isKinematic());
        EXPECT_FALSE(Bone(i)->detectCollisions());
        EXPECT_EQ(Bone(i)->gameObject()->layer(), RagdollController::IgnoreRaycastLayer);
    }
}

class BloodTest : public CharacterWorld {
  protected:
    void SetUp() override {
        CharacterWorld::SetUp();
        prefab = engine::GameObject::Create("Blood");
        prefab->SetActive(false);
        auto* blood = prefab->AddComponent<BloodController>();
        blood->decal = engine::GameObject::Create("Decal", prefab->transform());
        blood->decal->SetActive(false);
    }
    void TearDown() override {
        SimplePool::ClearPool();
        CharacterWorld::TearDown();
    }
    engine::GameObject* prefab = nullptr;
};

TEST_F(BloodTest, ASplashEndsInItsPoolAfterOnePointFourSeconds) {
    engine::GameObject* effect = SimplePool::Spawn(prefab, engine::Vec3(3, 1, 4), engine::math::kIdentity);
    auto* blood = effect->GetComponent<BloodController>();
    blood->SetSize(0.5f);
    blood->SplashBlood();
    StepSeconds(0.5);
    EXPECT_TRUE(blood->decal->activeSelf());
    EXPECT_NEAR(blood->decal->transform()->position().y, BloodController::DecalHeight, 1e-4);
    StepSeconds(0.8);
    EXPECT_TRUE(effect->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FALSE(blood->decal->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);
    EXPECT_FLOAT_EQ(blood->Size(), 1);
}

TEST_F(BloodTest, ASplashWhoseParentGoesOffReturnsToItsPoolUnlessTheParentComesBack) {
    auto* parent = engine::GameObject::Create("Parent");
    for (bool parentBack : {false, true}) {
        SCOPED_TRACE(parentBack ? "parent back" : "parent stays off");
        parent->SetActive(true);
        engine::GameObject* effect = SimplePool::Spawn(prefab, engine::Vec3(0.f), engine::math::kIdentity);
        effect->transform()->SetParent(parent->transform());
        auto* blood = effect->GetComponent<BloodController>();
        blood->SplashBlood();
        Step();
        parent->SetActive(false);
        if (parentBack) parent->SetActive(true);
        Step(2);
        if (parentBack) {
            EXPECT_TRUE(blood->IsPlaying()) << "the splash starts again";
            effect->transform()->SetParent(nullptr);
            StepSeconds(1.5);
        }
        EXPECT_FALSE(effect->activeSelf());
        EXPECT_FALSE(blood->IsPlaying());
        EXPECT_EQ(SimplePool::GetStackCount(prefab), 1) << "back in the pool (and reused by the next case)";
    }
}

TEST_F(HealthTest, TheBarShowsOnlyAPartHealthAndNeverOverThePlayer) {
    auto* rigObject = engine::GameObject::Create("Camera");
    rigObject->transform()->setPosition(engine::Vec3(0, 10, -10));
    gm->mainCamera = rigObject->AddComponent<CameraController>();
    Character* player = Make(Role::Sword, true);
    Character* bot = Make(Role::Sword, false);
    struct Bar {
        WorldspaceHealthBar* bar;
        engine::ui::Image* image;
        engine::GameObject* pivot;
    };
    auto makeBar = [](Character* owner) {
        auto* barObject = engine::GameObject::Create("Bar", owner->transform());
        auto* bar = barObject->AddComponent<WorldspaceHealthBar>();
        auto* pivot =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Pivot", barObject->transform());
        bar->Health = owner->Health();
        bar->HealthBarPivot = pivot->transform();
        bar->HealthBarImage = pivot->AddComponent<engine::ui::Image>();
        return Bar{bar, bar->HealthBarImage.get(), pivot};
    };
    Bar overBot = makeBar(bot);
    Bar overPlayer = makeBar(player);
    Step();
    EXPECT_FALSE(overBot.pivot->activeSelf()) << "full health";
    EXPECT_EQ(overBot.image->color, WorldspaceHealthBar::EnemyColor);
    bot->Health()->TakeDamage(25, nullptr);
    player->Health()->TakeDamage(25, nullptr);
    Step();
    EXPECT_TRUE(overBot.pivot->activeSelf());
    EXPECT_FLOAT_EQ(overBot.image->fillAmount(), 0.75f);
    EXPECT_FALSE(overPlayer.pivot->activeSelf());
    level->rulesController = level->gameObject()->AddComponent<RulesDaddyBaby>();
    Step();
    EXPECT_EQ(overBot.image->color, WorldspaceHealthBar::AllyColor);
    bot->Health()->TakeDamage(100, nullptr);
    Step();
    EXPECT_FALSE(overBot.pivot->activeSelf()) << "at 0";
}

}  // namespace
