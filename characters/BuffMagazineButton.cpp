/*
 * Trades a rewarded video for a larger, full magazine and reminds the player of the offer with a
 * hand. Apply only requests the video; the grant happens in OnRewarded, which may run much later
 * and so looks up the level, player and gun afresh. The saved suggestion flag is read in Start and
 * set by the first successful grant, after which Update does nothing.
 */
#include "characters/BuffMagazineButton.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "core/hub/ILevel.h"
#include "engine/base/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "services/AdManager.h"
#include "services/AdPlacement.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/RaycastWeapon.h"

// A magazine of 12 gains 4 (4.8 rounded down), one of 30 gains the cap of 10, and one of 2 gains
// nothing.
int BuffMagazineButton::ExtraRounds(int max) {
    return static_cast<int>(std::floor(std::min(static_cast<float>(max) * 0.4f, 10.f)));
}

void BuffMagazineButton::BuffMagazine(RaycastWeapon& gun) {
    // The maximum grows before the refill, so the new rounds are loaded too. Boosts build on each
    // other: 20 becomes 28, then 38.
    gun.MaxBulletCount += ExtraRounds(gun.MaxBulletCount);
    gun.CurrentBulletCount = gun.MaxBulletCount;
}

void BuffMagazineButton::Start() {
    showSuggestion = engine::PlayerPrefs::GetInt(SuggestionKey, 0) == 0;
    if (!showSuggestion) HideHand();
}

void BuffMagazineButton::OnEnable() {
    HideHand();
    current_time = FirstHandStart;
}

void BuffMagazineButton::Update() {
    if (!showSuggestion) return;
    current_time += engine::Time::deltaTime();
    if (current_time > HandInterval) {
        if (suggestHand) suggestHand->SetActive(true);
        // Subtracting keeps the overshoot, so the 45 s rhythm does not drift with frame length.
        // The hand stays up until HideHand is called.
        current_time -= HandInterval;
    }
}

void BuffMagazineButton::Apply() {
    using TovaskTeam::Sdk::Services::Ads::AdManager;
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        engine::Log::Warning("magazine booster: no advertisement layer; no boost");
        return;
    }
    // The button may be destroyed while the video runs; the callback then finds an empty reference
    // and does nothing.
    engine::Ref<BuffMagazineButton> self = this;
    auto status = ads->ShowAdsReward(
        [self](int) {
            if (BuffMagazineButton* button = self.get()) button->OnRewarded();
        },
        TovaskTeam::Sdk::Services::Ads::AdPlacement::video_buff_magazine, true);
    AdManager::ShowStatusMessage(status);
}

// Each check comes before the first change, so a reward that finds no player or gun leaves the
// button, the clock and the saved flag as they were.
void BuffMagazineButton::OnRewarded() {
    ILevel* level = ILevel::Instance();
    Character* player = level ? level->Player() : nullptr;
    if (!player) {
        // A load began while the video ran: there is no gun to boost.
        engine::Log::Warning("magazine booster: the level has no player; nothing granted");
        return;
    }
    ::CharacterWeaponManager* weapons = player->CharacterWeaponManager();
    auto* gun = dynamic_cast<RaycastWeapon*>(weapons ? weapons->Weapon() : nullptr);
    if (!gun) {
        // A pick-up or a role offer replaced the gun while the video ran.
        engine::Log::Warning("magazine booster: the player holds no gun; nothing granted");
        return;
    }
    BuffMagazine(*gun);
    // The level cannot be null here, since a player was obtained from it.
    level->ResetTimeShowAd();
    engine::PlayerPrefs::SetInt(SuggestionKey, 1);
    showSuggestion = false;
    HideHand();
    gameObject()->SetActive(false);
}

void BuffMagazineButton::HideHand() {
    if (suggestHand) suggestHand->SetActive(false);
}

void BuffMagazineButton::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("suggestHand", suggestHand);
    // Start overwrites this from the saved preference, so a loaded value does not last beyond it.
    r.Field("showSuggestion", showSuggestion);
    r.Field("current_time", current_time);
}

void BuffMagazineButton::RegisterMethods(engine::MethodTable& t) {
    t.Add("Apply", &BuffMagazineButton::Apply);
}
