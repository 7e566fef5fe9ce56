// The world on the game's own master scene and the first office level, on a stepped clock
// with a fresh data folder: elevators and the side quest, doors with their rooms and bridges,
// a closet's leaves against a bot's search ray, and pick-ups taken by the player.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/PlayerController.h"
#include "characters/TouchButton.h"
#include "core/data/PlayerDataManager.h"
#include "core/helpers/CrashSink.h"
#include "core/hub/EventBroker.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "core/ui/PopupDialogCanvas.h"
#include "engine/device/Registry.h"
#include "engine/device/TestAdNetwork.h"
#include "engine/device/TestAnalytics.h"
#include "engine/device/TestReachability.h"
#include "engine/device/TestRemoteConfig.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBridge.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "services/AdManager.h"
#include "services/GameService.h"
#include "services/MediationController.h"
#include "tests/scenarios/OfficeMatchSupport.h"
#include "tests/support/LogCapture.h"
#include "world/Collectible.h"
#include "world/CollectibleContainer.h"
#include "world/CollectibleParameter.h"
#include "world/Collector.h"
#include "world/DoorController.h"
#include "world/ElevatorController.h"
#include "world/HidingSpotController.h"
#include "world/SideQuest.h"
#include "world/SideQuestManager.h"
#include "world/WorldAPI.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::LoggedText;

namespace {

// A quest that completes when the test says so.
class ScriptedQuest : public SideQuest {
  public:
    void Init() override {
        SideQuest::Init();
        ++inits;
    }
    void Finish() {
        if (auto* broker = EventBroker::Instance()) broker->EmitSideQuestCompleteEvent();
        CompleteQuest();
    }
    int inits = 0;
};

class OfficeLevelTest : public coretest::OfficeMatchTestBase {
  protected:
    // Office1 in LOBBY, with its side-quest manager.
    void OpenOffice() {
        OfficeMatchTestBase::OpenOffice();
        if (HasFatalFailure()) return;
        quests = SideQuestManager::Instance();
        ASSERT_NE(quests, nullptr);
    }
    // Puts the test quest in place of the quest the displayed level chooses.
    ScriptedQuest* InstallScriptedQuest(int index) {
        auto* object = engine::GameObject::Create("ScriptedQuest", quests->transform());
        object->SetActive(false);
        auto* quest = object->AddComponent<ScriptedQuest>();
        if (static_cast<int>(quests->quests.size()) <= index)
            quests->quests.resize(static_cast<size_t>(index) + 1);
        quests->quests[static_cast<size_t>(index)] = quest;
        return quest;
    }
    ElevatorController* Elevator(ElevatorType type) const {
        for (auto* e : engine::FindObjectsOfType<ElevatorController>(true))
            if (e->type == type) return e;
        return nullptr;
    }
    template <class T>
    T* Named(const std::string& name) const {
        for (T* t : engine::FindObjectsOfType<T>(true))
            if (t->name() == name) return t;
        return nullptr;
    }

    SideQuestManager* quests = nullptr;
    std::vector<std::unique_ptr<CollectibleParameter>> params;
};

TEST_F(OfficeLevelTest, FarElevatorOpensOnlyAfterTheQuestAndWinsTheMatch) {
    struct Case {
        Role role;
        ElevatorType far;
    };
    for (Case c : {Case{Role::Human, ElevatorType::EXIT}, Case{Role::Evil, ElevatorType::ENTRY}}) {
        SCOPED_TRACE(static_cast<int>(c.role));
        TearDown();
        SetUp();
        OpenOffice();
        ScriptedQuest* quest = InstallScriptedQuest(10);
        Play(c.role);
        ElevatorController* own =
            Elevator(c.far == ElevatorType::EXIT ? ElevatorType::ENTRY : ElevatorType::EXIT);
        ElevatorController* far = Elevator(c.far);
        ASSERT_NE(own, nullptr);
        ASSERT_NE(far, nullptr);
        // The own elevator has opened by itself (3.5 s after the match start) and won nothing.
        EXPECT_TRUE(own->IsOpen);
        EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
        // The quest started 3.6 s after the match start, chosen for displayed level 2.
        EXPECT_EQ(quest->inits, 1);
        EXPECT_EQ(quests->currentQuest, 10);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("OldQuest", -1), 10);

        engine::RaycastHit look;
        look.point = far->transform()->position() + engine::Vec3(0, 1, 0);
        look.normal = engine::Vec3(0, 0, 1);
        far->OpenDoor(look);
        EXPECT_FALSE(far->IsOpen);
        EXPECT_EQ(State(), GameState::IN_GAME);

        quest->Finish();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("OldQuest", -1), -1);
        far->OpenDoor(look);
        EXPECT_TRUE(far->IsOpen);
        EXPECT_EQ(Level()->Result, LevelResult::Win);
        EXPECT_EQ(State(), GameState::END_GAME);
    }
}

