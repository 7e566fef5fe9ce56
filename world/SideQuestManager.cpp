/*
 * Turns a level start into a running quest: Init takes the saved index or asks GetNewQuest,
 * records it, runs the quest's own Init and slides the panel in. Quests are addressed by their
 * position in the list, so reordering it changes both what each level gets and what a saved index
 * means. The field currentQuest ties the choice to Hide, Show and the next refill of the draw
 * pool.
 */
#include "world/SideQuestManager.h"

#include <string>

#include "core/data/PlayerDataManager.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/hub/Yielders.h"
#include "core/rules/RulesBattleRoyale.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "world/SideQuest.h"

namespace {
// The draw pool, refilled in this order.
constexpr int kQuestPool[] = {0, 4, 6, 1, 3};
}  // namespace

void SideQuestManager::Awake() {
    // The same manager waking again passes this test, and so does a new one once the earlier
    // manager has been destroyed.
    if (instance_ && instance_.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    // The pool is not saved; it starts empty here and is filled at the first draw.
    excludeQuests.clear();
}

void SideQuestManager::Start() {
    // Only the registered manager may listen, or a duplicate would start the quest a second time.
    if (instance_.get() != this) return;
    auto* broker = EventBroker::Instance();
    if (!broker) return;
    // The shooting tutorial's end starts the first displayed level's quest.
    broker->OnTurnOffFPSTuts.AddListener(this, [this] { Init(); });
    // A revive shows the quest again. The revive event loses its listeners at every level
    // load, so it is heard anew at every match start.
    broker->OnLevelStart.AddListener(this, [this] {
        if (auto* hub = EventBroker::Instance()) {
            // Keeps a single revive listener even if two match starts come without a clearing
            // between them.
            hub->OnReviveLevel.RemoveListeners(this);
            hub->OnReviveLevel.AddListener(this, [this] { Show(); });
        }
    });
}

void SideQuestManager::OnDestroy() {
    if (auto* broker = EventBroker::Instance()) {
        broker->OnTurnOffFPSTuts.RemoveListeners(this);
        broker->OnLevelStart.RemoveListeners(this);
        broker->OnReviveLevel.RemoveListeners(this);
    }
}

void SideQuestManager::DelayInit() {
    if (!isActiveAndEnabled()) {
        engine::Log::Warning("side quests: the quest panel is inactive; the level's quest does not start");
        return;
    }
    StartCoroutine(DelayInitRoutine());
}

engine::Routine SideQuestManager::DelayInitRoutine() {
    co_await Yielders::Get(InitDelay);
    Init();
}

SideQuest* SideQuestManager::QuestAt(int index) const {
    return HasQuest(index) ? quests[static_cast<size_t>(index)].get() : nullptr;
}

void SideQuestManager::Init() {
    auto* data = PlayerDataManager::Instance();
    // The value -1 means that no quest is remembered; without player data, each Init chooses anew.
    int q = data ? data->GetLastQuest() : -1;
    // A saved index can fall outside the list: 10 with a list of 8 quests is reset to -1, which
    // leads to a new choice below.
    if (q != -1 && !HasQuest(q)) {
        engine::Log::Error("side quests: the saved quest ", q, " is not in the list of ", quests.size(),
                           " quests; a new one is chosen");
        q = -1;
    }
    if (q == -1) q = GetNewQuest();
    currentQuest = q;
    // Saved before the quest's Init because that Init may forget it again, as NoQuest does; saving
    // afterwards would bring the finished quest back.
    if (data) data->SaveLastQuest(q);
    SideQuest* quest = QuestAt(q);
    if (!quest) {
        engine::Log::Error("side quests: quest ", q, " is not in the list of ", quests.size(),
                           " quests; the level runs without one");
        return;
    }
    engine::Log::Info("side quests: quest ", q, " starts");
    quest->Init();
    AnimatePanel();
}

void SideQuestManager::AnimatePanel() {
    if (!beginTween || !endTween) return;
    transform()->setPosition(beginTween->position());
    transform()->setLocalScale(beginTween->localScale());
    // Both tweens wait one second and then run for one, so the panel rests at the begin pose and
    // arrives two seconds after the call. The scale ends at 1 whatever the scale of endTween.
    engine::tween::Move(transform(), endTween->position(), 1).SetDelay(1);
    engine::tween::Scale(transform(), engine::Vec3(1), 1).SetDelay(1);
}

int SideQuestManager::GetNewQuest() {
    IGame* gm = IGame::Instance();
    ILevel* level = gm ? gm->ActiveLevel() : nullptr;
    int quest;
    // The cast gives null for any other rules or for no rules manager, and the displayed level
    // then decides.
    if (level && dynamic_cast<RulesBattleRoyale*>(level->GetRulesManager())) {
        quest = BattleRoyaleQuest;
    } else {
        // Without a game the level counts as 1, which gives quest 9. Level 4 has no case of its
        // own and draws from the pool, as levels from 6 up do.
        switch (gm ? gm->CurrentDataLevel().displayLevel : 1) {
            case 1:
                quest = 9;
                break;
            case 2:
                quest = 10;
                break;
            case 3:
                quest = 3;
                break;
            case 5:
                quest = 2;
                break;
            default:
                quest = GetExcludeQuest();
                break;
        }
    }
    // Set only after the draw, because a refill compares the pool with the previous quest.
    currentQuest = quest;
    return quest;
}

int SideQuestManager::GetExcludeQuest() {
    if (excludeQuests.empty()) {
        excludeQuests.assign(std::begin(kQuestPool), std::end(kQuestPool));
        // Keeps a new round from opening with the quest just played: after level 3 gave quest 3, a
        // refill at level 4 leaves 0, 4, 6 and 1. A previous quest outside the pool, such as 2,
        // removes nothing.
        std::erase(excludeQuests, currentQuest);
    }
    // The pool holds at least four entries after a refill, so there is always one to draw.
    int i = engine::Random::Range(0, static_cast<int>(excludeQuests.size()));
    int quest = excludeQuests[static_cast<size_t>(i)];
    excludeQuests.erase(excludeQuests.begin() + i);
    return quest;
}

void SideQuestManager::Hide() {
    if (SideQuest* quest = QuestAt(currentQuest)) quest->gameObject()->SetActive(false);
}

void SideQuestManager::Show() {
    // Only the active state changes; Init does not run again.
    if (SideQuest* quest = QuestAt(currentQuest)) quest->gameObject()->SetActive(true);
}

void SideQuestManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("quests", quests);
    r.Field("currentQuest", currentQuest);
    r.Field("beginTween", beginTween);
    r.Field("endTween", endTween);
}

void SideQuestManager::RegisterMethods(engine::MethodTable& t) {
    t.Add("Init", &SideQuestManager::Init);
    t.Add("Hide", &SideQuestManager::Hide);
    t.Add("Show", &SideQuestManager::Show);
}
