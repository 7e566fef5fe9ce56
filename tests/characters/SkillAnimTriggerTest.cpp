// The attack-frame event of the animated model reaches the weapon of the skin's character.
#include <gtest/gtest.h>

#include <memory>

#include "characters/SkillAnimTrigger.h"
#include "tests/characters/CharacterWorld.h"

namespace {

// Calls the animation event by hand and counts what arrives at a test weapon: the trigger starts
// from the skin changer it was given and ends at the weapon the character holds at that moment.
class SkillAnimTriggerTest : public chartest::CharacterWorld {};

TEST_F(SkillAnimTriggerTest, TheAttackFrameReachesTheWeaponOfTheSkinsCharacter) {
    struct FrameWeapon : chartest::RecordingWeapon {
        using RecordingWeapon::RecordingWeapon;
        void OnAttackFrame() override { ++frames; }
        int frames = 0;
    };
    Character* bot = Make(Role::Sword, false);
    auto* model = engine::GameObject::Create("Model", bot->transform());
    auto* trigger = model->AddComponent<SkillAnimTrigger>();
    trigger->SetSkinCharacter(bot->skinChanger());
    trigger->OnAttackFrame();  // no weapon: nothing
    auto weapon = std::make_unique<FrameWeapon>(bot, nullptr);
    // The manager takes the weapon over in SetWeapon, so a plain pointer is kept to read the
    // count.
    FrameWeapon* held = weapon.get();
    bot->CharacterWeaponManager()->SetWeapon(std::move(weapon));
    trigger->OnAttackFrame();
    EXPECT_EQ(held->frames, 1);
}

}  // namespace
