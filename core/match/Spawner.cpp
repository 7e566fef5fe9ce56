/*
 * Picks spread-out points by trial: each try draws a random point in the map square, looks for the
 * mesh near it and passes it over when an earlier position is too close. The chosen positions live
 * in one static list that the clustering check reads, so each request replaces the previous one's
 * list and callers receive a copy.
 */
#include "core/match/Spawner.h"

#include "core/match/LevelManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMesh.h"

std::vector<engine::Vec3> Spawner::GetRandomSpawnPosition(int count) {
    positions.clear();
    AddRandom(count);
    return positions;
}

std::vector<engine::Vec3> Spawner::GetRandomSpawnPosition(int count,
                                                          const std::vector<engine::Vec3>& fixPoses) {
    positions = fixPoses;
    // With 3 fixed positions and a count of 5, two random ones are sought; with 6 fixed the
    // difference is -1, the loop does not run and all 6 stay.
    AddRandom(count - static_cast<int>(fixPoses.size()));
    return positions;
}

void Spawner::AddRandom(int count) {
    for (int i = 0; i < count; ++i) {
        if (std::optional<engine::Vec3> point = GetRandomOnMap()) positions.push_back(*point);
    }
}

std::optional<engine::Vec3> Spawner::GetRandomOnMap() {
    LevelManager* level = LevelManager::Instance();
    engine::Vec3 center = level ? level->mapCenter : engine::Vec3(0.f);
    float half = (level ? level->mapSize : 0.f) / 2;
    std::optional<engine::Vec3> lastFound;
    for (int i = 0; i < MaxCandidates; ++i) {
        engine::Vec3 candidate =
            center + engine::Vec3(engine::Random::Range(-half, half), 0, engine::Random::Range(-half, half));
        engine::NavMeshHit hit;
        if (!engine::NavMesh::SamplePosition(candidate, hit, SampleDistance)) continue;
        lastFound = hit.position;
        // Clustering is measured at the candidate, not at the mesh point found for it.
        if (!CheckClustering(candidate)) return lastFound;
    }
    engine::Log::Warning("Cannot find position!");
    return lastFound;
}

bool Spawner::CheckClustering(const engine::Vec3& point) {
    for (const engine::Vec3& p : positions) {
        engine::Vec3 d = p - point;
        // Compares squares: offsets of 15 and 20 on the two ground axes give 225 + 400 = 625,
        // which is not below 25 * 25, so the point passes.
        if (glm::dot(d, d) < ClusterDistance * ClusterDistance) return true;
    }
    return false;
}
