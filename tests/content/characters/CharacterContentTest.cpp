// The character content: every template, weapon model, hat, pet and role data asset loads;
// the Master scene holds 22 templates in the container's order and 25 role data in Role order;
// the animator controllers know every parameter the game sets; every armed role has a model.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "characters/Character.h"
#include "characters/PetController.h"
#include "characters/RoleData.h"
#include "characters/SkinChanger.h"
#include "core/helpers/CharacterAction.h"
#include "core/helpers/EnumUti.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Ragdoll.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/NotBuiltYet.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldTest.h"
#include "weapons/WeaponData.h"
#include "weapons/WeaponUser.h"

using ::testing::_;
using ::testing::Contains;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;

namespace {

namespace fs = std::filesystem;
using engine::Json;

// A failed read is recorded with EXPECT because gtest's ASSERT returns without a value and so does
// not compile in a function that returns one. The caller carries on with a default Json, so the
// path and the reader's error in this message are the first thing to look at when later checks
// fail too.
Json ReadJson(const std::string& path) {
    std::string error;
    auto j = engine::Content::ReadJson(path, error);
    EXPECT_TRUE(j.has_value()) << path << ": " << error;
    return j ? *j : Json();
}

// The component types a template names, at every depth.
void ComponentTypes(const Json& node, std::set<std::string>& types) {
    // A missing "components" or "children" reads as an empty array, which is what ends the
    // recursion at a leaf. With an Animator on the root and a MeshRenderer two levels down, both
    // names land in the one set, and a type used many times is kept once.
    for (const auto& c : node.value("components", Json::array()))
        types.insert(c.value("type", ""));
    for (const auto& child : node.value("children", Json::array()))
        ComponentTypes(child, types);
}

// Loads a template and answers it; every warning or error logged on the way fails the test
// (what content/NotBuiltYet lists is left out without one), and so does a listed type the game
// knows by now.
engine::GameObject* LoadTemplate(const std::string& path) {
    // The names come from the raw JSON, not from the loaded object, so a type is found here
    // whether or not the loader can build it.
    std::set<std::string> types;
    for (const auto& root : ReadJson(path).value("objects", Json::array()))
        ComponentTypes(root, types);
    for (const std::string& type : types) {
        // Only a type on the list goes on to the registry lookup, and finding it there is the
        // failure. A type that is not on the list is judged by the load below, through whatever it
        // logs.
        if (!engine::NotBuiltYet::HasType(type)) continue;
        EXPECT_EQ(engine::TypeRegistry::Find(type), nullptr)
            << path << ": '" << type << "' is built: strike it off content/NotBuiltYet.json";
    }
    // Capture starts after the JSON reads and the type checks, so the lines examined below belong
    // to this load.
    LogCapture log;
    auto* g = engine::Assets::Load<engine::GameObject>(path);
    EXPECT_NE(g, nullptr) << path;
    // Levels are compared by order: anything below Warning passes, Warning and above fail. Each
    // offending line makes its own failure, so the report shows all their texts for the template.
    for (const auto& l : log.lines())
        EXPECT_LT(l.level, engine::LogLevel::Warning) << path << ": " << l.text;
    // This can be null. The failure is already recorded by then, but a caller that goes on to use
    // the object needs its own ASSERT_NE.
    return g;
}

// Answers the JSON files under a content folder, at any depth, in the form the loader takes:
// relative to the content root and without the extension. <root>/Resources/Weapons/A.json becomes
// Resources/Weapons/A. A folder that does not exist makes the iterator throw, which fails the
// test.
std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> out;
    fs::path root = fs::path(BOTCHASE_CONTENT_DIR);
    for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
        if (e.path().extension() != ".json") continue;
        std::string rel = fs::relative(e.path(), root).replace_extension("").string();
        out.push_back(rel);
    }
    // Directory iteration has no fixed order; sorting makes the loads and their failure messages
    // come in the same order on every run.
    std::sort(out.begin(), out.end());
    return out;
}

// Points the loader at the real content and keeps the raw JSON of two Master scene components,
// whose lists the tests below walk. The content root has to be set before ReadJson, which resolves
// its path against it.
class CharacterContent : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        Json master = ReadJson("Scenes/Master");
        for (const auto& o : master["objects"])
            for (const auto& c : o.value("components", Json::array())) {
                // Only components directly on the scene's top-level objects are looked at, not
                // those on children. If neither name turns up the member stays null, and if one
                // turns up twice the later one wins.
                if (c.value("type", "") == "GameManager") gameManager = c;
                if (c.value("type", "") == "PrefabStorage") prefabStorage = c;
            }
    }
    Json gameManager, prefabStorage;
};

