#pragma once
// A pet that follows its owner: each frame it walks, by script along a navigation-mesh path,
// toward a spot a few metres behind the owner (the spot swings to a new side every couple of
// seconds), faster the further it lags behind. The agent plans the path only; the pet moves
// and turns itself.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class Character;
namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

class PetController : public engine::Component {
  public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<Character> owner;
    int id = -1;  // the pet's item id
    float radiusBehindOwner = 3;
    engine::Ref<engine::Transform> transPlayer;
    float speed = 8;  // the least base speed
    engine::Vec3 offsetLastPosition{0};
    float offsetTimeDelay = 2;  // seconds an offset is kept
    float offsetTimeCounter = 0;
    engine::Vec3 target{0};

    // The fastest of the owner and the pet's own base speed.
    float Speed() const;
    int Id() const { return id; }
    Character* Owner() const { return owner.get(); }
    void SetId(int value) { id = value; }
    engine::Animator* Animator() const { return animator.get(); }

    // Places the pet by its owner and starts following.
    void Init(Character* newOwner);

    // Fastest a lagging pet runs.
    static constexpr float MaxSpeed = 20;
    // Degrees the pet turns at most in one frame.
    static constexpr float MaxTurnDegrees = 10;

    void Awake() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
};
