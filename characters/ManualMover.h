#pragma once
// The player's mover: each frame it turns the view from the look input (yaw on the body,
// pitch on the eye anchor), walks the character controller from the joystick relative to
// where the player faces, and applies jumps and gravity.
#include "characters/MoveBehaviour.h"

namespace engine {
class Transform;
}

class ManualMover : public MoveBehaviour {
  public:
    explicit ManualMover(Character* character);

    // Turn, then walk and fall for one frame.
    void Move() override;
    // The joystick's direction relative to the body at the character's full speed (zero for
    // a released stick); also starts or stops the footstep loop.
    engine::Vec3 GetNextPosition() override;
    // First-person look from the look input and the game manager's look settings.
    void RotateFPS();

    float JumpSpeed() const { return jumpSpeed; }
    float RotationX() const { return rotationX; }
    float RotationY() const { return rotationY; }

    float jumpHeight = 3;

  private:
    // The look starts where the body and the eye anchor point at the first move, so a
    // placement or turn between the role change and the first frame of play holds.
    void TakeView();

    bool viewTaken = false;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::Transform> cameraTransform;
    float jumpSpeed = 0;  // units per second, upward positive
    float rotationY = 0;  // pitch, degrees
    float rotationX = 0;  // yaw, degrees
    engine::Ref<engine::Transform> CamTransform;
};
