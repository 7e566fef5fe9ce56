#pragma once
// The compass strip of the HUD. After every frame's updates the south mark slides along the
// strip by the main camera's heading, and each observed character's marker by the direction
// that character faces. There is one compass: a second one destroys its own object, and a
// compass made after the first one is gone takes over.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/Observe.h"

class Compass : public engine::Component {
  public:
    static inline engine::Ref<Compass> Instance;

    std::vector<engine::Ref<engine::Transform>> boundaries;  // the strip's left and right ends
    engine::Ref<engine::Transform> SouthMark;
    engine::Ref<engine::Transform> target;  // the main camera's transform, taken on start
    engine::Ref<engine::GameObject> observePfb;
    std::vector<engine::Ref<Observe>> observes;
    engine::Vec2 targetForwardXY{0, 1};

    void RegisterObserve(Observe* observe);
    void RemoveObserve(Observe* observe);
    // Destroys every marker's object and empties the list.
    void ClearAllObserve();

    // Where on the strip (0 left, 1 right) a ground-plane direction falls, seen from the
    // camera's heading `forwardXY` ((x, z) of its forward).
    static float StripPosition(const engine::Vec2& forwardXY, const engine::Vec2& directionXY);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

  private:
    void Place(engine::Transform* mark, float t) const;
};
