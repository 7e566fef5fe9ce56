/*
 * Switches the first child in answer to two broker events: completing the side quest shows it, and
 * the end of play hides it after a win. Start registers both listeners with this object as their
 * key, and OnDestroy removes them by that key.
 */
#include "interface/tutorials/MoveTuts.h"

#include "core/hub/EventBroker.h"
#include "core/hub/ILevel.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void MoveTuts::Start() {
    EventBroker* broker = EventBroker::Instance();
    if (!broker) return;
    broker->OnSideQuestCompleted.AddListener(this, [this] { ShowHint(true); });
    broker->OnExitIngameState.AddListener(this, [this] { OnExitIngame(); });
}

void MoveTuts::OnDestroy() {
    // The listeners capture this, so they must not outlive the component.
    if (EventBroker* broker = EventBroker::Instance()) {
        broker->OnSideQuestCompleted.RemoveListeners(this);
        broker->OnExitIngameState.RemoveListeners(this);
    }
}

void MoveTuts::ShowHint(bool show) {
    if (transform()->childCount() == 0) return;
    engine::GameObject* hint = transform()->GetChild(0)->gameObject();
    if (hint->activeSelf() != show) engine::Log::Info("MoveTuts: the move hint ", show ? "shows" : "hides");
    hint->SetActive(show);
}

void MoveTuts::OnExitIngame() {
    ILevel* level = ILevel::Instance();
    // After any result but a win the hint keeps the state it had.
    if (level && level->CurrentResult() == LevelResult::Win) ShowHint(false);
}
