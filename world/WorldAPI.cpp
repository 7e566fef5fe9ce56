/*
 * Keeps the level's list of opened rooms and draws random spawn points. Rooms arrive through the
 * broker's OnOpenRoom event, which is listened to from Start to OnDestroy.
 */
#include "world/WorldAPI.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "core/hub/EventBroker.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Dorvek::WorldAPI {

void WorldAPI::Start() {
    traversedRoom.clear();
    if (auto* broker = EventBroker::Instance())
        broker->OnOpenRoom.AddListener(this, [this](int room) { OpenRoom(room); });
}

void WorldAPI::OnDestroy() {
    if (auto* broker = EventBroker::Instance()) broker->OnOpenRoom.RemoveListeners(this);
}

bool WorldAPI::IsRoomOpen(int roomIndex) const {
    return std::find(traversedRoom.begin(), traversedRoom.end(), roomIndex) != traversedRoom.end();
}

// The search before the insert keeps the list free of duplicates and in the order the rooms were
// first opened.
void WorldAPI::OpenRoom(int roomIndex) {
    if (!IsRoomOpen(roomIndex)) traversedRoom.push_back(roomIndex);
}

engine::Vec3 WorldAPI::GetRandomObjectSpawnPoint() const {
    if (ObjectSpawnPoints.empty()) {
        engine::Log::Error(Describe(), ": no object spawn points; the world object's position is used");
        return transform()->position();
    }
    // The upper bound is exclusive: 5 points give an index from 0 to 4. The empty case has to be
    // handled before this draw.
    int i = engine::Random::Range(0, static_cast<int>(ObjectSpawnPoints.size()));
    return ObjectSpawnPoints[static_cast<size_t>(i)];
}

void WorldAPI::GetRandomSpawnPoint(int count) {
    int n = static_cast<int>(EnemySpawnPoints.size());
    for (auto& point : EnemySpawnPoints)
        if (point) point->SetActive(false);
    // Asking for 10 of 6 points activates all 6, and a negative count leaves them all off.
    count = std::clamp(count, 0, n);
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    for (int k = 0; k < count; ++k) {
        // A partial shuffle: slots before k are already drawn, so j comes from the rest. With 4
        // points, k = 0 and j = 2 turn 0 1 2 3 into 2 1 0 3 and switch on point 2; the next draw
        // cannot pick it again.
        int j = engine::Random::Range(k, n);
        std::swap(order[static_cast<size_t>(k)], order[static_cast<size_t>(j)]);
        // An empty entry that is drawn still uses up one of the count.
        if (auto& point = EnemySpawnPoints[static_cast<size_t>(order[static_cast<size_t>(k)])])
            point->SetActive(true);
    }
}

void WorldAPI::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("EnemySpawnerCount", EnemySpawnerCount);
    r.Field("RoomCount", RoomCount);
    r.Field("ObjectSpawnPoints", ObjectSpawnPoints);
    r.Field("EnemySpawnPoints", EnemySpawnPoints);
}

void GraphData::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("vertex", vertex);
    r.Field("edge", edge);
}

}  // namespace Dorvek::WorldAPI
