#pragma once
// The crib quest of displayed level 2: the daddy player puts every baby into the crib, as many
// as the level has enemy spawners; the level is won 0.5 s after the last.
//
// The quest reacts only while it is the level's quest, from its Init to the next level load,
// and completes at most once per Init.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "world/SideQuest.h"

namespace engine::ui {
class Text;
}

class CraddleQuest : public SideQuest {
  public:
    engine::Ref<engine::ui::Text> missionTxt;
    bool isCompleted = false;
    int catchedBabyCount = 0;

    static constexpr const char* DoneText = "MISSION ACCOMPLISHED";
    static constexpr float WinDelay = 0.5f;
    // "PUT ALL BABIES TO CRIB k/n".
    static std::string MissionText(int babies, int enemies);

    void OnDestroy() override;
    void Init() override;
    void CompleteQuest() override;
    void OnPutBabyToCrib();

    void Reflect(engine::Reflector& r) override;

  private:
    bool active_ = false;
};
