#pragma once
// The quest-time booster: each watched video on "video_quest_time" raises the extend-quest-time
// event, which the timed side quests answer; the button stays for the next one.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

class QuestTimeButton : public engine::Component {
  public:
    bool resetTimeShowAd = false;

    // Bound to the button's click: asks for the video; the reward extends the quest time.
    void Apply();
    void OnRewarded();

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);
};
