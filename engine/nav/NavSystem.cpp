#include "engine/nav/NavSystem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

NavSystem& NavSystem::Get() {
    static NavSystem system;
    return system;
}

NavSystem::NavSystem() {
    World::Get().AddSystem(FramePhase::Navigation, "navigation", [] { NavSystem::Get().Step(); });
    World::Get().AddResetHook([] { NavSystem::Get().Clear(); });
    SceneManager::AddBuildHook([](Scene& scene) { NavSystem::Get().Bake(scene); });
}

// Loading a content file that names navigation types must find the module registered before
// the first scene is built.
namespace {
// The comma operator drops the reference and yields true; what counts is that the call runs the
// constructor, and so adds the hooks, during static initialisation.
[[maybe_unused]] const bool registered = (NavSystem::Get(), true);
}

void NavSystem::EnsureUnloadListener() {
    // Bake calls this for each scene, so without the flag every bake would add another pair of
    // listeners. Clear lowers it again so that the next bake registers anew.
    if (listening_) return;
    listening_ = true;
    SceneManager::sceneUnloaded.AddListener([](Scene* scene) { NavSystem::Get().Remove(scene); });
    // A newly loaded level becomes active only after its bake: kept agents join it then.
    SceneManager::sceneLoaded.AddListener([](Scene*, LoadSceneMode) { NavSystem::Get().HomeParked(); });
}

void NavSystem::Clear() {
    parked_.clear();
    parkedObstacles_.clear();
    surfaces_.clear();
    listening_ = false;
}

NavSurface* NavSystem::Bake(Scene& scene) {
    EnsureUnloadListener();
    Remove(&scene);
    std::vector<std::string> errors;
    NavGeometry geometry = CollectNavGeometry(scene, errors);
    for (const std::string& e : errors)
        Log::Error("navigation bake of '", scene.name(), "': ", e);
    const NavMeshSettings* levelSettings = nullptr;
    for (GameObject* root : scene.GetRootGameObjects())
        if ((levelSettings = root->GetComponentInChildren<NavMeshSettings>(true))) break;
    if (geometry.triangleCount() == 0) {
        // Scenes without navigation geometry (start-up, menus) simply have no mesh; a level
        // that asks for one says so.
        if (levelSettings || !errors.empty())
            Log::Error("navigation bake of '", scene.name(),
                       "': no usable geometry; the level has no navigation mesh");
        return nullptr;
    }
    const NavBakeSettings settings = levelSettings ? levelSettings->settings : NavBakeSettings{};
    std::string error;
    std::unique_ptr<NavSurface> surface = NavSurface::Bake(geometry, settings, error);
    if (!surface) {
        Log::Error("navigation bake of '", scene.name(), "' failed: ", error,
                   "; the level has no navigation mesh");
        return nullptr;
    }
    const NavBakeStats& st = surface->stats();
    // The bake's duration stays out of the log (it is in the stats, for the benchmarks): two
    // headless runs with the same inputs write the same log.
    Log::Info("navigation: baked '", scene.name(), "' (", st.triangles, " triangles, ", st.tiles, " tiles, ",
              st.layers, " layers, ", st.polygons, " polygons)");
    surfaces_.emplace_back(&scene, std::move(surface));
    NavSurface* raw = surfaces_.back().second.get();
    HomeParked();
    return raw;
}

void NavSystem::Remove(const Scene* scene) {
    auto it = std::find_if(surfaces_.begin(), surfaces_.end(), [scene](auto& p) { return p.first == scene; });
    if (it == surfaces_.end()) return;
    // The entry leaves the list before the surface is destroyed: agents parking themselves during
    // destruction must not be able to look up the dying surface.
    std::unique_ptr<NavSurface> gone = std::move(it->second);
    surfaces_.erase(it);
    gone.reset();  // its agents park themselves
}

NavSurface* NavSystem::SurfaceOf(const Scene* scene) const {
    for (auto& [s, surface] : surfaces_)
        if (s == scene) return surface.get();
    return nullptr;
}

// With A and B baked in that order, an object of a scene C without a mesh gets A while A is
// active, but B while C is active.
NavSurface* NavSystem::SurfaceFor(const GameObject* object) const {
    if (!object) return nullptr;
    if (NavSurface* own = SurfaceOf(object->scene())) return own;
    if (NavSurface* active = SurfaceOf(SceneManager::GetActiveScene())) return active;
    // An object of a scene without a mesh (characters kept in a persistent scene and lent to
    // levels loaded beside it) walks on the mesh of the level loaded last.
    return surfaces_.empty() ? nullptr : surfaces_.back().second.get();
}

namespace {
template <class T>
void AddOnce(std::vector<T*>& v, T* x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
template <class T>
void Erase(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}
template <class T>
void Home(const NavSystem& system, std::vector<T*>& parked) {
    // The index moves on only past members that stay, since erasing shifts the next one into
    // place: homing a in [a, b] leaves [b] with i still 0. Erasing comes before Attach, so the
    // list is already consistent if Attach parks or unparks.
    for (size_t i = 0; i < parked.size();) {
        T* member = parked[i];
        if (NavSurface* s = system.SurfaceFor(member->gameObject())) {
            parked.erase(parked.begin() + static_cast<std::ptrdiff_t>(i));
            member->Attach(*s);
        } else {
            ++i;
        }
    }
}
}  // namespace

// The lists hold raw pointers without owning them; a component must be unparked before it is
// destroyed.
void NavSystem::Park(NavMeshAgent* agent) {
    AddOnce(parked_, agent);
}
void NavSystem::Unpark(NavMeshAgent* agent) {
    Erase(parked_, agent);
}
void NavSystem::Park(NavMeshObstacle* obstacle) {
    AddOnce(parkedObstacles_, obstacle);
}
void NavSystem::Unpark(NavMeshObstacle* obstacle) {
    Erase(parkedObstacles_, obstacle);
}

void NavSystem::HomeParked() {
    Home(*this, parked_);
    Home(*this, parkedObstacles_);
}

void NavSystem::Step() {
    // Homing comes before stepping, so a component attached here takes part in this frame's step.
    if ((!parked_.empty() || !parkedObstacles_.empty()) && !surfaces_.empty()) HomeParked();
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < surfaces_.size(); ++i)
        surfaces_[i].second->Step(dt);
}

}  // namespace engine
