// The look: weapon models by role, hats, skins, the monster look and the attack style.
#include <gtest/gtest.h>

#include "core/helpers/CharacterAnimatorHashedKey.h"
#include "engine/render/Shader.h"
#include "tests/characters/LookTestSupport.h"
#include "tests/support/LogCapture.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::LoggedText;

namespace looktest {
namespace {

// The models shown in the hand right now (the ones not on their way out).
std::vector<WeaponUser*> InHand(engine::Transform* hand) {
    // Inactive children are skipped because a replaced model can stay under the hand until the
    // next step, so the child count alone could be too high.
    std::vector<WeaponUser*> out;
    for (int i = 0; i < hand->childCount(); ++i) {
        engine::GameObject* g = hand->GetChild(i)->gameObject();
        if (g->activeSelf())
            if (auto* w = g->GetComponent<WeaponUser>()) out.push_back(w);
    }
    return out;
}

float BlockFloat(engine::Renderer* r, const char* name) {
    // The value comes from the renderer's own property block, not from its material, so it shows
    // what was set for this one renderer.
    engine::MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    return block.GetFloat(name);
}

class SkinChangerTest : public looktest::LookTest {};

TEST_F(SkinChangerTest, ShowsTheRolesWeaponModelInTheHandAndRaisesTheChange) {
    Character* c = Figure(Role::Sword, false);
    SkinChanger* look = c->skinChanger();
    WeaponUser* katana = Model("Katana", WeaponType::katana);
    WeaponUser* claymore = Model("Claymore", WeaponType::claymore);
    // The index passed to ChangeWeapon counts in this list: 1 is the claymore, 0 the katana.
    Data(Role::Sword)->weaponUsers = {katana, claymore};
    std::vector<WeaponUser*> raised;
    // Each reported model is kept, so the size of the list counts the changes. It ends at 2,
    // because neither the role without models nor the unarmed human raises one.
    look->WeaponChanged.AddListener(look, [&](SkinChanger* s, WeaponUser* w) {
        EXPECT_EQ(s, look);
        raised.push_back(w);
    });

    look->ChangeWeapon(1, Role::Sword);
    auto shown = InHand(hand);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], look->Weapon());
    EXPECT_NE(shown[0], claymore);  // a copy of the model, not the template
    EXPECT_EQ(look->WeaponTypeEquipped(), WeaponType::claymore);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], look->Weapon());

    // A new model replaces the old one at once.
    look->ChangeWeapon(0, Role::Sword);
    shown = InHand(hand);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(look->WeaponTypeEquipped(), WeaponType::katana);
    Step();
    EXPECT_EQ(hand->childCount(), 1);  // the old copy is gone by the next frame

    // A role without models keeps the current one.
    look->ChangeWeapon(Role::Bow);
    EXPECT_EQ(InHand(hand).size(), 1u);
    EXPECT_EQ(raised.size(), 2u);

    // An unarmed human holds none.
    Data(Role::Human)->weaponUsers = {katana};
    // The hand ends up empty although a model is listed for this role. That differs from the Bow
    // case, where the missing models leave the old weapon in place.
    look->ChangeWeapon(Role::Human);
    EXPECT_TRUE(InHand(hand).empty());
    EXPECT_EQ(look->Weapon(), nullptr);
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(SkinChangerTest, AnInvalidWeaponIndexIsLoggedAndARandomModelShown) {
    Character* c = Figure(Role::M16, false);
    SkinChanger* look = c->skinChanger();
    // With a single model in the list, the random pick can only give this one, so the type can be
    // checked exactly.
    Data(Role::M16)->weaponUsers = {Model("Rifle", WeaponType::AK)};
    LogCapture log;
    look->ChangeWeapon(-1, Role::M16);
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("Weapon index is invalid: -1"))).Times(1));
    ASSERT_NE(look->Weapon(), nullptr);
    EXPECT_EQ(look->WeaponTypeEquipped(), WeaponType::AK);

    // Past the end of the list: a data error, logged, and still a model in the hand.
    look->ChangeWeapon(5, Role::M16);
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("has no weapon model 5"))));
    EXPECT_EQ(InHand(hand).size(), 1u);

    look->DisableAllWeapon();
    EXPECT_TRUE(InHand(hand).empty());
}

TEST_F(SkinChangerTest, HatsReplaceTheBuiltInHatAndComeOffAgain) {
    Character* c = Figure(Role::Human, false);
    SkinChanger* look = c->skinChanger();

    look->ChangeHat(2);
    // The built-in hat is switched off and stays under the anchor, which is why it still counts as
    // a child further down.
    EXPECT_FALSE(builtInHat->activeSelf());
    ASSERT_NE(look->HatInstance(), nullptr);
    EXPECT_EQ(look->HatInstance()->transform()->parent(), anchor);
    // Searching from position 0 matches only at the start of the name, so whatever follows "Hat2"
    // in the copy's name does not matter.
    EXPECT_EQ(look->HatInstance()->name().rfind("Hat2", 0), 0u);
    EXPECT_EQ(look->idHat, 2);
    EXPECT_NE(look->meshHat.get(), nullptr);

    engine::GameObject* first = look->HatInstance();
    look->ChangeHat(0);
    EXPECT_NE(look->HatInstance(), first);
    // The replaced hat is gone from the anchor by the next step, so the children are counted after
    // it.
    Step();
    EXPECT_EQ(anchor->childCount(), 2);  // the built-in hat and hat 0

    look->ChangeHat(-1);
    EXPECT_TRUE(builtInHat->activeSelf());
    EXPECT_EQ(look->HatInstance(), nullptr);
    EXPECT_EQ(look->meshHat.get(), nullptr);
    Step();
    EXPECT_EQ(anchor->childCount(), 1);

    // A hat id the store does not hold keeps the built-in hat.
    LogCapture log;
    look->ChangeHat(7);
    EXPECT_TRUE(builtInHat->activeSelf());
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("no hat template 7"))).Times(1));
}

