/*
 * Drives the player's body from the input manager. On the first Move, TakeView reads the current
 * angles; from then on each frame turns the view, records the old position, reports moving or
 * standing, and finally makes a single controller move that joins walking with vertical speed. Yaw
 * and pitch are kept as target angles, which the transforms follow smoothly.
 */
#include "characters/ManualMover.h"

#include <algorithm>
#include <cmath>

#include "characters/CameraConfig.h"
#include "characters/CameraController.h"
#include "characters/Character.h"
#include "characters/InputManager.h"
#include "characters/PerspectiveCamera.h"
#include "core/hub/IGame.h"
#include "core/sound/SoundManager.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace {

// How fast the body and the eye follow the look, per second.
constexpr float LookFollow = 30;

// An angle of [0, 360) as one of (-180, 180].
float Signed(float degrees) {
    // 350 becomes -10, so a slight tilt past zero stays near zero when the pitch is clamped.
    return degrees > 180 ? degrees - 360 : degrees;
}

}  // namespace

ManualMover::ManualMover(Character* character) : MoveBehaviour(character) {
    isMoveByDistance = true;
    if (!character) return;
    transform = character->transform();
    if (IGame* gm = IGame::Instance())
        if (gm->MainCamera()) CamTransform = gm->MainCamera()->transform();
    // Bots steer round the player.
    auto* obstacle = character->GetComponent<engine::NavMeshObstacle>();
    // An obstacle already on the character keeps its own radius and shape.
    if (!obstacle) {
        obstacle = character->gameObject()->AddComponent<engine::NavMeshObstacle>();
        obstacle->radius = 1;
        obstacle->shape = engine::NavMeshObstacle::Shape::Capsule;
    }
}

engine::Vec3 ManualMover::GetNextPosition() {
    const engine::Vec2 m = InputManager::GetMoveInput();
    if (SoundManager* sound = SoundManager::Instance()) {
        if (glm::dot(m, m) > 0 && character->CanMove)
            sound->PlayFootStep(character->stepSound.get());
        else
            sound->StopFootStep();
    }
    const engine::Vec3 v = m.y * transform->forward() + m.x * transform->right();
    const float length = glm::length(v);
    if (length == 0) return engine::Vec3(0);
    // Despite the method's name this is a velocity. Dividing by the length drops how far the stick
    // is pushed: a stick at 0.1 walks as fast as one at 1, and diagonals are no faster.
    return character->Speed() * (v / length);
}

void ManualMover::TakeView() {
    viewTaken = true;
    // The base constructor may have found no controller, so it is asked for again here.
    if (!characterController) characterController = character->CharacterController();
    PerspectiveCamera* eye = character->perspectiveCamera.get();
    if (!eye) eye = character->GetComponentInChildren<PerspectiveCamera>(true);
    if (eye) cameraTransform = eye->GetCameraTransform();
    // The pitch is held with the opposite sign of the anchor's x angle: 350 is read as -10 and
    // stored as 10, and RotateFPS negates it again when writing.
    rotationY = cameraTransform ? -Signed(cameraTransform->localEulerAngles().x) : 0.f;
    rotationX = transform->localEulerAngles().y;
    // The player's own body parts (the ragdoll's bones ride along, kinematic) never push its
    // controller: it would be shoved out of them every frame and slide away.
    if (engine::CharacterController* controller = characterController.get()) {
        for (engine::Collider* part : character->GetComponentsInChildren<engine::Collider>(true))
            if (part != controller) engine::Physics::IgnoreCollision(*controller, *part);
    }
}

void ManualMover::Move() {
    if (!character || !transform) return;
    if (!viewTaken) TakeView();
    // Turning comes before GetNextPosition, which reads the body's forward and right, so the step
    // follows this frame's view.
    RotateFPS();
    MoveBehaviour::Move();
    const engine::Vec3 velocity = GetNextPosition();
    SetMovingState(velocity != engine::Vec3(0));

    engine::CharacterController* controller = characterController.get();
    const bool grounded = controller && controller->isGrounded();
    const float g = engine::Physics::gravity().y;
    // Clears the fall speed on landing; otherwise it would keep growing and eat into the next
    // jump.
    if (jumpSpeed < 0 && grounded) jumpSpeed = 0;
    if (InputManager::GetJumpInputDown() && grounded) {
        // With height 3 and gravity -9.81 the take-off speed is about 9.4 units per second.
        jumpSpeed += std::sqrt(jumpHeight * -3.f * g);
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlayJumpSound(character->GetRole(), character->audioSource.get());
    }
    const float dt = engine::Time::deltaTime();
    // Gravity is added on the ground too, so each move presses the body slightly downward.
    jumpSpeed += g * dt;
    if (controller) controller->Move(dt * (velocity + engine::Vec3(0, 1, 0) * jumpSpeed));
}

void ManualMover::RotateFPS() {
    const engine::Vec2 l = InputManager::GetLookInput();
    IGame* gm = IGame::Instance();
    const CameraConfig* config = gm ? gm->GetCameraConfig() : nullptr;
    const CameraConfig defaults;
    if (!config) config = &defaults;
    // Wrapping keeps the yaw from growing without bound; fmod keeps the sign, so -370 becomes -10,
    // the same heading.
    rotationX = std::fmod(rotationX + l.x * config->SensitivityX(), 360.f);
    rotationY = std::clamp(rotationY + l.y * config->SensitivityY(), config->MinimumY(), config->MaximumY());
    // At 60 frames per second this is 0.5: half of the remaining turn is covered in the frame.
    const float t = engine::Time::deltaTime() * LookFollow;
    transform->setLocalRotation(
        engine::math::Slerp(transform->localRotation(), engine::math::Euler(0, rotationX, 0), t));
    if (cameraTransform)
        cameraTransform->setLocalRotation(
            engine::math::Slerp(cameraTransform->localRotation(), engine::math::Euler(-rotationY, 0, 0), t));
}
