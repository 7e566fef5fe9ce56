/*
 * Keeps a bar above a character in step with its health, its side and the camera. The owner comes
 * from the parents at start or from Init, and each update then recolours, refills, turns and shows
 * or hides the bar.
 */
#include "characters/WorldspaceHealthBar.h"

#include "characters/CameraController.h"
#include "characters/Character.h"
#include "characters/Health.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/rules/RulesManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

void WorldspaceHealthBar::Start() {
    // This replaces an owner that Init set earlier with the one found among the parents.
    character = GetComponentInParent<Character>(true);
}

// Without a level, a player, a rules manager or an owner the answer is the enemy colour.
engine::Color WorldspaceHealthBar::BarColor(Character* owner) const {
    ILevel* level = ILevel::Instance();
    Character* player = level ? level->Player() : nullptr;
    RulesManager* rules = level ? level->GetRulesManager() : nullptr;
    bool ally = owner && player && rules && rules->IsAlly(player, owner);
    return ally ? AllyColor : EnemyColor;
}

void WorldspaceHealthBar::Init(Character* owner) {
    character = owner;
    isPlayer = owner && owner->IsPlayer();
    if (HealthBarImage) HealthBarImage->color = BarColor(owner);
}

void WorldspaceHealthBar::Update() {
    engine::GameObject* pivotObject = HealthBarPivot ? HealthBarPivot->gameObject() : nullptr;
    Character* owner = character.get();
    // The owner itself is asked, not the isPlayer flag, because only Init sets that flag and an
    // owner found by Start leaves it alone.
    if (owner && owner->IsPlayer()) {
        if (pivotObject) pivotObject->SetActive(false);
        return;
    }
    // Init colours the bar once, but the player or the rules may have been absent then, so the
    // side is worked out again on each update.
    if (HealthBarImage) HealthBarImage->color = BarColor(owner);
    float fill = 0;
    // A missing Health or a MaxHealth of 0 leaves the fill at 0, which avoids the division and
    // hides the bar when HideFullHealthBar is set.
    if (::Health* h = Health.get(); h && h->MaxHealth != 0) fill = h->CurrentHealth() / h->MaxHealth;
    if (HealthBarImage) HealthBarImage->setFillAmount(fill);
    IGame* gm = IGame::Instance();
    CameraController* camera = gm ? gm->MainCamera() : nullptr;
    if (HealthBarPivot && camera) HealthBarPivot->LookAt(camera->transform()->position());
    // With HideFullHealthBar off, the pivot's active state is left as it is.
    if (HideFullHealthBar && pivotObject) pivotObject->SetActive(fill > 0 && fill < 1);
}

void WorldspaceHealthBar::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("Health", Health);
    r.Field("HealthBarImage", HealthBarImage);
    r.Field("HealthBarPivot", HealthBarPivot);
    r.Field("HideFullHealthBar", HideFullHealthBar);
    r.Field("isPlayer", isPlayer);
}
