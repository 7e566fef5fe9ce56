#pragma once
// The magazine booster on the control canvas: a press asks for a rewarded video, and the
// reward gives the player's gun a full, larger magazine (40% more, at most 10 rounds), restarts
// the mid-match break clock and hides the button until the canvas shows it again. Until the
// first boost (saved under "BuffMagazineSuggestion") a pointing hand shows now and then.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

class RaycastWeapon;

class BuffMagazineButton : public engine::Component {
  public:
    static constexpr std::string_view SuggestionKey = "BuffMagazineSuggestion";
    static constexpr float HandInterval = 45;
    static constexpr float FirstHandStart = 15;  // the first hand 30 s after the button shows

    engine::Ref<engine::GameObject> suggestHand;
    bool showSuggestion = true;
    float current_time = 0;

    // Bound to the button's click: asks for the video; the reward grants the boost.
    void Apply();
    // The grant: the player's gun gets its larger magazine.
    void OnRewarded();
    // Rounds a magazine of `max` gains: floor(min(max × 0.4, 10)).
    static int ExtraRounds(int max);
    // Gives the gun its larger, full magazine.
    static void BuffMagazine(RaycastWeapon& gun);

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

  private:
    void HideHand();
};
