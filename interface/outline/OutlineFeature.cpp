/*
 * Keeps one OutlinePass per render pass event and routes each outlined object to the pass its
 * settings name. Create must run before any registration, since the register calls return false
 * until then. Each frame AddRenderPasses sets up and queues the passes that have something to draw
 * for the camera. The passes hold the registered objects; the feature itself keeps only the passes
 * and its initialised flag.
 */
#include "interface/outline/OutlineFeature.h"

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "interface/outline/IgnoreOutline.h"

namespace Plugins::Outline {

namespace {

// An IgnoreOutline on the object or any parent.
bool Ignored(const engine::GameObject* g) {
    // The walk starts at the object itself and runs to the root, so it also goes past the
    // registered object: an IgnoreOutline above that object excludes all its renderers too.
    for (const engine::Transform* t = g->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<IgnoreOutline>()) return true;
    return false;
}

}  // namespace

// These are the events an object can be outlined in; settings that name any other event make
// registration fail.
const std::vector<engine::RenderPassEvent>& OutlineFeature::PassEvents() {
    using E = engine::RenderPassEvent;
    static const std::vector<E> events{E::BeforeRendering,
                                       E::BeforeRenderingShadows,
                                       E::AfterRenderingShadows,
                                       E::BeforeRenderingPrePasses,
                                       E::AfterRenderingPrePasses,
                                       E::BeforeRenderingOpaques,
                                       E::AfterRenderingOpaques,
                                       E::BeforeRenderingSkybox,
                                       E::AfterRenderingSkybox,
                                       E::BeforeRenderingTransparents,
                                       E::AfterRenderingTransparents,
                                       E::BeforeRenderingPostProcessing,
                                       E::AfterRenderingPostProcessing,
                                       E::AfterRendering};
    return events;
}

void OutlineFeature::Create() {
    // A repeated call must not rebuild the passes, as that would drop every object registered in
    // them.
    if (_isInitialized) return;
    _outlinePasses.clear();
    for (engine::RenderPassEvent e : PassEvents())
        _outlinePasses.push_back(std::make_unique<OutlinePass>(e, this));
    _isInitialized = true;
}

void OutlineFeature::AddRenderPasses(engine::RenderPassQueue& queue, const engine::CameraData& camera) {
    // A camera that draws none of the outlined renderers' layers (the weapon camera) gets no
    // pass: it stays as cheap as it was.
    for (auto& pass : _outlinePasses)
        if (pass->IsActive() && pass->IsActiveFor(camera.camera)) {
            pass->Setup(camera);
            queue.EnqueuePass(pass.get());
        }
}

// Returns null for an event without a pass, and for every event before Create.
OutlinePass* OutlineFeature::PassOf(engine::RenderPassEvent event) {
    for (auto& pass : _outlinePasses)
        if (pass->renderPassEvent == event) return pass.get();
    return nullptr;
}

std::vector<engine::Ref<engine::Renderer>> OutlineFeature::CollectRenderers(engine::GameObject* gameObject,
                                                                            EOutlineUpdateMode mode) {
    std::vector<engine::Ref<engine::Renderer>> out;
    CollectRenderers(gameObject, mode, out);
    return out;
}

// Replaces the contents of `out`, so a caller can reuse one vector and its capacity. A null object
// leaves it empty.
void OutlineFeature::CollectRenderers(engine::GameObject* gameObject, EOutlineUpdateMode mode,
                                      std::vector<engine::Ref<engine::Renderer>>& out) {
    out.clear();
    if (!gameObject) return;
    // Only Self is singled out; None and Children both collect from the whole hierarchy and differ
    // in when the list is built, not in what it holds.
    if (mode == EOutlineUpdateMode::Self) {
        engine::Renderer* r = gameObject->GetComponent<engine::Renderer>();
        if (r && !Ignored(gameObject)) out.emplace_back(r);
        return;
    }
    // The scratch list is shared by all calls to save allocations, so this must not run on two
    // threads at once.
    static std::vector<engine::Renderer*> found;
    found.clear();
    gameObject->GetComponentsInChildren<engine::Renderer>(found, true);
    for (engine::Renderer* r : found)
        if (!Ignored(r->gameObject())) out.emplace_back(r);
}

// Collects the renderers itself, following the settings' update mode and leaving out ignored ones.
bool OutlineFeature::RegisterObject(engine::GameObject* gameObject, IOutlineSettings* settings) {
    if (!_isInitialized || !gameObject || !settings) return false;
    OutlinePass* pass = PassOf(settings->Pass());
    if (!pass) return false;
    // An object already in this pass keeps its renderers and settings and still reports success;
    // to replace them, unregister it first.
    if (pass->HasObject(gameObject)) return true;
    pass->RegisterObject(gameObject, CollectRenderers(gameObject, settings->UpdateMode()), settings, false);
    return true;
}

// The caller names the renderer, so neither the update mode nor IgnoreOutline filters it here, and
// the call reaches the pass even if the object is already there.
bool OutlineFeature::RegisterObject(engine::GameObject* gameObject, engine::Renderer* renderer,
                                    IOutlineSettings* settings) {
    if (!_isInitialized || !gameObject || !renderer || !settings) return false;
    OutlinePass* pass = PassOf(settings->Pass());
    if (!pass) return false;
    pass->RegisterObject(gameObject, {engine::Ref<engine::Renderer>(renderer)}, settings, true);
    return true;
}

// As with a single renderer, the list goes to the pass unfiltered; an empty list is accepted, a
// null one is not.
bool OutlineFeature::RegisterObject(engine::GameObject* gameObject,
                                    const std::vector<engine::Ref<engine::Renderer>>* renderers,
                                    IOutlineSettings* settings) {
    if (!_isInitialized || !gameObject || !renderers || !settings) return false;
    OutlinePass* pass = PassOf(settings->Pass());
    if (!pass) return false;
    pass->RegisterObject(gameObject, *renderers, settings, true);
    return true;
}

void OutlineFeature::UnregisterObject(const engine::GameObject* gameObject) {
    if (!_isInitialized || !gameObject) return;
    // Every pass is asked because the settings may name a different pass now than at registration.
    for (auto& pass : _outlinePasses)
        pass->UnregisterObject(gameObject);
}

// Looks only in the pass the settings name now: an object registered for BeforeRenderingOpaques is
// not found once they say AfterRenderingOpaques.
bool OutlineFeature::HasObject(const engine::GameObject* gameObject, const IOutlineSettings* settings) {
    if (!_isInitialized || !settings) return false;
    OutlinePass* pass = PassOf(settings->Pass());
    return pass && pass->HasObject(gameObject);
}

// Destroys the passes along with their registrations; Create has to run again before anything can
// register.
void OutlineFeature::ResetForTests() {
    _outlinePasses.clear();
    _isInitialized = false;
}

void OutlineFeature::Reflect(engine::Reflector& r) {
    RenderFeature::Reflect(r);
    r.Field("_resources", _resources);
}

}  // namespace Plugins::Outline
