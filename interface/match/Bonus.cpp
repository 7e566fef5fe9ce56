/*
 * Runs the part of a match bonus that its subclasses share: the link to the game states, the
 * slide, and the choice between a free and a paid use. Start attaches actions whose OnEnter calls
 * the subclass's OnStart or OnEnd. A click reaches the subclass's Apply either directly or later,
 * from the video's reward callback. isAds picks the path, and SetupAds refreshes it from the saved
 * data.
 */
#include "interface/match/Bonus.h"

#include <string>

#include "characters/Character.h"
#include "characters/FloatingJoyStick.h"
#include "core/data/PlayerDataManager.h"
#include "core/fsm/FSMState.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiTweens.h"
#include "services/AdManager.h"
#include "services/AdPlacement.h"

void Bonus::BonusPreStart::OnEnter() {
    if (bonus) bonus->OnStart();
}

void Bonus::BonusEndGame::OnEnter() {
    if (bonus) bonus->OnEnd();
}

void Bonus::Start() {
    // The cast gives null when the object has no RectTransform; SlideTo then does nothing.
    rectTransform = dynamic_cast<engine::ui::RectTransform*>(transform());
    if (button) {
        engine::Ref<Bonus> self = this;
        button->onClick.AddListener([self] {
            if (self) self->OnClickBtn();
        });
    }
    IGame* game = IGame::Instance();
    Common::FSM::FSMState* preStart = game ? game->MatchState(GameState::PRE_START_GAME) : nullptr;
    Common::FSM::FSMState* revive = game ? game->MatchState(GameState::REVIVE) : nullptr;
    Common::FSM::FSMState* endGame = game ? game->MatchState(GameState::END_GAME) : nullptr;
    // All three states or none: if one is missing, no action is attached and no state change
    // starts or ends the bonus.
    if (!preStart || !revive || !endGame) {
        engine::Log::Warning("Bonus ", std::string(GetId()), ": no game state machine; the button stays out");
    } else {
        // The states get raw pointers while the unique_ptr members own the actions. Each action
        // also holds a bare pointer to this bonus, so none may outlive it.
        preStartAction = std::make_unique<BonusPreStart>(preStart, this);
        reviveAction = std::make_unique<BonusPreStart>(revive, this);
        endGameAction = std::make_unique<BonusEndGame>(endGame, this);
        preStart->AddAction(preStartAction.get());
        revive->AddAction(reviveAction.get());
        endGame->AddAction(endGameAction.get());
    }
    SetupAds();
    // Has to come after rectTransform is set, since SlideTo returns at once without it.
    Hide();
}

void Bonus::OnDestroy() {
    // Destroying an action takes it out of every state that holds it.
    preStartAction.reset();
    reviveAction.reset();
    endGameAction.reset();
}

void Bonus::SlideTo(float x, engine::tween::Ease ease) {
    if (!rectTransform) return;
    // An unfinished slide is stopped first; otherwise a Show soon after a Hide would leave two
    // tweens driving the same x to different ends.
    slide.Kill();
    slide = engine::ui::AnchorPosX(rectTransform.get(), x, SlideTime).SetEase(ease);
}

void Bonus::Show() {
    SlideTo(showX, engine::tween::Ease::OutBack);
}

void Bonus::Hide() {
    SlideTo(hideX, engine::tween::Ease::InBack);
}

engine::GameObject* Bonus::Badge() const {
    if (!button || button->transform()->childCount() == 0) return nullptr;
    return button->transform()->GetChild(0)->gameObject();
}

void Bonus::SetupAds() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    // Without player data isAds is false, and a click then takes the free path.
    isAds = data && data->GetBonus(GetId());
    if (engine::GameObject* badge = Badge()) badge->SetActive(isAds);
}

void Bonus::OnClickBtn() {
    // On the paid path Apply runs only from the reward callback, so a video that pays nothing
    // grants nothing. SetBonus is not called here because the free use is already recorded.
    if (isAds) {
        using TovaskTeam::Sdk::Services::Ads::AdManager;
        AdManager* ads = AdManager::Instance();
        if (!ads) {
            engine::Log::Warning("Bonus ", std::string(GetId()), ": no advertisement layer; no bonus");
        } else {
            engine::Ref<Bonus> self = this;
            auto status = ads->ShowAdsReward(
                [self](int) {
                    // The callback comes later, when the button may be gone, hence the check on
                    // the captured Ref.
                    if (!self) return;
                    self->Apply();
                    if (FloatingJoyStick::Instance) FloatingJoyStick::Instance->Reset();
                },
                TovaskTeam::Sdk::Services::Ads::AdPlacement::video_reward_revive, true);
            AdManager::ShowStatusMessage(status);
        }
        if (SoundManager::Instantiated()) SoundManager::Instance()->PlaySoundButton();
        return;
    }
    Apply();
    // The free use is saved before SetupAds reads it back, so the next click already asks for a
    // video.
    if (PlayerDataManager* data = PlayerDataManager::Instance()) data->SetBonus(GetId());
    SetupAds();
}

Character* Bonus::PlayerOrLog() const {
    // A missing level is treated like a missing player: callers get null and must check it.
    ILevel* level = ILevel::Instance();
    Character* player = level ? level->Player() : nullptr;
    if (!player)
        engine::Log::Warning("Bonus ", std::string(GetId()), ": the level has no player; nothing granted");
    return player;
}

void Bonus::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("button", button);
    r.Field("hideX", hideX);
    r.Field("showX", showX);
    r.Field("isAds", isAds);
}
