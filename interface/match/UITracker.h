#pragma once
// Screen-edge markers that point a NextBot player at the characters near it. The component's
// action runs in the IN_GAME state for the whole run: on entering play it makes one marker per
// level character (kept and reused by later matches) and ties marker i to character i; each
// frame it shows the markers of live, killable, non-NextBot characters within 40 units and
// hides the rest. Markers show only to a NextBot player; the player's own is never touched.
#include <memory>
#include <vector>

#include "core/fsm/FSMAction.h"
#include "engine/scene/Component.h"
#include "world/Tracker.h"

class Character;

class UITracker : public engine::Component {
  public:
    static constexpr float MaxDistanceSquared = 1600;

    class UITrackerAction : public Common::FSM::FSMAction {
      public:
        UITrackerAction(UITracker* uiTracker, Common::FSM::FSMState* owner);
        void OnEnter() override;
        void OnUpdate() override;
        void OnExit() override;
        // Makes `amount` more markers under the component (none for 0 or less).
        void AddMoreTrackers(int amount);

        engine::Ref<Character> player;
        UITracker* uiTracker;
        std::vector<engine::Ref<Tracker>> trackers;
        int activeTrackerCount = 0;
    };

    // The marker template.
    engine::Ref<Tracker> tracker;
    std::unique_ptr<UITrackerAction> trackerAction;

    // Adds its action to the game's IN_GAME state.
    void Start() override;
    void Reflect(engine::Reflector& r) override;
};
