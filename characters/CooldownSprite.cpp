/*
 * Turns its object toward the camera rig every frame and shows a share as the fill of an image.
 * Awake finds the rig and sets up the canvas; without a rig, Update leaves the rotation alone.
 */
#include "characters/CooldownSprite.h"

#include "characters/CameraController.h"
#include "core/hub/IGame.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

void CooldownSprite::Awake() {
    IGame* gm = IGame::Instance();
    mainCamera = gm ? gm->MainCamera() : nullptr;
    engine::ui::Canvas* canvas = GetComponentInParent<engine::ui::Canvas>(true);
    // The render mode and camera are set on the root canvas, not on a nested one.
    if (canvas) canvas = canvas->rootCanvas();
    if (!canvas) return;
    canvas->setRenderMode(engine::ui::Canvas::RenderMode::WorldSpace);
    if (mainCamera) canvas->worldCamera = mainCamera->GetComponent<engine::Camera>();
}

void CooldownSprite::SetValue(float percent) {
    if (cooldownBar) cooldownBar->setFillAmount(percent);
}

void CooldownSprite::Update() {
    if (!mainCamera) return;
    engine::Vec3 toCamera = mainCamera->transform()->position() - transform()->position();
    // A zero vector gives no direction to look along, so the old rotation stays.
    if (glm::dot(toCamera, toCamera) > 0) transform()->setRotation(engine::math::LookRotation(toCamera));
}

void CooldownSprite::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("cooldownBar", cooldownBar);
    r.Field("background", background);
}
