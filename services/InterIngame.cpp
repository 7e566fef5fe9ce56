/*
 * Runs a timed break overlay as a small state machine in which kind_ is both the state and the
 * busy flag. ShowInter and ShowPopupChangeRole enter through Begin, Update advances the time and
 * redraws, and Finish closes the break and acts on its result. CancelShowInter is the common way
 * back to idle, used by Finish and by the hub's exit and level-load events, which therefore skip
 * what Finish does afterwards.
 */
#include "services/InterIngame.h"

#include <algorithm>
#include <cmath>

#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/hub/IScreens.h"
#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"

std::string InterIngame::CountdownText(Kind kind, float duration, float elapsed) {
    const int left = std::max(0, static_cast<int>(std::trunc(duration - elapsed)));
    const char* format = kind == Kind::ChangeRole ? "Breaktime in " : "Ads in ";
    return format + std::to_string(left) + " seconds";
}

void InterIngame::Awake() {
    if (instance_ && instance_.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void InterIngame::Start() {
    // Hides the overlay only when idle, so a break begun before Start runs stays visible.
    if (kind_ == Kind::None && overlay) overlay->SetActive(false);
}

void InterIngame::OnDestroy() {
    // The listeners capture this, so they must not outlive the component.
    if (auto* broker = EventBroker::Instance()) {
        broker->OnExitIngameState.RemoveListeners(this);
        broker->OnLoadNewLevel.RemoveListeners(this);
    }
}

void InterIngame::ShowInter() {
    Begin(Kind::Ads, AdsSeconds);
}

void InterIngame::ShowPopupChangeRole() {
    Begin(Kind::ChangeRole, ChangeRoleSeconds);
}

void InterIngame::Begin(Kind kind, float duration) {
    if (kind_ != Kind::None) return;
    kind_ = kind;
    duration_ = duration;
    elapsed_ = 0;
    // Remembered so that Update skips the frame the break began in, whose delta time covers time
    // before the break.
    startFrame_ = engine::Time::frameCount();
    if (overlay) overlay->SetActive(true);
    // The level load clears the hub's listeners: they are added again for each break.
    if (auto* broker = EventBroker::Instance()) {
        // Removing first keeps a single listener when the previous break's one is still there.
        broker->OnExitIngameState.RemoveListeners(this);
        broker->OnExitIngameState.AddListener(this, [this] { CancelShowInter(); });
        broker->OnLoadNewLevel.RemoveListeners(this);
        broker->OnLoadNewLevel.AddListener(this, [this] { CancelShowInter(); });
    }
    engine::Log::Info("InterIngame: ", CountdownText(kind, duration, 0));
    Draw();
}

void InterIngame::CancelShowInter() {
    kind_ = Kind::None;
    elapsed_ = 0;
    if (overlay) overlay->SetActive(false);
}

void InterIngame::Update() {
    if (kind_ == Kind::None || engine::Time::frameCount() == startFrame_) return;
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ >= duration_) {
        Finish();
        return;
    }
    Draw();
}

void InterIngame::Draw() {
    // Both widgets are optional. The division relies on Begin having set a duration of 4 or 5
    // seconds.
    if (engine::ui::Image* fill = progress.get())
        fill->setFillAmount(std::clamp(elapsed_ / duration_, 0.f, 1.f));
    if (engine::ui::Text* line = text.get()) line->setText(CountdownText(kind_, duration_, elapsed_));
}

void InterIngame::Finish() {
    // Saved first because CancelShowInter sets kind_ to None, and the change-role test below would
    // then fail every time.
    const Kind kind = kind_;
    CancelShowInter();
    IGame* game = IGame::Instance();
    ILevel* level = game ? game->ActiveLevel() : nullptr;
    if (!game || game->GetGameState() != GameState::IN_GAME || !level) {
        // Play ended or the level went while the countdown ran: the break is dropped.
        engine::Log::Info("InterIngame: the break ended outside play; dropped");
        return;
    }
    engine::Log::Info("InterIngame: break over");
    if (kind == Kind::ChangeRole) {
        if (IScreens* screens = game->Screens())
            screens->OpenPopupChangeRole();
        else
            engine::Log::Warning("InterIngame: no screens; no change-role offer");
    }
    // Reached after both kinds of break, even when no screens were there to show the offer. A
    // cancelled or dropped break does not get here.
    level->ResetTimeShowAd();
}

void InterIngame::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("overlay", overlay);
    r.Field("progress", progress);
    r.Field("text", text);
}

void InterIngame::RegisterMethods(engine::MethodTable& t) {
    t.Add("ShowInter", &InterIngame::ShowInter);
    t.Add("ShowPopupChangeRole", &InterIngame::ShowPopupChangeRole);
    t.Add("CancelShowInter", &InterIngame::CancelShowInter);
}
