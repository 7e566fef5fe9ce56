/*
 * Builds the card hunt on top of the kill-all quest. Init resets the state, lays a card on higher
 * levels and subscribes to the broker's key event. That event leads to OnKeyCollected, which
 * updates the display, raises the show-enemy event and passes the outcome to the inherited
 * GoalMet.
 */
#include "world/FindQuest.h"

#include "core/data/DataLevel.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/base/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "world/WorldAPI.h"

void FindQuest::OnDestroy() {
    KillAllQuest::OnDestroy();
    if (auto* hub = EventBroker::Instance()) hub->OnKeyCollected.RemoveListeners(this);
}

void FindQuest::Init() {
    KillAllQuest::Init();
    goalMet_ = false;
    laidKey_ = nullptr;
    if (cardIcon) cardIcon->gameObject()->SetActive(false);
    IGame* gm = IGame::Instance();
    ILevel* level = gm ? gm->ActiveLevel() : nullptr;
    // Displayed level 5 is the first on which the quest lays its own card.
    if (gm && level && gm->CurrentDataLevel().displayLevel > 4) {
        if (!KeyPrefab) {
            engine::Log::Warning("card quest: no card template; the level must provide a card");
        } else {
            auto* world = engine::FindObjectOfType<Dorvek::WorldAPI::WorldAPI>();
            engine::Component* manager = level->LevelComponent();
            // Without a world object to supply a spawn point the card lands at the origin.
            const engine::Vec3 at = world ? world->GetRandomObjectSpawnPoint() : engine::Vec3(0);
            laidKey_ = engine::Instantiate(KeyPrefab.get(), at, engine::math::kIdentity,
                                           manager ? manager->transform() : nullptr);
        }
    }
    if (auto* hub = EventBroker::Instance()) {
        // Removing first keeps a single registration when Init runs again on the same quest.
        hub->OnKeyCollected.RemoveListeners(this);
        hub->OnKeyCollected.AddListener(this, [this](engine::GameObject*) { OnKeyCollected(); });
    }
    if (missionTxt) missionTxt->setText(InitText);
}

void FindQuest::OnKeyCollected() {
    // A key counts once, and only while this quest is active and not completed. goalMet_ is set
    // before the event below, so a key reported during it is ignored too.
    if (!IsActiveQuest() || goalMet_ || IsCompleted()) return;
    goalMet_ = true;
    if (cardIcon) cardIcon->gameObject()->SetActive(true);
    if (auto* hub = EventBroker::Instance()) hub->EmitShowEnemy();
    if (missionTxt) missionTxt->setText(CollectedText);
    GoalMet(missionTxt.get(), 1.5f);
}

void FindQuest::Reflect(engine::Reflector& r) {
    SideQuest::Reflect(r);
    r.Field("missionTxt", missionTxt);
    r.Field("cardIcon", cardIcon);
    r.Field("KeyPrefab", KeyPrefab);
}
