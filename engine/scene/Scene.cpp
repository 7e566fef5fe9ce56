/*
 * Keeps a scene's ordered list of root objects, without owning them or listing one twice.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

int Scene::RootIndexOf(const GameObject* g) const {
    auto it = std::find(roots_.begin(), roots_.end(), g);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void Scene::SetRootIndex(GameObject* g, int index) {
    // Removed first, so the clamp sees the list without g: among three roots, index 9 becomes 2,
    // the last place.
    RemoveRoot(g);
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, g);
}

void Scene::AddRoot(GameObject* g) {
    if (std::find(roots_.begin(), roots_.end(), g) == roots_.end()) roots_.push_back(g);
}

void Scene::RemoveRoot(GameObject* g) {
    auto it = std::find(roots_.begin(), roots_.end(), g);
    if (it != roots_.end()) roots_.erase(it);
}

}  // namespace engine
