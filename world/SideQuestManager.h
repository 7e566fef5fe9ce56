#pragma once
// Chooses, remembers, starts, hides and shows the level's side quest. The quest is chosen once
// per level start: a remembered quest ("OldQuest") comes back; otherwise battle royale gets 7,
// displayed levels 1, 2, 3 and 5 get 9, 10, 3 and 2, and every other level draws from the pool
// 0, 4, 6, 1, 3 without repetition. The index is saved before the quest starts, so a lost or
// quit level replays the same quest. A revive shows the quest again.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Mask.h"

class SideQuest;
namespace engine {
class MethodTable;
class Transform;
}  // namespace engine

class SideQuestManager : public engine::Component {
  public:
    // The first manager created; a later one destroys its own object.
    static SideQuestManager* Instance() { return instance_.get(); }

    std::vector<engine::Ref<SideQuest>> quests;
    std::vector<int> excludeQuests;
    int currentQuest = 0;
    engine::Ref<engine::Transform> beginTween;
    engine::Ref<engine::Transform> endTween;
    // Clips the quest list to the panel; off unless a popup over play switches it on.
    engine::Ref<engine::ui::Mask> listMask;

    // Init after 3.6 s of game time.
    void DelayInit();
    // Chooses (or takes the remembered) quest, saves it, starts it and animates the panel in.
    void Init();
    int GetNewQuest();
    int GetExcludeQuest();
    // Deactivate / reactivate the current quest's object; nothing for an index outside the list.
    void Hide();
    void Show();

    static constexpr float InitDelay = 3.6f;
    static constexpr int BattleRoyaleQuest = 7;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

  private:
    engine::Routine DelayInitRoutine();
    SideQuest* QuestAt(int index) const;
    void AnimatePanel();
    bool HasQuest(int index) const { return index >= 0 && index < static_cast<int>(quests.size()); }
    static inline engine::Ref<SideQuestManager> instance_;
};
