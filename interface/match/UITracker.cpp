/*
 * Runs the marker logic as an action of the IN_GAME state instead of in a component update: Start
 * creates the action and adds it, and the state then drives it. OnEnter grows the marker pool and
 * pairs markers with characters by index, and OnUpdate relies on that same index to judge each
 * marker's target. activeTrackerCount limits both loops, and the one in OnExit, to the current
 * match's markers.
 */
#include "interface/match/UITracker.h"

#include "characters/Character.h"
#include "core/fsm/FSMState.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/base/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

namespace {
// Calls SetActive only on a real change, so the per-frame callers don't switch an object to the
// state it already has.
void SetShown(Tracker* marker, bool shown) {
    if (marker && marker->gameObject()->activeSelf() != shown) marker->gameObject()->SetActive(shown);
}
}  // namespace

void UITracker::Start() {
    IGame* gm = IGame::Instance();
    Common::FSM::FSMState* inGameState = gm ? gm->MatchState(GameState::IN_GAME) : nullptr;
    if (!inGameState) {
        engine::Log::Warning("UITracker: no game state machine; the markers stay off");
        return;
    }
    trackerAction = std::make_unique<UITrackerAction>(this, inGameState);
    inGameState->AddAction(trackerAction.get());
}

void UITracker::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("tracker", tracker);
}

UITracker::UITrackerAction::UITrackerAction(UITracker* uiTracker_, Common::FSM::FSMState* owner)
    : FSMAction(owner), uiTracker(uiTracker_) {}

void UITracker::UITrackerAction::OnEnter() {
    ILevel* level = ILevel::Instance();
    player = level ? level->Player() : nullptr;
    if (!level) return;
    const auto& characters = level->Characters();
    activeTrackerCount = static_cast<int>(characters.size());
    // Only the shortfall is made: 12 characters with 10 pooled markers adds 2, while 8 characters
    // gives -2 and adds none.
    AddMoreTrackers(activeTrackerCount - static_cast<int>(trackers.size()));
    engine::GameObject* center = player ? player->gameObject() : nullptr;
    // The pool can be shorter than the count when there is no template, so the loop needs both
    // bounds.
    for (int i = 0; i < activeTrackerCount && i < static_cast<int>(trackers.size()); ++i) {
        Tracker* marker = trackers[static_cast<size_t>(i)].get();
        Character* c = characters[static_cast<size_t>(i)].get();
        if (!marker) continue;
        marker->SetCenterObject(center);
        if (c)
            marker->SetTrackingTarget(c->gameObject(), c->gameObject()->name());
        else
            marker->SetTrackingTarget(nullptr, "");
    }
}

void UITracker::UITrackerAction::AddMoreTrackers(int amount) {
    Tracker* original = uiTracker ? uiTracker->tracker.get() : nullptr;
    if (amount > 0 && !original) {
        engine::Log::Warning("UITracker: no marker template; no markers made");
        return;
    }
    for (int i = 0; i < amount; ++i)
        trackers.emplace_back(engine::Instantiate(original, uiTracker->transform()));
}

void UITracker::UITrackerAction::OnUpdate() {
    ILevel* level = ILevel::Instance();
    if (!level) return;
    const auto& characters = level->Characters();
    Character* me = player.get();
    engine::Vec3 playerPosition = me ? me->transform()->position() : engine::Vec3();
    for (int i = 0; i < activeTrackerCount && i < static_cast<int>(trackers.size()); ++i) {
        Tracker* marker = trackers[static_cast<size_t>(i)].get();
        if (!marker) continue;
        if (me && me->GetRole() != Role::NextBot) {
            SetShown(marker, false);
            continue;
        }
        // The level's list is read afresh each frame and may be shorter than it was at OnEnter; an
        // index past its end counts as no character.
        Character* c =
            static_cast<size_t>(i) < characters.size() ? characters[static_cast<size_t>(i)].get() : nullptr;
        if (c && c == me) continue;
        if (!c || !c->IsAlive() || !c->CanDie || c->GetRole() == Role::NextBot) {
            SetShown(marker, false);
            continue;
        }
        // Squared distances avoid a square root. An offset of (30, 0, 20) gives 1300 and is in
        // range, (30, 0, 30) gives 1800 and is hidden, and exactly 1600 still counts as near.
        if (engine::math::SqrMagnitude(c->transform()->position() - playerPosition) > MaxDistanceSquared) {
            SetShown(marker, false);
        } else {
            marker->OnUpdate();  // shows it at the screen's edge, or hides it while the target is in view
        }
    }
}

void UITracker::UITrackerAction::OnExit() {
    for (int i = 0; i < activeTrackerCount && i < static_cast<int>(trackers.size()); ++i)
        SetShown(trackers[static_cast<size_t>(i)].get(), false);
}
