// One frame of a match on the first office level with 10, 30, 60 and 120 bots of the chasing
// roles: each character's behaviour (perception, patrol or chase, its weapon's sensor), then
// the engine's frame (the navigation crowd, physics, animation, tweens). The player stands at
// the level's start as a human, so bots hear, see and chase it.
//
// Every frame is timed on its own (median, p95 and the worst frame), the heap allocations of
// the timed frames are counted (a steady frame should make none; the frame where the player is
// killed ends the match, and those after it, are counted apart), and the view cones are timed
// alone afterwards: the average cost of one cone ray inside the match. The heap peak is the
// game's own (counted through operator new, so a graphics driver's memory is not in it).
//
// Usage: bench_match [--bots 10,30,60,120] [--warmup W] [--frames F] [--runs R] [--where N]
// (--where N prints the call stacks of the first N allocations made in timed frames.)
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/heap/HeapCounter.h"
#include "characters/Character.h"
#include "characters/Health.h"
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
#include "weapons/CharacterWeaponManager.h"
#include "weapons/ConeFOVWeapon.h"
#include "weapons/Weapon.h"

namespace {

using Clock = std::chrono::steady_clock;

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

    // What the last frame did to health: anyone hit, anyone killed. Call Mark before the frame.
    void Mark() {
        marks_.resize(characters_.size() + 1);
        for (size_t i = 0; i < marks_.size(); ++i)
            marks_[i] = MarkOf(i == 0 ? player_ : characters_[i - 1]);
    }
    // end: the player died, which ends the match (the end screen, the analytics: not play).
    void Outcome(bool& hit, bool& death, bool& end) const {
        hit = death = end = false;
        for (size_t i = 0; i < marks_.size(); ++i) {
            const HealthMark now = MarkOf(i == 0 ? player_ : characters_[i - 1]);
            if (now.hitAt != marks_[i].hitAt) hit = true;
            if (marks_[i].alive && !now.alive) death = true;
            if (i == 0 && marks_[i].alive && !now.alive) end = true;
        }
    }

  private:
    struct HealthMark {
        float hitAt = 0;
        bool alive = false;
    };
    static HealthMark MarkOf(Character* c) {
        ::Health* h = c ? c->Health() : nullptr;
        return h ? HealthMark{h->TakeDamageTime(), h->CurrentHealth() > 0} : HealthMark{};
    }
    std::vector<HealthMark> marks_;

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

  public:
    // The view cones of every character that carries one, run alone: how long one ray takes.
    double ConeRayMicroseconds(int passes) {
        std::vector<FieldOfView*> cones;
        long rays = 0;
        for (Character* c : characters_) {
            CharacterWeaponManager* weapons = c->CharacterWeaponManager();
            auto* cone = dynamic_cast<ConeFOVWeapon*>(weapons ? weapons->Weapon() : nullptr);
            if (!cone || cone->FieldOfView().RayCount() <= 0) continue;
            cones.push_back(&cone->FieldOfView());
            rays += cone->FieldOfView().RayCount();
        }
        if (cones.empty() || rays == 0) return 0;
        const auto t0 = Clock::now();
        for (int p = 0; p < passes; ++p)
            for (FieldOfView* cone : cones)
                cone->DrawFieldOfView();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        return us / static_cast<double>(passes) / static_cast<double>(rays);
    }
};

// This thread's processor time in microseconds: on a loaded machine a frame's wall time also
// holds the time the scheduler gave to other programs, its processor time does not.
double ThreadMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

struct Result {
    int bots = 0;
    double median = 0, p95 = 0, worst = 0, coneRay = 0;
    double cpuMedian = 0, cpuP95 = 0, cpuWorst = 0;
    // In play: the frames from the player's death, which ends the match, are counted apart.
    double allocationsPerFrame = 0;
    double allocatingFrames = 0;  // share of the timed frames that allocated at all, in percent
    int endFrames = 0;
    long endAllocations = 0;
    // Frames where someone was hit, and where someone died: how many, and their allocations.
    int hitFrames = 0, deathFrames = 0;
    long hitAllocations = 0, deathAllocations = 0;
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(
        std::min<double>(static_cast<double>(v.size() - 1), p * static_cast<double>(v.size() - 1) + 0.5))];
}

