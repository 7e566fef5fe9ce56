#pragma once
// The player's health and magazine during a match, shown from displayed level 3 on (the game
// states open it at the countdown and at the start of play and hide it when play ends).
//
// The health bar fills with current over maximum health and its number drops the fraction;
// while health is below full an outline and a blinking overlay show. The magazine section
// shows only for a gunner role, with "<size=56>current</size> / capacity".
#include "core/data/Role.h"
#include "core/ui/UICanvas.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interface/match/HudReadings.h"

class Character;

class PlayerHUD : public UICanvas {
  public:
    engine::Ref<engine::ui::Image> healthImg;
    engine::Ref<engine::ui::Text> healthTxt;
    engine::Ref<engine::GameObject> OutlineHealthBar;
    engine::Ref<engine::ui::Image> HealthBarBling;
    engine::Ref<engine::GameObject> gunMagazineSection;
    engine::Ref<engine::ui::Image> gunLoadImg;
    engine::Ref<engine::ui::Text> gunLoadTxt;

    engine::Ref<Character> player;
    bool IsHealthbarBling = false;

    // Re-reads the player when it changes weapon, for the rest of the run.
    void Start() override;
    void OnDestroy() override;
    // While shown: the health, and the magazine of a gunner role.
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // Takes the level's player and shows its health, and its magazine for a gunner role.
    void Init();
    void UpdateHealth(const HudHealth& health);
    void UpdateGunLoad(int currentBulletCount, int capacity);
    // The player's role changed: a gunner role shows the magazine section, any other hides it.
    void Character_OnRoleChanged(Character* character, Role role);

  private:
    void RefreshGunLoad();
};
