/*
 * Copies the player's readings into the HUD's widgets. Init takes the level's player into
 * `player`, and the per-frame Update and the role handler work on that reference without looking
 * the player up again, so Init has to run before they show anything real. Health and bullets are
 * polled each frame while the HUD is shown; the two events cover a change of weapon and a change
 * of role.
 */
#include "interface/match/PlayerHUD.h"

#include <string>

#include "characters/Character.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/EventBroker.h"
#include "core/hub/ILevel.h"
#include "engine/scene/TypeRegistry.h"

void PlayerHUD::Start() {
    if (EventBroker* hub = EventBroker::Instance())
        hub->OnPlayerChangeWeapon.AddListener(this, [this] { Init(); });
    Character::OnRoleChanged.AddListener(this,
                                         [this](Character* c, Role r) { Character_OnRoleChanged(c, r); });
}

void PlayerHUD::OnDestroy() {
    if (EventBroker* hub = EventBroker::Instance()) hub->OnPlayerChangeWeapon.RemoveListeners(this);
    // OnRoleChanged is a static event of Character and outlives this HUD. Its callback captures
    // `this`, so a listener left behind would be called on a destroyed object.
    Character::OnRoleChanged.RemoveListeners(this);
}

void PlayerHUD::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("healthImg", healthImg);
    r.Field("healthTxt", healthTxt);
    r.Field("OutlineHealthBar", OutlineHealthBar);
    r.Field("HealthBarBling", HealthBarBling);
    r.Field("gunMagazineSection", gunMagazineSection);
    r.Field("gunLoadImg", gunLoadImg);
    r.Field("gunLoadTxt", gunLoadTxt);
}

void PlayerHUD::RegisterMethods(engine::MethodTable& t) {
    t.Add("Init", &PlayerHUD::Init);
}

void PlayerHUD::Init() {
    ILevel* level = ILevel::Instance();
    player = level ? level->Player() : nullptr;
    // With no player this still gets a reading, 100 of 100 by default, so the bar shows full and
    // the magazine section below is hidden.
    UpdateHealth(hudreadings::PlayerHealth(player.get()));
    bool gunner = player && EnumUti::IsGunner(player->GetRole());
    if (engine::GameObject* section = gunMagazineSection.get()) section->SetActive(gunner);
    if (gunner) RefreshGunLoad();
}

void PlayerHUD::Update() {
    if (!isShow) return;
    UpdateHealth(hudreadings::PlayerHealth(player.get()));
    if (player && EnumUti::IsGunner(player->GetRole())) RefreshGunLoad();
}

void PlayerHUD::RefreshGunLoad() {
    // With no magazine to read, the label becomes 0 / 0 and the bar is empty.
    HudMagazine magazine = hudreadings::PlayerMagazine(player.get()).value_or(HudMagazine{});
    UpdateGunLoad(magazine.current, magazine.capacity);
}

void PlayerHUD::UpdateHealth(const HudHealth& health) {
    // Health of 45.7 out of 100 gives a fill of 0.457 and the text 45. A maximum of 0 gives an
    // empty bar instead of a division by 0.
    float fill = health.max > 0 ? health.current / health.max : 0.f;
    if (engine::ui::Image* bar = healthImg.get()) bar->setFillAmount(fill);
    if (engine::ui::Text* text = healthTxt.get())
        text->setText(std::to_string(static_cast<int>(health.current)));
    if (engine::ui::Image* bling = HealthBarBling.get()) bling->setFillAmount(fill);
    bool critical = health.IsCritical();
    // The flag lets the outline and overlay be switched on once per drop below full health, not
    // each frame. The other branch does not test the flag, so the first healthy reading also hides
    // objects that the scene left active.
    if (critical && !IsHealthbarBling) {
        IsHealthbarBling = true;
        if (engine::GameObject* outline = OutlineHealthBar.get()) outline->SetActive(true);
        if (engine::ui::Image* bling = HealthBarBling.get()) bling->gameObject()->SetActive(true);
    } else if (!critical) {
        IsHealthbarBling = false;
        if (engine::GameObject* outline = OutlineHealthBar.get()) outline->SetActive(false);
        if (engine::ui::Image* bling = HealthBarBling.get()) bling->gameObject()->SetActive(false);
    }
}

void PlayerHUD::UpdateGunLoad(int currentBulletCount, int capacity) {
    // A gun of no capacity shows an empty bar rather than dividing by 0.
    float fill = capacity > 0 ? static_cast<float>(currentBulletCount) / static_cast<float>(capacity) : 0.f;
    if (engine::ui::Image* bar = gunLoadImg.get()) bar->setFillAmount(fill);
    if (engine::ui::Text* text = gunLoadTxt.get())
        text->setText("<size=56>" + std::to_string(currentBulletCount) + "</size> / " +
                      std::to_string(capacity));
}

void PlayerHUD::Character_OnRoleChanged(Character* character, Role role) {
    // The event is raised for characters in general, so other characters' changes must not touch
    // this HUD.
    if (!character || character != player.get()) return;
    bool gunner = EnumUti::IsGunner(role);
    if (engine::GameObject* section = gunMagazineSection.get()) section->SetActive(gunner);
    if (gunner) RefreshGunLoad();
}
