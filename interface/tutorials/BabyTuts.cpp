/*
 * Shows the first two child hints except at displayed level 1, and hides the whole object once the
 * broker reports the baby put to crib.
 */
#include "interface/tutorials/BabyTuts.h"

#include "core/helpers/DisplayedLevel.h"
#include "core/hub/EventBroker.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void BabyTuts::Start() {
    const bool show = DisplayedLevel::Get() != 1;
    // The childCount test allows for fewer than two children.
    for (int i = 0; i < 2 && i < transform()->childCount(); ++i)
        transform()->GetChild(i)->gameObject()->SetActive(show);
    engine::Log::Info("BabyTuts: the baby hints ", show ? "show" : "stay hidden at displayed level 1");
    if (EventBroker* broker = EventBroker::Instance())
        broker->OnPutBabyToCrib.AddListener(this, [this] { gameObject()->SetActive(false); });
}

// The listener captures this, so it must not outlive the object.
void BabyTuts::OnDestroy() {
    if (EventBroker* broker = EventBroker::Instance()) broker->OnPutBabyToCrib.RemoveListeners(this);
}
