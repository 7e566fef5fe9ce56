#pragma once
// The radar marker of a quest object or an elevator. While the item is more than 16 m from
// the player an arrow bobs on a 16 m circle around the player, pointing at it; nearer, or
// from displayed level 4 on, or while the big radar is open, the marker's light shows instead.
// The arrow turns to look along the way to the item, then by the marker's own local rotation
// (content lays the marker flat for the radar cameras).
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class MinimapItem : public engine::Component {
  public:
    static constexpr float ArrowRadius = 16;
    static constexpr float BobAmplitude = 0.7f;
    static constexpr float BobSpeed = 8;
    // The arrow shows only up to this displayed level.
    static constexpr int ArrowLastLevel = 3;

    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::GameObject> lightObj;
    bool IsWatchingBigRadar = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

  private:
    static void SetShown(engine::GameObject* g, bool shown);
};
