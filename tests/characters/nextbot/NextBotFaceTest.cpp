// The NextBot face: the bag of faces, which face each NextBot wears, the knock-away and
// dissolve on death, revive and renew, the kill flash; and the camera-facing indicator.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "characters/Indicator.h"
#include "characters/NextBotController.h"
#include "core/data/NextBotData.h"
#include "engine/anim/MarkerAnimation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/characters/CharacterWorld.h"

namespace {

// Exercises the pictures NextBots wear, first with the bag of NextBotData alone, then with
// characters that carry a NextBotController on a face object. The fixture replaces the picture
// list of the shared NextBotData with these four and restores it afterwards. A position in this
// list is the number that EquipNextbot and the bag hold. WithFace attaches a face, a Step lets it
// take its picture, and from then on deaths, kills, revives and renewals of the Character drive it
// while the tests read its material and rigid body. The last two tests cover the template's
// physics and the indicator.
const std::vector<std::string> kFaces = {"Pictures/Faces/NextBot00", "Pictures/Faces/NextBot01",
                                         "Pictures/Faces/NextBot02", "Pictures/Faces/NextBot03"};

TEST(NextBotBagTest, DealsEveryFaceOnceBeforeAnyRepeatsAndDropsStaleEntries) {
    struct Case {
        const char* name;
        int faces;
        std::vector<int> bag;
    };
    const Case cases[] = {
        {"fresh bag", 4, {}},
        {"stale entries of a removed custom face", 4, {4, 7, -1}},
        {"bag mixing stale and live entries", 4, {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextBotData data;
        data.images.assign(kFaces.begin(), kFaces.begin() + c.faces);
        // Despite its name, this list holds the indices still waiting to be dealt: after one draw
        // from a full bag of four it holds three.
        data.randomExclusion = c.bag;
        // Whatever the bag held, a full round of draws from a refilled bag is a permutation.
        std::set<int> firstRound;
        std::vector<int> live;
        // With four faces the valid indices are 0 to 3. The bag {1, 4} therefore has one live
        // entry, 1, and {4, 7, -1} has none.
        for (int i : c.bag)
            if (i >= 0 && i < c.faces) live.push_back(i);
        for (int i : live) {
            int drawn = data.GetRandomIndex();
            EXPECT_EQ(drawn, i);
        }
        for (int n = 0; n < c.faces; ++n) {
            int drawn = data.GetRandomIndex();
            ASSERT_GE(drawn, 0);
            ASSERT_LT(drawn, c.faces);
            firstRound.insert(drawn);
        }
        EXPECT_EQ(static_cast<int>(firstRound.size()), c.faces);
        // The last draw of a round leaves the bag empty; it is refilled by the draw that follows.
        EXPECT_TRUE(data.randomExclusion.empty());
        // The next draw starts a new round.
        int next = data.GetRandomIndex();
        EXPECT_GE(next, 0);
        EXPECT_LT(next, c.faces);
        EXPECT_EQ(static_cast<int>(data.randomExclusion.size()), c.faces - 1);
    }
}

TEST(NextBotBagTest, AnEmptyFaceListGivesNoPicture) {
    NextBotData data;
    // Without any faces both entries are out of range, so a leftover bag must not yield an index.
    data.randomExclusion = {0, 2};
    EXPECT_EQ(data.GetRandomIndex(), -1);
    EXPECT_EQ(data.GetRandomImage(), "");
}

class NextBotFaceTest : public chartest::CharacterWorld {
  protected:
    void SetUp() override {
        CharacterWorld::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        OpenStore();
        data = NextBotData::Default();
        ASSERT_NE(data, nullptr);
        // The data is shared, so the real list is kept here for TearDown to put back; otherwise
        // later tests would see the four test faces.
        savedImages = data->images;
        data->images = kFaces;
        data->randomExclusion.clear();
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped at its ASSERT, and data can still be null then.
        if (data) {
            data->images = savedImages;
            data->randomExclusion.clear();
        }
        CharacterWorld::TearDown();
    }

    // A character of the role with the template's face: a quad with its own rigid body,
    // collider and material, under the character.
    NextBotController* WithFace(Character* c) {
        auto* face = engine::GameObject::Create("Face");
        face->transform()->SetParent(c->transform(), false);
        face->transform()->setLocalPosition(engine::Vec3(0, 1.1f, 0));
        auto* renderer = face->AddComponent<engine::MeshRenderer>();
        renderer->setSharedMaterial(engine::Assets::Load<engine::Material>("Materials/Characters/Face"));
        auto* body = face->AddComponent<engine::Rigidbody>();
        // A living character's face is kinematic, so physics leaves it where it is. Death turns
        // this off, and revive or renew turns it on again.
        body->setIsKinematic(true);
        face->AddComponent<engine::BoxCollider>();
        auto* controller = face->AddComponent<NextBotController>();
        // These links are set after the component is added, so a test has to Step once before it
        // reads the picture or the material.
        controller->character = c;
        controller->image = renderer;
        return controller;
    }

    // The dissolve amount on this face's own material: 0 is a whole face, 1 a fully dissolved one.
    float Strength(NextBotController* f) { return f->Material()->GetFloat("_Strength"); }
    engine::Color Back(NextBotController* f) { return f->Material()->GetColor("_BackColor"); }
    NextBotData* data = nullptr;
    std::vector<std::string> savedImages;
};

TEST_F(NextBotFaceTest, WhoWearsTheEquippedFace) {
    struct Case {
        const char* name;
        int equipped;
        Role playerRole;
        int wearer;  // index in the level's list, -1: nobody
    };
    // Four pictures have the indices 0 to 3, so an equipped 4 is out of range and acts like -1:
    // nobody wears it and all five faces are dealt.
    const Case cases[] = {
        {"nothing equipped", -1, Role::Human, -1},
        {"human player: the first bot", 2, Role::Human, 1},
        {"NextBot player: the player", 2, Role::NextBot, 0},
        {"index equal to the count", 4, Role::NextBot, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting the fixture by hand gives each case a fresh world. The framework's own SetUp
        // and TearDown still enclose the whole loop, so the pairs stay balanced.
        TearDown();
        SetUp();
        // Written after SetUp, which opens the store, and before the Step at which the faces take
        // their pictures.
        engine::PlayerPrefs::SetInt("EquipNextbot", c.equipped);
        level->playerRole = c.playerRole;
        std::vector<NextBotController*> faces;
        // The player is made first and so has index 0 in the level's list; the four bots follow as
        // 1 to 4.
        faces.push_back(WithFace(Make(c.playerRole, true)));
        for (int i = 0; i < 4; ++i)
            faces.push_back(WithFace(Make(Role::NextBot, false)));
        Step();
        std::multiset<std::string> dealt;
        for (size_t i = 0; i < faces.size(); ++i) {
            ASSERT_NE(faces[i]->Material(), nullptr);
            const std::string& picture = faces[i]->Picture();
            EXPECT_NE(std::find(kFaces.begin(), kFaces.end(), picture), kFaces.end()) << picture;
            // The material copy shows that picture, and only this face's copy changed.
            EXPECT_EQ(faces[i]->Material()->GetTexture("_MainTex"),
                      engine::Assets::Load<engine::Texture>(picture));
            if (static_cast<int>(i) == c.wearer)
                EXPECT_EQ(picture, kFaces[static_cast<size_t>(c.equipped)]);
            else
                dealt.insert(picture);
        }
        // Dealt faces come from the bag: no repeat within the first four.
        std::set<std::string> firstFour;
        // The wearer is left out because its picture was equipped, not drawn, and so may equal one
        // that was dealt.
        for (size_t i = 0; i < faces.size() && firstFour.size() < 4; ++i)
            if (static_cast<int>(i) != c.wearer) firstFour.insert(faces[i]->Picture());
        EXPECT_EQ(firstFour.size(), 4u);
    }
}

TEST_F(NextBotFaceTest, APooledPlayerRenewedBeforeTheLevelListsItWearsTheEquippedFace) {
    engine::PlayerPrefs::SetInt("EquipNextbot", 3);
    level->playerRole = Role::NextBot;
    Character* player = Make(Role::NextBot, true);
    NextBotController* face = WithFace(player);
    Step();
    ASSERT_EQ(face->Picture(), kFaces[3]);
    // The next match: the level clears its list, renews the pooled player, then lists it.
    engine::PlayerPrefs::SetInt("EquipNextbot", 1);
    level->characters.clear();
    // The list is empty at this point, so a face that looked itself up there during Renew would
    // not find its character. The picture must still change from 3 to 1.
    player->Renew(true);
    level->characters.push_back(player);
    Step();
    EXPECT_EQ(face->Picture(), kFaces[1]);
}

TEST_F(NextBotFaceTest, ARemovedCustomFaceStillInTheBagGivesRandomFaces) {
    data->images.push_back("Pictures/Faces/NextBot05");  // the custom face, last
    // Index 4 is the custom face. Once it is removed the count is 4, so the equipped number is out
    // of range as well and the player gets a dealt face like the bots.
    engine::PlayerPrefs::SetInt("EquipNextbot", 4);
    level->playerRole = Role::NextBot;
    data->randomExclusion = {4, 4, 1};
    data->images.pop_back();  // the shop removes it while the bag still holds its index
    std::vector<NextBotController*> faces;
    faces.push_back(WithFace(Make(Role::NextBot, true)));
    for (int i = 0; i < 3; ++i)
        faces.push_back(WithFace(Make(Role::NextBot, false)));
    Step();
    for (auto* f : faces)
        EXPECT_NE(std::find(kFaces.begin(), kFaces.end(), f->Picture()), kFaces.end()) << f->Picture();
    // The live entry left in the bag is dealt first, then a new round starts.
    EXPECT_EQ(faces[0]->Picture(), kFaces[1]);
    // Neither of the stale 4s may survive into the bag of the new round.
    for (int i : data->randomExclusion)
        EXPECT_LT(i, 4);
}

TEST_F(NextBotFaceTest, DeathKnocksTheFaceAwayFromTheKillerAndDissolvesIt) {
    struct Case {
        const char* name;
        bool killer;
        engine::Vec3 killerOffset;
        engine::Vec3 velocity;
    };
    // The push is 10 along the line from killer to victim, with the height dropped afterwards. For
    // (5, 3, 0) the length is sqrt(34) = 5.831, so x is 10 * 5 / 5.831 = 8.575, negative because
    // it points away from the killer.
    const Case cases[] = {
        {"killer up and to the side", true, {5, 3, 0}, {-8.575f, 0, 0}},
        {"no killer", false, {}, {0, 0, 0}},
        {"killer at the victim's place", true, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The victim stands away from the origin, so the result is right only if the push comes
        // from the difference of the two positions.
        Character* victim = Make(Role::NextBot, false, engine::Vec3(2, 0, 1));
        NextBotController* face = WithFace(victim);
        Character* killer =
            c.killer ? Make(Role::Pistol, true, engine::Vec3(2, 0, 1) + c.killerOffset) : nullptr;
        Step();
        auto* body = face->GetComponent<engine::Rigidbody>();
        ASSERT_TRUE(victim->Die(killer));
        EXPECT_FALSE(body->isKinematic());
        // A mass of 1 and an impulse through the face's centre height: the velocity is the impulse.
        engine::Vec3 v = body->velocity();
        // A killer at the victim's own place gives a direction of length zero, and dividing by
        // that length would produce NaN instead of no push.
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-3f);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-3f);
        StepSeconds(0.4);
        // Half strength at 0.4 s and full strength at 0.82 s mean a dissolve of about 0.8 s. The
        // tolerance of 0.03 corresponds to roughly 0.024 s of stepping.
        EXPECT_NEAR(Strength(face), 0.5f, 0.03f);
        StepSeconds(0.42);
        EXPECT_FLOAT_EQ(Strength(face), 1);
        // One more second shows that the strength stays at 1 once the dissolve has ended.
        StepSeconds(1);
        EXPECT_FLOAT_EQ(Strength(face), 1);
    }
}

TEST_F(NextBotFaceTest, ReviveAndRenewRestoreTheFace) {
    // Both ways back get the same checks, each in a fresh world with a new victim.
    for (bool renew : {false, true}) {
        SCOPED_TRACE(renew ? "renew" : "revive");
        TearDown();
        SetUp();
        Character* victim = Make(Role::NextBot, false);
        NextBotController* face = WithFace(victim);
        Character* killer = Make(Role::Pistol, true, engine::Vec3(3, 0, 0));
        Step();
        ASSERT_TRUE(victim->Die(killer));
        StepSeconds(0.3);  // mid-dissolve, tumbling away
        ASSERT_NE(face->transform()->localPosition(), engine::Vec3(0));
        if (renew)
            victim->Renew(true);
        else
            victim->Revive();
        EXPECT_FLOAT_EQ(Strength(face), 0);
        EXPECT_TRUE(face->GetComponent<engine::Rigidbody>()->isKinematic());
        // The face returns to the character's origin, not to the height of 1.1 at which WithFace
        // placed it.
        EXPECT_EQ(face->transform()->localPosition(), engine::Vec3(0));
        StepSeconds(1);  // the stopped dissolve does not come back
        EXPECT_FLOAT_EQ(Strength(face), 0);
    }
}

TEST_F(NextBotFaceTest, ADestroyedFaceHearsNoMoreDeathsOrKills) {
    level->playerRole = Role::NextBot;
    Character* player = Make(Role::NextBot, true);
    Character* victim = Make(Role::Human, false, engine::Vec3(2, 0, 0));
    NextBotController* face = WithFace(player);
    Step();
    // The face goes away while its character lives on. The kill and the death below raise the
    // events it had listened to, and the test passes if nothing reaches the destroyed face.
    engine::Object::DestroyImmediate(face->gameObject());
    ASSERT_TRUE(player->Kill(victim));
    // The waits leave time for a wrongly started flash or dissolve to run and touch the destroyed
    // face.
    StepSeconds(0.5);
    ASSERT_TRUE(player->Die(nullptr));
    StepSeconds(1);
}

TEST_F(NextBotFaceTest, OnlyThePlayersNextBotKillsFlashItsFace) {
    level->playerRole = Role::NextBot;
    Character* player = Make(Role::NextBot, true);
    Character* bot = Make(Role::NextBot, false, engine::Vec3(4, 0, 0));
    Character* human1 = Make(Role::Human, false, engine::Vec3(1, 0, 0));
    Character* human2 = Make(Role::Human, false, engine::Vec3(2, 0, 0));
    NextBotController* playerFace = WithFace(player);
    NextBotController* botFace = WithFace(bot);
    Step();
    const engine::Color white = playerFace->whiteColor;
    const engine::Color grey = playerFace->defaultColor;
    EXPECT_EQ(Back(playerFace), grey);
    // The bot's face is compared with its own starting colour, which is not assumed to be the
    // player's grey.
    const engine::Color botBack = Back(botFace);

    ASSERT_TRUE(bot->Kill(human1));
    StepSeconds(0.5);
    EXPECT_EQ(Back(botFace), botBack);
    EXPECT_EQ(Back(playerFace), grey);

    ASSERT_TRUE(player->Kill(human2));
    Step();  // the frame's wait
    // Counted from here, the back is white at 0.15 s and at 0.19 s, and grey again by 0.15 + 0.04
    // + 0.22 = 0.41 s.
    StepSeconds(0.15);
    EXPECT_EQ(Back(playerFace), white);
    StepSeconds(0.04);
    EXPECT_EQ(Back(playerFace), white);
    StepSeconds(0.22);
    EXPECT_EQ(Back(playerFace), grey);
    // The flash writes to the player's own material copy, so the other NextBot's face keeps its
    // colour.
    EXPECT_EQ(Back(botFace), botBack);
}

constexpr int kPlayerLayer = 6;

TEST_F(NextBotFaceTest, TheTemplatesKnockedAwayFaceLandsOnTheFloorAndPassesThroughCharacters) {
    engine::Physics::LoadSettings();
    auto* source = engine::Resources::Load<engine::GameObject>("Characters/NextBot");
    ASSERT_NE(source, nullptr);
    engine::GameObject* copy = engine::Instantiate(source);
    auto* face = copy->GetComponentInChildren<NextBotController>(true);
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face->image.get(), nullptr);
    engine::GameObject* faceObject = face->gameObject();
    // Another character's body on the Player layer stands where the face falls.
    auto* floor = engine::GameObject::Create("Floor");
    // The box is 1 thick and centred at -0.5, which puts the top of the floor at y = 0.
    floor->transform()->setPosition(engine::Vec3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->setSize(engine::Vec3(20, 1, 20));
    auto* other = engine::GameObject::Create("OtherBody");
    other->setLayer(kPlayerLayer);
    // This body is 0.5 thick and spans y from 1.25 to 1.75, so a face resting on it would stay
    // above the limit of 1.0 checked below.
    other->transform()->setPosition(engine::Vec3(0, 1.5f, 0));
    other->AddComponent<engine::BoxCollider>()->setSize(engine::Vec3(3, 0.5f, 3));

    // The face is taken off its character and starts at height 3, above both boxes. Under earth
    // gravity that fall takes about 0.8 s, so 3 s leave time to settle.
    faceObject->transform()->SetParent(nullptr, true);
    faceObject->transform()->setPosition(engine::Vec3(0, 3, 0));
    faceObject->GetComponent<engine::Rigidbody>()->setIsKinematic(false);
    StepSeconds(3);
    const float y = faceObject->transform()->position().y;
    EXPECT_GT(y, -0.1f);  // not through the floor
    EXPECT_LT(y, 1.0f);   // nor resting on the other character's body
}

TEST_F(NextBotFaceTest, TheIndicatorPlaysAppearOnceAndHidesAfterItsDuration) {
    engine::MarkerAnimationSet set;
    engine::MarkerClip clip;
    clip.name = "appear";
    clip.duration = 0.5f;
    clip.keys = {{0, {0, 0}, 0}, {0.5f, {1, 1}, 1}};
    set.animations.push_back(clip);
    // The set is built in code and not loaded from a file, so the loading hook is called by hand.
    set.OnLoaded();

    auto* marker = engine::GameObject::Create("Marker");
    // The marker stays inactive until the clip and the indicator are connected; switching it on is
    // what starts "appear".
    marker->SetActive(false);
    marker->transform()->setPosition(engine::Vec3(0, 1, 0));
    auto* anim = marker->AddComponent<engine::MarkerAnimation>();
    anim->setAnimations(&set);
    auto* indicator = marker->AddComponent<Indicator>();
    indicator->animation = anim;
    int completed = 0;
    anim->AddCompleteListener([&](int track, const std::string& name) {
        if (track == 0 && name == "appear") ++completed;
    });
    marker->SetActive(true);
    EXPECT_EQ(anim->currentAnimation(0), "appear");
    // A looping clip of 0.5 s would complete three times in 1.9 s, so a count of 1 shows a single
    // pass.
    StepSeconds(1.9);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(completed, 1);  // once, not looping
    // 1.9 + 0.2 = 2.1 s, so the marker hides itself between these two moments, well after the clip
    // has ended.
    StepSeconds(0.2);
    EXPECT_FALSE(marker->activeSelf());
}

}  // namespace