TEST_F(OfficeLevelTest, OpeningADoorOpensItsRoomsOnceAndBridgesTheDoorway) {
    OpenOffice();
    Play(Role::Human);
    DoorController* door = Named<DoorController>("Door 0");
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->connectRoom, (std::vector<int>{1, 0}));
    auto* world = Level()->worldAPI.get();
    ASSERT_NE(world, nullptr);

    std::vector<int> opened;
    EventBroker::Instance()->OnOpenRoom.AddListener(door, [&](int room) { opened.push_back(room); });
    // The viewer stands south of the door (toward -z) and looks north at the leaf.
    const engine::Vec3 at = door->transform()->position();
    const engine::Vec3 south = at + engine::Vec3(0, 0, -2.5f);
    const engine::Vec3 north = at + engine::Vec3(0, 0, 2.5f);
    engine::NavMeshPath before;
    engine::NavMesh::CalculatePath(south, north, engine::NavMesh::AllAreas, before);
    EXPECT_NE(before.status, engine::NavMeshPathStatus::Complete);

    engine::RaycastHit look;
    look.point = at + engine::Vec3(0.4f, 1.2f, -0.03f);  // off the leaf's centre
    look.normal = engine::Vec3(0, 0, -1);
    for (int frame = 0; frame < 5; ++frame) {
        door->OpenDoor(look);
        Step();
    }
    EXPECT_TRUE(door->IsOpen);
    EXPECT_EQ(opened, (std::vector<int>{1, 0}));
    EXPECT_TRUE(world->IsRoomOpen(0));
    EXPECT_TRUE(world->IsRoomOpen(1));
    EXPECT_FALSE(world->IsRoomOpen(2));

    // One bridge, on the viewer's side, above the door's floor.
    int bridges = 0;
    for (auto* b : engine::FindObjectsOfType<engine::NavMeshBridge>()) {
        ++bridges;
        EXPECT_TRUE(b->isLinked());
    }
    EXPECT_EQ(bridges, 1);
    ASSERT_NE(door->Bridge(), nullptr);
    engine::Vec3 bridge = door->Bridge()->transform()->position();
    EXPECT_NEAR(bridge.x, at.x, 1e-3f);
    EXPECT_NEAR(bridge.z, at.z - DoorController::BridgeDistance, 1e-3f);
    EXPECT_NEAR(bridge.y, at.y + DoorController::BridgeHeight, 1e-3f);

    engine::NavMeshPath after;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(south, north, engine::NavMesh::AllAreas, after));
    EXPECT_EQ(after.status, engine::NavMeshPathStatus::Complete);

    // A second leaf swing is not asked for: the leaves leave the "Door" layer a second later.
    StepSeconds(1.1);
    int doorLayer = engine::Layers::NameToLayer("Door");
    for (auto* t : {door->transform()->GetChild(0), door->transform()->GetChild(1)})
        EXPECT_NE(t->gameObject()->layer(), doorLayer);
}

TEST_F(OfficeLevelTest, AClosetsLeavesHideThePlayerFromABotPassingInFront) {
    OpenOffice();
    Play(Role::Human);
    auto* closet = Named<ClosetController>("Closet 0");
    ASSERT_NE(closet, nullptr);
    Character* player = Level()->Player();
    ASSERT_NE(player, nullptr);
    player->transform()->setPosition(closet->transform()->position() + closet->transform()->forward() * 1.5f);
    // The player stands with its back to the closet, so once moved in it looks out at the
    // leaves: its look ray must not open them while it is hiding.
    player->transform()->setForward(closet->transform()->forward());
    Step();
    EXPECT_FALSE(closet->IsOpen);
    EXPECT_TRUE(closet->IsInteractive);
    closet->HidePlayer();
    StepSeconds(0.6);
    EXPECT_TRUE(closet->IsHiding);
    EXPECT_FALSE(closet->IsOpen) << "the look ray from inside leaves the closet shut";
    EXPECT_FALSE(player->CanMove);
    const engine::Vec3 hidden = player->transform()->position();
    EXPECT_NEAR(glm::distance(hidden, closet->transform()->position()), 0.f, 1e-3f);

    // A bot passes 3 m in front of the closet and searches toward the player, 1 m above its
    // feet, against walls and doors.
    const int mask = engine::Layers::GetMask({"Wall", "Door"});
    const engine::Vec3 front = closet->transform()->forward();
    const engine::Vec3 side = glm::cross(engine::math::kUp, front);
    for (float along : {-1.5f, 0.f, 1.5f}) {
        engine::Vec3 bot = closet->transform()->position() + front * 3.f + side * along;
        engine::Vec3 eye = bot + engine::Vec3(0, 1, 0);
        engine::Vec3 v = hidden - bot;
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(eye, glm::normalize(v), hit, glm::length(v), mask)) << along;
        EXPECT_EQ(hit.gameObject()->layer(), engine::Layers::NameToLayer("Door"));
    }

    closet->RevealPlayer();
    EXPECT_FALSE(closet->IsHiding);
    EXPECT_TRUE(player->CanMove);
}

