// Health: what a hit takes and reports, and the heal lock after the last hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/characters/CharacterWorld.h"

namespace {

using chartest::CharacterWorld;

// Records the events of a health pool as short texts in one list, so a test can compare both their
// amounts and their order. Pool builds the body and hooks up the listeners; the tests then hit,
// heal and step the clock.
class HealthTest : public CharacterWorld {
  protected:
    Health* Pool(float max) {
        auto* health = engine::GameObject::Create("Body")->AddComponent<Health>();
        health->MaxHealth = max;
        Step();  // it starts full
        // Hooked up after the Step, so anything reported while starting stays out of the list.
        // Amounts are cut to whole numbers, which is why the tests use whole ones.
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
    // Only 6 of the 25 are left to lose, so 6 is reported, followed by a death. The hit of 0 after
    // it reports another death but no damage.
    health->TakeDamage(25, nullptr);
    health->TakeDamage(0, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"damaged 4", "damaged 6", "die", "die"}));
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 0);

    events.clear();
    health->SetInvincible(true);
    // Lifts the pool off zero, so that the hit has something it could take.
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
    // Just short of the lock: the heal of 3 is ignored and health stays at 5 - 1 = 4.
    StepSeconds(1.9);
    health->Heal(3);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 4);
    StepSeconds(0.1);
    health->Heal(3);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 7);
    // From 7 only 3 fit below the maximum, so the first heal reports 3 and the second nothing.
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

}  // namespace