TEST_F(SkinChangerTest, ThePlayerWearsTheEquippedSkinAndASkinOfMinusOneIsSavedAsZero) {
    Character* c = Figure(Role::Human, true);
    SkinChanger* look = c->skinChanger();
    engine::GameObject* hair = look->bodyRenderers[0]->gameObject();

    struct Case {
        int saved;
        int worn;
        bool hairShown;
    };
    // All cases run on the same figure in this order. The final 0 therefore also shows that hair
    // hidden by skins 2 and 1 comes back.
    for (Case k : {Case{-1, 0, true}, Case{2, 2, false}, Case{1, 1, false}, Case{0, 0, true}}) {
        SCOPED_TRACE(k.saved);
        engine::PlayerPrefs::SetInt("DataEquipSkinSKIN", k.saved);
        engine::PlayerPrefs::SetInt("DataEquipSkinHAT", 1);
        look->Init(true);
        EXPECT_EQ(static_cast<int>(look->GetSkin()), k.worn);
        // For a saved -1 the store itself must answer 0 afterwards; wearing skin 0 is not enough.
        EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::SKIN), k.worn);
        EXPECT_EQ(hair->activeSelf(), k.hairShown);
        EXPECT_EQ(look->idHat, 1);
        engine::MaterialPropertyBlock block;
        look->bodyRenderers[1]->GetPropertyBlock(block);
        EXPECT_NE(block.GetTexture("_BaseMap"), nullptr);
        // The block still holds the texture read from the body piece, so the null below also needs
        // GetPropertyBlock to replace the old contents.
        look->bodyRenderers[0]->GetPropertyBlock(block);
        EXPECT_EQ(block.GetTexture("_BaseMap"), nullptr);  // the hair keeps its own colour
    }
}

TEST_F(SkinChangerTest, AMonsterGetsNoSkinOrHatFromInit) {
    Character* c = Figure(Role::Blue, false);
    SkinChanger* look = c->skinChanger();
    engine::Random::Seed(7);
    // Both the bot path and the player path are tried, and neither may touch the hat or the
    // renderers of this role.
    look->Init(false);
    look->Init(true);
    EXPECT_EQ(look->HatInstance(), nullptr);
    EXPECT_TRUE(builtInHat->activeSelf());
    for (auto& r : look->bodyRenderers)
        EXPECT_FALSE(r->HasPropertyBlock());
}

TEST_F(SkinChangerTest, ABotGetsADealtSkinAndSometimesAHat) {
    Character* c = Figure(Role::Human, false);
    SkinChanger* look = c->skinChanger();
    int hats = 0;
    for (int i = 0; i < 20; ++i) {
        look->Init(false);
        EXPECT_GE(static_cast<int>(look->GetSkin()), 0);
        EXPECT_LT(static_cast<int>(look->GetSkin()), 3);
        if (look->HatInstance()) {
            ++hats;
            EXPECT_FALSE(builtInHat->activeSelf());
        } else {
            EXPECT_TRUE(builtInHat->activeSelf());
        }
    }
    // A single deal is random, so only the total is checked: over 20 deals at least one gives a
    // hat and at least one gives none.
    EXPECT_GT(hats, 0);
    EXPECT_LT(hats, 20);
}

TEST_F(SkinChangerTest, TheMonsterLookSetsTheCutOffOnEveryBodyPieceAndTheEnemyLayer) {
    Character* c = Figure(Role::Green, false);
    SkinChanger* look = c->skinChanger();
    look->SetZombie(true);
    for (auto& r : look->bodyRenderers) {
        EXPECT_FLOAT_EQ(BlockFloat(r.get(), "_CutOffHeight"), 3);
        EXPECT_EQ(r->gameObject()->layer(), SkinChanger::enemyLayer);
    }
    look->SetZombie(false);
    for (auto& r : look->bodyRenderers)
        EXPECT_FLOAT_EQ(BlockFloat(r.get(), "_CutOffHeight"), -100);
    look->SetRendererZombieValue(0.5f);
    // 0.5 lies halfway between the off value -100 and the on value 3: -100 + 0.5 * 103 = -48.5.
    EXPECT_FLOAT_EQ(BlockFloat(look->bodyRenderers[2].get(), "_CutOffHeight"), -48.5f);
}

TEST_F(SkinChangerTest, InitSkillHandsTheRolesStyleToTheAnimator) {
    Character* c = Figure(Role::Bat, false);
    SkinChanger* look = c->skinChanger();
    Data(Role::Bat)->skill = {Skill::Bat};
    look->InitSkill();
    EXPECT_EQ(look->Skill, Skill::Bat);
    EXPECT_EQ(animator->GetInteger("Skill"), static_cast<int>(Skill::Bat));
    // The parameter is read once by name and once by hashed key, and both must lead to the same
    // value.
    EXPECT_EQ(animator->GetInteger(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Skill)),
              static_cast<int>(Skill::Bat));

    // A role with two styles draws both over enough draws.
    Data(Role::Bat)->skill = {Skill::Shotgun, Skill::Handgun};
    // Indexed by the style value read back from the animator, so there is room for values 0 to 6.
    bool seen[7] = {};
    for (int i = 0; i < 40; ++i) {
        look->InitSkill();
        seen[animator->GetInteger("Skill")] = true;
    }
    EXPECT_TRUE(seen[static_cast<int>(Skill::Shotgun)]);
    EXPECT_TRUE(seen[static_cast<int>(Skill::Handgun)]);
}

}  // namespace
}  // namespace looktest
