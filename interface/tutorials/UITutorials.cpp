#include "interface/tutorials/UITutorials.h"

#include "core/helpers/DisplayedLevel.h"
#include "core/hub/EventBroker.h"
#include "core/hub/ILevel.h"

void UITutorials::Start() {
    if (auto* broker = EventBroker::Instance())
        broker->OnEnterIngameState.AddListener(this, [this] { OnEnterIngame(); });
}

void UITutorials::OnDestroy() {
    if (auto* broker = EventBroker::Instance()) broker->OnEnterIngameState.RemoveListeners(this);
}

void UITutorials::OnEnterIngame() {
    ILevel* level = ILevel::Instance();
    if (!level || DisplayedLevel::Get() != 1 || closedFor.get() == level) return;
    closedFor = level;
    if (auto* broker = EventBroker::Instance()) broker->EmitTurnOffFPSTuts();
}
