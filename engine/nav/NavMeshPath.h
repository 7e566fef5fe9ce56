#pragma once
// NavMeshPath: the answer of a path query: its status and the corners to walk through, from
// the start point to the end (the nearest reachable point when the path is partial).
#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class NavMeshPathStatus { Complete, Partial, Invalid };

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Vec3> corners;

    void Clear() {
        status = NavMeshPathStatus::Invalid;
        corners.clear();
    }
    // Length along the corners.
    float Length() const;
};

}  // namespace engine
