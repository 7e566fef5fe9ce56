/*
 * Chooses each frame which of two objects marks an item on the radar: an arrow circling the player
 * or a light. The broker's big-radar signals only set a flag, which the next Update reads together
 * with the displayed level and the distance. Without a player the last choice stands.
 */
#include "world/MinimapItem.h"

#include <cmath>

#include "characters/Character.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void MinimapItem::Awake() {
    if (auto* broker = EventBroker::Instance()) {
        broker->OnOpenBigRadar.AddListener(this, [this] { IsWatchingBigRadar = true; });
        broker->OnCloseBigRadar.AddListener(this, [this] { IsWatchingBigRadar = false; });
    }
}

void MinimapItem::OnDestroy() {
    if (auto* broker = EventBroker::Instance()) {
        broker->OnOpenBigRadar.RemoveListeners(this);
        broker->OnCloseBigRadar.RemoveListeners(this);
    }
}

void MinimapItem::SetShown(engine::GameObject* g, bool shown) {
    // Update asks for a state every frame, so the call is made only when the state really changes.
    if (g && g->activeSelf() != shown) g->SetActive(shown);
}

void MinimapItem::Update() {
    ILevel* level = ILevel::Instance();
    Character* player = level ? level->Player() : nullptr;
    if (!player) return;
    IGame* game = IGame::Instance();
    const int displayLevel = game ? game->CurrentDataLevel().displayLevel : 1;
    if (IsWatchingBigRadar || displayLevel > ArrowLastLevel) {
        SetShown(arrow.get(), false);
        SetShown(lightObj.get(), true);
        return;
    }
    const engine::Vec3 from = player->transform()->position();
    engine::Vec3 v = transform()->position() - from;
    // Dropping the height makes an item straight above the player count as near, and keeps the
    // arrow level with the player.
    v.y = 0;
    // Squares are compared to spare a root: an item 20 m away gives 400 against 256 and gets the
    // arrow. The branch also keeps a zero vector from reaching normalize.
    if (engine::math::SqrMagnitude(v) > ArrowRadius * ArrowRadius) {
        if (arrow) {
            const engine::Vec3 dir = glm::normalize(v);
            // The reach swings between 15.3 and 16.7 m.
            const float reach = ArrowRadius + BobAmplitude * std::sin(BobSpeed * engine::Time::time());
            arrow->transform()->SetPositionAndRotation(
                from + dir * reach, engine::math::LookRotation(v) * transform()->localRotation());
        }
        SetShown(arrow.get(), true);
        SetShown(lightObj.get(), false);
    } else {
        SetShown(arrow.get(), false);
        SetShown(lightObj.get(), true);
    }
}

void MinimapItem::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("arrow", arrow);
    r.Field("lightObj", lightObj);
    r.Field("IsWatchingBigRadar", IsWatchingBigRadar);
}