// The closet's reach (20 m² in the ground plane) shows and hides the canvas's hide button, and
// the canvas's hide and reveal buttons work only while the player is in reach.
TEST_F(OfficeLevelTest, AClosetsReachTogglesTheHideButtonAndGatesTheHideAndRevealPresses) {
    OpenOffice();
    Play(Role::Human);
    auto* closet = Named<ClosetController>("Closet 0");
    ASSERT_NE(closet, nullptr);
    PlayerController* canvas = PlayerController::Instance.get();
    ASSERT_NE(canvas, nullptr);
    TouchButton* hide = canvas->HideButton.get();
    TouchButton* reveal = canvas->RevealButton.get();
    ASSERT_NE(hide, nullptr);
    ASSERT_NE(reveal, nullptr);
    Character* player = Level()->Player();
    ASSERT_NE(player, nullptr);
    // The player at a distance from the closet along its front, a little above the floor it
    // falls back to (heights within half a storey count as the player's floor).
    auto standAt = [&](float distance, float height = 0.3f) {
        player->transform()->setPosition(closet->transform()->position() +
                                         closet->transform()->forward() * distance +
                                         engine::Vec3(0, height, 0));
        // A button shown this frame starts (released) on the next.
        Step(2);
    };
    auto press = [&](TouchButton* button) {
        button->m_buttonIsHold = true;
        Step();
        button->m_buttonIsHold = false;
        Step();
    };
    for (auto* other : engine::FindObjectsOfType<HidingSpotController>(true))
        ASSERT_FALSE(other->IsInteractive)
            << other->name() << ": the player starts out of every spot's reach";
    EXPECT_FALSE(hide->gameObject()->activeSelf()) << "no spot in reach at the start of play";

    standAt(4.6f);  // 21.2 m²: just outside
    EXPECT_FALSE(closet->IsInteractive);
    EXPECT_FALSE(hide->gameObject()->activeSelf());
    press(hide);
    StepSeconds(0.6);
    EXPECT_FALSE(closet->IsHiding) << "a hide press out of reach does nothing";
    EXPECT_TRUE(player->CanMove);

    standAt(2.f, 2.5f);  // in reach in the ground plane, but a storey's height above
    EXPECT_FALSE(closet->IsInteractive) << "a spot on another floor is out of reach";
    EXPECT_FALSE(hide->gameObject()->activeSelf());

    standAt(4.3f);  // 18.5 m²: just inside
    EXPECT_TRUE(closet->IsInteractive);
    EXPECT_TRUE(hide->gameObject()->activeSelf());

    press(hide);
    EXPECT_FALSE(player->CanMove);
    StepSeconds(0.6);
    EXPECT_TRUE(closet->IsHiding);
    EXPECT_NEAR(glm::distance(player->transform()->position(), closet->transform()->position()), 0.f, 1e-3f);
    EXPECT_TRUE(hide->gameObject()->activeSelf()) << "hidden inside, the player is still in reach";

    press(reveal);
    EXPECT_FALSE(closet->IsHiding);
    EXPECT_TRUE(player->CanMove);
    EXPECT_NEAR(glm::distance(player->transform()->position(), closet->transform()->position()), 0.f, 1e-3f)
        << "the reveal leaves the player where it is";

    standAt(4.6f);
    EXPECT_FALSE(closet->IsInteractive);
    EXPECT_FALSE(hide->gameObject()->activeSelf()) << "leaving the reach hides the button";
    const bool hidingBefore = closet->IsHiding;
    press(hide);
    StepSeconds(0.6);
    EXPECT_EQ(closet->IsHiding, hidingBefore);
    EXPECT_TRUE(player->CanMove);
}

