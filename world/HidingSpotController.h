#pragma once
// Hiding spots: closets and toy boxes. Within reach of the player the hide button shows; the
// hide press closes the leaves, seats and freezes the player and moves it into the spot, and
// the player counts as hidden half a second later; the reveal press stands it up again where
// it is. Looking at a closed spot (nobody hiding) opens its leaves.
//
// In reach means: within the spot's squared reach in the ground plane, on the player's floor,
// and with no wall or other door between the player's eyes and the spot. From the hide press
// to the reveal the control canvas shows its reveal button, the only way out.
#include "characters/IOpenable.h"
#include "core/hub/ILevel.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

class HidingSpotController : public engine::Component, public IOpenable {
  public:
    bool IsOpen = false;
    bool IsHiding = false;
    bool IsInteractive = false;
    LevelRef levelManager;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OpenDoor(const engine::RaycastHit& hit) override;
    void CloseDoor();
    // What the hide and reveal presses do while the player is in reach.
    void HidePlayer();
    void RevealPlayer();

    static constexpr float MoveInSeconds = 0.5f;
    static constexpr float HiddenDelay = 0.5f;
    static constexpr float OpenSeconds = 1;
    static constexpr float CloseSeconds = 0.5f;

  protected:
    // Squared reach in the ground plane.
    virtual float SquaredReach() const = 0;
    // The leaves' turn: +1 opens, -1 closes.
    virtual void TurnLeaves(float direction, float seconds) = 0;

    // One leaf: its rotations shut and open (the turn about a world axis on top of the shut
    // one, taken when the spot starts). A turn runs to one of the two, ending any turn of the
    // leaf still under way, so closing a leaf that is still opening leaves it shut.
    struct Leaf {
        engine::Quat shut{1, 0, 0, 0};
        engine::Quat open{1, 0, 0, 0};
        engine::tween::Tween turn;
        void Take(engine::Transform* rotor, const engine::Vec3& worldAxis, float degrees);
        void Turn(engine::Transform* rotor, bool opening, float seconds);
    };

    // Half the storey height: a spot farther above or below the player is on another floor.
    static constexpr float SameFloorHeight = 1.5f;

  protected:
    // Whether the player standing here can reach the spot: its floor, and nothing solid between.
    bool InSight(const engine::Vec3& playerPosition, const engine::Vec3& eye) const;

  private:
    void ShowHideButton(bool shown);
    void SetPlayerHiding(bool hiding);
    bool hidPlayer = false;  // the player went in here and has not come out
    engine::TimerHandle hiddenCall;
};

class ClosetController : public HidingSpotController {
  public:
    engine::Ref<engine::Transform> RotorA;
    engine::Ref<engine::Transform> RotorB;
    static constexpr float Reach = 20;
    static constexpr float LeafAngle = 100;
    void Start() override;
    void Reflect(engine::Reflector& r) override;

  protected:
    float SquaredReach() const override { return Reach; }
    void TurnLeaves(float direction, float seconds) override;

  private:
    Leaf leafA, leafB;
};

class ToyBoxController : public HidingSpotController {
  public:
    engine::Ref<engine::Transform> Rotor;
    static constexpr float Reach = 10;
    static constexpr float LidAngle = 90;
    void Start() override;
    void Reflect(engine::Reflector& r) override;

  protected:
    float SquaredReach() const override { return Reach; }
    void TurnLeaves(float direction, float seconds) override;

  private:
    Leaf lid;
};
