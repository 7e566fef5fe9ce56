/*
 * Recolours one character's radar dot in answer to events: the character class's role and death
 * signals, and the broker's show and hide signals. The character signals are shared by all
 * characters, so their handlers first compare the sender with the character stored here. Each
 * handler ends in SetColor, and no record of the colour is kept beyond the sprite itself.
 */
#include "world/MinimapIconManager.h"

#include "characters/Character.h"
#include "core/hub/EventBroker.h"
#include "core/hub/ILevel.h"
#include "core/rules/RulesManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
// Whether the level's rules make `c` an ally of the level's player; false without a player.
bool IsAllyOfPlayer(const Character* c) {
    ILevel* level = ILevel::Instance();
    Character* player = level ? level->Player() : nullptr;
    RulesManager* rules = level ? level->GetRulesManager() : nullptr;
    return player && rules && rules->IsAlly(c, player);
}
}  // namespace

void MinimapIconManager::Awake() {
    sprite = GetComponent<engine::SpriteRenderer>();
    character = gameObject()->GetComponentInParent<Character>(true);
    Character::OnRoleChanged.AddListener(this, [this](Character* c, Role) {
        if (c && c == character.get()) OnRoleChanged();
    });
    Character::OnDie.AddListener(this, [this](Character* victim, Character*) {
        if (victim && victim == character.get()) SetColor(engine::Color::Clear());
    });
    if (auto* broker = EventBroker::Instance()) {
        broker->OnShowEnemy.AddListener(this, [this] { OnShowEnemy(); });
        broker->OnHideEnemy.AddListener(this, [this] { OnHideEnemy(); });
    }
}

// The listeners capture this object and are registered under it, so they have to go with it; a
// later event would otherwise call into a destroyed component.
void MinimapIconManager::OnDestroy() {
    Character::OnRoleChanged.RemoveListeners(this);
    Character::OnDie.RemoveListeners(this);
    if (auto* broker = EventBroker::Instance()) {
        broker->OnShowEnemy.RemoveListeners(this);
        broker->OnHideEnemy.RemoveListeners(this);
    }
}

void MinimapIconManager::OnRoleChanged() {
    Character* c = character.get();
    if (!c) return;
    if (c->IsPlayer())
        SetColor(engine::Color::Yellow());
    else
        // With no player yet (a role set in the lobby, before the player spawns) there is no
        // side to ask about: red, as an enemy's.
        SetColor(IsAllyOfPlayer(c) ? engine::Color::Green() : engine::Color::Red());
    transform()->setLocalScale(engine::Vec3(IconScale));
}

void MinimapIconManager::OnShowEnemy() {
    Character* c = character.get();
    // The living check keeps a dead character's cleared dot from coming back. Without a player
    // nobody counts as an ally, so any living character passes and turns red.
    if (!c || c->IsPlayer() || !c->IsAlive() || IsAllyOfPlayer(c)) return;
    SetColor(engine::Color::Red());
}

void MinimapIconManager::OnHideEnemy() {
    if (!sprite) return;
    const engine::Color red = engine::Color::Red();
    const engine::Color& now = sprite->color;
    // The sprite's colour is itself the record of who is shown as an enemy. Exact comparison of
    // floats works because red is assigned from this same constant and not computed; yellow and
    // green dots fail the test and stay.
    if (now.r == red.r && now.g == red.g && now.b == red.b && now.a == red.a)
        SetColor(engine::Color::Clear());
}

void MinimapIconManager::SetColor(const engine::Color& c) {
    if (sprite) sprite->color = c;
}
