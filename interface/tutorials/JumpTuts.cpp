/*
 * Turns the first entry of the player's own collider into one jump-hint event on the broker; the
 * reflected flag blocks later entries.
 */
#include "interface/tutorials/JumpTuts.h"

#include "characters/Character.h"
#include "core/hub/EventBroker.h"
#include "core/hub/ILevel.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void JumpTuts::OnTriggerEnter(engine::Collider& other) {
    if (isShowTuts) return;
    ILevel* level = ILevel::Instance();
    Character* player = level ? level->Player() : nullptr;
    // Roots are compared because the collider may sit on a child of the character. With no level
    // or player yet, the zone stays armed.
    if (!player || other.transform()->root() != player->transform()->root()) return;
    isShowTuts = true;
    engine::Log::Info("JumpTuts: the player is in a jump zone; the jump hint shows");
    if (EventBroker* broker = EventBroker::Instance()) broker->EmitShowTutJump();
}

void JumpTuts::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("isShowTuts", isShowTuts);
}
