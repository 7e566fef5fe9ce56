#pragma once
// The kill quest: the player defeats up to five enemies (no more than the level's enemy
// spawners) before the clock runs out. The clock starts at 180 s less 30 s a win ("KillQuest"),
// at least 60 s. Only the player's kills count. Time out loses the level and kills the player.
//
// The quest reacts only while it is the level's quest, from its Init to the next level load,
// and completes at most once per Init; its clock stops at completion.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "world/SideQuest.h"

class Character;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class KillQuest : public SideQuest {
  public:
    engine::Ref<engine::ui::Text> missionTxt;
    engine::Ref<engine::ui::Image> countdownImage;
    std::string mission;

    int enemyCount = 0;
    int enemyKilled = 0;
    float duration = 120;
    float currentTimeLeft = 0;
    bool isCountDown = false;
    bool isHurry = false;

    static constexpr int MaxEnemies = 5;
    static constexpr const char* WinCounterKey = "KillQuest";
    static constexpr const char* TimeUpText = "TIME'S UP! YOU LOSE!";

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void Init() override;
    void CompleteQuest() override;

    // The quest-time booster: up to 60 s more, never past the full clock.
    void ExtendCountdownTime();
    void OnCharacterKill(Character* killer, Character* victim);
    void Revive();
    bool IsActiveQuest() const { return active_; }

    void Reflect(engine::Reflector& r) override;

  private:
    void Listen();
    void SetText(const std::string& text);
    void TimeOut();

    bool active_ = false;
    bool completed_ = false;
    bool wasBelowZero_ = false;
};
