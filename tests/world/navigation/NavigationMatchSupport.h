#pragma once
// Real matches for the navigation aids: Office1 of the master scene at a displayed level, a
// Pistol player alone, and a finger tap through the pointer path.
#include "characters/CameraController.h"
#include "characters/PlayerController.h"
#include "core/hub/EventBroker.h"
#include "core/hub/SimplePool.h"
#include "core/rules/RulesDoom.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/weapons/match/WeaponMatchSupport.h"
#include "world/CombatMark.h"
#include "world/Compass.h"
#include "world/MinimapIconManager.h"
#include "world/MinimapItem.h"
#include "world/Observe.h"
#include "world/RadarController.h"

namespace navigationmatch {

class NavigationMatchTest : public weaponmatch::WeaponMatchTest {
  protected:
    void Start(int displayLevel) {
        Record(1, displayLevel);
        OpenLevel("Office1");
        if (HasFatalFailure()) return;
        StartAlone(Role::Pistol);
    }
    static MinimapIconManager* Icon(Character* c) {
        return c->gameObject()->GetComponentInChildren<MinimapIconManager>(true);
    }
    static engine::Color Colour(Character* c) { return Icon(c)->sprite->color; }
    void Tap(engine::Component* target) {
        const engine::Vec3 at = target->transform()->position();
        engine::Input::InjectTouchDown(3, {at.x, at.y});
        Step();
        engine::Input::InjectTouchUp(3, {at.x, at.y});
        Step();
    }
};

}  // namespace navigationmatch
