// The bonus level (Bonus1, the counter-strike variant) in the real master scene on a stepped
// clock: every death scatters the victim's gold and the level's minimum as pooled gold
// pick-ups that jump out round the body; the player walking up to one takes it and the saved
// gold goes up.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "core/match/CharactersContainer.h"
#include "core/match/LevelCounterStrikeManager.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/scenarios/OfficeMatchSupport.h"
#include "world/Collectible.h"
#include "world/CollectibleContainer.h"
#include "world/CollectibleParameter.h"
#include "world/CollectibleResource.h"
#include "world/Collector.h"

namespace {

class BonusLevelTest : public coretest::OfficeMatchTestBase {
  protected:
    // Bonus1 in its lobby, then played up to IN_GAME with the level's own forced role.
    void PlayBonus() {
        engine::PlayerPrefs::SetString("DataLevel", R"({"level":1,"levelType":0,"levelCountToBonus":5,)"
                                                    R"("bonusStepInterstitialIndex":0,"bonusLevelIndex":0,)"
                                                    R"("displayLevel":3,"isKeyCollected":false})");
        engine::SceneManager::LoadScene(1);
        for (int i = 0; i < 1200; ++i) {
            Step();
            gm = GameManager::Instance();
            if (gm && gm->CurrentLevelManager() && State() == GameState::LOBBY && !gm->IsLevelLoading) break;
        }
        ASSERT_NE(Level(), nullptr);
        ASSERT_EQ(Level()->gameObject()->scene()->name(), "Bonus1");
        level = dynamic_cast<LevelCounterStrikeManager*>(Level());
        ASSERT_NE(level, nullptr);
        level->chanceRainbowSpawn = 0;  // every pick-up of a burst is gold
        gm->StartCurrentLevel();
        StepSeconds(4.3);
        ASSERT_EQ(State(), GameState::IN_GAME);
        player = level->Player();
        ASSERT_NE(player, nullptr);
        // Only the bots of the test: the level's own would pick up the gold as well.
        for (auto& c : level->characters)
            if (c && c.get() != player) c->gameObject()->SetActive(false);
        std::erase_if(level->characters,
                      [this](const engine::Ref<Character>& c) { return c.get() != player; });
    }
    Character* SpawnBot(Role role, const engine::Vec3& at) {
        Character* bot = gm->CharacterPool()->GetCharacter(role, false);
        EXPECT_NE(bot, nullptr);
        if (SkinChanger* skin = bot->skinChanger()) skin->ChangeWeapon(role);
        bot->SetRole(role);
        level->SetUpCharacter(bot, at);
        level->characters.emplace_back(bot);
        return bot;
    }
    // The level's pick-ups that show now, of those counted from `from` on (the level's own
    // spawners fill the list before any death).
    std::vector<Collectible*> Shown(size_t from = 0) const {
        std::vector<Collectible*> out;
        const auto& all = level->Collectibles();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i] && all[i]->IsAlive()) out.push_back(all[i].get());
        return out;
    }
    static float Flat(const engine::Vec3& a, const engine::Vec3& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    }

    LevelCounterStrikeManager* level = nullptr;
    Character* player = nullptr;
};

TEST_F(BonusLevelTest, ADeathScattersTheVictimsGoldAsPickUpsAndThePlayerTakesOne) {
    PlayBonus();
    Character* bot = SpawnBot(Role::Human, {0, 0, 0});
    // The bot carries 4 gold (and a fraction, which is dropped).
    ASSERT_TRUE(Collector::Of(*bot)->AddResource(CollectibleResource(CollectibleType::Gold, 4.5f, -1, 0)));
    EXPECT_EQ(level->GoldDropCount(bot), level->minGoldDrop + 4);
    const engine::Vec3 body = bot->transform()->position();
    const size_t before = level->Collectibles().size();
    ASSERT_TRUE(player->Kill(bot));

    // Seven pick-ups jump out to a circle of 5 m round the body and land within a second.
    ASSERT_EQ(level->Collectibles().size(), before + 7);
    StepSeconds(1.1);
    std::vector<Collectible*> shown = Shown(before);
    ASSERT_EQ(shown.size(), 7u);
    for (Collectible* c : shown) {
        EXPECT_NEAR(Flat(c->transform()->position(), body), LevelCounterStrikeManager::BurstRadius, 0.6f);
        EXPECT_LT(std::abs(c->transform()->position().y - body.y), 1.f) << "landed, not in the air";
    }

    // The player walks up to one: it is taken and the saved gold goes up by its amount.
    const int gold = engine::PlayerPrefs::GetInt("GOLD", 0);
    Collectible* target = shown[0];
    // Just outside the circle, where only that one is in reach.
    engine::Vec3 out = target->transform()->position() - body;
    out.y = 0;
    const engine::Vec3 beside = target->transform()->position() + glm::normalize(out) * 1.5f;
    player->BeginReTransform();
    player->transform()->setPosition(beside);
    player->EndReTransform();
    engine::Physics::SyncTransforms();
    StepSeconds(0.2);
    EXPECT_FALSE(target->IsAlive());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GOLD", 0), gold + 1);
    EXPECT_EQ(Shown(before).size(), 6u);
}

TEST_F(BonusLevelTest, ScatteredPickUpsGoBackToThePoolWhenTheLevelUnloads) {
    PlayBonus();
    Character* bot = SpawnBot(Role::Human, {0, 0, 0});
    const size_t before = level->Collectibles().size();
    ASSERT_TRUE(player->Kill(bot));
    StepSeconds(1.1);
    std::vector<Collectible*> shown = Shown(before);
    ASSERT_EQ(static_cast<int>(shown.size()), level->minGoldDrop);
    CollectibleParameter* gold = level->goldParameter.get();
    ASSERT_NE(gold, nullptr);
    const int pooled = gm->CollectiblePool()->AvailableCount(gold);
    const int scattered = static_cast<int>(shown.size());
    gm->LoadLevel();
    for (int i = 0; i < 600 && (gm->IsLevelLoading || State() != GameState::LOBBY); ++i)
        Step();
    EXPECT_EQ(gm->CollectiblePool()->AvailableCount(gold), pooled + scattered);
}

}  // namespace