// Parameters are looked up by hash, as an index into the controller's parameter list, and their
// type is compared as text. A parameter renamed or retyped in one controller fails under that
// controller's path, which SCOPED_TRACE adds to the message.
TEST_F(CharacterContent, BothControllersKnowEveryParameterTheGameSets) {
    const std::vector<std::pair<std::string, std::string>> wanted = {{"Attack", "trigger"},
                                                                     {"Tremble", "trigger"},
                                                                     {"Victory", "trigger"},
                                                                     {"Run", "bool"},
                                                                     {"Idle", "trigger"},
                                                                     {"Die", "trigger"},
                                                                     {"Action", "trigger"},
                                                                     {"Skill", "int"},
                                                                     {"Taunt", "trigger"},
                                                                     {"TauntOption", "int"},
                                                                     {"Jumping", "bool"},
                                                                     {"Jump", "trigger"},
                                                                     {"IsTauntAfterAttack", "bool"},
                                                                     {"RandomValue", "int"},
                                                                     {"Cry", "trigger"},
                                                                     {"AtkSpeed", "float"},
                                                                     {"VictoryValue", "int"},
                                                                     {"Feint", "trigger"},
                                                                     {"Sit", "bool"},
                                                                     {"Catch", "trigger"},
                                                                     {"SadValue", "int"},
                                                                     {"Lose", "trigger"},
                                                                     {"Revive", "trigger"},
                                                                     {"Happy", "trigger"},
                                                                     {"Scare", "trigger"},
                                                                     {"Style", "int"}};
    for (const char* path :
         {"Resources/Characters/Animators/FirstPerson", "Resources/Characters/Animators/ThirdPerson"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        auto* c = engine::Assets::Load<engine::AnimatorController>(path);
        ASSERT_NE(c, nullptr);
        EXPECT_THAT(log.lines(), Not(Contains(LoggedAtLeast(engine::LogLevel::Warning, _))));
        for (const auto& [name, type] : wanted) {
            int at = c->FindParameter(engine::Animator::StringToHash(name));
            // A negative index means the parameter is absent. ASSERT stops here because the cast
            // to size_t below would turn -1 into a huge index.
            ASSERT_GE(at, 0) << name;
            EXPECT_EQ(c->parameters[static_cast<size_t>(at)].type, type) << name;
        }
        // The 15 action names are what the character keys are hashed from.
        for (int a = 0; a < 15; ++a)
            EXPECT_GE(
                c->FindParameter(engine::Animator::StringToHash(ToString(static_cast<CharacterAction>(a)))),
                0);
        // The attack lands on an attack frame, and the attack speed scales the clip.
        int attack = c->FindState(engine::Animator::StringToHash("Attack"));
        ASSERT_GE(attack, 0);
        const auto& state = c->states[static_cast<size_t>(attack)];
        EXPECT_EQ(state.speedParameter, "AtkSpeed");
        // Exactly one event: a second one would call a handler twice per swing, and with none
        // events[0] would be out of bounds.
        ASSERT_EQ(state.events.size(), 1u);
        EXPECT_EQ(state.events[0].function, "OnAttackFrame");
        // A default of 1 leaves the clip at its own speed until a character sets another value.
        EXPECT_FLOAT_EQ(
            c->parameters[static_cast<size_t>(c->FindParameter(engine::Animator::StringToHash("AtkSpeed")))]
                .defaultValue,
            1.f);
    }
}

// Position is the contract here: entry i of characterPrefabs must start as order[i]. A role does
// not identify a template by itself, since indices 5 to 10 are all Alphabet, 15 and 16 Bambam, 17
// and 18 Vorn. Inserting a template in the middle shifts every later index, so the table and the
// scene list have to change together.
TEST_F(CharacterContent, TheMasterSceneHoldsTwentyTwoTemplatesInTheContainersOrder) {
    // Template index -> the role its character starts as.
    const std::vector<Role> order = {
        Role::Human,    Role::NextBot,  Role::Evil,     Role::Blue,     Role::Green,    Role::Alphabet,
        Role::Alphabet, Role::Alphabet, Role::Alphabet, Role::Alphabet, Role::Alphabet, Role::Fiddle,
        Role::Fliin,    Role::Jumbo,    Role::Opila,    Role::Bambam,   Role::Bambam,   Role::Vorn,
        Role::Vorn,     Role::Vornbie,  Role::Baby,     Role::Daddy};
    const Json& list = gameManager["characterPrefabs"];
    // ASSERT, because order[i] below is indexed by the scene list's length.
    ASSERT_EQ(list.size(), 22u);
    for (size_t i = 0; i < list.size(); ++i) {
        std::string path = list[i].get<std::string>();
        SCOPED_TRACE(path);
        engine::GameObject* g = LoadTemplate(path);
        ASSERT_NE(g, nullptr);
        // The file is read again as JSON to check the role and sounds as written, while the loaded
        // object serves for the references and components.
        Json root = ReadJson(path)["objects"][0];
        Json character;
        for (const auto& c : root["components"])
            if (c["type"] == "Character") character = c;
        ASSERT_FALSE(character.is_null());
        // The role is stored as a number, so reordering the Role enum changes what every template
        // file means.
        EXPECT_EQ(character["role"].get<int>(), static_cast<int>(order[i]));
        EXPECT_EQ(root.value("layer", -1), 6);  // "Player": what weapons recognise a character by
        // The cone sensor and the zombie zone take a collider's root as a character by its tag.
        EXPECT_TRUE(g->CompareTag("Player"));
        // Every monster has at least two attack clips: the second one is played.
        if (!EnumUti::IsHuman(order[i])) {
            ASSERT_GE(character["attackSound"].size(), 2u);
            for (const auto& clip : character["attackSound"])
                EXPECT_NE(engine::Assets::Load<engine::AudioClip>(clip.get<std::string>()), nullptr) << clip;
        }
        // The look and the weapon hand, and the animated model with the ragdoll.
        auto* look = g->GetComponent<SkinChanger>();
        ASSERT_NE(look, nullptr);
        EXPECT_FALSE(look->bodyRenderers.empty());
        // The list must have an entry before entry 0 is read; both the list and the reference in
        // it are checked.
        ASSERT_FALSE(look->roleWeaponParent.empty());
        EXPECT_NE(look->roleWeaponParent[0].get(), nullptr);
        EXPECT_NE(look->hatParentPosition.get(), nullptr);
        auto* animator = g->GetComponentInChildren<engine::Animator>(true);
        ASSERT_NE(animator, nullptr);
        EXPECT_NE(animator->runtimeAnimatorController(), nullptr);
        // The ragdoll is looked for on the animator's own object, not anywhere in the figure.
        EXPECT_NE(animator->gameObject()->GetComponent<engine::Ragdoll>(), nullptr);
        // NextBot's look is its face.
        bool hasFace = false;
        for (const auto* r : g->GetComponentsInChildren<engine::MeshRenderer>(true))
            hasFace = hasFace || r->gameObject()->name() == "Face";
        // Equality checks both directions: a NextBot without a renderer on an object named "Face"
        // fails, and so does any other role that has one.
        EXPECT_EQ(hasFace, order[i] == Role::NextBot);
    }
}

// The index in roleDatas is taken as the Role value, and the role then decides which data class
// the asset must be. The three sets name the exceptions; a role in none of them is expected to
// carry ConeFOVData, so a new gun, ranged or unarmed role has to be added to its set.
TEST_F(CharacterContent, RoleDataComeInRoleOrderWithTheirWeaponKindsAndModels) {
    const Json& list = gameManager["roleDatas"];
    ASSERT_EQ(list.size(), 25u);
    const std::set<Role> gun = {Role::M16,    Role::Gatling, Role::ShotGun, Role::Sniper,
                                Role::Pistol, Role::Bow,     Role::SMG,     Role::Vector};
    const std::set<Role> ranged = {Role::Evil, Role::Fiddle, Role::Fliin, Role::Vornbie};
    const std::set<Role> unarmed = {Role::Human, Role::Baby};
    int slowMonsters = 0, monsters = 0;
    for (int i = 0; i < 25; ++i) {
        Role role = static_cast<Role>(i);
        std::string path = list[static_cast<size_t>(i)].get<std::string>();
        SCOPED_TRACE(path);
        LogCapture log;
        auto* data = engine::Assets::Load<RoleData>(path);
        ASSERT_NE(data, nullptr);
        EXPECT_THAT(log.lines(), Not(Contains(LoggedAtLeast(engine::LogLevel::Warning, _))));
        if (gun.count(role)) {
            // The cast yields null when the asset is of another class, so the ASSERT checks the
            // kind before the fields are read.
            auto* g = dynamic_cast<GunData*>(data);
            ASSERT_NE(g, nullptr);
            EXPECT_GT(g->magazine, 0);
            EXPECT_GT(g->damage, 0);
            EXPECT_GT(g->range, 10);
        } else if (ranged.count(role)) {
            auto* z = dynamic_cast<ZombieRangeData*>(data);
            ASSERT_NE(z, nullptr);
            EXPECT_GT(z->damage, 0);
        } else if (unarmed.count(role)) {
            EXPECT_NE(dynamic_cast<EmptyData*>(data), nullptr);
            EXPECT_TRUE(data->weaponUsers.empty());
        } else {
            auto* cone = dynamic_cast<ConeFOVData*>(data);
            ASSERT_NE(cone, nullptr);
            EXPECT_GT(cone->viewDistance, 1);
            EXPECT_GT(cone->fov, 30);
        }
        EXPECT_GT(data->maxHP, 0);
        EXPECT_GT(data->speed, 0);
        EXPECT_GT(data->CoolDownInterval(), 0);
        EXPECT_GT(data->hearingRadius, 0);
        EXPECT_FALSE(data->skill.empty());
        // Humans and Baby are left out of the speed rule. The comparison is strict: a monster at
        // 5.4 raises both counters, one at exactly 5.5 raises only monsters and makes the totals
        // differ after the loop.
        if (!EnumUti::IsHuman(role) && role != Role::Baby) {
            ++monsters;
            slowMonsters += data->speed < 5.5f ? 1 : 0;
        }
        // Every armed role has a model (and so may attack); guns and projectiles fly the model's arrow.
        if (!unarmed.count(role)) {
            ASSERT_FALSE(data->weaponUsers.empty());
            for (const auto& w : data->weaponUsers) {
                ASSERT_NE(w.get(), nullptr);
                EXPECT_NE(w->presetPositioner.get(), nullptr);
                EXPECT_FALSE(w->renderers.empty());
                // Guns and ranged monsters need a BowWeaponUser with an arrow and a muzzle; for
                // the remaining armed roles the positioner and renderers checked above are enough.
                if (gun.count(role) || ranged.count(role)) {
                    auto* bow = dynamic_cast<BowWeaponUser*>(w.get());
                    ASSERT_NE(bow, nullptr) << w->gameObject()->name();
                    EXPECT_NE(bow->arrow.get(), nullptr);
                    EXPECT_NE(bow->Muzzle.get(), nullptr);
                }
            }
        }
    }
    EXPECT_EQ(slowMonsters, monsters);  // the player (5.5 m/s) can always outrun a monster
}

TEST_F(CharacterContent, EveryModelHatAndPetLoadsAndTheStoreListsCoverTheShop) {
    // Weapon models are taken from the folder itself, so a new file there is covered without being
    // listed anywhere, whereas hats and pets come from the PrefabStorage lists.
    for (const auto& path : Files("Resources/Weapons")) {
        SCOPED_TRACE(path);
        EXPECT_NE(LoadTemplate(path), nullptr);
    }
    const Json& hats = prefabStorage["Hats"];
    const Json& pets = prefabStorage["Pets"];
    Json shop = ReadJson("Data/DataShopSkin");
    // Spare prefabs are allowed, missing ones are not: with 12 hats on sale, 13 prefabs pass and
    // 11 fail.
    EXPECT_GE(hats.size(), shop["listDataShopHats"].size());
    EXPECT_GE(pets.size(), shop["listDataShopPets"].size());
    for (const auto& h : hats) {
        SCOPED_TRACE(h.get<std::string>());
        EXPECT_NE(LoadTemplate(h.get<std::string>()), nullptr);
    }
    for (const auto& p : pets) {
        SCOPED_TRACE(p.get<std::string>());
        engine::GameObject* g = LoadTemplate(p.get<std::string>());
        ASSERT_NE(g, nullptr);
        // The controller must sit on the pet's root object, and its agent and animator references
        // must already be filled in by the template.
        auto* pet = g->GetComponent<PetController>();
        ASSERT_NE(pet, nullptr);
        EXPECT_NE(pet->navMeshAgent.get(), nullptr);
        EXPECT_NE(pet->animator.get(), nullptr);
    }
}

}  // namespace
