#pragma once
// The computer quest: break the level's computer before the bomb goes off. The clock runs only
// after a first win ("DestroyPC" above 0) and gets 30 s shorter with every win, down to 60 s.
// A computer broken within 40 s (wall clock) of the start with enemies left asks for the
// kill-all first; otherwise the level is won at once. When the clock runs out the level is
// lost and the bomb kills every character.
//
// The quest reacts only while it is the level's quest: from its Init to the next level load.
// It counts only broken objects marked for it (QuestTarget "DestroyPCQuest") and completes at
// most once per Init (the kill-all follow-up and the completion are KillAllQuest's); its clock
// stops at completion.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "world/KillAllQuest.h"

class Character;
namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class DestroyPCQuest : public KillAllQuest {
  public:
    engine::Ref<engine::ui::Text> missionCharacter;
    engine::Ref<engine::ui::Text> countdownTxt;
    engine::Ref<engine::ui::Image> countdownImage;
    // The computer; when unset, the first object of the level marked for this quest.
    engine::Ref<engine::GameObject> PC;
    std::string mission;

    float timeLeft = 0;
    float maxTime = 30;
    bool IsCountDown = false;
    bool IsHurry = false;

    static constexpr const char* WinCounterKey = "DestroyPC";
    static constexpr const char* QuestName = "DestroyPCQuest";
    static constexpr const char* InitText = "DESTROY COMPUTER BEFORE THE BOMB EXPLODES";
    static constexpr const char* DestroyedText = "COMPUTER DESTROYED";

    void OnDestroy() override;
    void Update() override;
    void Init() override;

    // The quest-time booster: up to 60 s more, never past the full clock.
    void ExtendTimeLeft();
    void OnBreakableDestroyed(engine::GameObject* broken);
    void Revive();

    void Reflect(engine::Reflector& r) override;

  protected:
    // The clock stops, the shout stops and the win counter rises.
    void OnCompleted() override;

  private:
    void Listen();
    engine::GameObject* FindComputer() const;
    void TimeOut();
    void ExplodeBomb();
    void PaintClock();

    bool wasBelowZero_ = false;
};
