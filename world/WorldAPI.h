#pragma once
// The level's world object: the enemy count the quests count against, the rooms opened so far
// (each once), the points where quests place their objects and the enemy spawn points.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace Dorvek::WorldAPI {

class WorldAPI : public engine::Component {
  public:
    int EnemySpawnerCount = 0;
    int RoomCount = 0;
    std::vector<int> traversedRoom;
    std::vector<engine::Vec3> ObjectSpawnPoints;
    std::vector<engine::Ref<engine::GameObject>> EnemySpawnPoints;

    const std::vector<int>& TraversedRoom() const { return traversedRoom; }
    bool IsRoomOpen(int roomIndex) const;
    // Records a room once (listener of the open-room event).
    void OpenRoom(int roomIndex);
    // A uniformly drawn object spawn point; the world object's own position when there is none.
    engine::Vec3 GetRandomObjectSpawnPoint() const;
    // Deactivates every enemy spawn point and activates `count` of them, drawn without
    // repetition.
    void GetRandomSpawnPoint(int count);

    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
};

// A graph size record; nothing makes or reads one.
class GraphData : public engine::DataAsset {
  public:
    int vertex = 0;
    int edge = 0;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace Dorvek::WorldAPI