// The quest's skip button asks for a rewarded video on "skip_quest": only a watched video
// completes the quest; otherwise the quest goes on, with the one-line dialog's reason.
TEST_F(OfficeLevelTest, TheSkipButtonCompletesTheQuestOnlyForAWatchedVideo) {
    using engine::device::AdUnit;
    using TovaskTeam::Sdk::Services::Ads::AdManager;
    struct Case {
        const char* name;
        bool online;
        bool videoReady;
        bool watched;
        bool skipped;
        std::string dialog;
    };
    const Case cases[] = {
        {"watched video", true, true, true, true, ""},
        {"video closed before its end", true, true, false, false, ""},
        {"no video and no interstitial", true, false, false, false, "No Video!"},
        {"offline", false, true, true, false, "No Internet!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Install<engine::device::IReachability>(std::make_unique<engine::device::TestReachability>(c.online));
        auto* network = static_cast<engine::device::TestAdNetwork*>(
            &engine::device::Registry::Get<engine::device::IAdNetwork>());
        OpenOffice();
        ScriptedQuest* quest = InstallScriptedQuest(10);
        auto* skipObject = engine::GameObject::Create("Skip", quest->transform());
        quest->btnSkip = skipObject->AddComponent<engine::ui::Button>();
        Play(Role::Human);
        // The advertisement layer as the start-up scene holds it.
        engine::GameObject* root = engine::GameObject::Create("AdManager");
        AdManager* facade = root->AddComponent<AdManager>();
        engine::GameObject::Create("Mediation", root->transform())->AddComponent<MediationController>();
        facade->Init();
        ASSERT_EQ(AdManager::Instance(), facade);

        ASSERT_EQ(quests->currentQuest, 10);
        ASSERT_TRUE(quest->btnSkip->gameObject()->activeSelf()) << "the started quest shows its skip button";
        const int remembered = engine::PlayerPrefs::GetInt("OldQuest", -1);
        ASSERT_EQ(remembered, quests->currentQuest);

        network->SetReady(AdUnit::Rewarded, c.videoReady);
        network->SetReady(AdUnit::Interstitial, false);
        quest->btnSkip->Press();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("OldQuest", -1), remembered) << "nothing before the video pays";
        if (c.online && c.videoReady) {
            ASSERT_FALSE(network->shows.empty());
            EXPECT_EQ(network->shows.back(),
                      (std::pair<AdUnit, std::string>{AdUnit::Rewarded, "skip_quest"}));
            network->FinishShow(c.watched);
        }
        Step();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("OldQuest", -1), c.skipped ? -1 : remembered);
        EXPECT_EQ(quest->btnSkip->gameObject()->activeSelf(), !c.skipped);
        std::string dialog;
        if (PopupDialogCanvas::Instantiated()) {
            PopupDialogCanvas* popup = PopupDialogCanvas::Instance();
            if (popup && popup->isShow && popup->text) dialog = popup->text->text();
        }
        EXPECT_EQ(dialog, c.dialog);
    }
}