Result RunOnce(int bots, int warmup, int frames) {
    Result r;
    Match match(bots);
    r.bots = match.Bots();
    for (int i = 0; i < warmup; ++i)
        match.Frame();
    std::vector<double> us, cpu;
    us.reserve(static_cast<size_t>(frames));
    cpu.reserve(static_cast<size_t>(frames));
    heap::ResetAllocations();
    int allocating = 0;
    bool ended = false;
    for (int i = 0; i < frames; ++i) {
        match.Mark();
        const long before = heap::Allocations();
        const double c0 = ThreadMicroseconds();
        heap::SetCounting(true);
        const auto t0 = Clock::now();
        match.Frame();
        const auto t1 = Clock::now();
        heap::SetCounting(false);
        cpu.push_back(ThreadMicroseconds() - c0);
        const long made = heap::Allocations() - before;
        bool hit = false, death = false, end = false;
        match.Outcome(hit, death, end);
        if (hit) ++r.hitFrames, r.hitAllocations += made;
        if (death) ++r.deathFrames, r.deathAllocations += made;
        // From the player's death on, the match is over: its frames are not play.
        ended = ended || end;
        if (ended) ++r.endFrames, r.endAllocations += made;
        if (made && !ended) ++allocating;
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    r.cpuMedian = Percentile(cpu, 0.5);
    r.cpuP95 = Percentile(cpu, 0.95);
    r.cpuWorst = *std::max_element(cpu.begin(), cpu.end());
    const int inPlay = std::max(frames - r.endFrames, 1);
    r.allocationsPerFrame = static_cast<double>(heap::Allocations() - r.endAllocations) / inPlay;
    r.allocatingFrames = 100.0 * allocating / inPlay;
    r.median = Percentile(us, 0.5);
    r.p95 = Percentile(us, 0.95);
    r.worst = *std::max_element(us.begin(), us.end());
    r.coneRay = match.ConeRayMicroseconds(20);
    return r;
}

std::vector<int> ParseList(const char* p) {
    std::vector<int> out;
    while (*p) {
        out.push_back(std::atoi(p));
        while (*p && *p != ',')
            ++p;
        if (*p == ',') ++p;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts = {10, 30, 60, 120};
    int warmup = 300, frames = 1800, runs = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool value = i + 1 < argc;
        if (arg == "--bots" && value)
            counts = ParseList(argv[++i]);
        else if (arg == "--warmup" && value)
            warmup = std::atoi(argv[++i]);
        else if (arg == "--frames" && value)
            frames = std::atoi(argv[++i]);
        else if (arg == "--runs" && value)
            runs = std::atoi(argv[++i]);
        else if (arg == "--where" && value)
            heap::TraceNext(std::atoi(argv[++i]));
        else {
            std::fprintf(stderr,
                         "usage: bench_match [--bots 10,30,60,120] [--warmup W] [--frames F] [--runs R] "
                         "[--where N]\n");
            return 2;
        }
    }
    if (counts.empty() || warmup < 0 || frames < 1 || runs < 1) {
        std::fprintf(stderr, "bench_match: bots, frames and runs must be positive\n");
        return 2;
    }
    std::vector<std::vector<Result>> all(counts.size());
    for (int run = 1; run <= runs; ++run)
        for (size_t c = 0; c < counts.size(); ++c) {
            Result r = RunOnce(counts[c], warmup, frames);
            std::printf(
                "match run %d, %d bots: frame median %.1f us p95 %.1f us worst %.1f us; processor time "
                "median "
                "%.1f us p95 %.1f us worst %.1f us; cone ray %.3f us; %.2f allocations a frame, %.1f%% of "
                "frames allocated; %d frames with a hit made %ld allocations, %d with a death %ld; the "
                "match's end "
                "%ld\n",
                run, r.bots, r.median, r.p95, r.worst, r.cpuMedian, r.cpuP95, r.cpuWorst, r.coneRay,
                r.allocationsPerFrame, r.allocatingFrames, r.hitFrames, r.hitAllocations, r.deathFrames,
                r.deathAllocations, r.endAllocations);
            std::fflush(stdout);
            all[c].push_back(r);
        }
    std::printf(
        "\nMedians over runs (frames with a hit or a death and their allocations: all runs together). Wall "
        "time, then the thread's processor time (without what the scheduler "
        "gave to other programs).\n\n"
        "| bots | frame median us | p95 us | worst us | processor median us | processor p95 us | processor "
        "worst "
        "us | cone ray us | allocations a frame | frames that allocated | frames with a hit | their "
        "allocations | "
        "frames with a death | their allocations | after the match's end (the player killed): allocations |\n"
        "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (size_t c = 0; c < counts.size(); ++c) {
        auto med = [&](double Result::*f) {
            std::vector<double> v;
            for (const Result& r : all[c])
                v.push_back(r.*f);
            return Percentile(v, 0.5);
        };
        auto total = [&](auto Result::*f) {
            double sum = 0;
            for (const Result& r : all[c])
                sum += static_cast<double>(r.*f);
            return sum;
        };
        std::printf(
            "| %d | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.3f | %.2f | %.1f%% | %.0f | %.0f | %.0f | "
            "%.0f | %.0f |\n",
            all[c].front().bots, med(&Result::median), med(&Result::p95), med(&Result::worst),
            med(&Result::cpuMedian), med(&Result::cpuP95), med(&Result::cpuWorst), med(&Result::coneRay),
            med(&Result::allocationsPerFrame), med(&Result::allocatingFrames), total(&Result::hitFrames),
            total(&Result::hitAllocations), total(&Result::deathFrames), total(&Result::deathAllocations),
            total(&Result::endAllocations));
    }
    std::printf("\nthe game's own heap peak: %.1f MB\n",
                static_cast<double>(heap::PeakBytes()) / (1024.0 * 1024.0));
    return 0;
}
