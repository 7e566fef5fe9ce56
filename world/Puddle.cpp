/*
 * Makes characters that stepped into a puddle leave footprints for a while after they walk out.
 * FixedUpdate finds living characters on the sprite's area and enters them in effectingCharacters,
 * where each entry names the puddle it belongs to. Update ages this puddle's entries and calls
 * Print when one is due. Print takes a footprint from the pool, fades it and gives it back.
 */
#include "world/Puddle.h"

#include "characters/Character.h"
#include "core/hub/ILevel.h"
#include "core/hub/SimplePool.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

bool Puddle::IsWithinRange(const engine::Vec3& position) const {
    engine::Renderer* area = puddleSprite.get();
    // Without a sprite there is no area, so the puddle affects nobody.
    if (!area) return false;
    engine::Aabb bounds = area->bounds();
    // At the puddle's height: only the ground-plane position counts.
    return bounds.Contains(engine::Vec3(position.x, bounds.center.y, position.z));
}

void Puddle::FixedUpdate() {
    ILevel* level = ILevel::Instance();
    if (!level) return;
    for (size_t i = 0; i < level->Characters().size(); ++i) {
        Character* c = level->Characters()[i].get();
        if (c && c->IsAlive() && IsWithinRange(c->transform()->position())) PrintFootprints(c);
    }
}

void Puddle::PrintFootprints(Character* character) {
    for (Effect& e : effectingCharacters)
        if (e.character.get() == character) {
            // Starting the entry over, rather than adding a second, keeps one entry per character.
            // It also hands the character to this puddle and restarts the effect, whose time
            // therefore counts from the last physics step spent inside.
            e = Effect{e.character, this};
            return;
        }
    effectingCharacters.push_back(Effect{character, this});
}

void Puddle::Update() {
    const float dt = engine::Time::deltaTime();
    // The index advances only past an entry that stays: after an erase the next one has slid into
    // the same slot.
    for (size_t i = 0; i < effectingCharacters.size();) {
        Effect& e = effectingCharacters[i];
        // Gone characters and puddles, and finished effects, leave the table.
        if (!e.character || !e.puddle || e.elapsed >= e.puddle->affectTime) {
            effectingCharacters.erase(effectingCharacters.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Entries of other puddles are not aged here, so that a frame's time is not added to them
        // twice; the clean-up above applies to any entry.
        if (e.puddle.get() == this) {
            e.elapsed += dt;
            if (e.elapsed > e.nextPrint && !IsWithinRange(e.character->transform()->position())) {
                Print(e);
                // Adding the interval to the planned time, not to the present one, keeps a late
                // frame from shifting the prints that follow.
                e.nextPrint += timeBetweenFootStep;
            }
        }
        ++i;
    }
}

void Puddle::Print(Effect& e) {
    engine::GameObject* prefab = footprint.get();
    if (!prefab) return;
    engine::Transform* body = e.character->transform();
    engine::Vec3 offset = body->right() * LegOffset;
    if (!e.rightLeg) offset = -offset;
    // Flipped once the side is chosen, so successive prints alternate between right and left.
    e.rightLeg = !e.rightLeg;
    const engine::Vec3 at = body->position();
    // The sprite's height is used so that the height of the character's own position does not lift
    // or sink the print.
    const float y = puddleSprite ? puddleSprite->bounds().center.y : transform()->position().y;
    // The angles add per axis: a prefab at (90, 0, 0) and a body with a yaw of 30 give (90, 30,
    // 0), so the print turns with the body.
    const engine::Vec3 euler = prefab->transform()->eulerAngles() + body->eulerAngles();
    engine::GameObject* print = SimplePool::Spawn(prefab, engine::Vec3(at.x, y, at.z) + offset,
                                                  engine::Quat(glm::radians(euler)), true);
    if (!print) return;
    // The callbacks run later, when the print may already be destroyed, so they hold a reference
    // they can test and not the bare pointer.
    engine::Ref<engine::GameObject> self(print);
    auto* sprite = print->GetComponent<engine::SpriteRenderer>();
    auto* model = prefab->GetComponent<engine::SpriteRenderer>();
    if (!sprite) {
        // With no sprite there is nothing to fade, so a plain timer returns the print.
        engine::tween::DelayedCall(footprintLifeTime, [self] {
            if (self) SimplePool::Despawn(self.get());
        });
        return;
    }
    // A print reused from the pool still has the alpha its last fade brought to zero; without this
    // copy it would be invisible.
    if (model) sprite->color = model->color;
    engine::Ref<engine::SpriteRenderer> fading(sprite);
    // The easing keeps the print near full strength at first and drops it steeply at the end.
    engine::tween::To<float>([fading] { return fading ? fading->color.a : 0.f; },
                             [fading](const float& a) {
                                 if (fading) fading->color.a = a;
                             },
                             0.f, footprintLifeTime, sprite)
        .SetEase(engine::tween::Ease::InCirc)
        .OnComplete([self] {
            // Prints fade in the order they were made: this one is its effect's oldest.
            if (self) SimplePool::Despawn(self.get());
        });
}

void Puddle::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("footprint", footprint);
    r.Field("footprintLifeTime", footprintLifeTime);
    r.Field("timeBetweenFootStep", timeBetweenFootStep);
    r.Field("affectTime", affectTime);
    r.Field("puddleSprite", puddleSprite);
}
