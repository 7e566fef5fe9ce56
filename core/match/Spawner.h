#pragma once
// Random, spread-out places on the level's navigation mesh, for pick-ups.
#include <optional>
#include <vector>

#include "engine/base/Math.h"

class Spawner {
  public:
    // Candidates tried for one position before giving up.
    static constexpr int MaxCandidates = 101;
    // How far from a candidate the mesh is searched.
    static constexpr float SampleDistance = 5;
    // Positions closer than this to an earlier one of the same request are clustered.
    static constexpr float ClusterDistance = 25;

    // The positions chosen by the last request.
    static inline std::vector<engine::Vec3> positions;

    // A new list of up to `count` positions (a candidate search that finds no mesh point at
    // all adds nothing).
    static std::vector<engine::Vec3> GetRandomSpawnPosition(int count);
    // A new list that begins with the fixed positions, then random ones up to `count` in all.
    static std::vector<engine::Vec3> GetRandomSpawnPosition(int count,
                                                            const std::vector<engine::Vec3>& fixPoses);
    // A mesh point within the level's map square, away from the positions already chosen.
    // After the last candidate: the last mesh point found (clustered or not), or nothing
    // when no candidate found one.
    static std::optional<engine::Vec3> GetRandomOnMap();
    // True when a position already chosen lies closer than 25 units.
    static bool CheckClustering(const engine::Vec3& point);

  private:
    static void AddRandom(int count);
};
