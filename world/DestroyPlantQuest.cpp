/*
 * Counts broken plants marked for the quest, shows the share on a progress bar and completes the
 * quest at the last one. Init resets the count and subscribes; OnBreakableDestroyed filters and
 * counts, then calls CompleteQuest, which shows the done text and announces the completion. The
 * flags active_ and completed_ close both methods after a level load or a completion.
 */
#include "world/DestroyPlantQuest.h"

#include "core/hub/EventBroker.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "world/QuestTarget.h"

void DestroyPlantQuest::OnDestroy() {
    SideQuest::OnDestroy();
    if (auto* hub = EventBroker::Instance()) {
        hub->OnDestroyBreakable.RemoveListeners(this);
        hub->OnLoadNewLevel.RemoveListeners(this);
    }
}

void DestroyPlantQuest::Init() {
    SideQuest::Init();
    active_ = true;
    completed_ = false;
    current = 0;
    // plantCount is the divisor of the bar and the target of the count. At 0 the handler would
    // return on every break, because current >= plantCount would already hold, and the quest could
    // not complete.
    if (plantCount < 1) {
        engine::Log::Warning("plant quest: plantCount ", plantCount, " is below 1; 1 is used");
        plantCount = 1;
    }
    if (progressImage) progressImage->setFillAmount(0);
    if (missionCharacter) missionCharacter->setText(InitText);
    engine::Log::Debug("plant quest: ", InitText);
    if (auto* hub = EventBroker::Instance()) {
        // Heard from Init on (also on the frame the quest object first shows) until the next
        // level load.
        hub->OnDestroyBreakable.RemoveListeners(this);
        hub->OnDestroyBreakable.AddListener(
            this, [this](engine::GameObject* broken) { OnBreakableDestroyed(broken); });
        // Only the flag is cleared on a level load; the subscriptions stay until OnDestroy, and
        // the handler ignores what they bring.
        hub->OnLoadNewLevel.RemoveListeners(this);
        hub->OnLoadNewLevel.AddListener(this, [this] { active_ = false; });
    }
}

void DestroyPlantQuest::OnBreakableDestroyed(engine::GameObject* broken) {
    if (!active_ || completed_ || current >= plantCount) return;
    // Other breakables raise the same event; they are logged and leave the count alone.
    if (!QuestTarget::Marks(broken, QuestName)) {
        engine::Log::Debug("plant quest: '", broken ? broken->name() : std::string("?"),
                           "' is no plant of the quest; ", current, " of ", plantCount, " broken");
        return;
    }
    ++current;
    engine::Log::Info("plant quest: ", current, " of ", plantCount, " plants broken");
    if (progressImage)
        progressImage->setFillAmount(static_cast<float>(current) / static_cast<float>(plantCount));
    if (current == plantCount) CompleteQuest();
}

void DestroyPlantQuest::CompleteQuest() {
    if (!active_ || completed_) return;
    // Set before anything else runs, so a nested call during completion returns at the guard.
    completed_ = true;
    SideQuest::CompleteQuest();
    if (missionCharacter) missionCharacter->setText(DoneText);
    engine::Log::Debug("plant quest: ", DoneText);
    // The done text stands for 1.5 s before the next text replaces it.
    ShowTextLater(missionCharacter.get(), 1.5f, NextFloorText);
    if (auto* hub = EventBroker::Instance()) hub->EmitSideQuestCompleteEvent();
}

void DestroyPlantQuest::Reflect(engine::Reflector& r) {
    SideQuest::Reflect(r);
    r.Field("missionCharacter", missionCharacter);
    r.Field("progressImage", progressImage);
    r.Field("plantCount", plantCount);
}
