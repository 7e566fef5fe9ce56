/*
 * Shows the first child at level start and hides it when the side quest completes, both through
 * ShowHint. The two listeners live in the broker from Start to OnDestroy, keyed by this object.
 */
#include "interface/tutorials/StartTuts.h"

#include "core/hub/EventBroker.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void StartTuts::Start() {
    EventBroker* broker = EventBroker::Instance();
    if (!broker) return;
    broker->OnLevelStart.AddListener(this, [this] { ShowHint(true); });
    broker->OnSideQuestCompleted.AddListener(this, [this] { ShowHint(false); });
}

void StartTuts::OnDestroy() {
    if (EventBroker* broker = EventBroker::Instance()) {
        // Both lambdas hold a raw this, so each event needs its own removal here.
        broker->OnLevelStart.RemoveListeners(this);
        broker->OnSideQuestCompleted.RemoveListeners(this);
    }
}

void StartTuts::ShowHint(bool show) {
    if (transform()->childCount() == 0) return;
    engine::GameObject* hint = transform()->GetChild(0)->gameObject();
    // Logged only on a real change, so a repeated event adds no line.
    if (hint->activeSelf() != show) engine::Log::Info("StartTuts: the start hint ", show ? "shows" : "hides");
    hint->SetActive(show);
}
