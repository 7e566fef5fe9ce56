// The health bar over a bot: shown only at part health, never over the player.
#include <gtest/gtest.h>

#include "characters/CameraController.h"
#include "characters/WorldspaceHealthBar.h"
#include "core/rules/RulesDaddyBaby.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/characters/CharacterWorld.h"

namespace {

// Hangs one bar over a bot and one over the player, damages both owners and reads the pivot's
// visibility, the fill and the colour. The bar takes its state from the owner's Health and the
// level's rules, and each change is followed by a Step before the checks so that the bar can pick
// it up.
class WorldspaceHealthBarTest : public chartest::CharacterWorld {};

TEST_F(WorldspaceHealthBarTest, TheBarShowsOnlyAPartHealthAndNeverOverThePlayer) {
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
    // The bar hides by switching off the pivot below it. Its own object stays active, so it can
    // show the pivot again later.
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
    // 25 damage out of 100 leaves 75, which is a fill of 0.75.
    EXPECT_FLOAT_EQ(overBot.image->fillAmount(), 0.75f);
    EXPECT_FALSE(overPlayer.pivot->activeSelf());
    // Under these rules the same bot counts as an ally, and the existing bar changes colour at the
    // next step.
    level->rulesController = level->gameObject()->AddComponent<RulesDaddyBaby>();
    Step();
    EXPECT_EQ(overBot.image->color, WorldspaceHealthBar::AllyColor);
    // Only 75 health is left, so this hit takes more than there is.
    bot->Health()->TakeDamage(100, nullptr);
    Step();
    EXPECT_FALSE(overBot.pivot->activeSelf()) << "at 0";
}

}  // namespace
