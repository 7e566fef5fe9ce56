/*
 * Turns headings into positions on a strip once per late update: StripPosition maps an angle
 * relative to the camera to 0..1, and Place moves a mark between the two boundaries. Registered
 * markers are hidden, shown, coloured and moved according to the character they watch. Without a
 * target, which Start takes from the main camera if none is set, nothing moves.
 */
#include "world/Compass.h"

#include <algorithm>

#include "characters/CameraController.h"
#include "characters/Character.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/base/Log.h"

namespace {
engine::Vec2 Ground(const engine::Vec3& v) {
    return {v.x, v.z};
}
}  // namespace

void Compass::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void Compass::Start() {
    if (target) return;
    IGame* game = IGame::Instance();
    if (CameraController* main = game ? game->MainCamera() : nullptr) target = main->transform();
}

void Compass::RegisterObserve(Observe* observe) {
    if (observe &&
        std::find(observes.begin(), observes.end(), engine::Ref<Observe>(observe)) == observes.end())
        observes.emplace_back(observe);
}

void Compass::RemoveObserve(Observe* observe) {
    // Only the list entry goes; the marker's object stays, unlike in ClearAllObserve.
    std::erase(observes, engine::Ref<Observe>(observe));
}

void Compass::ClearAllObserve() {
    for (auto& o : observes)
        if (o) engine::Object::Destroy(o->gameObject());
    observes.clear();
}

float Compass::StripPosition(const engine::Vec2& forwardXY, const engine::Vec2& directionXY) {
    const float a = engine::math::SignedAngle(forwardXY, directionXY);
    // Equal directions give 0 degrees and so 0.5, the middle; -90 gives 0.25 and 90 gives 0.75,
    // while opposite directions land on an end.
    return std::clamp((a + 180.f) / 360.f, 0.f, 1.f);
}

void Compass::Place(engine::Transform* mark, float t) const {
    if (!mark || boundaries.size() < 2 || !boundaries[0] || !boundaries[1]) return;
    const engine::Vec3 b0 = boundaries[0]->position();
    const engine::Vec3 b1 = boundaries[1]->position();
    mark->setPosition(b0 + t * (b1 - b0));
}

void Compass::LateUpdate() {
    // A second compass is on its way out.
    if (Instance.get() != this || !target) return;
    targetForwardXY = Ground(target->forward());
    // World -z counts as south, so the mark sits mid-strip when the camera faces that way.
    Place(SouthMark.get(), StripPosition(targetForwardXY, {0, -1}));
    ILevel* level = ILevel::Instance();
    const Role playerRole = level ? level->PlayerRole() : Role::Human;
    for (size_t i = 0; i < observes.size(); ++i) {
        Observe* o = observes[i].get();
        if (!o) continue;
        Character* c = o->character.get();
        if (!c || !c->IsAlive()) {
            // A hidden marker stays in the list, so it reappears if its character is alive on a
            // later frame.
            if (o->gameObject()->activeSelf()) o->gameObject()->SetActive(false);
            continue;
        }
        if (!o->gameObject()->activeSelf()) o->gameObject()->SetActive(true);
        // Green means the watched character and the player give the same IsEvil answer, red that
        // they differ.
        if (engine::ui::Image* image = o->Image())
            image->color = Observe::IsEvil(c->GetRole()) == Observe::IsEvil(playerRole)
                               ? engine::Color::Green()
                               : engine::Color::Red();
        engine::Transform* watched = o->target ? o->target.get() : c->transform();
        Place(o->transform(), StripPosition(targetForwardXY, Ground(watched->forward())));
    }
}

void Compass::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("boundaries", boundaries);
    r.Field("SouthMark", SouthMark);
    r.Field("target", target);
    r.Field("observePfb", observePfb);
    r.Field("observes", observes);
}