TEST_F(OfficeLevelTest, PickUpsTakenByThePlayer) {
    OpenOffice();
    Play(Role::Human);
    Character* player = Level()->Player();
    ASSERT_NE(player, nullptr);
    // The player's own store: its behaviour also collects each frame.
    ASSERT_NE(player->Collector(), nullptr);
    Collector& collector = *Collector::Of(*player);
    const engine::Vec3 spot = player->transform()->position();
    // A pick-up made in code beside the player, from a parameter of its own.
    auto make = [&](std::vector<CollectibleResource> resources, float delay) {
        auto* parameter = new CollectibleParameter();
        parameter->containedResourses = std::move(resources);
        parameter->delayFirstSpawnTime = delay;
        params.emplace_back(parameter);
        auto* object = engine::GameObject::Create("PickUp", Level()->transform());
        object->setLayer(engine::Layers::NameToLayer("Collectibles"));
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->setIsTrigger(true);
        auto* model = engine::GameObject::Create("Model", object->transform());
        auto* c = object->AddComponent<Collectible>();
        c->parameter = parameter;
        c->model = model;
        c->collider = sphere;
        object->transform()->setPosition(spot + engine::Vec3(0.5f, 0.5f, 0));
        return c;
    };

    // Gold 2.5: 2 more saved gold at once (halves to even).
    int gold = engine::PlayerPrefs::GetInt("GOLD", 0);
    Collectible* coin = make({CollectibleResource(CollectibleType::Gold, 2.5f, -1, 0)}, 0);
    Step();
    collector.Collect();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GOLD", 0), gold + 2);
    EXPECT_FALSE(coin->IsAlive());
    collector.Collect();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GOLD", 0), gold + 2);

    // A key: the key event once, the saved keys unchanged.
    int keys = engine::PlayerPrefs::GetInt("KEY", 0);
    int keyEvents = 0;
    EventBroker::Instance()->OnKeyCollected.AddListener(Level(), [&](engine::GameObject*) { ++keyEvents; });
    make({CollectibleResource(CollectibleType::Key, 1, -1, 0)}, 0);
    Step();
    collector.Collect();
    collector.Collect();
    EXPECT_EQ(keyEvents, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KEY", 0), keys);

    // A 3 s delayed first appearance: nothing to take for those 3 s, then taken.
    Collectible* late = make({CollectibleResource(CollectibleType::Speed, 1, -1, 0)}, 3);
    late->DelayedSpawn(3);
    for (int i = 0; i < 170; ++i) {
        Step();
        collector.Collect();
    }
    EXPECT_EQ(collector.GetResource(CollectibleType::Speed), 0.f);
    StepSeconds(0.3);
    collector.Collect();
    EXPECT_EQ(collector.GetResource(CollectibleType::Speed), 1.f);

    // A shield refused by a full stack stays in the level.
    CollectibleResource shield(CollectibleType::Shield, 1, -1, 1);
    ASSERT_TRUE(collector.AddResource(shield));
    Collectible* spare = make({shield}, 0);
    Step();
    collector.Collect();
    EXPECT_TRUE(spare->IsAlive());
    EXPECT_EQ(collector.GetResource(CollectibleType::Shield), 1.f);
}

TEST_F(OfficeLevelTest, ASavedQuestOutsideTheListIsChosenAfreshWithALogLine) {
    engine::PlayerPrefs::SetInt("OldQuest", 99);
    OpenOffice();
    LogCapture log;
    Play(Role::Human);
    StepSeconds(3.7);
    EXPECT_EQ(quests->currentQuest, 10);
    // The fresh choice (displayed level 2's crib quest) is saved for a replay and shown.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("OldQuest", -1), 10);
    EXPECT_TRUE(quests->quests.at(10)->gameObject()->activeSelf());
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("the saved quest 99"))).Times(1));
}

}  // namespace

namespace {

TEST_F(OfficeLevelTest, ARevivedPlayerSeesTheQuestAgain) {
    OpenOffice();
    ScriptedQuest* quest = InstallScriptedQuest(10);
    Play(Role::Human);
    ASSERT_TRUE(quest->gameObject()->activeSelf());
    Level()->EndGame(LevelResult::Lose);
    StepSeconds(0.6);
    EXPECT_FALSE(quest->gameObject()->activeSelf());
    gm->Revive();
    EXPECT_TRUE(quest->gameObject()->activeSelf());
    // An index outside the list hides and shows nothing, and quitting still works.
    quests->currentQuest = 42;
    quests->Hide();
    quests->Show();
    gm->QuitLevel();
    EXPECT_TRUE(quest->gameObject()->activeSelf());
}

}  // namespace

namespace {

// A closet shut while its leaves are still swinging open ends shut, and opens fully again.
TEST_F(OfficeLevelTest, AClosetClosedWhileOpeningEndsShut) {
    OpenOffice();
    Play(Role::Human);
    auto* closet = Named<ClosetController>("Closet 0");
    ASSERT_NE(closet, nullptr);
    engine::Transform* a = closet->RotorA.get();
    ASSERT_NE(a, nullptr);
    const engine::Quat shut = a->localRotation();
    closet->OpenDoor(engine::RaycastHit{});
    StepSeconds(0.3);
    closet->CloseDoor();
    StepSeconds(1.5);
    EXPECT_FALSE(closet->IsOpen);
    EXPECT_GT(std::fabs(glm::dot(a->localRotation(), shut)), 0.9999f) << "the leaf is back where it was";
    closet->OpenDoor(engine::RaycastHit{});
    StepSeconds(1.5);
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(shut) * a->localRotation())),
                ClosetController::LeafAngle, 0.5f);
}

}  // namespace
