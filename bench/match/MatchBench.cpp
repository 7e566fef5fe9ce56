// One frame of a match on the first office level with 10, 30 and 60 bots of the chasing roles:
// each character's behaviour (perception, patrol or chase, its weapon's sensor), then the
// engine's frame (the navigation crowd, physics, animation, tweens). The player stands at the
// level's start as a human, so bots hear, see and chase it. Scripts/bench prints the figures
// beside the library floor program's chase scene, whose frame is the yardstick.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "core/data/PlayerDataManager.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/EventBroker.h"
#include "core/hub/PrefabStorage.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "core/match/MatchTypes.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "weapons/Weapon.h"

namespace {

// The chasing roles: melee monsters and the melee humans.
const Role kChasers[] = {Role::Blue, Role::Sword, Role::Bat, Role::Daddy, Role::Opila, Role::Jumbo};

class Match {
  public:
    explicit Match(int bots) {
        RegisterMatchTypes();
        engine::World::Get().Reset();
        clock_ = std::make_shared<engine::SteppedClock>();
        engine::Time::SetClock(clock_);
        engine::Random::Seed(1234);
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        engine::Layers::Load();
        std::string pattern = (std::filesystem::temp_directory_path() / "botchase-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        engine::DataFolder::Set(folder_);
        engine::PlayerPrefs::Open(folder_);
        engine::Log::SetEnabled(false);

        engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
        engine::GameObject::Create("PrefabStorage")->AddComponent<PrefabStorage>();
        engine::GameObject::Create("EventBroker")->AddComponent<EventBroker>();
        auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->setEnabled(false);  // only its tables are read
        for (int i = 0; i < 25; ++i)
            gm->roleDatas.push_back(
                engine::Assets::Load<RoleData>("Data/Roles/" + Weapon::RoleName(static_cast<Role>(i))));

        engine::SceneManager::LoadSceneNow("Scenes/Levels/Office1");
        Step();
        if (LevelManager* level = LevelManager::Instance()) level->playerRole = Role::Human;

        player_ = Spawn(Role::Human, {16, 0, 10}, true);
        for (int i = 0; i < bots; ++i) {
            engine::Vec3 at(engine::Random::Range(-22.f, 22.f), 0, engine::Random::Range(-22.f, 22.f));
            engine::NavMeshHit hit;
            if (!engine::NavMesh::SamplePosition(at, hit, 30)) continue;
            characters_.push_back(Spawn(kChasers[i % std::size(kChasers)], hit.position, false));
        }
        // Let everyone settle on the mesh before timing.
        for (int i = 0; i < 30; ++i)
            Frame();
    }
    ~Match() {
        engine::World::Get().Reset();
        engine::PlayerPrefs::Close();
        engine::DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // One frame as the in-game state runs it: every character's own step, then the engine's.
    void Frame() {
        if (player_) player_->DoRoleAction();
        for (Character* c : characters_)
            c->DoRoleAction();
        Step();
    }
    int Bots() const { return static_cast<int>(characters_.size()); }

  private:
    void Step() {
        clock_->Advance(1.0 / 60.0);
        engine::World::Get().Step();
    }
    Character* Spawn(Role role, const engine::Vec3& position, bool isPlayer) {
        const char* path =
            EnumUti::IsHuman(role) ? "Resources/Characters/Human" : "Resources/Characters/Blue";
        engine::GameObject* g = engine::Instantiate(engine::Assets::Load<engine::GameObject>(path));
        auto* c = g->GetComponent<Character>();
        c->isPlayer = isPlayer;
        g->transform()->setPosition(position);
        if (SkinChanger* skin = c->skinChanger()) skin->ChangeWeapon(role);
        c->SetRole(role);
        c->Renew(true);
        if (LevelManager* level = LevelManager::Instance()) {
            level->characters.push_back(c);
            if (isPlayer) level->player = c;
        }
        Step();
        engine::Physics::SyncTransforms();
        return c;
    }

    std::shared_ptr<engine::SteppedClock> clock_;
    std::filesystem::path folder_;
    Character* player_ = nullptr;
    std::vector<Character*> characters_;
};

void BM_MatchFrame(benchmark::State& state) {
    Match match(static_cast<int>(state.range(0)));
    for (auto _ : state)
        match.Frame();
    state.counters["bots"] = match.Bots();
}
BENCHMARK(BM_MatchFrame)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
